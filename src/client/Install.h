#pragma once

#include "client/Transaction.h"
#include "client/utils/CallLog.h"
#include "client/utils/ConfigProvider.h"
#include "firmware/messages/MessageUtils.h"

/// The lines that the direct and the indirect install both write.
class InstallLog : public CallLog {
public:
    explicit constexpr InstallLog(const char* function) noexcept : CallLog(function, LineForm::Tagged) {}

    /// Logs the permit, or refuses what is missing of it. Returns STATUS_OK to go on.
    ravoStatus checkPermit(const ravoPermitInfoDescriptor* descriptor, const ravoBinary* capability, bool withId) const;
    void payload(const char* name, const ravoBinary* payload) const;
    void options(ravoCallback callback, const ravoConfig* config) const;

    ravoStatus stepFailed(const char* step, ravoStatus status) const noexcept;
    /// The last step. `operation` names the transaction in the line of a failure.
    ravoStatus confirm(const Transaction& transaction, const char* operation) const;
};

/// Where an install takes place. Making one publishes the call's settings and asks the firmware how it stands.
class InstallSite {
public:
    InstallSite(const InstallLog& log, ravoConfig* config);

    /// A transaction that was cut off comes before the one that is asked for.
    MessageType identifyMessageType(const ravoPermitInfoDescriptor& permit) const;

    ConfigProvider settings;
    brem::VoxAccess& platform = Singleton<brem::VoxAccess>::getInstance();
    ProtocolIndex protocol{};

private:
    const InstallLog& m_log;
    bool m_hasPendingMessage = false;
};
