#pragma once

#include "SupportCore/Locks.h"
#include "firmware/transport/QuelCaller.h"
#include "firmware/transport/QuelWin.h"

namespace brem {

/// Executes commands through the device channel. The device is open, and the mutex held, for one attempt only:
/// between commands and during a pause other processes have their turn.
class ZibCommandLocal : public QuelCaller {
public:
    /// The delay between attempts is in seconds; the time-outs are in milliseconds, and 0 waits without limit.
    void Initialize(int32_t retryDelay, int32_t attempts, uint32_t sendTimeout, uint32_t receiveTimeout);

    using QuelCaller::ZibCommand;
    bool ZibCommand(QuelClientType client, const uint8_t* request, uint32_t length, Buffer& response) override;

private:
    bool ExecuteInternalWithRetries(Bytes request, Buffer& response, QuelClientType client);
    bool attempt(Bytes request, Buffer& response, QuelClientType client);
    bool ExecuteInternal(Bytes request, Buffer& response);
    void send(Bytes request);
    bool receive(Buffer& block, Buffer& response);

    QuelWin m_quelClient;
    int32_t m_retryDelay = 0;
    int32_t m_attempts = 1;
    uint32_t m_sendTimeout = 0;
    uint32_t m_receiveTimeout = 0;
    GlobalMutex m_commandMutex{L"KRXCommandMutex"};
};

} // namespace brem
