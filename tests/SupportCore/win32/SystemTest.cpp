#include "SupportCore/FileSystem.h"
#include "SupportCore/ModuleInfo.h"
#include "common/Folder.h"
#include "common/Testing.h"

#include <thread>

namespace {

TEST(Text, ToNarrowEndsWhereTheCodePageDoes)
{
    EXPECT_EQ(ToNarrow(L"a\u00e9\u20ac\u0141b"), "a\xE9\x80");
    EXPECT_EQ(Utf8ToWide("a\u8a31\U0001F511"), L"a\u8a31\U0001F511");
    EXPECT_EQ(WideToUtf8(L"a\u8a31\U0001F511"), "a\u8a31\U0001F511");
    EXPECT_EQ(Utf8ToWide(""), L"");
}

TEST(ModuleInfo, ResolvesPathsBesideItsModule)
{
    const LogCapture log;
    brem::ModuleInfo module(L"foundation_tests.exe");
    EXPECT_EQ(WHAT(SysException, module.GetAbsolutePath(L"a")), "Unable to get absolute path. Relative path: a");

    ASSERT_TRUE(module.InitializeModuleInfo());
    EXPECT_TRUE(os::exists(module.GetAbsolutePath(L"en-US.dll")));
    EXPECT_EQ(module.GetAbsolutePath(L"C:\\certs\\a.cer"), L"C:\\certs\\a.cer");
    EXPECT_TRUE(module.InitializeModuleInfo());
    EXPECT_THAT(log.text, EndsWith("1 [INF] [N/A] ModuleInfo::InitializeModuleInfo ModulInfo already initialized.\n"));
}

TEST(ModuleInfo, FailsForAModuleThatIsNotLoaded)
{
    const LogCapture log;
    EXPECT_FALSE(brem::ModuleInfo(L"absent.dll").InitializeModuleInfo());
    EXPECT_EQ(log.text, "2 Unable to get handle to module: absent.dll Reported Error: 126\n"
                        "2 [ERR] [N/A] ModuleInfo::InitializeModuleInfo ErrorReason="
                        "Unable to get handle to module. Error: 126\n");
}

TEST(Paths, OneThatIsTooLongIsNeverShortened)
{
    EXPECT_EQ(os::appendPath(L"C:\\a", std::wstring(254, L'b')).size(), 259U);
    EXPECT_THROW(os::appendPath(L"C:\\a", std::wstring(255, L'b')), SysException);
}

TEST(Paths, DirectoriesAreCreatedWithTheirParents)
{
    const Folder folder;
    folder.write("file", "");
    EXPECT_TRUE(createDirectoryRecursive(folder.wide("a/b\\c")));
    EXPECT_TRUE(folder.has("a/b/c"));
    EXPECT_TRUE(createDirectoryRecursive(folder.wide("a/b\\c")));
    EXPECT_FALSE(createDirectoryRecursive(folder.wide("file/d")));
    EXPECT_FALSE(createDirectoryRecursive(folder.wide("file")));

    const auto race = [&] {
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(createDirectoryRecursive(folder.wide(std::to_string(i) + "/a")));
    };
    const std::jthread first(race), second(race);
}

} // namespace
