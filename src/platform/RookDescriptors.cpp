// The descriptor forms of the newer families' platform object.

#include "firmware/commands/Command.h"
#include "platform/Descriptors.h"
#include "platform/RookVoxAccessImpl.h"

namespace brem {

constexpr const char* OWNER = "brem::RookVoxAccessImpl";

std::unique_ptr<PermitDescriptor> RookVoxAccessImpl::PreparePermitDescriptor(const PermitRequest& request,
                                                                             const PlatformInfo& platform, bool create)
{
    auto permit = newDescriptor(request, platform);
    permit->SubClass = permit->ClassID;
    permit->DeviceID_JEV = platform.DeviceID_JEV;
    permit->CPUComplexID = platform.CPUComplexID;

    if (create)
        describeFeature(request, *permit);
    else if (!m_commands->decodePermitAuthId(permit->PermitAuthID, {}))
        throw VoxException(REASON_GENERIC_EXCEPTION);

    if (permit->ClassID == CHIPSET_CLASS)
        permit->DeviceID_JEV = m_commands->getPermitJEV(platform.DeviceID_JEV, request.productNewJEV);
    if (create)
        describeExpiration(OWNER, request, *permit);
    return permit;
}

void RookVoxAccessImpl::describeFeature(const PermitRequest& request, PermitDescriptor& permit)
{
    if (permit.ClassID == CHIPSET_CLASS) {
        if (!readFeatureId(request, permit))
            refuseFeature("ChipsetUpgrade", request);
    } else if (permit.ClassID == CPU_CLASS) {
        permit.ConfirmationRequired = request.confirmationRequired;
        TaggedLog(LogLevel::Debug, this) << "ConfirmationRequired = " << permit.ConfirmationRequired;
        if (!m_commands->decodePermitAuthId(permit.PermitAuthID, request.featureId))
            refuseFeature("CpuUpgrade", request);
    }
}

void RookVoxAccessImpl::refuseFeature(const char* upgrade, const PermitRequest& request) const
{
    TaggedLog(LogLevel::Debug, this) << upgrade << " - Invalid Product FeatureID = " << request.featureId;
    throw VoxException(REASON_INVALID_FEATURE_ID);
}

/// Logs the step. False means a CPU permit; any other class throws.
bool RookVoxAccessImpl::isChipsetStep(const Step& step, const PermitDescriptor& permit)
{
    step.log(OWNER, permit.ClassID);
    if (permit.ClassID != CHIPSET_CLASS && permit.ClassID != CPU_CLASS) {
        Operation(OWNER, step.name).log("Error: Unsupported upgrade type");
        throw InvalidDataError(INVALID_PERMIT_CLASS) << permit.ClassID;
    }
    return permit.ClassID == CHIPSET_CLASS;
}

VOX_STATUS RookVoxAccessImpl::CreatePermit(const PermitDescriptor& permit, BufferWriter& m2, bool* keyExchange)
{
    return isChipsetStep(CREATE, permit) ? m_commands->createChipsetPermit(*m_caller, permit, m2, *keyExchange)
                                         : m_commands->createCpuPermit(*m_caller, permit, m2, *keyExchange);
}

VOX_STATUS RookVoxAccessImpl::ExchangePermit(const PermitDescriptor& permit, BufferWriter& m2, bool* keyExchange)
{
    return isChipsetStep(EXCHANGE, permit) ? m_commands->exchangeChipsetPermit(*m_caller, permit, m2, *keyExchange)
                                           : m_commands->exchangeCpuPermit(*m_caller, permit, m2, *keyExchange);
}

VOX_STATUS RookVoxAccessImpl::ExchangeMosa(const PermitDescriptor& permit, const Buffer& m2_1, BufferWriter& m2_2)
{
    return isChipsetStep({"ExchangeMosa", "exchanging MOSA"}, permit)
               ? m_commands->exchangeChipsetMosa(*m_caller, m2_1, m2_2)
               : m_commands->exchangeCpuMosa(*m_caller, m2_1, m2_2);
}

VOX_STATUS RookVoxAccessImpl::InstallCreatedPermit(const PermitDescriptor& permit, const Buffer& m3, BufferWriter& m4,
                                                   bool* isShort)
{
    return isChipsetStep(INSTALL_CREATED, permit) ? m_commands->installCreatedChipsetPermit(*m_caller, m3, m4, *isShort)
                                                  : m_commands->installCreatedCpuPermit(*m_caller, m3, m4, *isShort);
}

VOX_STATUS RookVoxAccessImpl::InstallExchangedPermit(const PermitDescriptor& permit, const Buffer& m3, BufferWriter& m4,
                                                     bool* isShort)
{
    return isChipsetStep(INSTALL_EXCHANGED, permit)
               ? m_commands->installExchangedChipsetPermit(*m_caller, m3, m4, *isShort)
               : m_commands->installExchangedCpuPermit(*m_caller, m3, m4, *isShort);
}

VOX_STATUS RookVoxAccessImpl::RecoverPermit(const PermitDescriptor& permit, BufferWriter& m4)
{
    return isChipsetStep(RECOVER, permit) ? m_commands->recoverChipsetPermit(*m_caller, m4)
                                          : m_commands->recoverCpuPermit(*m_caller, m4);
}

} // namespace brem
