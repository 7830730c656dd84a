#include "SupportCore/Locks.h"
#include "SupportCore/LogOutlets.h"
#include "SupportCore/win32/Api.h"
#include "common/Folder.h"
#include "common/Testing.h"

#include <future>
#include <sddl.h>
#include <thread>

using namespace brem;
using namespace std::chrono_literals;

namespace {

constexpr const wchar_t* NAME = L"ravoTestMutex";

std::string accessListOf(const wchar_t* name)
{
    const os::Handle mutex(OpenMutexW(READ_CONTROL, FALSE, name));
    alignas(void*) char descriptor[512];
    DWORD size = 0;
    os::Owned<char*, LocalFree> text;
    GetKernelObjectSecurity(mutex.get(), DACL_SECURITY_INFORMATION, descriptor, sizeof descriptor, &size);
    ConvertSecurityDescriptorToStringSecurityDescriptorA(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                         os::Out(text), nullptr);
    return text ? text.get() : "";
}

TEST(Mutex, RefusesOtherTimeouts)
{
    EXPECT_EQ(WHAT(Exception, Mutex().Lock(1000)), "Mutex:Invalid timeout");
    EXPECT_EQ(WHAT(Exception, GlobalMutex(NAME).Lock(NO_WAIT)), "GlobalMutex:Invalid timeout");
    EXPECT_EQ(Mutex().Unlock(), LockResult::Failed);
}

TEST(Mutex, OnlyAGlobalOneSurvivesItsHolder)
{
    Mutex local;
    GlobalMutex global(NAME);
    std::jthread([&] {
        local.Lock(WAIT_FOREVER);
        global.Lock(WAIT_FOREVER);
    });
    EXPECT_EQ(local.Lock(WAIT_FOREVER), LockResult::Failed);
    EXPECT_EQ(global.Lock(WAIT_FOREVER), LockResult::Ok);
}

TEST(GlobalMutex, ItsCreatorLetsEveryoneWaitAndNoMore)
{
    const GlobalMutex first(NAME);
    EXPECT_THAT(accessListOf(NAME), AllOf(HasSubstr("(A;;0x100000;;;WD)"), HasSubstr("(A;;0x1f0000;;;BA)")));

    ASSERT_EQ(CreateMutexW(nullptr, FALSE, NAME), nullptr);
    GlobalMutex second(NAME);
    EXPECT_NO_THROW(const ScopedLock lock(second, WAIT_FOREVER));
}

TEST(GlobalMutex, LeavesAnExistingAccessListAlone)
{
    const os::Handle existing(CreateMutexW(nullptr, FALSE, NAME));
    const std::string before = accessListOf(NAME);
    const GlobalMutex mutex(NAME);
    EXPECT_EQ(accessListOf(NAME), before);
}

TEST(GlobalMutex, CanBeMadeWhileItsLastUserLetsGo)
{
    const auto comeAndGo = [] {
        for (int i = 0; i < 2000; ++i)
            ASSERT_NO_THROW(GlobalMutex{NAME});
    };
    const std::jthread first(comeAndGo), second(comeAndGo);
}

TEST(GlobalMutex, FailsWhenTheNameBelongsToAnotherKindOfObject)
{
    const os::Handle event(CreateEventW(nullptr, FALSE, FALSE, NAME));
    EXPECT_EQ(WHAT(Exception, GlobalMutex{NAME}), "GlobalMutex::GlobalMutex():CreateMutex failed: err: 6");
}

TEST(GlobalMutex, ALogHasOneOfItsOwnHoweverItsPathIsSpelled)
{
    const Folder folder;
    const auto open = [&](const char* name) { FileLogOutlet(folder.wide(name)).Open(); };
    GlobalMutex mutex(FileLogOutlet::LockName(folder.wide("log")));

    mutex.Lock(WAIT_FOREVER);
    const auto same = std::async(std::launch::async, open, "./LOG");
    const auto other = std::async(std::launch::async, open, "other");
    EXPECT_EQ(other.wait_for(30s), std::future_status::ready);
    EXPECT_EQ(same.wait_for(200ms), std::future_status::timeout);
    mutex.Unlock();
}

} // namespace
