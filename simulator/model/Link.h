#pragma once

#include <cstdint>

/// How the driver, the COM server and the proxy library talk to the machine, which lives in another module and
/// often in another process. A question and an answer are each a header and any number of bytes.
namespace sim::link {

enum class Operation : uint32_t {
    // The driver. The argument is the control code, or the room of a read.
    Open,
    Control,
    Write,
    Read,
    Cancel,
    Close,
    // The COM server. The argument is the firmware client.
    CreateServer,
    ServerCommand,
    // The proxy library. The argument is the caid.
    ProtectCaid,
    DestroyCaid,
    Message,
};

enum class Verdict : uint32_t {
    Done,
    Failed,
    Silent, ///< The transfer stays pending until it is cancelled.
    Throws, ///< The module that asked raises the structured exception in `value`; for 0, it throws one of its own.
};

/// The ways in which the COM server can hand over a reply.
enum class ArrayShape : uint32_t { Proper, StartingAtFive, Missing, TwoDimensions, OfWords, NegativeSize, Overflowing };

struct QuestionHeader {
    Operation operation;
    uint32_t argument;
};

struct AnswerHeader {
    Verdict verdict;
    uint32_t value; ///< The bytes written, an ArrayShape, or a caid.
};

constexpr uint32_t LONGEST_MESSAGE = 0x30000;

} // namespace sim::link
