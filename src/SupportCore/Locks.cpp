#include "SupportCore/Locks.h"

#include "SupportCore/Exception.h"
#include "SupportCore/HexText.h"
#include "SupportCore/LogItem.h"

using brem::LockResult;

namespace {

std::string shortAddress(const brem::Waitable& lock)
{
    return ToHexNumber(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&lock)));
}

} // namespace

ScopedLock::ScopedLock(brem::Waitable& lock, uint32_t timeout) : m_lock(lock)
{
    const LockResult result = lock.Lock(timeout);
    if (result == LockResult::TimedOut)
        throw brem::LockedException("ScopedLock");
    if (result != LockResult::Ok)
        throw Exception("ScopedLock") << "Lock failed for " << shortAddress(lock);
}

ScopedLock::~ScopedLock() noexcept(false)
{
    if (m_lock.Unlock() == LockResult::Ok)
        return;

    TryToLog([this] { TaggedLog(LogLevel::Fatal, this) << "ScopedLock dtor: Unlock failed."; });
    if (m_unwind.mayThrow())
        throw Exception("ScopedLock") << "Wnlock failed for " << shortAddress(m_lock);
}
