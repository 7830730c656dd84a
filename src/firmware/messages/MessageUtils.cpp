#include "firmware/messages/MessageUtils.h"

#include "SupportCore/LogItem.h"

using Orvane::Protocol;

namespace {

struct ServerCommand {
    uint32_t command;
    Protocol kind;
};

constexpr ServerCommand SERVER_COMMANDS[] = {
    {0x100, Protocol::M3_CREATE},   {0x101, Protocol::M3_CREATE},   {0x102, Protocol::M5},   {0x103, Protocol::M5},
    {0x104, Protocol::M3_EXCHANGE}, {0x105, Protocol::M3_EXCHANGE}, {0x210, Protocol::M2_1}, {0x220, Protocol::M2_1},
};

Protocol classify(const char* family, const brem::Buffer& message)
{
    LogItem(LogLevel::Debug) << "MessageUtils::GetCommand" << family << " called.";
    try {
        const uint32_t command = MessageUtils::GetCommandFromMessage(message);
        LogItem(LogLevel::Debug) << "Value retrieved by GetCommandFromMessage: " << command;
        const auto* known = std::ranges::find(SERVER_COMMANDS, command, &ServerCommand::command);
        return known != std::end(SERVER_COMMANDS) ? known->kind : Protocol::UNKNOWN;
    } catch (const Exception& e) {
        LogItem(LogLevel::Error) << "Error: " << e.what();
        return Protocol::UNKNOWN;
    }
}

Protocol withoutKeyExchange(Protocol kind)
{
    return kind == Protocol::M2_1 ? Protocol::UNKNOWN : kind;
}

[[noreturn]] void refuse(const char* text)
{
    LogItem(LogLevel::Error) << text;
    throw Exception(text);
}

} // namespace

namespace MessageUtils {

Protocol GetCommand(ProtocolIndex protocol, const brem::Buffer& message)
{
    switch (protocol) {
    case ProtocolIndex::FENN: return GetCommandFENN(message);
    case ProtocolIndex::ROOK: return GetCommandROOK(message);
    case ProtocolIndex::TARN: return GetCommandTARN(message);
    case ProtocolIndex::TARN2: return GetCommandTARN2(message);
    }
    LogItem(LogLevel::Debug)
        << "MessageUtils::GetCommand: Platform not supported, return value: Orvane::Protocol::UNKNOWN";
    return Protocol::UNKNOWN;
}

Protocol GetCommandFENN(const brem::Buffer& message)
{
    return withoutKeyExchange(classify("FENN", message));
}

Protocol GetCommandROOK(const brem::Buffer& message)
{
    return withoutKeyExchange(classify("ROOK", message));
}

Protocol GetCommandTARN(const brem::Buffer& message)
{
    return withoutKeyExchange(classify("TARN", message));
}

Protocol GetCommandTARN2(const brem::Buffer& message)
{
    return classify("TARN2", message);
}

uint32_t GetCommandFromMessage(const brem::Buffer& message)
{
    LogItem(LogLevel::Debug) << "MessageUtils::GetCommandFromMessage called.";
    if (message.size() < sizeof(ZEL_VLR_HEADER_T))
        refuse("Buffer is incorrect can not read ZEL_VLR_HEADER_T");

    brem::BufferReader reader(message);
    const auto& record = *reader.peekCast<ZEL_VLR_HEADER_T>();
    if (record.ID != VlrId::MessageHeader) {
        LogItem(LogLevel::Error) << "ZEL_VLR_HEADER_T.ID is incorrect expected: " << VlrId::MessageHeader
                                 << " ,actual: " << record.ID;
        throw Exception("ZEL_VLR_HEADER_T.ID is incorrect");
    }
    if (message.size() < record.Length)
        refuse("Can not read ZEL_MESSAGE_HEADER_T - buffer is too small.");
    return reader.cast<ZEL_MESSAGE_HEADER_T>()->Command;
}

} // namespace MessageUtils

bool VlrReader::skipToVlr(brem::BufferReader& reader, VlrId id)
{
    try {
        while (reader.remaining() != 0) {
            const auto& record = *reader.peekCast<ZEL_VLR_HEADER_T>();
            if (record.Length == 0)
                return false;
            if (record.ID == id)
                return true;
            reader.skip(record.Length);
        }
    } catch (const brem::BufferReaderException& e) {
        TaggedLog(LogLevel::Error) << "VlrReader::skipToVlr(): Exception: " << e.what();
    }
    return false;
}
