#include "firmware/transport/ZibCommandLocal.h"

#include "SupportCore/Clock.h"
#include "SupportCore/HexText.h"
#include "SupportCore/LogItem.h"
#include "SupportCore/ResourceException.h"

namespace brem {
namespace {

constexpr const char* INITIALIZE = "brem::ZibCommandLocal::Initialize";
constexpr const char* RETRIES = "brem::ZibCommandLocal::ExecuteInternalWithRetries";

[[noreturn]] void failAttempt(const char* text)
{
    LogItem("brem::ZibCommandLocal::ExecuteInternal") << text;
    throw VoxException(REASON_GENERIC_EXCEPTION);
}

} // namespace

void ZibCommandLocal::Initialize(int32_t retryDelay, int32_t attempts, uint32_t sendTimeout, uint32_t receiveTimeout)
{
    LogItem(INITIALIZE) << "Starting initialization procedure. FirmwareCallAttempts=" << attempts
                        << ", FirmwareCallRetryDelay=" << retryDelay << "s, FirmwareSendTimeout=" << sendTimeout
                        << "ms, FirmwareReceiveTimeout=" << receiveTimeout << "ms.";
    if (retryDelay < 0)
        throw AssertException("Bad callRetryDelay parameter");
    if (attempts < 1)
        throw AssertException("Bad callAttempts parameter");

    m_retryDelay = retryDelay;
    m_attempts = attempts;
    m_sendTimeout = sendTimeout;
    m_receiveTimeout = receiveTimeout;
    LogItem(INITIALIZE) << "Initialization procedure finished.";
}

bool ZibCommandLocal::ZibCommand(QuelClientType client, const uint8_t* request, uint32_t length, Buffer& response)
{
    return ExecuteInternalWithRetries({request, request ? length : 0}, response, client);
}

bool ZibCommandLocal::ExecuteInternalWithRetries(Bytes request, Buffer& response, QuelClientType client)
{
    for (int32_t number = 1;; ++number) {
        try {
            if (attempt(request, response, client))
                return true;
        } catch (const VoxException& e) {
            LogItem(RETRIES) << "VoxException caught: " << e.GetReasonText();
        } catch (const LoggerException&) {
            return false;
        } catch (const Exception& e) {
            LogItem(RETRIES) << "Exception caught: " << e.what();
            return false;
        } catch (...) {
            LogItem(RETRIES) << "Unknown exception occured";
            return false;
        }

        if (number == m_attempts)
            return false;
        LogItem(RETRIES) << "Firmware call failed. Trying one more time after " << m_retryDelay << " second(s). ["
                         << number << "]";
        os::sleep(std::chrono::seconds(m_retryDelay));
    }
}

bool ZibCommandLocal::attempt(Bytes request, Buffer& response, QuelClientType client)
{
    // On both paths the device is closed before the mutex is released, or the next process could find it busy.
    const ScopedLock lock(m_commandMutex, WAIT_FOREVER);
    bool answered = false;
    try {
        m_quelClient.Init(client, static_cast<uint32_t>(m_retryDelay), static_cast<uint32_t>(m_attempts), m_sendTimeout,
                          m_receiveTimeout);
        answered = ExecuteInternal(request, response);
    } catch (...) {
        m_quelClient.Deinit();
        throw;
    }
    m_quelClient.Deinit();
    return answered;
}

bool ZibCommandLocal::ExecuteInternal(Bytes request, Buffer& response)
{
    if (!request.data())
        throw AssertException("Command buffer is NULL");

    LogItem(LogLevel::Debug) << "Sending command to FW";
    const uint32_t size = m_quelClient.GetBufferSize();
    LogItem(LogLevel::Debug) << "Allocated buffer for response size=[" << size << "]";
    if (size == 0)
        failAttempt("Error: Read buffer size is zero");

    Buffer block(size);
    send(request);
    return receive(block, response);
}

void ZibCommandLocal::send(Bytes request)
{
    const auto length = static_cast<uint32_t>(request.size());
    LogItem(LogLevel::Debug) << "InBuff[" << length << "]=" << ToHexString(request);
    if (m_quelClient.SendMessage(request.data(), length) != length)
        failAttempt("Error: could not send data to QUEL client");
}

bool ZibCommandLocal::receive(Buffer& block, Buffer& response)
{
    const uint32_t received = m_quelClient.ReceiveMessage(block.data(), block.size());
    if (received == QUEL::TRANSFER_FAILED) {
        LogItem(LogLevel::Debug) << "VOX: Error: Could not read data from QUEL client";
        return false;
    }

    const Bytes reply = block.bytes().first(std::min(received, block.size()));
    LogItem(LogLevel::Debug) << "OutBuff[" << received << "]=" << ToHexString(reply);
    if (static_cast<int32_t>(received) < 0)
        throw AssertException("Unexpected negative value returned by m_quelClient.ReceiveMessage");
    if (received > block.size()) {
        LogItem(LogLevel::Debug) << "VOX: Error: Response too big: " << received;
        return false;
    }

    response.Alloc(received);
    BufferWriter(response).write(reply.data(), received);
    return true;
}

} // namespace brem
