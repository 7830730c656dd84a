#include "SupportCore/Clock.h"

#include "SupportCore/win32/Api.h"

namespace os {

LocalTime localTime() noexcept
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

uint32_t currentThreadId() noexcept
{
    return GetCurrentThreadId();
}

void sleep(std::chrono::milliseconds duration)
{
    Sleep(static_cast<DWORD>(duration.count()));
}

} // namespace os
