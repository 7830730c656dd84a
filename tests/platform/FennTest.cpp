#include "platform/FacadeFixture.h"
#include "platform/FennVoxAccessImpl.h"

namespace {

using brem::Buffer;

class Fenn : public testing::Test {
protected:
    /// A step of a transaction that answers with a message for the server.
    struct Step {
        std::string name;
        std::function<VOX_STATUS(brem::BufferWriter&)> run;
        sim::Bytes request;
        size_t room;
    };

    Fenn()
    {
        permit.SubClass = 0x01020304;
        permit.FeatureID = 0x05060708;
        permit.VendorID = 0x1112;
        permit.DeviceID_NEP = 0x1314;
        permit.DeviceID_WUD = 0x1516;
        permit.ClassID = 2; // It is not on the wire.
        permit.TimeStamp = {0x21222324, 0x25262728};
        std::ranges::copy(hex("31 32 33 34"), permit.PermitFeatures);
    }

    std::vector<Step> steps()
    {
        const auto m1 = [](const std::string& command) {
            return hex("0001 0000 00000004 64000000  80004800 4C455A24 00000100 64000000 00000000 24232221 28272625" +
                       command)
                .put(84, hex("00000000  04001800 04030201 08070605 1211 1413 1615 31 33 34 00 0000"));
        };
        const sim::Bytes createM3(720, 0x33);
        const sim::Bytes exchangeM3(748, 0x44);
        return {
            {"CreatePermit", [this](auto& out) { return fenn.CreatePermit(permit, out, &flag); }, m1("00"), 472},
            {"ExchangePermit", [this](auto& out) { return fenn.ExchangePermit(permit, out, &flag); }, m1("20"), 1120},
            {"InstallCreatedPermit",
             [=, this](auto& out) { return fenn.InstallCreatedPermit(permit, Buffer(createM3), out, &flag); },
             hex("0001 0000 00000004 D0020000").append(createM3), 1120},
            {"InstallExchangedPermit",
             [=, this](auto& out) { return fenn.InstallExchangedPermit(permit, Buffer(exchangeM3), out, &flag); },
             hex("0001 0000 00000004 EC020000").append(exchangeM3), 1120},
            {"RecoverPermit", [this](auto& out) { return fenn.RecoverPermit(permit, out); },
             hex("0001 0000 00000005 00000000"), 1120},
        };
    }

    void expectLastLine(const std::string& operation, const std::string& text)
    {
        EXPECT_THAT(log.text, EndsWith("0 brem::FennVoxAccessImpl::" + operation + ": " + text + "\n"));
    }

    LogCapture log;
    std::unique_ptr<ScriptedCaller> owned = std::make_unique<ScriptedCaller>();
    ScriptedCaller& caller = *owned;
    brem::FennVoxAccessImpl fenn{std::move(owned)};
    brem::PermitDescriptor permit;
    bool flag = true;
};

TEST_F(Fenn, ReadsThePlatform)
{
    caller.replies = {reply().append(hex("01 FFFFFF 1211 1413 1615 FFFF 01000000")), reply(0, 32).u32(28, ~1U),
                      reply(3), reply(0, 33)};
    PlatformInfo info;
    info.DeviceID_JEV = 1;
    fenn.GetPlatformInfo(info);
    EXPECT_THAT(caller.requests, ElementsAre(hex("0001 0000 00000001 00000000")));
    EXPECT_EQ(std::tuple(info.Version, info.VendorID, info.DeviceID_NEP, info.DeviceID_WUD, info.DeviceID_JEV),
              std::tuple(1, 0x1112, 0x1314, 0x1516, 0));
    EXPECT_TRUE(info.PendingMessage);
    EXPECT_THAT(log.text, HasSubstr("  Plugins count:    1\n    Ravo plugin: class=0, subclass=0\n"));

    fenn.GetPlatformInfo(info);
    EXPECT_FALSE(info.PendingMessage);
    EXPECT_EQ(VOX_REASON(fenn.GetPlatformInfo(info)), 1U);
    expectLastLine("GetPlatformInfo", "Error: Invalid Message");
    EXPECT_EQ(VOX_REASON(fenn.GetPlatformInfo(info)), 6U);
}

TEST_F(Fenn, AlwaysAppendsOnePermitRecord)
{
    const sim::Bytes fields =
        hex("01000000 02000000 03000000 04000000 05000000 06000000 0700 0800 09000000 0A 0B FFFF");
    caller.replies = {reply().append(fields), reply(7).append(fields), reply(12).append(fields)};
    std::vector<PermitInfo> permits;
    fenn.GetPermitInfo(permits);
    EXPECT_THAT(caller.requests, ElementsAre(hex("0001 0000 00000003 00000000")));
    fenn.GetPermitInfo(permits);
    expectLastLine("GetPermitInfo", "There is no permit installed on this system.");
    EXPECT_EQ(VOX_REASON(fenn.GetPermitInfo(permits)), 1U);
    expectLastLine("GetPermitInfo", "Error: Trial permit not allowed");
    EXPECT_EQ(VOX_REASON(fenn.GetPermitInfo(permits)), 6U);

    std::vector<std::vector<uint32_t>> records;
    for (const PermitInfo& p : permits) {
        records.push_back({p.PermitType, p.FeatureID, p.PsPermitTimeStamp.Seconds,
                           p.PsPermitTimeStamp.FractionOfSeconds, p.VoActivationTimeStamp.Seconds,
                           p.VoActivationTimeStamp.FractionOfSeconds, p.DeviceID_NEP, p.DeviceID_WUD, p.NumFeatureIds,
                           p.MtpExecutionTimeOption, p.ExpirationOption, p.IsActive});
    }
    const auto zeros = testing::Each(0);
    EXPECT_THAT(records, ElementsAre(ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1), zeros, zeros, zeros));
}

