#include "platform/FacadeFixture.h"

namespace {

using sim::Kind;

TEST(Facade, DetectsEachMachineOnceAndDescribesIt)
{
    static const struct {
        const char* detected;
        uint32_t type;
        uint8_t version;
        uint32_t messageVersion;
    } EXPECTED[] = {
        {"FENN", 1, 1, 0x10000}, {"ROOK", 2, 2, 0x20000}, {"TARN", 3, 2, 0x20000},
        {"TARN", 3, 3, 0x30000}, {"TARN", 5, 3, 0x30000}, {"TARN2", 4, 3, 0x30000},
    };

    onEveryMachine([](Platform& p) {
        const auto& expected = EXPECTED[static_cast<int>(p.kind)];
        EXPECT_EQ(p.log.text, "0 VoxAccessImpl constructor entry\n");
        EXPECT_EQ(p.vox.GetMessageVersion(), expected.messageVersion);
        EXPECT_THAT(p.log.text, HasSubstr(std::string("] DETECTED_PLATFORM: ") + expected.detected + "\n"));

        p.log.text.clear();
        const PlatformInfo info = p.info();
        EXPECT_THAT(p.log.text, Not(HasSubstr("PCIUtils")));
        EXPECT_EQ(info.Type, PlatformType{expected.type});
        EXPECT_EQ(info.Version, expected.version);
        EXPECT_EQ(info.VendorID, identifiers::PCI_VENDOR);
        EXPECT_EQ(info.DeviceID_NEP, p.firmware.memoryHub);
        EXPECT_EQ(p.isOldest() ? info.DeviceID_WUD : info.DeviceID_JEV, p.firmware.hub);
        EXPECT_EQ(info.CPUComplexID, p.isOldest() ? 0 : p.firmware.cpuComplexId);
        EXPECT_EQ(info.Plugins.size(), p.isOldest() ? 1U : 2U);
        EXPECT_FALSE(info.PendingMessage);
    });
}

TEST(Facade, TriesAnUnknownPlatformAgain)
{
    Platform p(Kind::Tarn2);
    p.settings.setValue("MoorChipsets", "FFFF");
    EXPECT_EQ(VOX_REASON(p.info()), 8U);
    EXPECT_THAT(p.log.text, EndsWith("] DETECTED_PLATFORM: UNKNOWN\n0 Unknown platform.\n"));

    p.settings.setValue("MoorChipsets", identifiers::MOOR_CHIPSETS);
    EXPECT_EQ(p.info().Type, PlatformType::TARN2);
}

TEST(Facade, ChecksTheCallerSettingsForEitherCaller)
{
    const std::pair<const char*, int> limits[] = {{"FirmwareCallTimeout", 10},
                                                  {"FirmwareCallAttempts", 24},
                                                  {"FirmwareSendCommandTimeout", 60000},
                                                  {"FirmwareReceiveResponseTimeout", 60000}};
    for (const bool useServer : {false, true}) {
        Platform p(Kind::Rook, useServer);
        for (const auto& [key, limit] : limits) {
            p.settings.setValue(key, std::to_string(limit + 1));
            EXPECT_EQ(THROWN(ConfigError, p.info()).GetParameters().front(), key);
            p.settings.setValue(key, std::to_string(limit));
        }
        EXPECT_EQ(p.info().Type, PlatformType::ROOK);
    }
}

TEST(Facade, HandsTheSettingsToTheLocalCallerOnly)
{
    Platform p(Kind::Fenn);
    p.settings.setValue("FirmwareCallAttempts", "0");
    EXPECT_EQ(WHAT(AssertException, p.info()), "Bad callAttempts parameter");
    EXPECT_THAT(p.log.text, AllOf(HasSubstr("0 brem::VoxAccessImpl::CreateQuelCaller: Using ZibCommandLocal\n"),
                                  EndsWith("FirmwareCallAttempts=0, FirmwareCallRetryDelay=1s, "
                                           "FirmwareSendTimeout=2000ms, FirmwareReceiveTimeout=15000ms.\n")));

    p.settings.setValue("UseQuelServer", "1");
    EXPECT_EQ(p.info().Type, PlatformType::FENN);
    EXPECT_THAT(p.log.text, HasSubstr("0 brem::VoxAccessImpl::CreateQuelCaller: Using ZibCommandRemote (COM)\n"));
}

TEST(Facade, UsesTheComServerByDefault)
{
    PublishedSettings settings;
    settings.setValue("MoorChipsets", identifiers::MOOR_CHIPSETS);
    sim::Machine machine{Kind::Tarn2};
    const sim::PowerOn power{machine};

    EXPECT_EQ(brem::VoxAccessImpl(nullptr).GetRavoProvisioningState(), 26U);
    EXPECT_EQ(machine.deviceEvents(), "");
}

TEST(Facade, FallsBackFromTheExtendedQueries)
{
    onNewerMachines([](Platform& p) {
        p.firmware.hasExtendedClasses = false;
        p.firmware.permits = {{.id = 1, .capability = sim::record(4, 20).u32(8, 0x77)}};
        EXPECT_EQ(p.info().Plugins.size(), 2U);
        EXPECT_EQ(p.permits().at(0).FeatureID, 0x77U);
    });
}

TEST(Facade, ListsPermits)
{
    onNewerMachines([](Platform& p) {
        std::vector<PermitInfoEx> all;
        p.vox.GetPermitInfoEx(all);
        EXPECT_THAT(all, IsEmpty());
        EXPECT_THAT(p.permits(), ElementsAre(testing::Field(&PermitInfo::NumFeatureIds, 0U)));

        p.firmware.plugins = {{0, 0}, {1, 0}, {2, 0}};
        p.firmware.permits = {{.id = 10, .classId = 0, .capability = sim::record(4, 20)},
                              {.id = 11, .classId = 1, .capability = sim::record(4, 8, 0x5A)},
                              {.id = 12, .classId = 2, .capability = sim::record(4, 1208)},
                              {.id = 13, .classId = 2, .capability = sim::record(4, 1208)}};
        std::vector<std::pair<int, bool>> classAndActive;
        for (const PermitInfo& permit : p.permits())
            classAndActive.emplace_back(permit.ClassID, permit.IsActive);
        EXPECT_THAT(classAndActive, ElementsAre(std::pair(0, !p.firmware.speaksFourthFamily()), std::pair(2, false),
                                                std::pair(2, true)));

        all.emplace_back();
        p.vox.GetPermitInfoEx(all);
        ASSERT_EQ(all.size(), 5U);
        EXPECT_EQ(uint32_t{all[2].record.permitId}, 11U);
        EXPECT_EQ(::bytesOf(all[2].capability), sim::record(4, 8, 0x5A));

        // The last permit cannot be read, so none is appended.
        p.firmware.permits.back().capability.u16(2, 0xFFFF);
        EXPECT_THROW(p.vox.GetPermitInfoEx(all), brem::BufferReaderException);
        EXPECT_EQ(all.size(), 5U);
    });
}

TEST(Facade, TellsWhetherAnyPermitIsDisabled)
{
    Platform p(Kind::Tarn2);
    std::vector<PermitInfo> permits(3);
    for (const auto& [attribute, isDisabled] : {std::pair{~0xCU, false}, {4U, true}, {8U, true}}) {
        permits[1].PermitAttribute = attribute;
        EXPECT_EQ(p.vox.IsPermitDisabled(permits), isDisabled);
    }
    EXPECT_THAT(p.log.text, EndsWith("0 Run: Permit ClassID=0, IsPermitDisabled=false.\n"
                                     "0 Run: Permit ClassID=0, IsPermitDisabled=true.\n"));
}

TEST(Facade, FillsTheIntegratorSlots)
{
    onEveryMachine([](Platform& p) {
        for (uint16_t index = 0; index < 3; ++index) {
            uint16_t id = 1;
            uint16_t slot = 0;
            EXPECT_FALSE(p.vox.GetSystemIntegratorID(index, id));
            EXPECT_EQ(id, 0);
            p.vox.SetSystemIntegratorID(static_cast<uint16_t>(0xAB00 + index), slot);
            EXPECT_EQ(slot, index + 1);
            EXPECT_TRUE(p.vox.GetSystemIntegratorID(index, id));
            EXPECT_EQ(id, 0xAB00 + index);
        }
        uint16_t slot = 0;
        EXPECT_EQ(VOX_REASON(p.vox.SetSystemIntegratorID(1, slot)), p.firmware.speaksFourthFamily() ? 5U : 2U);
    });
}

TEST(Facade, ApprovesAPendingPermit)
{
    onNewerMachines([](Platform& p) {
        const PlatformInfo info = p.info();
        p.firmware.approvalPending = true;
        EXPECT_EQ(p.vox.IsPermitPendingApproval(info), 18U);
        EXPECT_EQ(p.vox.ApproveActivePermit(info), 19U);
        EXPECT_EQ(p.vox.IsPermitPendingApproval(info), 17U);
    });
}

TEST(Facade, PassesARequestThrough)
{
    onNewerMachines([](Platform& p) {
        const brem::Buffer request(hex("01 02 03"));
        Outbox answer;
        EXPECT_EQ(p.vox.PassThrough({4, 0}, request, answer.writer), 13U);
        EXPECT_EQ(p.vox.PassThrough({2, 0}, request, answer.writer), 0U);
        EXPECT_EQ(answer.written(), hex("03 02 01"));
    });
}

TEST(Facade, ReportsWhatIsProvisioned)
{
    onEveryMachine([](Platform& p) {
        EXPECT_EQ(p.vox.GetProvisioningState(), 24U);
        p.firmware.assistanceProvisioned = true;
        EXPECT_EQ(p.vox.GetProvisioningState(), p.isOldest() ? 24U : 22U);
        p.firmware.managementProvisioned = true;
        EXPECT_EQ(p.vox.GetProvisioningState(), p.isOldest() ? 25U : 20U);

        if (!p.firmware.speaksFourthFamily()) {
            EXPECT_EQ(VOX_REASON(p.vox.GetRavoProvisioningState()), 10U);
            EXPECT_EQ(VOX_REASON(p.vox.GetMosaRekeyCapabilitySize()), 10U);
            return;
        }
        EXPECT_EQ(p.vox.GetMosaRekeyCapabilitySize(), 644U);
        if (p.kind == Kind::TarnV3) {
            EXPECT_EQ(VOX_REASON(p.vox.GetRavoProvisioningState()), 0U);
            return;
        }
        EXPECT_EQ(p.vox.GetRavoProvisioningState(), 26U);
        p.firmware.hasGroupKey = false;
        EXPECT_EQ(p.vox.GetRavoProvisioningState(), p.kind == Kind::Tarn2 ? 28U : 26U);
    });
}

} // namespace
