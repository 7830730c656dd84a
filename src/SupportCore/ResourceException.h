#pragma once

#include "SupportCore/Exception.h"

#include <list>

inline namespace ravo {

/// The second exception branch: a failure told by numbers and by the names or values that it is about.
/// A handler for Exception does not catch it.
class ResourceException : public BaseException {
public:
    explicit ResourceException(uint32_t resourceId = 0) : ResourceException({}, resourceId) {}
    ResourceException(std::string source, uint32_t resourceId);

    uint32_t GetResourceId() const noexcept { return m_resourceId; }
    std::list<std::string> GetParameters() const { return m_parameters; }
    std::string JoinParameters(const std::string& separator) const;

    /// The place of the throw; empty when the thrower gave none.
    const char* GetSecondaryText() const noexcept { return m_source.c_str(); }

protected:
    std::list<std::string> m_parameters;

private:
    uint32_t m_resourceId;
    std::string m_source;
};

/// Lets the exception E take parameters: every streamed value becomes one.
template <class E, class Base>
class ResourceExceptionStream : public Base {
public:
    using Base::Base;

    template <class T>
    E& operator<<(const T& parameter)
    {
        this->m_parameters.emplace_back() << parameter;
        return static_cast<E&>(*this);
    }
};

enum ConfigResourceId : uint32_t {
    CONFIG_SETTING_MISSING = 256,
    CONFIG_SETTING_UNREADABLE = 257,
    CONFIG_SETTING_NEGATIVE = 344,
    CONFIG_SETTING_TOO_LARGE = 345,
};

enum ConfigReason : uint32_t {
    CONFIG_REASON_GENERIC = 0,
    CONFIG_REASON_MISSING_CONFIG = 1,
    CONFIG_REASON_MISSING_ITEM = 2,
    CONFIG_REASON_INVALID_VALUE = 3,
};

/// A setting is missing or invalid; the parameters name it.
class ConfigError : public ResourceExceptionStream<ConfigError, ResourceException> {
public:
    ConfigError(ConfigResourceId resourceId, ConfigReason why) : ConfigError({}, resourceId, why) {}
    ConfigError(std::string source, ConfigResourceId resourceId, ConfigReason why)
        : ResourceExceptionStream(std::move(source), resourceId), reason(why)
    {
    }

    std::string GetReasonText() const;

    ConfigReason reason;
};

/// The configuration file cannot be opened; the parameter is its path.
class MissingFileError : public ResourceExceptionStream<MissingFileError, ResourceException> {
public:
    uint32_t reason = 0;
};

} // namespace ravo

namespace brem {

enum VoxReason : uint32_t {
    REASON_GENERIC_EXCEPTION = 0,
    REASON_COMMAND_FAILED = 1,
    REASON_SYSTEM_INTEGRATOR_SLOT_FULL = 2,
    REASON_SYSTEM_INTEGRATOR_SLOT_IN_USE = 3,
    REASON_SYSTEM_INTEGRATOR_INDEX_FULL = 4,
    REASON_SYSTEM_INTEGRATOR_INDEX_INVALID = 5,
    QUEL_COMM_FAILED = 6,
    REASON_INVALID_FEATURE_ID = 7,
    REASON_UNKNOWN_PLATFORM = 8,
    REASON_UNRECOGNIZED_PLUGIN_STATUS = 9,
    REASON_NOT_SUPPORTED = 10,
    REASON_SESSION_MANAGER_ERROR = 11,
    REASON_UNEXPECTED_CERTIFICATE_STATUS = 12,
    REASON_GROUP_CERTIFICATE_UNREADABLE = 13,
};

/// The firmware cannot be reached, or cannot do what was asked.
class VoxException : public ResourceExceptionStream<VoxException, ResourceException> {
public:
    explicit VoxException(VoxReason why) : reason(why) {}

    /// Empty for a reason that has no text.
    std::string GetReasonText() const;

    VoxReason reason;
};

enum InvalidDataReason : uint32_t {
    INVALID_EXPIRATION_PERIOD = 0,
    INVALID_PERMIT_CLASS = 2,
};

/// A value that the library does not support.
class InvalidDataError : public ResourceExceptionStream<InvalidDataError, ResourceException> {
public:
    explicit InvalidDataError(InvalidDataReason why) : reason(why) {}

    InvalidDataReason reason;
};

} // namespace brem
