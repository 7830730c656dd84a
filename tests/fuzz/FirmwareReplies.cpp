// The firmware's replies to every operation, on every kind of machine.

#include "client/Library.h"
#include "client/utils/ConfigProvider.h"
#include "common/Application.h"
#include "fuzz/Fuzzer.h"
#include "model/Message.h"

using brem::VoxAccess;

namespace {

constexpr uint8_t KIND_COUNT = 6;

PlatformInfo platformOf(VoxAccess& vox)
{
    PlatformInfo info;
    vox.GetPlatformInfo(info);
    return info;
}

/// The descriptor forms, which no export takes.
void describedTransaction(VoxAccess& vox, const char* permitClass, bool create)
{
    const auto permit = vox.PreparePermitDescriptor({.featureId = std::string(64, '0'), .permitClass = permitClass},
                                                    platformOf(vox), create);
    brem::Buffer fromServer;
    const auto step = [&](auto take) {
        brem::Buffer room(8192);
        brem::BufferWriter out(room);
        take(out);
        const sim::Bytes message(room.data(), room.data() + out.position());
        fromServer = brem::Buffer(sim::Server::answer(message).value_or(message));
    };

    bool flag = false;
    step([&](auto& out) { create ? vox.CreatePermit(*permit, out, &flag) : vox.ExchangePermit(*permit, out, &flag); });
    if (flag)
        step([&](auto& out) { vox.ExchangeMosa(*permit, fromServer, out); });
    step([&](auto& out) {
        create ? vox.InstallCreatedPermit(*permit, fromServer, out, &flag)
               : vox.InstallExchangedPermit(*permit, fromServer, out, &flag);
    });
    step([&](auto& out) { vox.RecoverPermit(*permit, out); });
    vox.ConfirmPermit(permit->ClassID, fromServer);
}

void readPlatform(Application& app)
{
    if (ravoPlatformInfo* info = nullptr; app.client.getPlatformInfo(&info) == STATUS_OK)
        app.client.destroyPlatformInfo(info);
}

void readPermits(Application& app)
{
    ravoPermitInfoArray* list = nullptr;
    if (app.client.getPermitInfo(&list) != STATUS_OK)
        return;
    for (const ravoPermitInfo* permit : std::span(list->permitInfo, list->count)) {
        app.client.getPermitAttribute(permit, RAVO_ATTRIBUTE_STATE);
        require(app.client.getPermitInfoCapability(permit), "a listed permit has a capability");
    }
    app.client.destroyPermitInfo(list);
}

/// Below the exports, bad input may end in an exception, but only in one of the library's own.
template <auto Operation>
void onFacade(Application&)
{
    ConfigProvider settings(nullptr);
    settings.publish();
    try {
        Operation(Library::get().voxAccess);
    } catch (const BaseException&) { // NOLINT(bugprone-empty-catch)
    }
}

// The first is the only one that also meets the replies from which the command set is chosen.
void (*const OPERATIONS[])(Application&) = {
    readPlatform,
    readPermits,
    [](Application& app) {
        app.machine.firmware.hasCertificates = app.machine.firmware.hasGroupKey = false;
        app.supplyCertificates();
        app.client.init(nullptr);
    },
    [](Application& app) { app.install(); },
    [](Application& app) {
        app.wantCpuPermit();
        app.permit.permitId = 2;
        app.install();
    },
    [](Application& app) {
        auto& firmware = app.machine.firmware;
        firmware.pendingMessage = sim::message::make(firmware.messageVersion(), sim::message::M4, 0,
                                                     sim::record(sim::message::ENCRYPTED, 264));
        app.install();
    },
    [](Application& app) {
        auto response = binary(sim::Bytes(8));
        app.passThrough({1, 2, 3}, response);
    },
    onFacade<[](VoxAccess& vox) { describedTransaction(vox, "0", false); }>,
    onFacade<[](VoxAccess& vox) { describedTransaction(vox, "0", true); }>,
    onFacade<[](VoxAccess& vox) { describedTransaction(vox, "2", true); }>,
    onFacade<[](VoxAccess& vox) {
        std::vector<PermitInfo> permits;
        vox.GetPermitInfo(permits);
        vox.IsPermitDisabled(permits);
    }>,
    onFacade<[](VoxAccess& vox) {
        uint16_t number = 0;
        vox.SetSystemIntegratorID(7, number);
        vox.GetSystemIntegratorID(0, number);
    }>,
    onFacade<[](VoxAccess& vox) {
        const PlatformInfo platform = platformOf(vox);
        vox.IsPermitPendingApproval(platform);
        vox.ApproveActivePermit(platform);
    }>,
    onFacade<[](VoxAccess& vox) { vox.GetProvisioningState(); }>,
};

/// `answer` gets each of the model's replies, and may replace it.
void run(const sim::Bytes& choices, const std::function<void(sim::Bytes&)>& answer)
{
    const auto kind = static_cast<sim::Kind>(choices[0] % KIND_COUNT);
    const size_t operation = choices[1] % std::size(OPERATIONS);
    Application app(kind, Application::Caller::Device, "ClientFileLogLevel = 4\nMosaRekeyLicense = x");
    auto& firmware = app.machine.firmware;
    firmware.approvalPending = true;
    firmware.permits = {{.id = 2, .classId = 2, .capability = sim::record(4, kind == sim::Kind::Rook ? 108 : 1208)},
                        {.id = 1, .classId = 0, .capability = sim::record(4, 20)}};
    if (operation != 0)
        readPlatform(app);

    app.machine.intercept = [&](const sim::Machine::Command& command) {
        sim::Bytes reply = firmware.execute(command.client, command.request);
        answer(reply);
        return reply;
    };
    OPERATIONS[operation](app);

    // Firmware that has lied about its version has chosen a command set that it does not speak.
    app.machine.intercept = nullptr;
    const bool mayBeMisjudged = operation == 0 && kind >= sim::Kind::Tarn && kind != sim::Kind::Tarn2;
    ravoPlatformInfo* info = nullptr;
    require(app.client.getPlatformInfo(&info) == STATUS_OK || mayBeMisjudged, "the next call works");
    app.client.destroyPlatformInfo(info);
}

} // namespace

void fuzz(const sim::Bytes& input)
{
    Script script(input, 2);
    run(script.choices, [&](sim::Bytes& reply) {
        if (!script.pieces.empty())
            reply = script.next();
    });
}

std::vector<sim::Bytes> seeds()
{
    std::vector<sim::Bytes> inputs;
    for (uint8_t kind = 0; kind < KIND_COUNT; ++kind) {
        for (size_t operation = 0; operation < std::size(OPERATIONS); ++operation) {
            Script script({kind, static_cast<uint8_t>(operation)});
            run(script.choices, [&](const sim::Bytes& reply) { script.pieces.push_back(reply); });
            inputs.push_back(script.encode());
        }
    }
    return inputs;
}
