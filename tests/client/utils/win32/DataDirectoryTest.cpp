#include "client/utils/DataDirectory.h"

#include "SupportCore/FileSystem.h"
#include "common/Testing.h"

#include <shlobj.h>

namespace {

TEST(DataDirectory, LiesInTheLocalApplicationData)
{
    const LogCapture log;
    const std::filesystem::path path = getDataFilePath(L"a.log");
    EXPECT_THAT(path.string(), EndsWith("\\AppData\\Local\\Orvane\\Ravo Client\\a.log"));
    EXPECT_TRUE(is_directory(path.parent_path()));
    EXPECT_EQ(log.text, "1 Current process integrity level: 12288\n");
}

TEST(DataDirectory, CanLieUnderAnotherShellFolder)
{
    EXPECT_THAT(ToNarrow(buildDataFilePath(L"a.log", CSIDL_PROFILE, L"AppData\\LocalLow")),
                EndsWith("\\AppData\\LocalLow\\Orvane\\Ravo Client\\a.log"));
    EXPECT_EQ(WHAT(Exception, buildDataFilePath(L"a.log", 255, L"")), "Unable to retrieve directory type: 255");
    EXPECT_THAT(WHAT(Exception, buildDataFilePath(L"a.log", CSIDL_PROFILE, L"no|such")),
                StartsWith("Unable to create directory "));
}

} // namespace
