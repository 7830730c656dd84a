#pragma once

#include "SupportCore/Buffer.h"

/// A message, as the list of the parts that its dump shows.
struct MessageForm {
    using Part = std::string (*)(brem::BufferReader&);

    const char* name;
    Part parts[5];
    /// The part that a refusal, and the answer that ends a short transaction, do not have.
    Part payload = nullptr;
};

/// Reads nothing outside the message: one that is too short for a part throws brem::BufferReaderException.
std::string ToString(const MessageForm& form, brem::BufferReader message, bool hasPayload = true);

/// One family's messages of a transaction, each with the header that it travels behind.
struct TransactionForms {
    MessageForm createM2;
    MessageForm exchangeM2;
    MessageForm createM3;
    MessageForm exchangeM3;
    MessageForm m4;
    MessageForm recover;
    MessageForm m5;
    MessageForm m5Answer;
};

namespace fenn {
extern const MessageForm KRX_SEND_ZEL_VO_CREATE_PERMIT_REQUEST;
extern const MessageForm KRX_SEND_ZEL_VO_EXCHANGE_PERMIT_REQUEST;
extern const TransactionForms FORMS;
} // namespace fenn

namespace rook {
/// Also the third family's.
extern const TransactionForms FORMS;
} // namespace rook

namespace tarn2 {
extern const MessageForm SEND_ZEL_VO_EXCHANGE_MOSA_REQUEST;
extern const MessageForm RECEIVE_ZEL_VO_EXCHANGE_MOSA_REQUEST;
extern const TransactionForms FORMS;
} // namespace tarn2
