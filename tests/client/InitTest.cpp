#include "common/Application.h"
#include "common/Testing.h"

using enum sim::Kind;
using Caller = Application::Caller;

namespace {

constexpr const char* LICENSE = "MosaRekeyLicense = top secret";

sim::Bytes leaveMessagePending(Application& app)
{
    app.onStage = [&](int32_t stage) {
        if (stage == RAVO_STAGE_M4_READY)
            app.machine.faults.failing = sim::link::Operation::Message;
    };
    app.install();
    app.machine.faults = {};
    return app.machine.firmware.pendingMessage.value();
}

TEST(Init, AProvisionedOrOlderPlatformNeedsNothing)
{
    for (const sim::Kind kind : {Fenn, Rook, Tarn, TarnV3, TarnVo8, Tarn2}) {
        for (const Caller caller : {Caller::Device, Caller::Com}) {
            Application app(kind, caller);
            EXPECT_EQ(app.client.init(nullptr), STATUS_OK);
            EXPECT_EQ(app.machine.commands.back().request.u32(4) == 0x14000000, kind >= TarnVo8);
            EXPECT_THAT(app.machine.serverCalls, IsEmpty());
        }
    }
}

TEST(Init, DeliversTheCertificatesAndThenRenewsTheKey)
{
    for (const auto& [kind, caller] : {std::pair{TarnVo8, Caller::Com}, {Tarn2, Caller::Device}}) {
        Application app(kind, caller, LICENSE);
        auto& firmware = app.machine.firmware;
        firmware.hasCertificates = firmware.hasGroupKey = false;
        EXPECT_EQ(app.client.init(nullptr), STATUS_ERROR);
        EXPECT_FALSE(app.folder.has("mosa_paramcert.dat"));

        app.supplyCertificates();
        EXPECT_EQ(app.client.init(nullptr), STATUS_OK);
        EXPECT_TRUE(firmware.hasCertificates);
        EXPECT_EQ(firmware.hasGroupKey, kind == Tarn2); // The other's firmware never asks for one.
    }
}

TEST(Init, RenewsTheKeyWithACaidOfItsOwn)
{
    Application app(Tarn2, Caller::Com, LICENSE);
    app.machine.firmware.hasGroupKey = false;
    std::string content;
    app.machine.server.tamper = [&](auto& call, auto&) {
        const sim::Bytes& bytes = app.machine.server.caids.at(call.caid);
        content.assign(bytes.begin(), bytes.end());
    };
    ASSERT_EQ(app.client.init(nullptr), STATUS_OK);

    EXPECT_TRUE(app.machine.firmware.hasGroupKey);
    EXPECT_EQ(content, "top secret");
    EXPECT_EQ(app.machine.server.caids.size(), 1U);
    EXPECT_EQ(app.machine.commands.at(5).request.from(88), sim::Bytes(8).u16(0, 5).append(sim::record(4, 648)));
    EXPECT_THAT(app.log(), Not(HasSubstr("top secret")));
}

TEST(Init, FinishesAPendingTransactionAndStillRenewsTheKey)
{
    Application app(Tarn2, Caller::Device, LICENSE);
    auto& firmware = app.machine.firmware;
    const sim::Bytes pending = leaveMessagePending(app);
    firmware.hasGroupKey = false;

    // Firmware that confirms the recovery and keeps its message all the same.
    app.machine.intercept = [&](auto& command) {
        firmware.pendingMessage = pending;
        return firmware.execute(command.client, command.request);
    };
    EXPECT_EQ(app.client.init(nullptr), STATUS_ERROR);
    EXPECT_FALSE(firmware.hasGroupKey);

    app.machine.intercept = nullptr;
    app.machine.serverCalls.clear();
    EXPECT_EQ(app.client.init(nullptr), STATUS_OK);
    EXPECT_TRUE(firmware.hasGroupKey);
    EXPECT_EQ(app.machine.serverCalls.front().caid, app.machine.serverCalls.back().caid);
}

TEST(Init, RenewsTheKeyOnceWhateverAnotherProcessDoesDuringTheProvisioningQuery)
{
    for (const bool leavesMessage : {true, false}) {
        Application app(Tarn2, Caller::Device, LICENSE);
        auto& firmware = app.machine.firmware;
        const sim::Bytes pending = leaveMessagePending(app);
        if (leavesMessage)
            firmware.pendingMessage.reset();
        firmware.hasGroupKey = false;
        app.machine.intercept = [&](auto& command) {
            if (command.request.u32(4) == 0x14000000)
                firmware.pendingMessage = leavesMessage ? std::optional(pending) : std::nullopt;
            return firmware.execute(command.client, command.request);
        };
        app.machine.serverCalls.clear();

        EXPECT_EQ(app.client.init(nullptr), STATUS_OK);
        EXPECT_TRUE(firmware.hasGroupKey);
        EXPECT_EQ(app.machine.serverCalls.size(), leavesMessage ? 4U : 3U); // A renewal takes three, a recovery one.
    }
}

TEST(Init, ALicenseThatRanIntoAnotherSettingStaysOutOfTheLog)
{
    for (const std::string start : {"FirmwareCallTimeout = x", "MOSAGroupParamsFilePath = x",
                                    "MOSAGroupLegacyFilePath = x", "MOSAGroupX509FilePath = x"}) {
        Application app(Tarn2, Caller::Device, start + LICENSE);
        app.supplyCertificates();
        app.machine.firmware.hasCertificates = false;
        EXPECT_NE(app.client.init(nullptr), STATUS_OK);
        EXPECT_THAT(app.log(), AllOf(HasSubstr("xMosaRekeyLicense"), Not(HasSubstr("secret")))) << start;
    }
}

TEST(Init, ARenewalNeedsALicenseThatFits)
{
    for (const std::string& license : {std::string(), std::string(65'536, 'x')}) {
        Application app(Tarn2, Caller::Device, "MosaRekeyLicense = " + license);
        app.machine.firmware.hasGroupKey = false;
        app.machine.server.protectStatus = 99;
        EXPECT_EQ(app.client.init(nullptr), STATUS_CONFIG_ERROR);
        EXPECT_THAT(app.log(), EndsWith(", Missing or invalid parameter(s): MosaRekeyLicense\n"));
    }
}

TEST(Init, PassesOnSomeFailuresOfTheProxy)
{
    Application app(Tarn2, Caller::Device, LICENSE);
    app.machine.firmware.hasGroupKey = false;
    for (const auto& outcome : {std::pair{4U, 2U}, {5, 5}, {8, 8}, {9, 2}}) {
        app.machine.server.tamper = [&](auto&, auto& result) { result.status = outcome.first; };
        EXPECT_EQ(app.client.init(nullptr), outcome.second);
        EXPECT_EQ(app.machine.server.caids.size(), 1U);
    }
    app.machine.server.protectStatus = 3;
    EXPECT_EQ(app.client.init(nullptr), 3U);
}

} // namespace
