#include "firmware/commands/RemoteManagement.h"

namespace brem {
namespace {

enum class MossCommand : uint32_t {
    ProvisioningState = 0x04000011,
    KIV_GET_DATA_FOR_CONNECTIVITY_SERVICE_V2_REQUEST = 0x0900000D,
};

enum MossStatus : uint32_t { ZAV_STATUS_SUCCESS = 0, ZAV_STATUS_NOT_READY = 2, KOLT_STATUS_PROVISIONED = 16 };

#pragma pack(push, 1)
/// In a reply the status follows, where the licensing client has its own.
struct MOSS_CMD_HEADER {
    uint8_t Version[2] = {1, 1};
    uint16_t Reserved = 0;
    MossCommand Command;
    uint32_t Length = 0; ///< The bytes after the header.
};
static_assert(sizeof(MOSS_CMD_HEADER) == sizeof(KRX_RSP_HEADER));

struct Identifier {
    uint8_t bytes[16];
};
#pragma pack(pop)

Reply ask(QuelCaller& caller, MossCommand code)
{
    return execute(caller, pack(MOSS_CMD_HEADER{.Command = code}), QuelClientType::MOSS);
}

void skipText(BufferReader& data)
{
    data.skip(*data.cast<uint16_t>());
}

void skipNumberAndText(BufferReader& data)
{
    data.skip(sizeof(uint32_t));
    skipText(data);
}

/// The identifier that ends the connectivity data is all zeros until remote assistance has been provisioned.
bool hasServiceIdentifier(BufferReader data)
{
    data.skip(sizeof(Identifier));
    skipText(data);
    skipNumberAndText(data);
    for (int32_t entries = *data.cast<int32_t>(); entries > 0; --entries)
        skipNumberAndText(data);
    return std::ranges::any_of(data.cast<Identifier>()->bytes, [](uint8_t byte) { return byte != 0; });
}

} // namespace

VOX_STATUS queryZavState(QuelCaller& caller)
{
    constexpr uint32_t STATUS_AND_STATE = 2 * sizeof(uint32_t);

    const Reply reply = ask(caller, MossCommand::ProvisioningState);
    if (reply.size() == 0) {
        PLAIN.log("Read bytes = 0. Message was blocked. ZAV is not provisioned");
        return VOX_STATUS_ZAV_NOT_PROVISIONED;
    }
    const uint32_t length = reply.reader().cast<MOSS_CMD_HEADER>()->Length;
    if (length < sizeof(uint32_t))
        PLAIN.fail(REASON_GENERIC_EXCEPTION, "Unexpected length of the message.");

    switch (reply.status()) {
    case ZAV_STATUS_SUCCESS:
        if (length != STATUS_AND_STATE) {
            PLAIN.fail(REASON_GENERIC_EXCEPTION, "Unexpected Length in header. Expected: ", STATUS_AND_STATE,
                       ", Received: ", length);
        }
        PLAIN.log("ZAV_STATUS_SUCCESS");
        return reply.as<uint32_t>() != 0 ? VOX_STATUS_ZAV_PROVISIONED : VOX_STATUS_ZAV_NOT_PROVISIONED;
    case ZAV_STATUS_NOT_READY:
        PLAIN.log("Response status: ZAV_STATUS_NOT_READY");
        return VOX_STATUS_ZAV_NOT_PROVISIONED;
    default: PLAIN.fail(REASON_GENERIC_EXCEPTION, "Unexpected ZAV status");
    }
}

VOX_STATUS queryKoltState(QuelCaller& caller, const Operation& operation)
{
    const Reply reply = ask(caller, MossCommand::KIV_GET_DATA_FOR_CONNECTIVITY_SERVICE_V2_REQUEST);
    if (reply.size() == 0) {
        PLAIN.log("KIV_GET_DATA_FOR_CONNECTIVITY_SERVICE_V2_REQUEST returned an empty QUEL response (bytes read = 0). "
                  "KOLT is not provisioned");
        return VOX_STATUS_KOLT_NOT_PROVISIONED;
    }
    if (reply.status() == KOLT_STATUS_PROVISIONED)
        return VOX_STATUS_KOLT_PROVISIONED;
    if (reply.status() != 0)
        operation.fail(REASON_GENERIC_EXCEPTION, "Unexpected response status");
    return hasServiceIdentifier(reply.body()) ? VOX_STATUS_KOLT_PROVISIONED : VOX_STATUS_KOLT_NOT_PROVISIONED;
}

} // namespace brem
