#include "client/Handlers.h"
#include "client/Install.h"
#include "client/Workers.h"

namespace {

constexpr const char* FUNCTION = "ravoPermitInstallIndirectInternal";
constexpr InstallLog LOG{FUNCTION};

/// Ends a call whose step was to produce a message for the server.
ravoStatus prepared(const char* message, const char* step, ravoStatus status)
{
    if (status != STATUS_OK)
        return LOG.stepFailed(step, status);
    return LOG.succeed(STATUS_NEED_SUBSEQUENT_CALL, message, " prepared. Status: STATUS_NEED_SUBSEQUENT_CALL.");
}

ravoStatus begin(const Transaction& transaction, MessageType type)
{
    if (type == MessageType::Recovery)
        return prepared("recovery M4", "HandleRecovery", transaction.HandleRecovery());

    bool keyExchange = false; // Of no use here: the server's answer will tell.
    return prepared("M2", "PrepareM2", transaction.PrepareM2(type, keyExchange));
}

ravoStatus install(const Transaction& transaction, MessageType type)
{
    LOG.info("M3 message received. Preparing M4.");
    bool isShort = false;
    const ravoStatus status = transaction.HandleM3(type, isShort);
    if (status == STATUS_OK && isShort)
        return LOG.succeed(STATUS_OK, "Short transaction successful - M3 Installed. Status: STATUS_OK.");
    return prepared("M4", "HandleM3", status);
}

ravoStatus proceed(const Transaction& transaction, ProtocolIndex protocol)
{
    // Firmware of version 3 on a TARN chipset keeps that family's index, but gets the fourth's messages.
    if (transaction.platform.GetMessageVersion() == MESSAGE_VERSION_TARN2)
        protocol = ProtocolIndex::TARN2;

    switch (const Orvane::Protocol kind = MessageUtils::GetCommand(protocol, transaction.serverMessage())) {
    case Orvane::Protocol::M2_1:
        LOG.info("M2.1 message received. Preparing M2.2");
        return prepared("M2.2", "HandleM2_1", transaction.HandleM2_1());
    case Orvane::Protocol::M3_CREATE: return install(transaction, MessageType::Create);
    case Orvane::Protocol::M3_EXCHANGE: return install(transaction, MessageType::Exchange);
    case Orvane::Protocol::M5:
        LOG.info("M5 message received. Finalizing transaction.");
        return LOG.confirm(transaction, "recovery");
    default: return LOG.fail(STATUS_ERROR, "Unrecognized request type=", kind, ". Status: STATUS_ERROR.");
    }
}

} // namespace

ravoStatus ravoPermitInstallIndirectInternal(ravoMessageBuffer* message, const ravoPermitInfoDescriptor* descriptor,
                                             const ravoBinary* capability, const ravoBinary* payload,
                                             ravoCallback callback, ravoConfig* config) noexcept
{
    return Guarded(FUNCTION, {STANDARD_HANDLERS}, [&]() -> ravoStatus {
        LOG.info("called");
        if (!message)
            return LOG.refuseNull("message");
        LOG.info("message size=", message->capacity);
        if (message->length > message->capacity)
            return LOG.fail(STATUS_INVALID_PARAM, "message length exceeds its capacity. Status: STATUS_INVALID_PARAM.");
        if (const ravoStatus status = LOG.checkPermit(descriptor, capability, /*withId=*/false))
            return status;
        LOG.payload("payload", payload);
        LOG.options(callback, config);

        const InstallSite site(LOG, config);
        const Transaction transaction{site.platform, *message, *descriptor, *capability, callback};
        return message->length == 0 ? begin(transaction, site.identifyMessageType(*descriptor))
                                    : proceed(transaction, site.protocol);
    });
}
