// The server's messages, through the direct and the indirect install.

#include "common/Application.h"
#include "fuzz/Fuzzer.h"

namespace {

enum Mode : uint8_t { INDIRECT = 1, CPU = 2, EXCHANGE = 4, MODE_COUNT = 8 };

using Answer = std::function<void(sim::Bytes&)>;

void installIndirectly(Application& app, const Answer& answer)
{
    // A server that keeps answering with M2.1 can keep a transaction going for as long as the firmware plays along.
    auto message = messageBuffer();
    for (int call = 0; call < 8 && app.step(message) == STATUS_NEED_SUBSEQUENT_CALL; ++call) {
        sim::Bytes reply = sim::Server::answer(message.bytes.slice(4, message->length)).value_or(sim::Bytes());
        answer(reply);
        message = messageBuffer(reply, static_cast<uint16_t>(std::max<size_t>(reply.size(), 8188)));
    }
}

/// `answer` gets each of the model's messages, and may replace it.
void run(const sim::Bytes& choices, const Answer& answer)
{
    Application app(NEWER_KINDS[choices[0] % std::size(NEWER_KINDS)], Application::Caller::Com,
                    "ClientFileLogLevel = 4");
    const uint8_t mode = choices[1];
    if (mode & CPU)
        app.wantCpuPermit();
    if (mode & EXCHANGE) {
        app.machine.firmware.permits = {{.id = 1, .classId = app.permit.permitClassInfo.classId}};
        app.permit.permitId = 1;
    }

    app.machine.server.tamper = [&](auto&, sim::Server::Result& result) {
        answer(result.message);
        result.length = static_cast<uint16_t>(result.message.size());
    };
    if (mode & INDIRECT)
        installIndirectly(app, answer);
    else
        app.install();

    // A forged M1 may have filled the firmware or emptied it.
    app.machine.server.tamper = nullptr;
    app.machine.firmware.permits.clear();
    app.permit.permitId = RAVO_NEW_PERMIT;
    require(app.install() == STATUS_OK, "the next call works");
}

} // namespace

void fuzz(const sim::Bytes& input)
{
    Script script(input, 2);
    run(script.choices, [&](sim::Bytes& message) {
        if (!script.pieces.empty())
            message = script.next();
    });
}

std::vector<sim::Bytes> seeds()
{
    std::vector<sim::Bytes> inputs;
    for (size_t kind = 0; kind < std::size(NEWER_KINDS); ++kind) {
        for (uint8_t mode = 0; mode < MODE_COUNT; ++mode) {
            Script script({static_cast<uint8_t>(kind), mode});
            run(script.choices, [&](const sim::Bytes& message) { script.pieces.push_back(message); });
            inputs.push_back(script.encode());
        }
    }
    return inputs;
}
