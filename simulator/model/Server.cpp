#include "model/Server.h"

#include "model/Message.h"

namespace sim {

using namespace message;

namespace {

constexpr uint32_t ABSENT = 0xFFFFFFFF;

Bytes signature()
{
    return record(SIGNATURE, 264, 0x51);
}

Bytes permit()
{
    return record(PERMIT, 384, 0x9E).append(signature());
}

/// The third family's protocol also carries the fourth's messages, from firmware of version 3.
bool carries(uint32_t protocol, uint32_t version)
{
    switch (version) {
    case 0x00010000: return protocol == 0;
    case 0x00020000: return protocol == 1 || protocol == 2;
    case 0x00030000: return protocol == 2 || protocol == 3;
    default: return false;
    }
}

} // namespace

std::optional<Bytes> Server::answer(const Bytes& message)
{
    if (message.size() < HEADER_SIZE || !isWellFormed(message, message.u32(VERSION)))
        return std::nullopt;

    const auto reply = [&](Command command, const Bytes& records) {
        return make(message.u32(VERSION), command, message.u32(NONCE), records);
    };
    if (message.u32(FLAGS) & WANTS_KEY_EXCHANGE)
        return reply(M2_1, record(S2, 300, 0x52));

    switch (message.u32(COMMAND)) {
    case M2_CREATE:
    case M2_2_CREATE: return reply(M3_CREATE, permit());
    case M2_EXCHANGE:
    case M2_2_EXCHANGE: return reply(M3_EXCHANGE, record(AUTH_ID, 28, 0xA1).append(permit()));
    case M4: return reply(M5, signature());
    default: return std::nullopt;
    }
}

Server::Result Server::handle(const Call& call)
{
    Result result;
    const auto reply = answer(call.message);
    if (!caids.contains(call.caid))
        result.status = INVALID_CAID;
    else if (!reply || !carries(call.protocol, call.message.u32(VERSION)))
        result.status = BAD_MESSAGE;
    else
        result.message = *reply;

    if (tamper)
        tamper(call, result);
    return result;
}

uint32_t Server::protect(const Bytes& blob)
{
    if (blob.size() < 8 || blob.u32(0) != 0 || blob.u16(4) != blob.size() - 8 || blob.u16(blob.size() - 2) != 0)
        return 0;
    caids[++m_lastCaid] = blob.slice(6, blob.u16(4));
    return m_lastCaid;
}

Bytes encode(const Server::Call& call)
{
    return Bytes()
        .u32(0, call.protocol)
        .u32(4, call.caid)
        .u32(8, call.payload ? call.payload->size() : ABSENT)
        .u32(12, call.harbName.size())
        .append(call.payload.value_or(Bytes()))
        .append({call.harbName.begin(), call.harbName.end()})
        .append(call.message);
}

Server::Call decodeCall(const Bytes& bytes)
{
    std::optional<Bytes> payload;
    if (bytes.u32(8) != ABSENT)
        payload = bytes.slice(16, bytes.u32(8));
    const size_t nameOffset = 16 + (payload ? payload->size() : 0);
    const Bytes name = bytes.slice(nameOffset, bytes.u32(12));
    return {bytes.u32(0), bytes.u32(4), payload, {name.begin(), name.end()}, bytes.from(nameOffset + name.size())};
}

Bytes encode(const Server::Result& result)
{
    return Bytes()
        .u32(0, result.status)
        .u32(4, result.error)
        .u32(8, result.length ? *result.length : ABSENT)
        .u32(12, result.capacity ? *result.capacity : ABSENT)
        .append(result.message);
}

Server::Result decodeResult(const Bytes& bytes)
{
    const auto field = [&](size_t offset) {
        return bytes.u32(offset) == ABSENT ? std::nullopt : std::optional(bytes.u16(offset));
    };
    return {bytes.u32(0), bytes.u16(4), bytes.from(16), field(8), field(12)};
}

} // namespace sim
