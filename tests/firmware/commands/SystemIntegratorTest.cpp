#include "firmware/commands/Families.h"

namespace {

class SystemIntegrator : public CommandSetTest {
protected:
    bool get(Family family, std::deque<Bytes> replies)
    {
        return use(family, std::move(replies)).getSystemIntegratorID(caller, 1, id);
    }

    /// The slot that comes back.
    uint16_t set(Family family, uint16_t slot, std::deque<Bytes> replies)
    {
        use(family, std::move(replies)).setSystemIntegratorID(caller, 0x12AB, slot);
        return slot;
    }

    uint16_t id = 0;
};

TEST_F(SystemIntegrator, ReadThroughTheLicensingClient)
{
    for (const Family family : {ROOK, TARN}) {
        EXPECT_TRUE(get(family, {reply().u32(16, 0xFFFF00AB)}));
        EXPECT_EQ(id, 0xAB);
        EXPECT_THAT(caller.requests, ElementsAre(request(0x08, 2)));
        EXPECT_THAT(rooms(), ElementsAre(28));
        EXPECT_THAT(log.text, EndsWith("System Integrator ID for slot #1: 0x00AB\n"));

        EXPECT_FALSE(get(family, {reply(13).u16(16, 5)}));
        EXPECT_EQ(id, 0);
        EXPECT_EQ(VOX_REASON(get(family, {reply(16)})), 0U);
        EXPECT_THAT(log.text, EndsWith("Error getting system integrator: Slot index is invalid .slot= 1\n"));
    }
}

TEST_F(SystemIntegrator, WrittenThroughTheLicensingClient)
{
    for (const Family family : {ROOK, TARN}) {
        EXPECT_EQ(set(family, 1, {reply().u16(16, 3)}), 3);
        EXPECT_THAT(caller.requests, ElementsAre(request(0x07, 1, 0, hex("AB120000"))));
        EXPECT_THAT(rooms(), ElementsAre(20));
        EXPECT_THAT(log.text, EndsWith(": [DBG] [N/A] Written System Integrator ID 0x12ab to slot #3\n"));
        for (const auto& [code, reason] : {std::pair{13U, 0U}, {14, 2}, {15, 4}, {16, 5}})
            EXPECT_EQ(VOX_REASON(set(family, 1, {reply(code)})), reason);
    }
}

TEST_F(SystemIntegrator, ReadFromTheKernel)
{
    EXPECT_TRUE(get(TARN2, {hex("FF950000 AB120100")}));
    EXPECT_EQ(id, 0x12AB);
    EXPECT_THAT(caller.requests, ElementsAre(hex("FF150000 02")));
    EXPECT_THAT(caller.clients, ElementsAre(QuelClientType::BIRK));
    EXPECT_THAT(log.text, EndsWith("System Integrator ID for slot #01: 0x112ab\n"));

    EXPECT_FALSE(get(TARN2, {hex("FF9500E6 AB120000")}));
    EXPECT_EQ(id, 0);
    EXPECT_THAT(log.text, EndsWith("\n0 Error while reciving system integrators, result = 230\n"));
    EXPECT_EQ(VOX_REASON(get(TARN2, {hex("FF9500E4 00000000")})), 5U);
    EXPECT_EQ(VOX_REASON(get(TARN2, {hex("FF9500E5 00000000")})), 0U);
    EXPECT_THAT(log.text, EndsWith("\n0 Error: Slot is in use\n"));
    EXPECT_EQ(VOX_REASON(get(TARN2, {Bytes(7)})), 0U);
    EXPECT_THAT(log.text, EndsWith("\n0 Unexpected response length. Expected: 8 Received: 7\n"));
    EXPECT_EQ(VOX_REASON(get(TARN2, {})), 6U);
    EXPECT_THAT(log.text, EndsWith("\n0 Error: ZibCommand failed. Can not retrieve SystemIntegratorID.\n"));
}

TEST_F(SystemIntegrator, WrittenToTheKernel)
{
    EXPECT_EQ(set(TARN2, 2, {Bytes(4)}), 2);
    EXPECT_THAT(caller.requests, ElementsAre(hex("FF130000 AB120000 02")));
    EXPECT_THAT(caller.clients, ElementsAre(QuelClientType::BIRK));
    EXPECT_EQ(log.text, "0 Writing System Integrator ID 0x12ab to slot #02\n");

    for (const auto& [result, reason] : {std::pair{228U, 5U}, {229, 3}, {230, 0}})
        EXPECT_EQ(VOX_REASON(set(TARN2, 2, {Bytes().u8(3, result)})), reason);
    EXPECT_EQ(VOX_REASON(set(TARN2, 2, {Bytes(5)})), 0U);
    EXPECT_THROW(set(TARN2, 2, {Bytes(3)}), BufferReaderException);
    EXPECT_EQ(VOX_REASON(set(TARN2, 2, {})), 6U);
}

TEST_F(SystemIntegrator, AfterTheKernelChoseTheSlotTheFilledOnesAreCounted)
{
    const Bytes filled(8), empty = Bytes(8).u8(3, 230);
    EXPECT_EQ(set(TARN2, 0, {Bytes(4), filled, empty, filled}), 1);
    EXPECT_THAT(caller.requests, ElementsAre(hex("FF130000 AB120000 00"), hex("FF150000 01"), hex("FF150000 02")));
    EXPECT_EQ(set(TARN2, 0, {Bytes(4), filled, filled, filled, filled}), 3);
}

} // namespace
