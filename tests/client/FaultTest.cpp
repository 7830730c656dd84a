#include "client/Scenarios.h"

using enum sim::Kind;
using Caller = Application::Caller;

namespace {

/// Makes the machine fail its operation number `left`, and counts `left` down as they pass.
using Sabotage = void (*)(sim::Machine&, int& left);

void failEachInTurn(Sabotage sabotage)
{
    for (const auto& [kind, caller] :
         {std::pair{Rook, Caller::Device}, {TarnV3, Caller::Com}, {Tarn2, Caller::Device}}) {
        for (const Scenario& scenario : SCENARIOS) {
            for (int number = 0, left = -1; left < 0; ++number) {
                SCOPED_TRACE(testing::Message() << scenario.name << " on " << int(kind) << ", operation " << number);
                Application app(kind, caller, "MosaRekeyLicense = x");
                scenario.arrange(app);
                sabotage(app.machine, left = number);
                const ravoStatus status = scenario.run(app);
                EXPECT_TRUE(left < 0 || status == STATUS_OK);

                app.machine.intercept = nullptr;
                app.machine.server.tamper = nullptr;
                expectSoundEnd(scenario, app, status);
            }
        }
    }
}

TEST(Faults, EachFirmwareCommandIsLostInTurn)
{
    failEachInTurn([](sim::Machine& machine, int& left) {
        machine.intercept = [&](auto& command) {
            return left-- == 0 ? std::nullopt
                               : std::optional(machine.firmware.execute(command.client, command.request));
        };
    });
}

TEST(Faults, EachReplyOfTheFirmwareIsLostInTurn)
{
    failEachInTurn([](sim::Machine& machine, int& left) {
        machine.intercept = [&](auto& command) {
            const sim::Bytes reply = machine.firmware.execute(command.client, command.request);
            return left-- == 0 ? std::nullopt : std::optional(reply);
        };
    });
}

TEST(Faults, EachCallOfTheProxyFailsInTurn)
{
    failEachInTurn([](sim::Machine& machine, int& left) {
        machine.server.tamper = [&](auto&, auto& result) { result.status = left-- == 0 ? 21 : result.status; };
    });
}

} // namespace
