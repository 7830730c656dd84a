#include "SupportCore/LogSink.h"

#include "SupportCore/Clock.h"
#include "SupportCore/Exception.h"
#include "SupportCore/Text.h"

#include <algorithm>
#include <cstdio>

LogSink::LogSink(std::string_view prefix) : m_prefix(Utf8ToWide(prefix)) {}

void LogSink::Write(std::wstring_view text, LogLevel level, uint32_t channel)
{
    const std::lock_guard lock(m_mutex);
    for (const auto& [outletChannel, outlet] : m_registrations) {
        if (outletChannel == channel && outlet->Accepts(level))
            outlet->Log(outlet->WantsHeader() ? withHeader(text) : text, level);
    }
}

void LogSink::AddOutlet(uint32_t channel, LogOutlet& outlet)
{
    const std::lock_guard lock(m_mutex);
    m_registrations.push_back({channel, &outlet});
}

void LogSink::RemoveOutlet(const LogOutlet& outlet)
{
    const std::lock_guard lock(m_mutex);
    const auto registration = std::ranges::find(m_registrations, &outlet, &Registration::outlet);
    if (registration == m_registrations.end())
        throw Exception("RemoveOutlet") << "Not found";
    m_registrations.erase(registration);
}

void LogSink::RemoveAllOutlets() noexcept
{
    const std::lock_guard lock(m_mutex);
    m_registrations.clear();
}

std::wstring LogSink::withHeader(std::wstring_view text) const
{
    const os::LocalTime now = os::localTime();
    char header[256];
    const int length =
        std::snprintf(header, sizeof header, "%4u-%02u-%02u %02u:%02u:%02u:%03u %08x ", now.year, now.month, now.day,
                      now.hour, now.minute, now.second, now.millisecond, os::currentThreadId());
    return std::wstring(header, header + length).append(m_prefix).append(text);
}
