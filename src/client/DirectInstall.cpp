#include "client/Foreign.h"
#include "client/Handlers.h"
#include "client/Install.h"
#include "client/Library.h"
#include "client/Workers.h"
#include "client/utils/Block.h"

namespace {

constexpr const char* FUNCTION = "ravoPermitInstallInternal";
constexpr InstallLog LOG{FUNCTION};

constexpr uint16_t CAPACITY = 8192 - sizeof(ravoMessageBuffer);

/// The way to the licensing server.
struct ServerLink {
    struct Result {
        ravoStatus status;
        uint16_t error;

        bool rejectsCaid() const
        {
            constexpr ravoStatus CAID_STATUS = 13;
            constexpr uint16_t CAID_ERROR = 2;
            return status == CAID_STATUS || error == CAID_ERROR;
        }
    };

    decltype(&ravoMessage) messageFunction;
    ProtocolIndex protocol;
    void* caid;
    ravoConfig& config;
    const ravoBinary* payload1;
    const ravoBinary* payload2;

    /// Replaces the message with the server's answer. `failure` starts the line that is logged when it cannot.
    Result send(ravoMessageBuffer& message, const ravoBinary* payload, const char* failure) const
    {
        Result result{};
        result.status = CallForeign([&] {
            const uint64_t packed = messageFunction(static_cast<uint32_t>(protocol), caid, &message, payload, &config);
            result.error = static_cast<uint16_t>(packed >> 32);
            return static_cast<ravoStatus>(packed);
        });
        if (result.status != STATUS_OK)
            return LOG.fail(result, failure, " error, status =", result.status, ", error=", result.error);

        // The proxy has had the whole buffer, header included. Only what was allocated counts.
        message.capacity = CAPACITY;
        if (message.length > CAPACITY)
            throw Exception(FUNCTION) << "The proxy reports a message of " << message.length << " bytes";
        return result;
    }
};

/// Takes the transaction up to the server's M3.
ravoStatus requestPermit(const Transaction& transaction, const ServerLink& server, MessageType type)
{
    bool keyExchange = false;
    if (const ravoStatus status = transaction.PrepareM2(type, keyExchange))
        return LOG.stepFailed("PrepareM2", status);
    const ravoStatus sent = server.send(transaction.message, server.payload1, "Permit install failure: M2").status;
    if (sent != STATUS_OK || !keyExchange)
        return sent;

    if (const ravoStatus status = transaction.HandleM2_1())
        return LOG.stepFailed("HandleM2_1", status);
    return server.send(transaction.message, server.payload1, "Permit install failure: M2.2").status;
}

ravoStatus install(const Transaction& transaction, const ServerLink& server, MessageType type)
{
    if (const ravoStatus status = requestPermit(transaction, server, type))
        return status;

    bool isShort = false;
    if (const ravoStatus status = transaction.HandleM3(type, isShort))
        return LOG.stepFailed("HandleM3", status);
    if (isShort)
        return LOG.succeed(STATUS_OK, "Short transaction successful - M3 Installed. Status: STATUS_OK.");

    if (const ravoStatus status =
            server.send(transaction.message, server.payload2, "Permit install failure: M4").status)
        return status;
    return LOG.confirm(transaction, "install");
}

ravoStatus recover(const Transaction& transaction, const ServerLink& server)
{
    if (const ravoStatus status = transaction.HandleRecovery())
        return LOG.stepFailed("HandleRecovery", status);

    const auto sent = server.send(transaction.message, server.payload2, "Permit recovery failure: M4");
    if (sent.status == STATUS_OK)
        return LOG.confirm(transaction, "recovery");
    return sent.rejectsCaid() ? LOG.fail(ravoStatus{STATUS_INVALID_CAID}, "Status: STATUS_INVALID_CAID") : sent.status;
}

} // namespace

ravoStatus ravoPermitInstallInternal(void* caid, const ravoPermitInfoDescriptor* descriptor,
                                     const ravoBinary* capability, const ravoBinary* payload1,
                                     const ravoBinary* payload2, ravoCallback callback, ravoConfig* config,
                                     decltype(&ravoMessage) messageFunction) noexcept
{
    return Guarded(FUNCTION, {STANDARD_HANDLERS}, [&]() -> ravoStatus {
        LOG.info("called");
        if (!caid)
            return LOG.refuseNull("caid");
        if (const ravoStatus status = LOG.checkPermit(descriptor, capability, /*withId=*/true))
            return status;
        if (!messageFunction)
            return LOG.fail(STATUS_ERROR, "ravoMessageFunction pointer is NULL. Status: STATUS_ERROR.");
        LOG.payload("payload1", payload1);
        LOG.payload("payload2", payload2);
        LOG.options(callback, config);

        InstallSite site(LOG, config);
        const ServerLink server{messageFunction, site.protocol, caid, site.settings.config(), payload1, payload2};
        const MessageType type = site.identifyMessageType(*descriptor);
        Library::get().lastInstallWasRecovery = type == MessageType::Recovery;

        const auto message = MakeBlock<ravoMessageBuffer>(CAPACITY);
        message->capacity = CAPACITY;
        const Transaction transaction{site.platform, *message, *descriptor, *capability, callback};
        return type == MessageType::Recovery ? recover(transaction, server) : install(transaction, server, type);
    });
}
