#include "SupportCore/Locks.h"
#include "common/Testing.h"

#include <thread>

using namespace brem;

namespace {

struct BrokenLock : Waitable {
    LockResult Lock(uint32_t) override { return lockResult; }
    LockResult Unlock() override { return LockResult::Failed; }

    LockResult lockResult = LockResult::Ok;
};

TEST(ScopedLock, AdmitsTheHolderAgainAndRefusesOthers)
{
    Mutex mutex;
    {
        const ScopedLock outer(mutex, NO_WAIT);
        EXPECT_NO_THROW(const ScopedLock inner(mutex, NO_WAIT));
        std::jthread([&] { EXPECT_EQ(WHAT(LockedException, const ScopedLock lock(mutex, NO_WAIT)), "ScopedLock:"); });
    }
    std::jthread([&] { EXPECT_NO_THROW(const ScopedLock lock(mutex, NO_WAIT)); });
}

TEST(ScopedLock, ReportsAFailedLockAndAFailedRelease)
{
    const LogCapture log;
    BrokenLock broken;
    EXPECT_THAT(WHAT(Exception, const ScopedLock lock(broken, NO_WAIT)), StartsWith("ScopedLock:Wnlock failed for "));
    EXPECT_THAT(log.text, AllOf(StartsWith("3 [FTL] [0x"), EndsWith("] ScopedLock dtor: Unlock failed.\n")));

    broken.lockResult = LockResult::Failed;
    EXPECT_THAT(WHAT(Exception, const ScopedLock lock(broken, NO_WAIT)), StartsWith("ScopedLock:Lock failed for "));
}

TEST(ScopedLock, DoesNotThrowDuringUnwindingOrLoading)
{
    LogCapture log;
    log.failOn = "";
    BrokenLock broken;
    EXPECT_EQ(WHAT(AssertException, const ScopedLock lock(broken, NO_WAIT); throw AssertException("first")), "first");

    const QuietDestructors loading;
    EXPECT_NO_THROW(const ScopedLock lock(broken, NO_WAIT));
}

} // namespace
