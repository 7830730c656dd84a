#pragma once

#include "model/Bytes.h"

/// The licensing messages between the firmware model and the server model.
namespace sim::message {

// Offsets in the message header.
constexpr size_t MAGIC = 4, VERSION = 8, LENGTH = 12, SECONDS = 20, COMMAND = 28, STATUS = 32, FLAGS = 36, NONCE = 40;
constexpr size_t HEADER_SIZE = 72;

enum Command : uint32_t {
    M1_CREATE = 0,
    M1_EXCHANGE = 0x20,
    M2_1 = 0x210,
    M3_CREATE = 0x100,
    M3_EXCHANGE = 0x104,
    M5 = 0x102,
    // The library never looks at the commands of the firmware's messages; these are the simulator's own.
    M2_CREATE = 0xF20,
    M2_EXCHANGE = 0xF21,
    M2_2_CREATE = 0xF22,
    M2_2_EXCHANGE = 0xF23,
    M4 = 0xF40,
};

enum Flags : uint32_t {
    SHORT_TRANSACTION = 1,
    WANTS_KEY_EXCHANGE = 0x100, // The simulator's own.
};

enum RecordId : uint8_t { SIGNATURE = 0x01, AUTH_ID = 0x02, S2 = 0x20, HEADER = 0x80, ENCRYPTED = 0x81, PERMIT = 0x82 };

inline Bytes make(uint32_t version, uint32_t command, uint32_t nonce, const Bytes& records = {})
{
    return record(HEADER, HEADER_SIZE)
        .put(MAGIC, {'L', 'E', 'Z', '$'})
        .u32(VERSION, version)
        .u32(LENGTH, HEADER_SIZE + records.size())
        .u32(COMMAND, command)
        .u32(NONCE, nonce)
        .append(records);
}

/// A proper header, and nothing but zeros after the length that it announces.
inline bool isWellFormed(const Bytes& bytes, uint32_t version)
{
    return bytes.size() >= HEADER_SIZE && bytes.slice(0, LENGTH) == make(version, 0, 0).slice(0, LENGTH) &&
           bytes.u32(LENGTH) >= HEADER_SIZE && bytes.u32(LENGTH) <= bytes.size() &&
           bytes.from(bytes.u32(LENGTH)).isZero();
}

} // namespace sim::message
