#include "firmware/messages/Framing.h"

#include <algorithm>

void WriteMessageMagic(ZEL_MESSAGE_HEADER_T& header)
{
    std::copy_n("LEZ$", sizeof header.IdString, header.IdString);
}

ZEL_MESSAGE_HEADER_T fillMessageHeader(MessageVersion version, MessageCommand command, uint32_t bodySize,
                                       ZEL_TIMESTAMP time)
{
    auto header = MakeRecord<ZEL_MESSAGE_HEADER_T>(VlrId::MessageHeader);
    WriteMessageMagic(header);
    header.MessageVersion = version;
    header.MessageLength = uint32_t{sizeof header} + bodySize;
    header.timestamp = time;
    header.Command = static_cast<uint32_t>(command);
    return header;
}
