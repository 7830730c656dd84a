#include "client/Install.h"

#include "client/utils/PlatformUtils.h"

ravoStatus InstallLog::checkPermit(const ravoPermitInfoDescriptor* descriptor, const ravoBinary* capability,
                                   bool withId) const
{
    if (!descriptor)
        return refuseNull("permitInfoDescriptor");
    info("permitInfoDescriptor permitClassInfo.classId=", descriptor->permitClassInfo.classId,
         ", permitClassInfo.subClassId=", descriptor->permitClassInfo.subClassId,
         withId ? ", permitId=" + std::to_string(descriptor->permitId) : "",
         ", deletionPeriod=", descriptor->deletionPeriod, ", featureFlags=", descriptor->featureFlags,
         ", period=", descriptor->period);

    if (!capability)
        return refuseNull("permitCapability");
    info("permitCapability size=", capability->size);
    return STATUS_OK;
}

void InstallLog::payload(const char* name, const ravoBinary* payload) const
{
    if (payload)
        info(name, " size=", payload->size);
    else
        info(name, " is NULL.");
}

void InstallLog::options(ravoCallback callback, const ravoConfig* config) const
{
    info(callback ? "callbackFunction is NOT NULL." : "callbackFunction is NULL.");
    info("config=", Hex{config});
}

ravoStatus InstallLog::stepFailed(const char* step, ravoStatus status) const noexcept
{
    return fail(status, step, " error, status =", status);
}

ravoStatus InstallLog::confirm(const Transaction& transaction, const char* operation) const
{
    if (const VOX_STATUS status = transaction.HandleM5()) {
        return fail(STATUS_ERROR, "Permit ", operation, " failure: M5 VOX error, voxStatus=", Hex{status},
                    ". Status: STATUS_ERROR.");
    }
    return succeed(STATUS_OK, "Operation successful. Status: STATUS_OK.");
}

InstallSite::InstallSite(const InstallLog& log, ravoConfig* config) : settings(config), m_log(log)
{
    settings.publish();
    PlatformInfo info;
    platform.GetPlatformInfo(info);
    m_hasPendingMessage = info.PendingMessage;
    protocol = ravoUtils::PlatformUtils::getProtocolType(info.Type);
    m_log.info("Identified platform=", protocol);
}

MessageType InstallSite::identifyMessageType(const ravoPermitInfoDescriptor& permit) const
{
    const MessageType requested = permit.permitId == RAVO_NEW_PERMIT ? MessageType::Create : MessageType::Exchange;
    const MessageType type = m_hasPendingMessage ? MessageType::Recovery : requested;
    m_log.info("Identified message type=", type);
    return type;
}
