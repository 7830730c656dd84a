#pragma once

#include "common/Testing.h"
#include "common/win32/Process.h"
#include "firmware/ScriptedCaller.h"
#include "model/Machine.h"

/// A caller on a machine whose firmware answers with the client's number and the request.
template <class Caller>
class CallerFixture : public testing::Test {
protected:
    CallerFixture()
    {
        machine.intercept = [](const sim::Machine::Command& command) {
            return sim::Bytes{static_cast<uint8_t>(command.client)}.append(command.request);
        };
    }

    /// No value when the call fails.
    std::optional<sim::Bytes> call(QuelClientType client = QuelClientType::KRX)
    {
        const sim::Bytes request = hex("01 80 FF");
        brem::Buffer response;
        return caller.ZibCommand(client, request.data(), 3, response) ? std::optional(bytesOf(response)) : std::nullopt;
    }

    void expectEveryClientAnswers()
    {
        for (uint8_t client = 0; client < 5; ++client)
            EXPECT_EQ(call(QuelClientType{client}), hex("00 01 80 FF").u8(0, client));
        machine.intercept = [](auto&) { return sim::Bytes(); };
        EXPECT_EQ(call(), sim::Bytes());
    }

    /// The call fails, says why, leaves no handle open, and does not harm the next.
    void expectFailure(const sim::Faults& faults, const std::string& line)
    {
        SCOPED_TRACE(line);
        machine.faults = faults;
        log.text.clear();

        // The system and the simulator open a handle for good now and then; a leak opens one every time.
        constexpr int CALLS = 4;
        call();
        const int handles = openHandles();
        for (int i = 0; i < CALLS; ++i)
            EXPECT_EQ(call(), std::nullopt);
        EXPECT_THAT(log.text, HasSubstr(line));
        EXPECT_LT(openHandles(), handles + CALLS);

        machine.faults = {};
        EXPECT_NE(call(), std::nullopt);
    }

    LogCapture log;
    sim::Machine machine{sim::Kind::Tarn2};
    std::optional<sim::PowerOn> power{machine};
    Caller caller;
};
