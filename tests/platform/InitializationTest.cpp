#include "common/Folder.h"
#include "firmware/transport/ZibCommandRemote.h"
#include "platform/Certificates.h"
#include "platform/FacadeFixture.h"
#include "platform/RookVoxAccessImpl.h"

namespace {

using sim::Kind;

/// Firmware that lacks its group certificates, and the files that hold them.
struct Unprovisioned : Platform {
    explicit Unprovisioned(Kind machineKind) : Platform(machineKind)
    {
        firmware.hasCertificates = false;
        provide("MOSAGroupParamsFilePath", parameters);
        provide("MOSAGroupLegacyFilePath", legacyCertificate(1, 'x') + legacy);
        provide("MOSAGroupX509FilePath", derCertificate("highest") + derCertificate("group-1234"));
    }

    void provide(const char* key, const std::string& contents)
    {
        folder.write(key, contents);
        settings.setValue(key, folder.utf8(key));
    }

    std::string delivered() const
    {
        return {firmware.deliveredCertificates.begin(), firmware.deliveredCertificates.end()};
    }

    Folder folder;
    const std::string parameters = std::string(876, 'p');
    const std::string legacy = legacyCertificate(0x1234, 'l');
};

TEST(Initialization, CertificatesAreStillDeliveredAfterAFailedOne)
{
    Unprovisioned p(Kind::TarnVo8);
    p.machine.intercept = [](auto&) { return std::nullopt; };
    EXPECT_EQ(VOX_REASON(p.vox.GetRavoProvisioningState()), 6U);
    EXPECT_THAT(p.log.text, HasSubstr("FirmwareCallAttempts=3,"));

    p.machine.intercept = nullptr;
    EXPECT_EQ(p.vox.GetRavoProvisioningState(), 26U);
    EXPECT_EQ(p.delivered(), p.parameters + p.legacy);
}

TEST(Initialization, TheFourthFamilyAlsoGetsItsX509Certificate)
{
    Unprovisioned p(Kind::Tarn2);
    EXPECT_EQ(p.vox.GetRavoProvisioningState(), 26U);
    EXPECT_THAT(p.delivered(), AllOf(StartsWith(p.parameters + p.legacy), HasSubstr(derCertificate("group-1234"))));
}

TEST(Initialization, FirmwareThatStillLacksItsCertificatesIsAnError)
{
    Unprovisioned p(Kind::Tarn2);
    p.machine.intercept = [&](const sim::Machine::Command& command) {
        p.firmware.hasCertificates = false;
        return p.firmware.execute(command.client, command.request);
    };
    EXPECT_EQ(VOX_REASON(p.vox.GetRavoProvisioningState()), 0U);
    EXPECT_THAT(p.log.text, EndsWith("0 Unexpected state returned from getRavoProvisioningState: 27\n"));
}

TEST(Initialization, LiteFirmwareMustBeOfVersionThree)
{
    Platform p(Kind::TarnVo8);
    p.machine.intercept = [&](const sim::Machine::Command& command) {
        sim::Bytes answer = p.firmware.execute(command.client, command.request);
        return command.request.u32(4) == 0x01000000 ? answer.u8(17, 2) : answer;
    };
    EXPECT_EQ(WHAT(AssertException, p.info()), "Unexpected version number");

    p.machine.intercept = nullptr;
    p.vox.GetMessageVersion();
    EXPECT_THAT(p.log.text, EndsWith("0 brem::RookVoxAccessImpl::Initialize: VO8-lite confirmed\n"
                                     "0 brem::RookVoxAccessImpl::Initialize: Finished initialization.\n"));
}

TEST(Initialization, LostCommandsDoNotMakeFirmwareLite)
{
    const struct {
        Kind kind;
        size_t lost;
        PlatformType type;
        size_t commands;
    } cases[] = {
        {Kind::TarnV3, 2, PlatformType::TARN, 6},
        {Kind::TarnVo8, 2, PlatformType::TARN_VO8, 5},
        {Kind::TarnVo8, 0, PlatformType::TARN_VO8, 4}, // A refusal with a status leaves no doubt.
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.commands);
        Platform p(test.kind, /*useServer=*/true);
        p.machine.intercept = [&](const sim::Machine::Command& command) {
            const bool isLost = p.machine.commands.size() <= test.lost;
            return isLost ? std::nullopt : std::optional(p.firmware.execute(command.client, command.request));
        };
        EXPECT_EQ(p.vox.GetMessageVersion(), 0x00030000U);
        EXPECT_EQ(p.machine.commands.size(), test.commands);
        EXPECT_EQ(p.info().Type, test.type);
    }

    Platform silent(Kind::TarnVo8);
    silent.machine.intercept = [&](const sim::Machine::Command& command) {
        const bool isFourth = command.request.u16(0) == 0x0300;
        return isFourth ? std::optional(silent.firmware.execute(command.client, command.request)) : std::nullopt;
    };
    EXPECT_EQ(silent.info().Type, PlatformType::TARN_VO8);
}

TEST(Initialization, ThePlatformObjectAlsoServesWhatTheFacadeCannotAsk)
{
    Platform p(Kind::TarnV3);
    p.firmware.permits = {{.id = 1, .classId = 0, .capability = sim::record(4, 20).u32(8, 77)}};
    brem::RookVoxAccessImpl object(std::make_unique<brem::ZibCommandRemote>(), nullptr);
    object.Initialize(PlatformType::TARN);

    uint8_t major = 0;
    EXPECT_EQ(object.GetPlatformVersion(major), 0U);
    EXPECT_EQ(major, 3);

    std::vector<PermitInfo> permits;
    object.CommonVoxAccess::GetPermitInfo(permits);
    ASSERT_EQ(permits.size(), 1U);
    EXPECT_EQ(permits[0].FeatureID, 77U);
    EXPECT_FALSE(permits[0].IsActive);
}

} // namespace
