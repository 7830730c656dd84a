#pragma once

#include "client/Transaction.h"
#include "client/utils/CallLog.h"
#include "firmware/messages/MessageUtils.h"

/// What the direct and the indirect install both find out and log.
class InstallLog : public CallLog {
public:
    explicit constexpr InstallLog(const char* function) noexcept : CallLog(function, LineForm::Tagged) {}

    /// Logs the permit, or refuses what is missing of it. Returns STATUS_OK to go on.
    ravoStatus checkPermit(const ravoPermitInfoDescriptor* descriptor, const ravoBinary* capability, bool withId) const;
    void payload(const char* name, const ravoBinary* payload) const;
    void options(ravoCallback callback, const ravoConfig* config) const;

    ProtocolIndex identifyProtocol(const PlatformInfo& platform) const;
    /// A transaction that was cut off comes before the one that is asked for.
    MessageType identifyMessageType(const PlatformInfo& platform, const ravoPermitInfoDescriptor& permit) const;

    ravoStatus stepFailed(const char* step, ravoStatus status) const noexcept;
    /// The last step. `operation` names the transaction in the line of a failure.
    ravoStatus confirm(const Transaction& transaction, const char* operation) const;
};
