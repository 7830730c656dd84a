#include "common/Application.h"
#include "common/Testing.h"
#include "model/Message.h"

using enum sim::Kind;
using Caller = Application::Caller;
using Install = ravoStatus (Application::*)();
using Result = sim::Server::Result;

namespace {

constexpr const char* PLAIN = "0 1 2 5 6 7 8 9 10 ";
constexpr const char* WITH_KEYS = "0 1 2 3 4 5 6 7 8 9 10 ";

/// Runs a check on every newer family, through both callers, directly and indirectly.
void everywhere(const std::function<void(Application&, Install)>& check)
{
    for (const sim::Kind kind : NEWER_KINDS) {
        for (const Caller caller : {Caller::Device, Caller::Com}) {
            for (const Install install : {&Application::install, &Application::installIndirectly}) {
                SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", caller " << int(caller) << ", direct "
                                                << (install == &Application::install));
                Application app(kind, caller);
                check(app, install);
                EXPECT_EQ(app.machine.deviceEvents().empty(), caller == Caller::Com);
            }
        }
    }
}

bool isM4(const sim::Server::Call& call)
{
    return call.message.u32(sim::message::COMMAND) == sim::message::M4;
}

/// Installs a permit whose M4 never reaches the server.
void cutOffAfterM3(Application& app)
{
    app.machine.server.tamper = [](auto& call, Result& result) { result.status = isM4(call) ? 21 : 0; };
    ASSERT_EQ(app.install(), 21U);
    app.machine.server.tamper = nullptr;
}

