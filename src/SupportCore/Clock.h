#pragma once

#include <chrono>
#include <cstdint>

namespace os::inline ravo {

struct LocalTime {
    unsigned year, month, day, hour, minute, second, millisecond;
};

LocalTime localTime() noexcept;
std::chrono::milliseconds timeSince1970() noexcept;
uint32_t currentThreadId() noexcept;
void sleep(std::chrono::milliseconds duration);

} // namespace os::inline ravo
