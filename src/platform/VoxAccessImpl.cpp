#include "platform/VoxAccessImpl.h"

#include "firmware/transport/ZibCommandLocal.h"
#include "firmware/transport/ZibCommandRemote.h"
#include "platform/FennVoxAccessImpl.h"
#include "platform/PCIUtils.h"
#include "platform/Platforms.h"
#include "platform/RookVoxAccessImpl.h"
#include "support/ConfigReads.h"
#include "support/Settings.h"

namespace brem {
namespace {

PlatformType detectFamily()
{
    const PCIUtils devices;
    const std::wstring jev = devices.GetJEV();
    const std::wstring wud = devices.GetWUD();
    const std::wstring nep = devices.GetNEP();
    return DetectPlatform(nep, wud, jev);
}

uint32_t readNumber(const char* key, uint32_t fallback, uint32_t maximum)
{
    return GetConfigUInt(key, &fallback, maximum);
}

} // namespace

VoxAccessImpl::VoxAccessImpl(std::unique_ptr<ICertificateReader> certificateReader)
    : m_certificateReader(std::move(certificateReader))
{
    PLAIN.log("VoxAccessImpl constructor entry");
}

VoxAccess& VoxAccessImpl::platformObject()
{
    EnsureVoxAccess();
    if (!m_platformObject)
        throw AssertException("pVoxAccess not set");
    return *m_platformObject;
}

void VoxAccessImpl::EnsureVoxAccess()
{
    if (m_platformObject)
        return;

    const PlatformType family = detectFamily();
    TaggedLog(LogLevel::Debug, this) << "DETECTED_PLATFORM: " << PlatformToString(family);
    if (family == PlatformType::UNKNOWN)
        PLAIN.fail(REASON_UNKNOWN_PLATFORM, "Unknown platform.");

    if (family == PlatformType::FENN) {
        m_platformObject = std::make_unique<FennVoxAccessImpl>(CreateQuelCaller());
    } else {
        auto object = std::make_unique<RookVoxAccessImpl>(CreateQuelCaller(), m_certificateReader.get());
        object->Initialize(family);
        m_platformObject = std::move(object);
    }
}

std::unique_ptr<QuelCaller> VoxAccessImpl::CreateQuelCaller()
{
    constexpr Operation OPERATION{"brem::VoxAccessImpl", "CreateQuelCaller"};
    constexpr bool USE_SERVER_BY_DEFAULT = true;

    // A bad value is an error also where the COM server leaves it unused.
    const uint32_t retryDelay = readNumber(setting::FirmwareCallTimeout, 1, 10);
    const uint32_t attempts = readNumber(setting::FirmwareCallAttempts, 3, 24);
    const uint32_t sendTimeout = readNumber(setting::FirmwareSendCommandTimeout, 2'000, 60'000);
    const uint32_t receiveTimeout = readNumber(setting::FirmwareReceiveResponseTimeout, 15'000, 60'000);

    if (GetConfigBool(setting::UseQuelServer, &USE_SERVER_BY_DEFAULT)) {
        OPERATION.log("Using ZibCommandRemote (COM)");
        return std::make_unique<ZibCommandRemote>();
    }
    OPERATION.log("Using ZibCommandLocal");
    auto caller = std::make_unique<ZibCommandLocal>();
    caller->Initialize(static_cast<int32_t>(retryDelay), static_cast<int32_t>(attempts), sendTimeout, receiveTimeout);
    return caller;
}

void VoxAccessImpl::GetPlatformInfo(PlatformInfo& info)
{
    platformObject().GetPlatformInfo(info);
}

uint32_t VoxAccessImpl::GetMessageVersion()
{
    return platformObject().GetMessageVersion();
}

void VoxAccessImpl::GetPermitInfo(std::vector<PermitInfo>& permits)
{
    platformObject().GetPermitInfo(permits);
}

void VoxAccessImpl::GetPermitInfoEx(std::vector<PermitInfoEx>& permits)
{
    platformObject().GetPermitInfoEx(permits);
}

bool VoxAccessImpl::IsPermitDisabled(const std::vector<PermitInfo>& permits)
{
    return platformObject().IsPermitDisabled(permits);
}

bool VoxAccessImpl::GetSystemIntegratorID(uint16_t slot, uint16_t& id)
{
    return platformObject().GetSystemIntegratorID(slot, id);
}

void VoxAccessImpl::SetSystemIntegratorID(uint16_t id, uint16_t& slot)
{
    platformObject().SetSystemIntegratorID(id, slot);
}

std::unique_ptr<PermitDescriptor> VoxAccessImpl::PreparePermitDescriptor(const PermitRequest& request,
                                                                         const PlatformInfo& platform, bool create)
{
    return platformObject().PreparePermitDescriptor(request, platform, create);
}

VOX_STATUS VoxAccessImpl::CreatePermit(M1Record m1, BufferReader& capability, BufferWriter& m2, bool* keyExchange)
{
    return platformObject().CreatePermit(m1, capability, m2, keyExchange);
}

VOX_STATUS VoxAccessImpl::CreatePermit(const PermitDescriptor& permit, BufferWriter& m2, bool* keyExchange)
{
    return platformObject().CreatePermit(permit, m2, keyExchange);
}

VOX_STATUS VoxAccessImpl::ExchangePermit(M1Record m1, BufferReader& capability, BufferWriter& m2, bool* keyExchange)
{
    return platformObject().ExchangePermit(m1, capability, m2, keyExchange);
}

VOX_STATUS VoxAccessImpl::ExchangePermit(const PermitDescriptor& permit, BufferWriter& m2, bool* keyExchange)
{
    return platformObject().ExchangePermit(permit, m2, keyExchange);
}

VOX_STATUS VoxAccessImpl::ExchangeMosa(uint16_t classId, const Buffer& m2_1, BufferWriter& m2_2)
{
    return platformObject().ExchangeMosa(classId, m2_1, m2_2);
}

VOX_STATUS VoxAccessImpl::ExchangeMosa(const PermitDescriptor& permit, const Buffer& m2_1, BufferWriter& m2_2)
{
    return platformObject().ExchangeMosa(permit, m2_1, m2_2);
}

VOX_STATUS VoxAccessImpl::InstallCreatedPermit(uint16_t classId, uint32_t capabilitySize, const Buffer& m3,
                                               BufferWriter& m4, bool* isShort)
{
    return platformObject().InstallCreatedPermit(classId, capabilitySize, m3, m4, isShort);
}

VOX_STATUS VoxAccessImpl::InstallCreatedPermit(const PermitDescriptor& permit, const Buffer& m3, BufferWriter& m4,
                                               bool* isShort)
{
    return platformObject().InstallCreatedPermit(permit, m3, m4, isShort);
}

VOX_STATUS VoxAccessImpl::InstallExchangedPermit(uint16_t classId, uint32_t capabilitySize, const Buffer& m3,
                                                 BufferWriter& m4, bool* isShort)
{
    return platformObject().InstallExchangedPermit(classId, capabilitySize, m3, m4, isShort);
}

VOX_STATUS VoxAccessImpl::InstallExchangedPermit(const PermitDescriptor& permit, const Buffer& m3, BufferWriter& m4,
                                                 bool* isShort)
{
    return platformObject().InstallExchangedPermit(permit, m3, m4, isShort);
}

VOX_STATUS VoxAccessImpl::RecoverPermit(uint16_t classId, uint32_t capabilitySize, BufferWriter& m4)
{
    return platformObject().RecoverPermit(classId, capabilitySize, m4);
}

VOX_STATUS VoxAccessImpl::RecoverPermit(const PermitDescriptor& permit, BufferWriter& m4)
{
    return platformObject().RecoverPermit(permit, m4);
}

VOX_STATUS VoxAccessImpl::ConfirmPermit(uint16_t classId, const Buffer& m5)
{
    return platformObject().ConfirmPermit(classId, m5);
}

VOX_STATUS VoxAccessImpl::IsPermitPendingApproval(const PlatformInfo& platform)
{
    return platformObject().IsPermitPendingApproval(platform);
}

VOX_STATUS VoxAccessImpl::ApproveActivePermit(const PlatformInfo& platform)
{
    return platformObject().ApproveActivePermit(platform);
}

VOX_STATUS VoxAccessImpl::PassThrough(const ravoClassInfo& plugin, const Buffer& request, BufferWriter& response)
{
    return platformObject().PassThrough(plugin, request, response);
}

VOX_STATUS VoxAccessImpl::GetProvisioningState()
{
    return platformObject().GetProvisioningState();
}

VOX_STATUS VoxAccessImpl::GetRavoProvisioningState()
{
    return platformObject().GetRavoProvisioningState();
}

uint32_t VoxAccessImpl::GetMosaRekeyCapabilitySize()
{
    return platformObject().GetMosaRekeyCapabilitySize();
}

} // namespace brem
