#pragma once

#include "common/Application.h"
#include "common/Testing.h"

#include <thread>

/// Something that an application does, for the tests that make its first operation fail, then its second, and so on.
struct Scenario {
    const char* name;
    void (*arrange)(Application&);
    /// Calls nothing but the library.
    ravoStatus (*run)(Application&);
    bool (*isDone)(Application&);
};

inline ravoPermitInfoArray* g_listed = nullptr;

inline const Scenario SCENARIOS[] = {
    {"initialisation", [](Application& app) { app.machine.firmware.hasGroupKey = false; },
     [](Application& app) { return app.client.init(nullptr); },
     [](Application& app) {
         return app.machine.firmware.hasGroupKey || app.machine.firmware.kind != sim::Kind::Tarn2;
     }},
    {"install", [](Application&) {},
     [](Application& app) {
         return app.client.permitInstall(app.caid, &app.permit, app.capability.get(), nullptr, nullptr, nullptr,
                                         nullptr, 0);
     },
     [](Application& app) { return !app.machine.firmware.permits.empty() && !app.machine.firmware.pendingMessage; }},
    {"listing",
     [](Application& app) {
         app.machine.firmware.permits = {{.id = 1, .classId = 0, .capability = sim::record(4, 20)},
                                         {.id = 2, .classId = 2, .capability = sim::record(4, 108)}};
     },
     [](Application& app) { return app.client.getPermitInfo(&g_listed); },
     [](Application&) { return g_listed && g_listed->count == 2; }},
};

/// After a run that was disturbed: its status is honest, it has left nothing behind, and another thread can take
/// every lock and bring the work to its end.
inline void expectSoundEnd(const Scenario& scenario, Application& app, ravoStatus status)
{
    EXPECT_TRUE(status == STATUS_OK ? scenario.isDone(app) : !g_listed);
    std::jthread([&] {
        if (status != STATUS_OK) {
            EXPECT_EQ(scenario.run(app), STATUS_OK);
            EXPECT_TRUE(scenario.isDone(app));
        }
        EXPECT_EQ(app.client.getPermitAttribute(nullptr, 0), STATUS_PERMIT_NOT_FOUND);
    });
    if (g_listed)
        app.client.destroyPermitInfo(std::exchange(g_listed, nullptr));
    EXPECT_EQ(app.machine.server.caids.size(), 1U);
}
