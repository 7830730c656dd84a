#include "common/Testing.h"
#include "model/Machine.h"
#include "platform/PCIUtils.h"
#include "platform/Platforms.h"

namespace {

constexpr const char* KEYS[] = {"GroveChipsets", "HeathChipsets", "MarshChipsets", "MoorChipsets"};

/// A null list is absent.
PlatformType detect(const std::array<const char*, 4>& lists, const wchar_t* nep = L"0A0B", const wchar_t* hub = L"0C0D")
{
    PublishedSettings settings;
    for (size_t i = 0; i < lists.size(); ++i) {
        if (lists[i])
            settings.setValue(KEYS[i], lists[i]);
    }
    return DetectPlatform(nep, hub, hub);
}

TEST(Detection, TakesTheFirstListThatNamesTheHubs)
{
    using enum PlatformType;
    const std::pair<std::array<const char*, 4>, PlatformType> cases[] = {
        {{"0001:0002 0a0b:0C0d", "0C0D"}, FENN},
        {{"0A0B:0002 0C0D:0A0B 0C0D 0A0B"}, UNKNOWN},
        {{nullptr, "0c0d", nullptr, "0C0D"}, ROOK},
        {{"", "0A0B:0C0D 0A0B", " 0001\t0C0D\r\n"}, TARN},
        {{nullptr, "0C0 0C0D0", "0001,0C0D", "0C0D"}, TARN2},
        {{"  "}, UNKNOWN},
    };
    for (const auto& [lists, family] : cases)
        EXPECT_EQ(detect(lists), family) << testing::PrintToString(lists);

    EXPECT_EQ(detect({":0C0D"}, L""), UNKNOWN);
    EXPECT_EQ(detect({":", " "}, L"", L""), UNKNOWN);
}

TEST(Detection, LogsWhyEachListWasPassedOver)
{
    LogCapture log;
    detect({"0001:0002", nullptr, " ", "0C0D"});
    EXPECT_EQ(log.text, "0 [DBG] [N/A] NEP:WUD DID=0a0b:0c0d\n"
                        "0 [DBG] [N/A] NEP:WUD / JEV device NOT found on the list of eligible devices.\n"
                        "0 [DBG] [N/A] Configuration setting HeathChipsets is missing (this may be OK).\n"
                        "0 [DBG] [N/A] List of eligible device identifiers is empty (this may be OK).\n"
                        "0 [DBG] [N/A] JEV DID=0c0d\n"
                        "0 [DBG] [N/A] JEV device found on the list of eligible devices.\n");
}

TEST(Detection, NeedsAtLeastOneList)
{
    const auto error = THROWN(ConfigError, detect({"", nullptr, ""}));
    EXPECT_EQ(error.GetResourceId(), 256U);
    EXPECT_EQ(error.reason, 2U);
    EXPECT_THAT(error.GetParameters(), ElementsAre("GroveChipsets, HeathChipsets, MarshChipsets, MoorChipsets"));
}

TEST(Detection, FindsTheMakersHubsAmongOtherBridges)
{
    sim::Machine machine{sim::Kind::Fenn};
    machine.firmware.memoryHub = 0x12AB;
    machine.firmware.hub = 0x34CD;
    const sim::PowerOn power{machine};

    const PCIUtils devices;
    EXPECT_EQ(devices.GetNEP(), L"12AB");
    EXPECT_EQ(devices.GetWUD(), L"34CD");
    EXPECT_EQ(devices.GetJEV(), L"34CD");
}

TEST(Detection, FailsWhenTheDevicesCannotBeListed)
{
    LogCapture log;
    EXPECT_THAT(WHAT(Exception, PCIUtils()), StartsWith("Error while retrieving PCI devices."));
    EXPECT_THAT(log.text, EndsWith("2 PCIHwUtils::RetrievePCIDevices failed.\n"));
}

} // namespace
