#pragma once

#include "SupportCore/Handle.h"
#include "SupportCore/UnwindWatch.h"

#include <cstdint>
#include <string>

namespace brem {

constexpr uint32_t NO_WAIT = 0;
constexpr uint32_t WAIT_FOREVER = 0xFFFFFFFF;

enum class LockResult : uint32_t { Ok = 0, TimedOut = 1, Failed = 2 };

/// A lock. The thread that holds one may take it again; every Lock needs its own Unlock.
class Waitable {
public:
    virtual ~Waitable() = default;
    virtual LockResult Lock(uint32_t timeout) = 0;
    virtual LockResult Unlock() = 0;
};

/// A lock within the process. Takes NO_WAIT or WAIT_FOREVER. An abandoned one fails: what it guards is suspect.
class Mutex : public Waitable {
public:
    Mutex();
    LockResult Lock(uint32_t timeout) override;
    LockResult Unlock() override;

protected:
    explicit Mutex(os::Handle handle) noexcept : m_handle(std::move(handle)) {}

    os::Handle m_handle;
};

/// A named lock across processes. Takes WAIT_FOREVER only. An abandoned one counts as acquired, so that a
/// process that dies holding it blocks nobody.
class GlobalMutex : public Mutex {
public:
    explicit GlobalMutex(const std::wstring& name);
    LockResult Lock(uint32_t timeout) override;
};

} // namespace brem

inline namespace ravo {

/// Holds a lock for a scope. Throws brem::LockedException when the lock is busy, Exception when it fails.
class ScopedLock {
public:
    [[nodiscard]] ScopedLock(brem::Waitable& lock, uint32_t timeout);
    ~ScopedLock() noexcept(false);
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    brem::Waitable& m_lock;
    UnwindWatch m_unwind;
};

} // namespace ravo
