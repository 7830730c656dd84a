#pragma once

#include "SupportCore/Clock.h"

#include <atomic>
#include <mutex>

inline namespace ravo {

/// In place of std::recursive_mutex, which MinGW never destroys: once two threads had met at one, every unloading
/// of the library would leave a handle behind.
class RecursiveMutex {
public:
    void lock()
    {
        const uint32_t thread = os::currentThreadId();
        if (m_owner != thread) {
            m_mutex.lock();
            m_owner = thread;
        }
        ++m_depth;
    }

    void unlock()
    {
        if (--m_depth == 0) {
            m_owner = NOBODY;
            m_mutex.unlock();
        }
    }

private:
    static constexpr uint32_t NOBODY = 0;

    std::mutex m_mutex;
    std::atomic<uint32_t> m_owner = NOBODY;
    unsigned m_depth = 0;
};

} // namespace ravo
