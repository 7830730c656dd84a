#pragma once

#include <atomic>
#include <exception>

inline namespace ravo {

/// While one of these lives, no destructor throws. The library holds one as it loads and unloads, where an
/// exception would run into the loader.
class QuietDestructors {
public:
    QuietDestructors() noexcept { ++s_count; }
    ~QuietDestructors() { --s_count; }
    QuietDestructors(const QuietDestructors&) = delete;
    QuietDestructors& operator=(const QuietDestructors&) = delete;

    static bool active() noexcept { return s_count != 0; }

private:
    static inline std::atomic<int> s_count = 0;
};

/// A member for objects whose destructor reports a failure by throwing: tells it when that is safe.
class UnwindWatch {
public:
    bool mayThrow() const noexcept { return std::uncaught_exceptions() == m_inFlight && !QuietDestructors::active(); }

private:
    // Not zero at rest: an exception thrown by the application's copy of Config and caught here shifts the count
    // in both modules for good.
    int m_inFlight = std::uncaught_exceptions();
};

} // namespace ravo