TEST_F(Fenn, ReadsAndWritesIntegratorSlots)
{
    caller.replies = {reply(0, 28).u32(16, 0xFFFF0A1B), reply(13), reply(0, 20).u32(16, 0xFFFF0001), reply(14)};
    uint16_t id = 0;
    uint16_t slot = 9;
    EXPECT_TRUE(fenn.GetSystemIntegratorID(2, id));
    expectLastLine("GetSystemIntegratorID", "System Integrator ID for slot #2: 0x0A1B");
    EXPECT_EQ(VOX_REASON(fenn.GetSystemIntegratorID(2, id)), 0U);
    expectLastLine("GetSystemIntegratorID", "Error : Pending Message Found");

    fenn.SetSystemIntegratorID(id, slot);
    expectLastLine("SetSystemIntegratorID", "System Integrator ID for slot #2: 0x0A1B");
    EXPECT_EQ(VOX_REASON(fenn.SetSystemIntegratorID(id, slot)), 0U);
    EXPECT_EQ(caller.requests[0], hex("0001 0000 00000008 04000000 0200 0000"));
    EXPECT_EQ(caller.requests[2], hex("0001 0000 00000007 04000000 1B0A 0000"));
}

TEST_F(Fenn, PassesOnTheMessageOfEachStepUnlessItsStatusIsTwelve)
{
    for (const Step& step : steps()) {
        SCOPED_TRACE(step.name);
        const sim::Bytes message = sim::Bytes(step.room - 16, 0x5A).u32(32, 0);
        caller.replies = {reply(12).u32(48, 13), reply(0, step.room + 1), reply(1).append(message)};
        Outbox out;
        flag = step.name != "RecoverPermit";

        EXPECT_EQ(step.run(out.writer), 13U);
        expectLastLine(step.name, "ZEL Error: Pending Message Found");
        EXPECT_FALSE(flag);
        EXPECT_EQ(VOX_REASON(step.run(out.writer)), 6U);
        EXPECT_EQ(step.run(out.writer), 0U);
        EXPECT_EQ(caller.requests.back(), step.request);
        EXPECT_EQ(out.written(), message);

        caller.replies = {reply()};
        brem::BufferWriter tooSmall(out.room.data(), static_cast<uint32_t>(message.size() - 1));
        EXPECT_THROW(step.run(tooSmall), brem::BufferWriterException);
    }
}