TEST(Install, CreatesAndExchangesPermits)
{
    everywhere([](Application& app, Install install) {
        auto& firmware = app.machine.firmware;
        const char* chipsetStages = firmware.speaksFourthFamily() ? WITH_KEYS : PLAIN;
        ASSERT_EQ((app.*install)(), STATUS_OK);
        EXPECT_EQ(app.stages, chipsetStages);
        ASSERT_EQ(firmware.permits.size(), 1U);
        EXPECT_EQ(firmware.permits[0].capability, app.capability.bytes.from(2));
        EXPECT_EQ(firmware.permits[0].expiration, firmware.speaksFourthFamily() ? 1 : 3);
        EXPECT_NEAR(firmware.permits[0].issued, static_cast<uint32_t>(time(nullptr) + 2'208'988'800), 60);

        app.permit.permitId = firmware.permits[0].id;
        ASSERT_EQ((app.*install)(), STATUS_OK);
        EXPECT_EQ(app.stages, chipsetStages);
        ASSERT_EQ(firmware.permits.size(), 1U);
        EXPECT_NE(firmware.permits[0].id, app.permit.permitId);

        app.permit.permitId = RAVO_NEW_PERMIT;
        app.wantCpuPermit();
        ASSERT_EQ((app.*install)(), STATUS_OK);
        EXPECT_EQ(app.stages, PLAIN);
        EXPECT_EQ(firmware.permits.size(), 2U);
        EXPECT_FALSE(firmware.pendingMessage);
    });
}

TEST(Install, AShortTransactionEndsWithM3)
{
    everywhere([](Application& app, Install install) {
        app.machine.firmware.shortTransactions = true;
        ASSERT_EQ((app.*install)(), STATUS_OK);
        EXPECT_EQ(app.stages, app.machine.firmware.speaksFourthFamily() ? "0 1 2 3 4 5 6 " : PLAIN);
        EXPECT_EQ(app.machine.serverCalls.size(), install == &Application::install ? 2U : 0U);
    });
}

TEST(Install, OneThatWasCutOffIsFinishedByTheNextCall)
{
    everywhere([](Application& app, Install install) {
        cutOffAfterM3(app);
        EXPECT_EQ((app.*install)(), STATUS_OK);
        EXPECT_EQ(app.stages, "8 9 10 ");
        EXPECT_EQ(app.machine.firmware.permits.size(), 1U);
        EXPECT_FALSE(app.machine.firmware.pendingMessage);
    });
}

TEST(Install, TheOldestFamilyCannot)
{
    Application app(Fenn);
    EXPECT_EQ(app.install(), STATUS_ERROR);
    EXPECT_EQ(app.installIndirectly(), STATUS_ERROR);
    EXPECT_THAT(app.log(),
                HasSubstr("[ERR] [N/A] ravoPermitInstallInternal: Exception occurred: Not implemented yet.:. "
                          "Status: STATUS_ERROR.\n"));
}

TEST(DirectInstall, TheProxyGetsTheProtocolThePayloadsAndTheSettings)
{
    for (const auto& [kind, protocol] : {std::pair{Rook, 1U}, {Tarn, 2}, {TarnV3, 2}, {TarnVo8, 3}, {Tarn2, 3}}) {
        Application app(kind, Caller::Device, "HarbName = from file");
        ASSERT_EQ(app.install(), STATUS_OK);
        for (const auto& call : app.machine.serverCalls) {
            EXPECT_EQ(call.protocol, protocol);
            EXPECT_EQ(call.payload, isM4(call) ? sim::Bytes({2, 2}) : sim::Bytes{1});
            EXPECT_EQ(call.harbName, "from file");
        }

        ravoUtils::Config config;
        config.setValue("HarbName", "from caller");
        ASSERT_EQ(app.client.permitInstall(app.caid, &app.permit, app.capability.get(), nullptr, nullptr, nullptr,
                                           &config, 0),
                  STATUS_OK);
        EXPECT_EQ(app.machine.serverCalls.back().payload, std::nullopt);
        EXPECT_EQ(app.machine.serverCalls.back().harbName, "from caller");
    }
}

TEST(DirectInstall, OnlyARecoveryTurnsTheProxysStatusIntoInvalidCaid)
{
    Application app(Tarn2);
    app.machine.server.tamper = [](auto&, Result& result) { result = {13, 2}; };
    EXPECT_EQ(app.install(), 13U);
    EXPECT_THAT(app.log(), EndsWith("Permit install failure: M2 error, status =13, error=2\n"));

    cutOffAfterM3(app);
    const std::pair<Result, ravoStatus> cases[] = {
        {{13, 0}, STATUS_INVALID_CAID}, {{7, 2}, STATUS_INVALID_CAID}, {{7, 3}, 7}};
    for (const auto& failure : cases) {
        app.machine.server.tamper = [&](auto&, Result& result) { result = failure.first; };
        EXPECT_EQ(app.install(), failure.second);
    }
}

TEST(DirectInstall, ARefusalOfTheFirmwareEndsTheTransaction)
{
    Application app(Tarn2);
    for (const auto& [lastCall, line] :
         {std::pair{1U, "HandleM2_1 error, status =2\n"},
          {2, "HandleM3 error, status =2\n"},
          {3, "Permit install failure: M5 VOX error, voxStatus=d. Status: STATUS_ERROR.\n"}}) {
        app.machine.serverCalls.clear();
        app.machine.server.tamper = [&app, spoiled = lastCall](auto&, Result& result) {
            if (app.machine.serverCalls.size() == spoiled)
                result.message.u32(sim::message::NONCE, 0);
        };
        EXPECT_EQ(app.install(), STATUS_ERROR);
        EXPECT_EQ(app.machine.serverCalls.size(), lastCall);
        EXPECT_THAT(app.log(), EndsWith(line));
    }

    // A refusal of the first message, a recovery's or an M1, leaves nothing to send.
    app.machine.serverCalls.clear();
    app.machine.intercept = [&](auto& command) {
        sim::Bytes reply = app.machine.firmware.execute(command.client, command.request);
        const uint32_t code = command.request.u32(4);
        return code == 0x04000000 || code == 0x05000000 ? reply.u32(12, sim::INVALID_MESSAGE) : reply;
    };
    for (const char* line : {"HandleRecovery error, status =2\n", "PrepareM2 error, status =2\n"}) {
        EXPECT_EQ(app.install(), STATUS_ERROR);
        EXPECT_THAT(app.machine.serverCalls, IsEmpty());
        EXPECT_THAT(app.log(), EndsWith(line));
        app.machine.firmware.pendingMessage.reset();
    }
}

TEST(DirectInstall, TheHeaderThatTheProxyLeavesIsNotTrusted)
{
    Application app(Tarn2);
    app.machine.server.tamper = [](auto&, Result& result) { result.length = 8189, result.capacity = 0xFFFF; };
    EXPECT_EQ(app.install(), STATUS_ERROR);
    EXPECT_EQ(app.stages, "0 1 2 ");

    app.machine.server.tamper = [](auto&, Result& result) { result.capacity = 0; };
    EXPECT_EQ(app.install(), STATUS_OK);
}

TEST(DirectInstall, AnUnansweredM5IsNoSuccess)
{
    Application app(Rook);
    app.onStage = [&](int32_t stage) {
        if (stage == RAVO_STAGE_SENDING_M5)
            app.machine.intercept = [](auto&) { return sim::Bytes(); };
    };
    EXPECT_EQ(app.install(), STATUS_MISSING_VOX);
}

TEST(IndirectInstall, AFailureLeavesTheBufferAlone)
{
    Application app(Tarn2);
    auto overlong = messageBuffer({}, 100);
    overlong->length = 101;
    const std::pair<Sized<ravoMessageBuffer>, ravoStatus> cases[] = {{overlong, STATUS_INVALID_PARAM},
                                                                     {messageBuffer({1, 2, 3}), STATUS_ERROR},
                                                                     {messageBuffer({}, 847), STATUS_ERROR}};
    for (const auto& [before, status] : cases) {
        auto message = before;
        EXPECT_EQ(app.step(message), status);
        EXPECT_EQ(message.bytes, before.bytes);
    }
    EXPECT_THAT(app.log(), HasSubstr("Unrecognized request type=8. Status: STATUS_ERROR."));

    auto exact = messageBuffer({}, 848);
    EXPECT_EQ(app.step(exact), STATUS_NEED_SUBSEQUENT_CALL);
    EXPECT_EQ(exact->length, 848);
}

} // namespace
