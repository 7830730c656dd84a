#include "firmware/commands/LicensingStep.h"

namespace brem {

void logMessage(const MessageForm& form, BufferReader message, bool hasPayload)
{
    PLAIN.log(ToString(form, message, hasPayload));
}

void logIfAny(const char* line)
{
    if (line)
        PLAIN.log(line);
}

bool wasShortTransaction(const BufferReader& message)
{
    if (message.remaining() < sizeof(ZEL_MESSAGE_HEADER_T))
        throw AssertException("Platform message reader does not have enough data to contain ZEL_MESSAGE_HEADER");

    const uint32_t flags = message.peekCast<ZEL_MESSAGE_HEADER_T>()->Flags;
    const bool isShort = (flags & FLAG_SHORT_TRANSACTION) != 0;
    TaggedLog("brem::Tarn2FirmwareApi::wasShortTransaction", LogLevel::Debug)
        << "Zel message header flags: 0x" << Hex{flags} << ". Short transaction used: " << isShort;
    return isShort;
}

void copyResponseMessage(const Reply& reply, BufferWriter& out)
{
    constexpr uint32_t STATUS_SIZE = sizeof(uint32_t);

    const uint32_t length = reply.header().wResponseLength;
    if (length < STATUS_SIZE)
        throw AssertException("Invalid ZEL response length");
    const uint32_t count = length - STATUS_SIZE;
    if (count > reply.size())
        throw AssertException("Invalid response length");
    out.write(reply.body().read(count), count);
}

void copyBody(const Reply& reply, BufferWriter& out)
{
    BufferReader body = reply.body();
    out.write(body);
}

} // namespace brem
