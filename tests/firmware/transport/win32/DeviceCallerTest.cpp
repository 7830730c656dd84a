#include "firmware/transport/win32/CallerFixture.h"

#include "firmware/transport/ZibCommandLocal.h"

#include <future>

using namespace std::chrono_literals;
using sim::link::Operation;

namespace {

class DeviceCaller : public CallerFixture<brem::ZibCommandLocal> {
protected:
    DeviceCaller() { caller.Initialize(0, 1, 200, 300); }

    /// The driver hears of a close a moment after CloseHandle has returned.
    std::string eventsOnceEndingIn(char last)
    {
        for (int i = 0; i < 1000 && !machine.deviceEvents().ends_with(last); ++i)
            Sleep(10);
        return machine.deviceEvents();
    }

    std::chrono::milliseconds timeOfFailedCall()
    {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(call(), std::nullopt);
        return duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    }
};

bool commandMutexIsHeld()
{
    return std::async(std::launch::async,
                      [] {
                          const os::Handle mutex(OpenMutexW(SYNCHRONIZE, FALSE, L"KRXCommandMutex"));
                          return WaitForSingleObject(mutex.get(), 0) == WAIT_TIMEOUT || !ReleaseMutex(mutex.get());
                      })
        .get();
}

TEST_F(DeviceCaller, OpensTheDeviceForEachCommand)
{
    expectEveryClientAnswers();
    EXPECT_THAT(eventsOnceEndingIn('X'), StartsWith("OVCWRXOVCWRX"));
    EXPECT_THAT(log.text, HasSubstr("0 Init QuelWin client for KRX\n"
                                    "0 QuelWin::Init: Calling _doIoctl command: IOCTL_QUEL_GET_VERSION (0x8000e000)\n"
                                    "0 QuelWin::_doIoctl: InBuff[0]=\n"
                                    "0 QuelWin::_doIoctl: OutBuff[5]=01020AD204\n"));
    EXPECT_THAT(log.text, HasSubstr("0 Initialization successfull with version: 01.02.0a.1234\n"
                                    "0 Sending command to FW\n"
                                    "0 Allocated buffer for response size=[8192]\n"
                                    "0 InBuff[3]=0180FF\n"
                                    "0 OutBuff[4]=000180FF\n"
                                    "0 QuelWin deinitialized\n"));
}

TEST_F(DeviceCaller, SurvivesEveryFaultOfTheDriver)
{
    expectFailure({.failing = Operation::Control}, "Error in ioctl get version");
    expectFailure({.versionSize = 4}, "Error in ioctl get version");
    expectFailure({.connectSize = 4}, "Error in ioctl connect client");
    expectFailure({.longestMessage = 0}, "Error: Read buffer size is zero");
    expectFailure({.failing = Operation::Write}, "Error: could not send data to QUEL client");
    expectFailure({.shortWrite = true}, "Error: could not send data to QUEL client");
    expectFailure({.silent = Operation::Write}, "Timeout occured while writing to quel device.");
    expectFailure({.silent = Operation::Read}, "Timeout occured while reading from quel device.");
    expectFailure({.longestMessage = 3}, "VOX: Error: Could not read data from QUEL client");
}

TEST_F(DeviceCaller, FailsWithoutADeviceOrAKnownClient)
{
    EXPECT_EQ(call(QuelClientType{5}), std::nullopt);
    EXPECT_THAT(log.text, HasSubstr("Unknown quel client type requested"));

    machine.faults.noDevice = true;
    power.emplace(machine);
    EXPECT_EQ(call(), std::nullopt);
    EXPECT_THAT(log.text, HasSubstr("Device not found. iterationIndex : 0, Error : 259\n"));

    machine.faults.deadDevice = true;
    power.emplace(machine);
    EXPECT_EQ(call(), std::nullopt);
    EXPECT_THAT(log.text, HasSubstr("CreateFile failed. Error: "));
    EXPECT_EQ(machine.deviceEvents(), "");
}

TEST_F(DeviceCaller, KeepsToItsAttemptsPausesAndTimeouts)
{
    caller.Initialize(1, 2, 60'000, 250);
    machine.faults.silent = Operation::Read;
    EXPECT_THAT(timeOfFailedCall().count(), AllOf(testing::Ge(1450), testing::Lt(2900)));
    EXPECT_EQ(eventsOnceEndingIn('X'), "OVCWR!XOVCWR!X");
}

TEST_F(DeviceCaller, WaitsForTheEndOfATransferThatTimedOut)
{
    machine.faults = {.silent = Operation::Read, .cancelTime = 1s};
    EXPECT_GE(timeOfFailedCall(), 1250ms);
}

TEST_F(DeviceCaller, HoldsTheMutexUntilTheDeviceIsClosedAndNotDuringAPause)
{
    std::string held;
    log.onLine = [&](const std::string& line) {
        if (line == "QuelWin deinitialized" || line.find("Trying one more time") != std::string::npos)
            held += commandMutexIsHeld() ? "held " : "free ";
    };
    caller.Initialize(0, 2, 0, 0);
    machine.faults.longestMessage = 0; // Ends each attempt in an exception, with the device open.
    call();
    EXPECT_EQ(held, "held free held ");
}

TEST_F(DeviceCaller, CommandsOfTwoProcessesNeverInterleave)
{
    const ChildProcess first("send_commands.exe", L"200");
    const ChildProcess second("send_commands.exe", L"200");
    EXPECT_EQ(first.wait() + second.wait(), 0U);

    std::string expected;
    for (int i = 0; i < 400; ++i)
        expected += "OVCWRX";
    EXPECT_EQ(eventsOnceEndingIn('X'), expected);
}

TEST_F(DeviceCaller, AProcessKilledInsideACommandBlocksNobody)
{
    machine.faults.silent = Operation::Read;
    const ChildProcess victim("send_commands.exe", L"1");
    ASSERT_EQ(eventsOnceEndingIn('R'), "OVCWR");
    ASSERT_TRUE(commandMutexIsHeld());
    victim.kill();
    eventsOnceEndingIn('X');

    machine.faults = {};
    EXPECT_NE(call(), std::nullopt);
}

TEST_F(DeviceCaller, TheChannelReconnectsAndForgetsAfterAFailure)
{
    QuelWin channel;
    channel.Init(QuelClientType::KRX, 0, 0, 0, 0);
    channel.Init(QuelClientType::BIRK, 0, 0, 0, 0);
    EXPECT_EQ(machine.deviceEvents(), "OVCXOVC");
    EXPECT_EQ(channel.GetClientType(), QuelClientType::BIRK);
    EXPECT_EQ(channel.GetBufferSize(), 8192U);

    uint8_t byte = 0;
    EXPECT_EQ(channel.ReceiveMessage(&byte, 1), 0xFFFFFFFF);
    EXPECT_FALSE(channel.IsInitialized());
    EXPECT_EQ(channel.GetBufferSize(), 0U);
}

} // namespace
