#include "firmware/commands/Families.h"

namespace {

using PluginRequests = CommandSetTest;

Bytes pluginSays(uint32_t code)
{
    return reply().u32(24, code);
}

TEST_F(PluginRequests, ActivePermit)
{
    for (const Family family : FAMILIES) {
        uint32_t id = 0;
        const auto ask = [&](const Bytes& answer) {
            return use(family, {answer}).getActivePermit(caller, {2, 11}, id);
        };
        const auto lastLine = [&](const std::string& text) { return EndsWith(own("getActivePermit") + text + "\n"); };

        EXPECT_EQ(ask(pluginSays(0).u32(28, 70000)), 0U);
        EXPECT_THAT(caller.requests, ElementsAre(request(0x0B, 2, 11, hex("02000000 00000000 00000000"))));
        EXPECT_THAT(rooms(), ElementsAre(32));
        EXPECT_THAT(log.text, lastLine("Active permit ID for class (2,11) is 70000"));
        EXPECT_EQ(ask(pluginSays(7).u32(28, 1)), 7U);
        EXPECT_THAT(log.text, lastLine("No active permit of class (2,11) found"));
        EXPECT_EQ(id, 70000U);

        const bool fourth = family == TARN2;
        EXPECT_EQ(VOX_REASON(ask(reply(10))), 1U);
        EXPECT_THAT(log.text, lastLine(fourth ? "Ravo error occurred: <Not Supported (0xa)> (0xa)"
                                              : "Ravo error occurred: <Not Supported>."));
        EXPECT_EQ(VOX_REASON(ask(pluginSays(10))), 9U);
        EXPECT_THAT(log.text, lastLine(std::string("ZEL_GET_ACTIVE_PERMIT returned unrecognized status code: ") +
                                       (fourth ? "a <Not Supported (0xa)>" : "0xa <Not Supported>")));

        EXPECT_EQ(use(family, {pluginSays(0)}).getActivePermit(caller, {0, 0}, id), fourth ? 7U : 0U);
        EXPECT_EQ(caller.requests.empty(), fourth);
    }
}

TEST_F(PluginRequests, Approval)
{
    PlatformInfo platform;
    platform.CPUComplexID = 0xC1C2C3C4;
    for (const Family family : FAMILIES) {
        const auto ask = [&](const Bytes& answer) {
            return use(family, {answer}).isPermitPendingApproval(caller, platform);
        };
        const auto approve = [&](const Bytes& answer) {
            return use(family, {answer}).approveActivePermit(caller, platform);
        };

        EXPECT_EQ(ask(pluginSays(17)), 17U);
        EXPECT_THAT(caller.requests, ElementsAre(request(0x0B, 2, 0, hex("03000000 04000000 00000000 C4C3C2C1"))));
        EXPECT_THAT(rooms(), ElementsAre(28));
        EXPECT_THAT(
            log.text,
            StartsWith(own("isPermitPendingApproval") +
                       "Checking if there is a permit waiting for user approval. CPU complex ID = <0xc1c2c3c4>.\n"));
        EXPECT_EQ(ask(pluginSays(18)), 18U);
        EXPECT_EQ(VOX_REASON(ask(pluginSays(19))), family == ROOK ? 9U : 0U);
        EXPECT_THAT(log.text, EndsWith(family == TARN2 ? "Response code = <0x13>.\n" : "Response code = <19>.\n"));
        EXPECT_EQ(ask(pluginSays(18).u32(12, 1)), 10U);
        EXPECT_THAT(log.text, EndsWith("Ravo error occured: <" + status("Invalid Permit Class", "1") + ">.\n"));

        EXPECT_EQ(approve(pluginSays(19)), 19U);
        EXPECT_THAT(caller.requests, ElementsAre(request(0x0B, 2, 0, hex("04000000 04000000 00000000 C4C3C2C1"))));
        EXPECT_THAT(rooms(), ElementsAre(28));
        EXPECT_EQ(VOX_REASON(approve(pluginSays(17))), 0U);
        EXPECT_THAT(log.text, EndsWith(own("approveActivePermit") + "Permit approval failed.\n"));
        EXPECT_EQ(approve(pluginSays(19).u32(12, 1)), 10U);
        EXPECT_EQ(VOX_REASON(use(family).approveActivePermit(caller, platform)), 6U);
    }
}

TEST_F(PluginRequests, PassThrough)
{
    for (const Family family : FAMILIES) {
        const auto pass = [&](const Bytes& answer) {
            return use(family, {answer}).passThrough(caller, {4, 1}, Buffer(hex("AABBCC")), out);
        };

        EXPECT_EQ(pass(reply().u32(4, 0x8B).u32(8, 26).append(hex("0102"))), 0U);
        EXPECT_THAT(caller.requests, ElementsAre(request(0x0B, 4, 1, hex("AABBCC"))));
        EXPECT_THAT(caller.clients, ElementsAre(QuelClientType::KRX));
        EXPECT_EQ(written(), hex("0102"));
        EXPECT_EQ(log.text, "0 [DBG] [N/A] rspHeader.stHeader.byResponse:      0x8b\n"
                            "0 [DBG] [N/A] rspHeader.stHeader.wResponseLength: 26\n"
                            "0 [DBG] [N/A] rspHeader.byStatus:                 0x0\n");

        EXPECT_EQ(pass(reply()), 0U);
        EXPECT_EQ(pass(reply(3, 20)), 13U);
        EXPECT_THAT(written(), IsEmpty());
        EXPECT_EQ(pass({}), 13U);
        EXPECT_THAT(log.text,
                    AllOf(StartsWith("2 brem::FirmwareApiCommon<"), EndsWith("::passThrough: VOX returned 0 bytes\n")));
        EXPECT_THROW(pass(Bytes(15)), BufferReaderException);
        EXPECT_THROW(pass(reply(0, 16 + 8193)), BufferWriterException);
        EXPECT_EQ(VOX_REASON(use(family).passThrough(caller, {}, {}, out)), 6U);
    }
}

} // namespace
