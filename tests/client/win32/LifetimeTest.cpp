#include "client/utils/DataDirectory.h"
#include "common/LoadedClient.h"
#include "common/Testing.h"
#include "common/win32/Process.h"

#include <fstream>

namespace {

TEST(Lifetime, WithoutSettingsTheLogLiesInTheDataDirectory)
{
    const std::filesystem::path log = getDataFilePath(L"ravoClient.log");
    remove_all(log.parent_path());
    const Folder folder;
    const LoadedClient client(folder);
    EXPECT_FALSE(exists(log.parent_path()));

    client.getClientVersion();
    std::ifstream file(log, std::ios::binary);
    EXPECT_THAT(std::string(std::istreambuf_iterator<char>(file), {}),
                AllOf(StartsWith("\r\n"), EndsWith("Starting\r\n")));
}

TEST(Lifetime, UnloadingLeavesNothingBehind)
{
    const Folder folder;
    LoadedClient(folder).getClientVersion();
    const int handles = openHandles();

    for (int round = 0; round < 200; ++round) {
        LoadedClient(folder).getClientVersion();
        ASSERT_EQ(GetModuleHandleW(L"ravoClient.dll"), nullptr);
    }
    EXPECT_EQ(openHandles(), handles);
}

} // namespace
