#pragma once

#include "SupportCore/LogItem.h"
#include "SupportCore/RecursiveMutex.h"

#include <vector>

inline namespace ravo {

/// A place where log lines end up.
class LogOutlet {
public:
    virtual ~LogOutlet() = default;
    virtual void Log(std::wstring_view text, LogLevel level) = 0;
    /// Whether the sink puts the time, the thread and its prefix before the text.
    virtual bool WantsHeader() const { return true; }
    virtual void OpenIfEnabled() {}
    /// Lets the sink spare itself the header of a line that Log would drop.
    virtual bool Accepts(LogLevel) const { return true; }
};

/// Stamps lines and hands them to the outlets, on the writer's thread. Safe for any number of threads.
class LogSink {
public:
    /// The channel of every LogItem.
    static constexpr uint32_t MAIN_CHANNEL = 1;

    explicit LogSink(std::string_view prefix);

    void Log(std::wstring_view text, LogLevel level) { Write(text, level, MAIN_CHANNEL); }
    void Write(std::wstring_view text, LogLevel level, uint32_t channel);

    /// The outlet is not owned. Once RemoveOutlet has returned, no thread is inside it.
    void AddOutlet(uint32_t channel, LogOutlet& outlet);
    void RemoveOutlet(const LogOutlet& outlet);
    void RemoveAllOutlets() noexcept;

    /// Keeps other threads' lines waiting, so that outlets can be swapped without losing or doubling one.
    [[nodiscard]] std::unique_lock<RecursiveMutex> Pause() { return std::unique_lock(m_mutex); }

private:
    struct Registration {
        uint32_t channel;
        LogOutlet* outlet;
    };

    std::wstring withHeader(std::wstring_view text) const;

    const std::wstring m_prefix;
    // Not a brem::Mutex: every line takes this lock, also those that no outlet wants, and a kernel call for
    // each would cost more than all the rest. Recursive, because an outlet's own failure may be logged.
    RecursiveMutex m_mutex;
    std::vector<Registration> m_registrations;
};

} // namespace ravo
