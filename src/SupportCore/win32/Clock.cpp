#include "SupportCore/Clock.h"

#include "SupportCore/win32/Api.h"

#include <bit>

namespace os::inline ravo {

LocalTime localTime() noexcept
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

std::chrono::milliseconds timeSince1970() noexcept
{
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    constexpr std::chrono::seconds FROM_1601_TO_1970(11'644'473'600);

    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return floor<std::chrono::milliseconds>(Ticks(std::bit_cast<int64_t>(now))) - FROM_1601_TO_1970;
}

uint32_t currentThreadId() noexcept
{
    return GetCurrentThreadId();
}

void sleep(std::chrono::milliseconds duration)
{
    Sleep(static_cast<DWORD>(duration.count()));
}

} // namespace os::inline ravo
