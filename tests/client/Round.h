#pragma once

#include "common/Application.h"
#include "common/Testing.h"

/// Calls each of the eleven exports, and expects of each its right result. The machine holds one chipset permit, which
/// the installs exchange. Returns how many calls it made.
///
/// With `admitted`, other threads are at work too: the calls that reach the firmware may be refused as busy, and it
/// counts those that were not.
inline int callEveryExport(Application& app, std::atomic<int>* admitted = nullptr)
{
    int calls = 0;
    const auto expect = [&](ravoStatus status, ravoStatus right = STATUS_OK) {
        ++calls;
        EXPECT_EQ(status, right);
        return status == right;
    };
    const auto ran = [&](ravoStatus status, ravoStatus right = STATUS_OK) {
        const bool isRefused = admitted && status == STATUS_IN_PROGRESS;
        if (admitted && !isRefused)
            ++*admitted;
        return expect(status, isRefused ? status : right) && !isRefused;
    };
    const LoadedClient& client = app.client;

    expect(std::string(client.getClientVersion().text) == "1.23.216.0" ? STATUS_OK : STATUS_ERROR);
    ran(client.init(app.config));
    ran(client.permitInstall(app.caid, &app.permit, app.capability.get(), nullptr, nullptr, nullptr, app.config, 0));
    auto message = messageBuffer();
    ran(client.permitInstallIndirect(message.get(), &app.permit, app.capability.get(), nullptr, nullptr, app.config, 0),
        STATUS_NEED_SUBSEQUENT_CALL);

    auto response = binary({0, 0});
    const bool answered = ran(app.passThrough({1, 2}, response));
    EXPECT_EQ(response.bytes, (answered ? binary({2, 1}) : binary({0, 0})).bytes);

    if (ravoPlatformInfo* info = nullptr; ran(client.getPlatformInfo(&info))) {
        EXPECT_EQ(info->pluginCount, 2);
        expect(client.destroyPlatformInfo(info));
    }
    if (ravoPermitInfoArray* list = nullptr; ran(client.getPermitInfo(&list))) {
        EXPECT_EQ(list->count, 1);
        expect(static_cast<ravoStatus>(client.getPermitAttribute(list->permitInfo[0], 8)), 1);
        expect(client.getPermitInfoCapability(list->permitInfo[0])->size, 20);
        expect(client.destroyPermitInfo(list));
    }
    return calls;
}

inline void prepareForRounds(Application& app)
{
    app.machine.keepsHistory = false;
    app.machine.firmware.permits = {{.capability = sim::record(4, 20), .attribute = 1}};
    app.permit.permitId = 0;
}
