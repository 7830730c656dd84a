// The oldest family's transaction. Its messages all have fixed sizes.

#include "Identifiers.h"
#include "firmware/commands/LicensingStep.h"
#include "platform/Descriptors.h"
#include "platform/FennDialect.h"
#include "platform/FennVoxAccessImpl.h"

namespace brem {
namespace {

using Step = LicensingStep<FennMacros>;

constexpr uint32_t CREATE_ROOM = 472;
constexpr uint32_t ENCRYPTED_ROOM = 1120;
constexpr uint32_t CREATE_M3_SIZE = 720;
constexpr uint32_t EXCHANGE_M3_SIZE = 748;

/// Builds an M1 and logs it.
Buffer buildM1(MessageCommand kind, const MessageForm& form, const PermitDescriptor& permit)
{
    auto capability = MakeRecord<fenn::ZEL_CAPABILITY_CS_PLOV_FEATURE>(VlrId::Capability);
    capability.SubClass = permit.SubClass;
    capability.FeatureID = permit.FeatureID;
    capability.VendorId = permit.VendorID;
    capability.DeviceIdNep = permit.DeviceID_NEP;
    capability.DeviceIdWud = permit.DeviceID_WUD;
    capability.Features.Expiration = permit.PermitFeatures[PermitDescriptor::EXPIRATION];
    capability.Features.ExecutionTime = permit.PermitFeatures[PermitDescriptor::EXECUTION_TIME];
    capability.Features.FeatureFlags = permit.PermitFeatures[PermitDescriptor::FLAGS];

    const Buffer body = pack(PERMIT_HANDLE{0}, capability);
    const auto header = fillMessageHeader(MESSAGE_VERSION_FENN, kind, body.size(), permit.TimeStamp);
    Buffer request = command<FennMacros>(CommandCode::Message, {}, header, body);
    logMessage(form, BufferReader(request));
    return request;
}

VOX_STATUS install(const Step& step, const MessageForm& form, uint32_t size, const Buffer& m3, BufferWriter& m4,
                   bool& isShort)
{
    isShort = false;
    if (m3.size() != size)
        throw AssertException("Wrong request size");
    return step.install(CHIPSET_CLASS, form, m3, ENCRYPTED_ROOM, m4, isShort);
}

} // namespace

std::unique_ptr<PermitDescriptor> FennVoxAccessImpl::PreparePermitDescriptor(const PermitRequest& request,
                                                                             const PlatformInfo& platform, bool create)
{
    // The feature that turns one memory hub into another; its permit names the hub that it will be.
    constexpr uint32_t HUB_UPGRADE = 2;

    auto permit = newDescriptor(request, platform);
    permit->DeviceID_NEP = platform.DeviceID_NEP;
    permit->DeviceID_WUD = platform.DeviceID_WUD;
    if (!create)
        return permit;

    if (!readFeatureId(request, *permit))
        throw VoxException(REASON_GENERIC_EXCEPTION);
    if (permit->FeatureID == HUB_UPGRADE && permit->DeviceID_NEP == identifiers::FENN_REPLACED_HUB)
        permit->DeviceID_NEP = identifiers::FENN_REPLACEMENT_HUB;
    describeExpiration(FennMacros::className, request, *permit);
    return permit;
}

VOX_STATUS FennVoxAccessImpl::CreatePermit(const PermitDescriptor& permit, BufferWriter& m2, bool* keyExchange)
{
    *keyExchange = false;
    const Buffer m1 = buildM1(MessageCommand::CreatePermit, fenn::KRX_SEND_ZEL_VO_CREATE_PERMIT_REQUEST, permit);
    return Step("CreatePermit", *m_caller).request(m1, CREATE_ROOM, fenn::FORMS.createM2, m2);
}

VOX_STATUS FennVoxAccessImpl::ExchangePermit(const PermitDescriptor& permit, BufferWriter& m2, bool* keyExchange)
{
    *keyExchange = false;
    const Buffer m1 = buildM1(MessageCommand::ExchangePermit, fenn::KRX_SEND_ZEL_VO_EXCHANGE_PERMIT_REQUEST, permit);
    return Step("ExchangePermit", *m_caller).request(m1, ENCRYPTED_ROOM, fenn::FORMS.exchangeM2, m2);
}

VOX_STATUS FennVoxAccessImpl::ExchangeMosa(const PermitDescriptor&, const Buffer&, BufferWriter&)
{
    throw VoxException(REASON_NOT_SUPPORTED);
}

VOX_STATUS FennVoxAccessImpl::InstallCreatedPermit(const PermitDescriptor&, const Buffer& m3, BufferWriter& m4,
                                                   bool* isShort)
{
    return install({"InstallCreatedPermit", *m_caller}, fenn::FORMS.createM3, CREATE_M3_SIZE, m3, m4, *isShort);
}

VOX_STATUS FennVoxAccessImpl::InstallExchangedPermit(const PermitDescriptor&, const Buffer& m3, BufferWriter& m4,
                                                     bool* isShort)
{
    return install({"InstallExchangedPermit", *m_caller}, fenn::FORMS.exchangeM3, EXCHANGE_M3_SIZE, m3, m4, *isShort);
}

VOX_STATUS FennVoxAccessImpl::RecoverPermit(const PermitDescriptor&, BufferWriter& m4)
{
    return Step("RecoverPermit", *m_caller).recover(CHIPSET_CLASS, ENCRYPTED_ROOM, m4);
}

VOX_STATUS FennVoxAccessImpl::ConfirmPermit(uint16_t classId, const Buffer& m5)
{
    return Step("ConfirmPermit", *m_caller).confirm(classId, m5);
}

} // namespace brem
