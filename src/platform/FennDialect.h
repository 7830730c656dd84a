#pragma once

#include "firmware/commands/Dialects.h"

namespace brem {

/// The oldest family's policy, for the commands and the transaction steps that it shares with the others.
struct FennMacros {
    static constexpr const char* className = "brem::FennVoxAccessImpl";

    using CommandHeader = fenn::KRX_CMD_HEADER;
    static constexpr uint16_t commandVersion = 0x0100;
    static constexpr auto statusText = FennStatusToString;

    static constexpr const TransactionForms& forms = fenn::FORMS;
    static bool isRefusal(uint32_t status) { return status == FAILURE_MARK; }
    static constexpr bool hasShortTransactions = false;
    static constexpr const char* refusalOwner = className;
};

} // namespace brem
