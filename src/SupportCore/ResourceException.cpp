#include "SupportCore/ResourceException.h"

namespace {

std::string describe(const std::string& source, uint32_t resourceId)
{
    const std::string text = "Resource exception of type " + std::to_string(resourceId) + " was thrown";
    return source.empty() ? text : text + " from " + source;
}

} // namespace

ResourceException::ResourceException(std::string source, uint32_t resourceId)
    : BaseException(describe(source, resourceId)), m_resourceId(resourceId), m_source(std::move(source))
{
}

std::string ResourceException::JoinParameters(const std::string& separator) const
{
    std::string joined;
    for (const auto& parameter : m_parameters) {
        if (&parameter != &m_parameters.front())
            joined += separator;
        joined += parameter;
    }
    return joined;
}

std::string ConfigError::GetReasonText() const
{
    switch (reason) {
    case CONFIG_REASON_GENERIC: return "Generic Exception";
    case CONFIG_REASON_MISSING_CONFIG: return "Missing config";
    case CONFIG_REASON_MISSING_ITEM: return "Missing config item";
    case CONFIG_REASON_INVALID_VALUE: return "Invalid configuration item value";
    }
    return {};
}

std::string brem::VoxException::GetReasonText() const
{
    switch (reason) {
    case REASON_GENERIC_EXCEPTION: return "Generic Exception";
    case REASON_COMMAND_FAILED: return "Command Failed";
    case REASON_SYSTEM_INTEGRATOR_SLOT_FULL: return "System Integrator Slot Full";
    case REASON_SYSTEM_INTEGRATOR_INDEX_FULL: return "System Integrator Index Full";
    case REASON_SYSTEM_INTEGRATOR_INDEX_INVALID: return "System Integrator Index Invalid";
    case QUEL_COMM_FAILED: return "QUEL Command Failed";
    case REASON_INVALID_FEATURE_ID: return "Invalid Feature ID";
    case REASON_UNKNOWN_PLATFORM: return "Unknown Platform";
    default: return {};
    }
}
