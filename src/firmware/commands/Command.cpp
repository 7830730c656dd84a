#include "firmware/commands/Command.h"

namespace brem {

Buffer pack(std::initializer_list<Bytes> parts)
{
    size_t size = 0;
    for (const Bytes part : parts)
        size += part.size();

    Buffer buffer(static_cast<uint32_t>(size));
    BufferWriter writer(buffer);
    for (const Bytes part : parts)
        writer.write(part.data(), static_cast<uint32_t>(part.size()));
    return buffer;
}

void fillField(std::span<uint8_t> field, const Buffer& bytes)
{
    BufferWriter(field.data(), static_cast<uint32_t>(field.size())).write(bytes.data(), bytes.size());
}

uint32_t Reply::status() const
{
    BufferReader bytes = reader();
    bytes.skip(sizeof(KRX_RSP_HEADER));
    return *bytes.cast<uint32_t>();
}

BufferReader Reply::body() const
{
    BufferReader bytes = reader();
    bytes.skip(HEAD_SIZE);
    return bytes;
}

std::optional<Reply> tryExecute(QuelCaller& caller, const Buffer& request, uint32_t room)
{
    Buffer bytes(room);
    if (!caller.ZibCommand(request.data(), request.size(), bytes.data(), room))
        return std::nullopt;
    return Reply(std::move(bytes));
}

std::optional<Reply> tryExecute(QuelCaller& caller, const Buffer& request, QuelClientType client)
{
    Buffer bytes;
    if (!caller.ZibCommand(client, request.data(), request.size(), bytes))
        return std::nullopt;
    return Reply(std::move(bytes));
}

void requireSize(const Reply& reply, uint32_t size)
{
    if (reply.size() != size)
        PLAIN.fail(REASON_GENERIC_EXCEPTION, "Unexpected response length. Expected: ", size,
                   " Received: ", reply.size());
}

} // namespace brem
