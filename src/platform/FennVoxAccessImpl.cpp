#include "platform/FennVoxAccessImpl.h"

#include "firmware/commands/IntegratorSlots.h"
#include "firmware/commands/Replies.h"
#include "platform/FennDialect.h"

namespace brem {
namespace {

using P = FennMacros;

constexpr const char* NOT_SUPPORTED = "This operation is not supported on FENN platform.";

enum FennStatus : uint32_t { PERMIT_NOT_FOUND = 7, SLOT_EMPTY = 14, ALL_SLOTS_USED = 15 };

#pragma pack(push, 1)
// What follows the status.

struct PLATFORM_REPLY {
    uint8_t Version;
    uint8_t Reserved1[3];
    uint16_t VendorID;
    uint16_t DeviceID_NEP;
    uint16_t DeviceID_WUD;
    uint16_t Reserved2;
    uint32_t Flags;
};
static_assert(Reply::HEAD_SIZE + sizeof(PLATFORM_REPLY) == 32);

struct PERMIT_REPLY {
    uint32_t PermitType;
    uint32_t FeatureID;
    ZEL_TIMESTAMP PsPermitTimeStamp;
    ZEL_TIMESTAMP VoActivationTimeStamp;
    uint16_t DeviceID_NEP;
    uint16_t DeviceID_WUD;
    uint32_t NumFeatureIds;
    uint8_t MtpExecutionTimeOption;
    uint8_t ExpirationOption;
    uint16_t Reserved;
};
static_assert(Reply::HEAD_SIZE + sizeof(PERMIT_REPLY) == 52);

/// The whole reply of the firmware-update client.
struct UPDATE_INFO_REPLY {
    uint8_t Unread1[20];
    uint32_t ProvisioningState;
    uint8_t Unread2[28];
};
static_assert(sizeof(UPDATE_INFO_REPLY) == 52);
#pragma pack(pop)

template <class Body>
Reply query(QuelCaller& caller, CommandCode code)
{
    return execute(caller, command<P>(code), uint32_t{Reply::HEAD_SIZE + sizeof(Body)});
}

PermitInfo toPermitInfo(const PERMIT_REPLY& permit)
{
    return {
        .PermitType = permit.PermitType,
        .FeatureID = permit.FeatureID,
        .ComplexFeatureID = {},
        .PsPermitTimeStamp = permit.PsPermitTimeStamp,
        .VoActivationTimeStamp = permit.VoActivationTimeStamp,
        .DeviceID_NEP = permit.DeviceID_NEP,
        .DeviceID_WUD = permit.DeviceID_WUD,
        .NumFeatureIds = permit.NumFeatureIds,
        .MtpExecutionTimeOption = permit.MtpExecutionTimeOption,
        .ExpirationOption = permit.ExpirationOption,
        .IsActive = true,
    };
}

} // namespace

void FennVoxAccessImpl::GetPlatformInfo(PlatformInfo& info)
{
    const Reply reply = query<PLATFORM_REPLY>(*m_caller, CommandCode::PlatformVersion);
    if (reply.status() != 0)
        Operation(P::className, "GetPlatformInfo")
            .fail(REASON_COMMAND_FAILED, "Error: ", P::statusText(reply.status()));

    const auto& platform = reply.as<PLATFORM_REPLY>();
    info = {
        .Version = platform.Version,
        .VendorID = platform.VendorID,
        .DeviceID_NEP = platform.DeviceID_NEP,
        .DeviceID_WUD = platform.DeviceID_WUD,
        .PendingMessage = (platform.Flags & FLAG_PENDING_MESSAGE) != 0,
        .Type = PlatformType::FENN,
        .Plugins = std::move(info.Plugins),
    };
    info.Plugins.push_back(ofClass(CHIPSET_CLASS));
    LogPlatformInfo(info);
}

uint32_t FennVoxAccessImpl::GetMessageVersion()
{
    return MESSAGE_VERSION_FENN;
}

void FennVoxAccessImpl::GetPermitInfo(std::vector<PermitInfo>& permits)
{
    constexpr Operation OPERATION{P::className, "GetPermitInfo"};

    PermitInfo& permit = permits.emplace_back(); // It stays, as zeros, whatever happens.
    const Reply reply = query<PERMIT_REPLY>(*m_caller, CommandCode::PermitInfo);
    switch (const uint32_t status = reply.status()) {
    case 0: permit = toPermitInfo(reply.as<PERMIT_REPLY>()); break;
    case PERMIT_NOT_FOUND: OPERATION.log("There is no permit installed on this system."); break;
    default: OPERATION.fail(REASON_COMMAND_FAILED, "Error: ", P::statusText(status));
    }
}

bool FennVoxAccessImpl::GetSystemIntegratorID(uint16_t slot, uint16_t& id)
{
    constexpr Operation OPERATION{P::className, "GetSystemIntegratorID"};

    const Reply reply =
        execute(*m_caller, command<P>(CommandCode::GetSystemIntegrator, {}, uint32_t{slot}), GET_INTEGRATOR_ROOM);
    switch (const uint32_t status = reply.status()) {
    case 0:
        id = reply.as<uint16_t>();
        logIntegratorSlot(OPERATION, slot, id);
        return true;
    case SLOT_EMPTY: id = 0; return false;
    default: OPERATION.fail(REASON_GENERIC_EXCEPTION, "Error : ", P::statusText(status));
    }
}

void FennVoxAccessImpl::SetSystemIntegratorID(uint16_t id, uint16_t& slot)
{
    constexpr Operation OPERATION{P::className, "SetSystemIntegratorID"};

    OPERATION.log("SetSystemIntegratorID called. SystemIntegratorInfo=", id);
    const Reply reply =
        execute(*m_caller, command<P>(CommandCode::SetSystemIntegrator, {}, uint32_t{id}), SET_INTEGRATOR_ROOM);
    if (const uint32_t status = reply.status(); status != 0) {
        OPERATION.fail(status == ALL_SLOTS_USED ? REASON_SYSTEM_INTEGRATOR_SLOT_FULL : REASON_GENERIC_EXCEPTION,
                       "Error: ", P::statusText(status));
    }
    slot = static_cast<uint16_t>(reply.as<uint16_t>() + 1);
    logIntegratorSlot(OPERATION, slot, id);
}

VOX_STATUS FennVoxAccessImpl::GetProvisioningState()
{
    constexpr uint32_t UPDATE_INFO_REQUEST = 8;

    const Reply reply = execute(*m_caller, pack(UPDATE_INFO_REQUEST), QuelClientType::CRANE);
    requireSize(reply, sizeof(UPDATE_INFO_REPLY));
    const uint32_t state = reply.reader().cast<UPDATE_INFO_REPLY>()->ProvisioningState;
    return state == 1 || state == 3 ? VOX_STATUS_PROVISIONED : VOX_STATUS_NOT_PROVISIONED;
}

bool FennVoxAccessImpl::IsPermitDisabled(const std::vector<PermitInfo>&)
{
    Operation(P::className, "IsPermitDisabled").log("Permit cannot be disabled on FENN platform.");
    return false;
}

VOX_STATUS FennVoxAccessImpl::IsPermitPendingApproval(const PlatformInfo&)
{
    Operation(P::className, "IsPermitPendingApproval").log(NOT_SUPPORTED);
    return VOX_STATUS_NOT_SUPPORTED;
}

VOX_STATUS FennVoxAccessImpl::ApproveActivePermit(const PlatformInfo&)
{
    Operation(P::className, "ApproveActivePermit").log(NOT_SUPPORTED);
    return VOX_STATUS_NOT_SUPPORTED;
}

VOX_STATUS FennVoxAccessImpl::PassThrough(const ravoClassInfo&, const Buffer&, BufferWriter&)
{
    throw Exception(Here()) << "Not supported";
}

VOX_STATUS FennVoxAccessImpl::GetRavoProvisioningState()
{
    TaggedLog(LogLevel::Error, this) << "GetRavoProvisioningState not supported by FENN";
    throw VoxException(REASON_NOT_SUPPORTED);
}

uint32_t FennVoxAccessImpl::GetMosaRekeyCapabilitySize()
{
    TaggedLog(LogLevel::Error, this) << NOT_SUPPORTED;
    throw VoxException(REASON_NOT_SUPPORTED);
}

} // namespace brem
