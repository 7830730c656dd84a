#pragma once

#include "SupportCore/Buffer.h"
#include "firmware/messages/Framing.h"

/// Tells the proxy library, and MessageUtils, which family's messages are in a buffer.
enum class ProtocolIndex : uint32_t { FENN = 0, ROOK = 1, TARN = 2, TARN2 = 3 };

namespace Orvane {
/// The kinds of message that a licensing server sends.
enum class Protocol : uint32_t { M3_CREATE = 0, M3_EXCHANGE = 1, M5 = 2, UNKNOWN = 8, M2_1 = 9 };
} // namespace Orvane

namespace MessageUtils {

/// UNKNOWN, with the reason logged, for a message that cannot be read.
Orvane::Protocol GetCommand(ProtocolIndex protocol, const brem::Buffer& message);
Orvane::Protocol GetCommandFENN(const brem::Buffer& message);
Orvane::Protocol GetCommandROOK(const brem::Buffer& message);
Orvane::Protocol GetCommandTARN(const brem::Buffer& message);
Orvane::Protocol GetCommandTARN2(const brem::Buffer& message);

/// Throws Exception unless the message starts with a message header.
uint32_t GetCommandFromMessage(const brem::Buffer& message);

} // namespace MessageUtils

namespace VlrReader {

/// Moves the reader to the next record with the identifier. After false it stands where the search ended.
bool skipToVlr(brem::BufferReader& reader, VlrId id);

} // namespace VlrReader