TEST_F(Fenn, ConfirmationFailsOnAnyStatus)
{
    const sim::Bytes m5(336, 0x55);
    caller.replies = {reply(0, 88), reply(1).u32(48, 4), reply(0, 89)};
    EXPECT_EQ(fenn.ConfirmPermit(2, Buffer(m5)), 0U);
    EXPECT_THAT(caller.requests, ElementsAre(hex("0001 0000 00000004 50010000").append(m5)));
    EXPECT_EQ(fenn.ConfirmPermit(2, Buffer(m5)), 13U);
    expectLastLine("ConfirmPermit", "ZEL Error: Invalid Signature");
    EXPECT_EQ(VOX_REASON(fenn.ConfirmPermit(2, Buffer(m5))), 6U);
}

TEST_F(Fenn, SendsNoServerMessageOfTheWrongSize)
{
    Outbox out;
    for (const uint32_t size : {0U, 335U, 337U, 719U, 721U, 747U, 749U}) {
        const Buffer message(size);
        for (const auto& text : {WHAT(AssertException, fenn.InstallCreatedPermit(permit, message, out.writer, &flag)),
                                 WHAT(AssertException, fenn.InstallExchangedPermit(permit, message, out.writer, &flag)),
                                 WHAT(AssertException, fenn.ConfirmPermit(0, message))})
            EXPECT_EQ(text, "Wrong request size");
    }
    EXPECT_THAT(caller.requests, IsEmpty());
}

TEST_F(Fenn, AsksTheUpdateClientAboutProvisioning)
{
    for (const auto& [state, result] : {std::pair{0U, 24U}, {1U, 25U}, {2U, 24U}, {3U, 25U}, {0x101U, 24U}}) {
        caller.replies = {sim::Bytes(52).u32(20, state)};
        EXPECT_EQ(fenn.GetProvisioningState(), result) << state;
    }
    EXPECT_EQ(caller.requests.back(), hex("08000000"));
    EXPECT_EQ(caller.clients.back(), QuelClientType{2});

    caller.replies = {sim::Bytes(40)};
    EXPECT_EQ(VOX_REASON(fenn.GetProvisioningState()), 0U);
    EXPECT_EQ(log.text, "0 Unexpected response length. Expected: 52 Received: 40\n");
    EXPECT_EQ(VOX_REASON(fenn.GetProvisioningState()), 6U);
}

TEST_F(Fenn, RefusesWhatTheFamilyLacks)
{
    Outbox out;
    brem::BufferReader capability(out.room);
    std::vector<PermitInfoEx> all;
    for (const auto& text :
         {WHAT(Exception, fenn.CreatePermit(M1Record{}, capability, out.writer, &flag)),
          WHAT(Exception, fenn.ExchangePermit(M1Record{}, capability, out.writer, &flag)),
          WHAT(Exception, fenn.ExchangeMosa(0, {}, out.writer)),
          WHAT(Exception, fenn.InstallCreatedPermit(0, 0, {}, out.writer, &flag)),
          WHAT(Exception, fenn.InstallExchangedPermit(0, 0, {}, out.writer, &flag)),
          WHAT(Exception, fenn.RecoverPermit(0, 0, out.writer)), WHAT(Exception, fenn.GetPermitInfoEx(all))})
        EXPECT_THAT(text, StartsWith("Not implemented yet."));
    EXPECT_THAT(WHAT(Exception, fenn.PassThrough({}, {}, out.writer)), EndsWith(":Not supported"));
    EXPECT_EQ(VOX_REASON(fenn.ExchangeMosa(permit, {}, out.writer)), 10U);
    EXPECT_EQ(log.text, "");

    EXPECT_EQ(VOX_REASON(fenn.GetRavoProvisioningState()), 10U);
    EXPECT_THAT(log.text,
                AllOf(StartsWith("2 [ERR] [0x"), EndsWith("] GetRavoProvisioningState not supported by FENN\n")));
    EXPECT_EQ(fenn.IsPermitPendingApproval({}), 10U);
    EXPECT_EQ(fenn.ApproveActivePermit({}), 10U);
    expectLastLine("ApproveActivePermit", "This operation is not supported on FENN platform.");

    std::vector<PermitInfo> permits(1);
    permits[0].PermitAttribute = 0x0C;
    EXPECT_FALSE(fenn.IsPermitDisabled(permits));
    EXPECT_THAT(caller.requests, IsEmpty());
}

} // namespace
