#include "common/Testing.h"
#include "firmware/ScriptedCaller.h"
#include "firmware/transport/ZibCommandLocal.h"
#include "host/Host.h"
#include "model/Machine.h"

using namespace std::chrono_literals;

namespace {

constexpr uint8_t REQUEST[] = {1, 2, 3};

TEST(FixedSizeCall, TakesRepliesFromAStatusUpToTheRoom)
{
    for (const auto& [size, isTaken] : {std::pair{0U, false}, {15, false}, {16, true}, {40, true}, {41, false}}) {
        ScriptedCaller caller;
        caller.replies = {sim::Bytes(size, 1)};
        sim::Bytes room(40, 7);
        EXPECT_EQ(caller.ZibCommand(REQUEST, 3, room.data(), room.size()), isTaken) << size;
        EXPECT_EQ(room, sim::Bytes(40, 7).put(0, sim::Bytes(isTaken ? size : 0, 1))) << size;
    }
    EXPECT_EQ(WHAT(AssertException, ScriptedCaller().ZibCommand(REQUEST, 3, nullptr, 0)), "Response buffer is NULL");
}

class Retries : public testing::Test {
protected:
    Retries()
    {
        host::pauses.clear();
        caller.Initialize(2, 3, 0, 0);
    }

    bool call(const uint8_t* request = REQUEST)
    {
        brem::Buffer response;
        return caller.ZibCommand(QuelClientType::KRX, request, 3, response);
    }

    LogCapture log;
    sim::Machine machine{sim::Kind::Tarn2};
    sim::PowerOn power{machine};
    brem::ZibCommandLocal caller;
};

TEST_F(Retries, SettingsAreChecked)
{
    EXPECT_EQ(WHAT(AssertException, caller.Initialize(-1, 0, 0, 0)), "Bad callRetryDelay parameter");
    EXPECT_EQ(WHAT(AssertException, caller.Initialize(0, 0, 0, 0)), "Bad callAttempts parameter");
}

TEST_F(Retries, APauseComesBetweenAttemptsAndNotAfterTheLast)
{
    machine.faults.longestMessage = 0;
    EXPECT_FALSE(call());
    EXPECT_THAT(host::pauses, ElementsAre(2s, 2s));
    EXPECT_THAT(log.text, AllOf(HasSubstr("Trying one more time after 2 second(s). [2]\n"), Not(HasSubstr("[3]\n")),
                                EndsWith("VoxException caught: Generic Exception\n")));
}

TEST_F(Retries, TheSameMessageIsSentUntilItIsAnswered)
{
    machine.intercept = [&](auto&) { return machine.commands.size() < 2 ? std::nullopt : std::optional(sim::Bytes()); };
    EXPECT_TRUE(call());
    ASSERT_EQ(machine.commands.size(), 2U);
    EXPECT_EQ(machine.commands[1].request, hex("010203"));
}

TEST_F(Retries, OnlyAFailureOfTheFirmwareIsRetried)
{
    EXPECT_FALSE(call(nullptr));
    EXPECT_THAT(log.text, EndsWith("Unknown exception occured\n"));
    log.failOn = "Sending command";
    EXPECT_FALSE(call());
    EXPECT_THAT(host::pauses, IsEmpty());
}

} // namespace
