#pragma once

#include <cstdint>

// The headers of the licensing client's commands and replies, and of the licensing messages inside them.
// Everything on the wire is packed and little-endian.

enum class CommandCode : uint32_t {
    PlatformVersion = 0x01000000,
    PermitInfo = 0x03000000,
    Message = 0x04000000,
    Recover = 0x05000000,
    SetSystemIntegrator = 0x07000000,
    GetSystemIntegrator = 0x08000000,
    PluginRequest = 0x0B000000,
    PermitIds = 0x0C000000,
    Classes = 0x0D000000,
    ClassesExt = 0x0E000000,
    SessionManager = 0x14000000,
};

enum class VlrId : uint8_t {
    Signature = 0x01,
    PermitAuthId = 0x02,
    Capability = 0x04,
    X509Certificate = 0x1E,
    MessageHeader = 0x80,
    EncryptedData = 0x81,
    PermitContainer = 0x82,
};

/// What the library asks of the firmware in M1.
enum class MessageCommand : uint32_t { CreatePermit = 0, ExchangePermit = 0x20 };

enum MessageVersion : uint32_t {
    MESSAGE_VERSION_FENN = 0x00010000,
    MESSAGE_VERSION_ROOK = 0x00020000, ///< Also the third family's.
    MESSAGE_VERSION_TARN2 = 0x00030000,
};

/// In the message header's Flags: the transaction ends with the firmware's answer to M3.
constexpr uint32_t FLAG_SHORT_TRANSACTION = 1;

#pragma pack(push, 1)

namespace fenn {
struct KRX_CMD_HEADER {
    uint16_t Version;
    uint16_t Reserved;
    CommandCode byCommand;
    uint32_t wCommandLength; ///< The bytes after the header.
};
static_assert(sizeof(KRX_CMD_HEADER) == 12);
} // namespace fenn

struct KRX_CMD_HEADER : fenn::KRX_CMD_HEADER {
    uint16_t Class;
    uint16_t SubClass;
};
static_assert(sizeof(KRX_CMD_HEADER) == 16);

/// Always followed by a 32-bit status.
struct KRX_RSP_HEADER {
    uint16_t Version;
    uint16_t Reserved;
    uint32_t byResponse;
    uint32_t wResponseLength; ///< The bytes after the header, the status among them.
};
static_assert(sizeof(KRX_RSP_HEADER) == 12);

// The fourth family's: the same bytes under other names, which the log shows.
struct ZEL_CMD_HEADER : KRX_CMD_HEADER {};
struct ZEL_RSP_HEADER : KRX_RSP_HEADER {};

/// Starts every variable-length record.
struct ZEL_VLR_HEADER_T {
    VlrId ID;
    uint8_t Padding; ///< The zeros appended to a certificate; 0 in every other record.
    uint16_t Length; ///< Of the whole record.
};
static_assert(sizeof(ZEL_VLR_HEADER_T) == 4);

struct ZEL_TIMESTAMP {
    uint32_t Seconds;
    uint32_t FractionOfSeconds;
};

/// The first record of every licensing message.
struct ZEL_MESSAGE_HEADER_T {
    ZEL_VLR_HEADER_T VlrHeader;
    char IdString[4];
    uint32_t MessageVersion;
    uint32_t MessageLength; ///< Of the whole message.
    uint32_t SignedTextLength;
    ZEL_TIMESTAMP timestamp;
    uint32_t Command;
    uint32_t Status;
    uint32_t Flags;
    uint8_t NonceVO[16];
    uint8_t NoncePS[16];
};
static_assert(sizeof(ZEL_MESSAGE_HEADER_T) == 72);

#pragma pack(pop)

/// A record of zeros with its header filled in.
template <class Record>
constexpr Record MakeRecord(VlrId id)
{
    Record record{};
    record.VlrHeader = {id, 0, sizeof(Record)};
    return record;
}

void WriteMessageMagic(ZEL_MESSAGE_HEADER_T& header);

/// The header of an M1 whose other parts take `bodySize` bytes.
ZEL_MESSAGE_HEADER_T fillMessageHeader(MessageVersion version, MessageCommand command, uint32_t bodySize,
                                       ZEL_TIMESTAMP time);
