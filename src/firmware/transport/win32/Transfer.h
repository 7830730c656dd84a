#pragma once

#include "SupportCore/win32/Api.h"
#include "firmware/transport/Quel.h"

#include <concepts>

/// What one kind of transfer logs when it fails. A null text is not logged.
struct TransferKind {
    const char* noEvent;
    const char* refused;
    const char* timedOut;
    const char* unfinished;
};

/// One overlapped operation on a device. The driver owns the record, the event and the caller's buffer until the
/// operation has ended, so the destructor cancels one that is still pending and waits for its end.
class Transfer {
public:
    Transfer(const os::Handle& device, const TransferKind& kind) noexcept : m_device(device.get()), m_kind(kind) {}
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    /// `start` makes the Win32 call. Returns the number of bytes moved, or QUEL::TRANSFER_FAILED.
    template <std::invocable<HANDLE, OVERLAPPED*> Start>
    uint32_t run(DWORD timeout, Start start)
    {
        return prepare() && accepted(start(m_device, &m_overlapped)) ? finish(timeout) : QUEL::TRANSFER_FAILED;
    }

private:
    bool prepare();
    bool accepted(BOOL result);
    uint32_t finish(DWORD timeout);

    HANDLE m_device;
    const TransferKind& m_kind;
    os::Handle m_event;
    OVERLAPPED m_overlapped{};
    bool m_pending = false;
};
