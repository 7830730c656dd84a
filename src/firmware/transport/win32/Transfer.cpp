#include "firmware/transport/win32/Transfer.h"

#include "SupportCore/LogItem.h"

namespace {

void logError(const char* text, DWORD error = GetLastError())
{
    LogItem(LogLevel::Debug) << text << error;
}

} // namespace

Transfer::~Transfer()
{
    if (m_pending) {
        DWORD ignored = 0;
        CancelIoEx(m_device, &m_overlapped);
        GetOverlappedResult(m_device, &m_overlapped, &ignored, TRUE);
    }
}

bool Transfer::prepare()
{
    m_event.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!m_event)
        logError(m_kind.noEvent);
    m_overlapped.hEvent = m_event.get();
    return m_event != nullptr;
}

bool Transfer::accepted(BOOL result)
{
    const DWORD error = GetLastError();
    m_pending = result || error == ERROR_IO_PENDING;
    if (!m_pending && m_kind.refused)
        LogItem(LogLevel::Debug) << m_kind.refused << result << " Error: " << error;
    return m_pending;
}

uint32_t Transfer::finish(DWORD timeout)
{
    // The event is signalled also for an operation that ended at once.
    const DWORD waited = WaitForSingleObject(m_event.get(), timeout);
    if (waited == WAIT_TIMEOUT) {
        LogItem(LogLevel::Debug) << m_kind.timedOut;
        return QUEL::TRANSFER_FAILED;
    }
    m_pending = waited != WAIT_OBJECT_0;

    DWORD transferred = 0;
    if (!GetOverlappedResult(m_device, &m_overlapped, &transferred, FALSE)) {
        logError(m_kind.unfinished);
        return QUEL::TRANSFER_FAILED;
    }
    return transferred;
}
