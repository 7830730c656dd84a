#include "client/utils/ConfigProvider.h"
#include "common/Folder.h"
#include "common/Testing.h"
#include "support/ConfigReads.h"

#include <thread>

namespace {

class ClientConfig : public testing::Test {
protected:
    ClientConfig() { config.setValue("ConfigFilePath", folder.utf8("conf").c_str()); }

    std::string read(const std::string& key)
    {
        std::string text = "<untouched>";
        ravoUtils::ConfigClient(config).getString(key, text, nullptr, nullptr);
        return text;
    }

    Folder folder;
    ravoUtils::Config config;
};

TEST_F(ClientConfig, OverridesComeBeforeTheFileAndTheFileBeforeDefaults)
{
    EXPECT_EQ(read("ClientFileLogName"), "ravoClient.log");

    folder.write("conf", "ClientFileLogName=file\nFirmwareCallTimeout=5");
    EXPECT_EQ(config.setValue("ClientFileLogName", "override"), 0U);
    EXPECT_EQ(read("ClientFileLogName"), "override");
    config.setValue("ClientFileLogName", nullptr);
    EXPECT_EQ(read("ClientFileLogName"), "file");

    folder.write("conf", "never read again");
    EXPECT_EQ(read("FirmwareCallTimeout"), "5");
    EXPECT_EQ(read("MosaRekeyLicense"), "");
}

TEST_F(ClientConfig, OnlyKnownKeysCanBeSet)
{
    for (const char* key : {"FirmwareCallTimeout", "harbname", static_cast<const char*>(nullptr)})
        EXPECT_EQ(config.setValue(key, "1"), 1U);
}

TEST_F(ClientConfig, AReadWritesItsValueBeforeItChecksIt)
{
    folder.write("conf", "three=3\nword=x");
    int32_t number = 0;
    EXPECT_FALSE(config.getInt("three", &number, 0, 3, nullptr));
    EXPECT_FALSE(config.getInt("word", &number, 0, 9, nullptr));
    EXPECT_EQ(number, 3);
    EXPECT_FALSE(config.getInt("three", &number, 3, 4, nullptr));
    EXPECT_TRUE(config.getInt("three", &number, 2, 4, nullptr));

    uint32_t bits = 0;
    const uint32_t five = 5;
    const std::list<uint32_t> onlyThree{3};
    EXPECT_TRUE(config.getUInt("three", &bits, &onlyThree, nullptr));
    EXPECT_FALSE(config.getUInt("absent", &bits, &onlyThree, &five));
    EXPECT_EQ(bits, 5U);

    std::string* text = nullptr;
    const std::list<std::string> allowed{"y"};
    EXPECT_FALSE(config.getStringAlloc("word", &text, &allowed, nullptr));
    EXPECT_EQ(*text, "x");
    config.freeString(text);
}

TEST_F(ClientConfig, AParseErrorFailsEveryReadThatReachesTheFile)
{
    folder.write("conf", "broken");
    EXPECT_THROW(read("HarbName"), Exception);
    EXPECT_THROW(read("HarbName"), Exception);
}

TEST_F(ClientConfig, ThreadsThatRaceForTheFileLoadItOnce)
{
    const LogCapture log;
    folder.write("conf", "HarbName=x");
    {
        std::vector<std::jthread> readers;
        for (int i = 0; i < 8; ++i)
            readers.emplace_back([&] { EXPECT_EQ(read("HarbName"), "x"); });
    }
    EXPECT_THAT(log.text, HasSubstr("Starting reading"));
    EXPECT_EQ(log.text.find("Starting reading"), log.text.rfind("Starting reading"));
}

TEST_F(ClientConfig, ANestedCallKeepsTheOuterOnePublished)
{
    const LogCapture log;
    config.setValue("HarbName", "outer");
    {
        ConfigProvider outer(&config);
        outer.publish();
        ConfigProvider(nullptr).publish();
        EXPECT_EQ(GetConfigString("HarbName", nullptr), "outer");
    }
    EXPECT_EQ(Singleton<IConfig>::find(), nullptr);
    EXPECT_EQ(log.text, "1 [INF] [N/A] ConfigProvider: Config is NULL, creating default one.\n");
}

} // namespace
