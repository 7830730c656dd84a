#include "common/LoadedClient.h"
#include "common/Testing.h"

namespace {

class ClientLog : public testing::Test {
protected:
    void configure(const std::string& lines, const std::string& name = "client.log")
    {
        folder.write("ravoProxy.conf", "ClientFileLogName = " + folder.utf8(name) + "\n" + lines);
    }

    std::string log() const { return folder.text("client.log"); }

    Folder folder;
};

TEST_F(ClientLog, TheFirstCallWritesTheLinesThatWereKeptInMemory)
{
    configure("");
    const LoadedClient client(folder);
    EXPECT_FALSE(folder.has("client.log"));

    const ravoVersion version = client.getClientVersion();
    EXPECT_EQ(version.format, 1);
    EXPECT_EQ(std::string(version.text, 128), "1.23.216.0" + std::string(118, '\0'));
    EXPECT_THAT(log(), AllOf(StartsWith("\n"), HasSubstr(" ravoClient:ConfigMgmt constructor entry\n"),
                             HasSubstr(" ravoClient:Closing config file\n"),
                             EndsWith(" ravoClient:ravoGetClientVersion: [INF] [N/A] Starting\n")));
}

TEST_F(ClientLog, TheLevelFiltersOnlyLaterLines)
{
    const std::pair<std::string, bool> cases[] = {{"1", true},  {"2", false}, {"4", false},
                                                  {"7", false}, {"-1", true}, {"loud", true}};
    for (const auto& [level, showsInformation] : cases) {
        folder.write("client.log", "");
        configure("ClientFileLogLevel = " + level);
        LoadedClient(folder).getClientVersion();
        EXPECT_THAT(log(), HasSubstr("Closing config file")) << level;
        EXPECT_EQ(log().ends_with("Starting\n"), showsInformation) << level;
    }
}

TEST_F(ClientLog, AFileThatCannotBeOpenedIsTriedAgainAndNothingIsLost)
{
    configure("Marker = first", "missing/client.log");
    const LoadedClient client(folder);
    EXPECT_STREQ(client.getClientVersion().text, "1.23.216.0");

    configure("");
    client.getClientVersion();
    EXPECT_THAT(log(), AllOf(HasSubstr("Marker=first"), EndsWith("Starting\n")));
}

} // namespace
