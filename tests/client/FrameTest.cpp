#include "common/Application.h"
#include "common/Testing.h"

#include <regex>
#include <thread>

using enum sim::Kind;
using Caller = Application::Caller;

namespace {

/// The statuses of init, both installs, the pass-through, the permit list and the platform record, where all fail.
std::vector<ravoStatus> failuresOf(Application& app)
{
    auto response = binary({0});
    ravoPermitInfoArray* list = nullptr;
    ravoPlatformInfo* info = nullptr;
    std::vector<ravoStatus> statuses{app.client.init(app.config),     app.install(),
                                     app.installIndirectly(),         app.passThrough({1}, response),
                                     app.client.getPermitInfo(&list), app.client.getPlatformInfo(&info)};
    EXPECT_TRUE(!list && !info && response->size == 1);
    return statuses;
}

TEST(Frame, EachExportMapsFailuresByItsOwnTable)
{
    {
        Application app(Tarn2, Caller::Device, "MoorChipsets = FFFF");
        EXPECT_THAT(failuresOf(app), ElementsAre(6, 6, 6, 6, 6, 2));
        EXPECT_THAT(app.log(),
                    AllOf(HasSubstr(":[ERR] [N/A] ravoInit: Unknown platform\n"),
                          HasSubstr(":[ERR] [N/A] ravoPassThroughInternal: Status: STATUS_UNSUPPORTED_PLATFORM.\n"),
                          HasSubstr(":ravoGetPermitInfo: [ERR] [N/A] VOX exception occurred with reason=8\n"),
                          EndsWith(":ravoGetPlatformInfo: [ERR] [N/A] An unknown exception occurred while getting "
                                   "platformInfo\n")));
    }
    {
        Application app(Tarn2, Caller::Com);
        app.machine.faults.failing = sim::link::Operation::ServerCommand;
        EXPECT_THAT(failuresOf(app), ElementsAre(5, 5, 5, 5, 5, 2));
    }
    Application app(Tarn2, Caller::Com, "FirmwareCallTimeout = 11");
    EXPECT_THAT(failuresOf(app), ElementsAre(4, 4, 4, 4, 2, 2));
    EXPECT_THAT(app.log(), HasSubstr("ravoInit: ErrorReason=Invalid configuration item value, "
                                     "Missing or invalid parameter(s): FirmwareCallTimeout, 11\n"));
}

TEST(Frame, LogsItsWayInOrder)
{
    Application app(Tarn2, Caller::Device, "ClientFileLogLevel = 1");
    auto response = binary({0});
    app.passThrough({1}, response);
    const size_t start = app.log().size();
    app.passThrough({1}, response);

    EXPECT_EQ(std::regex_replace(app.log().substr(start), std::regex(".* ravoClient:"), ""),
              "[INF] [N/A] ravoPassThrough: called\n"
              "ravoUtils::InitializeModuleInfoSingleton: [INF] [N/A] Checking if another function is in progress.\n"
              "ravoUtils::InitializeModuleInfoSingleton: [INF] [N/A] Lock acquired. Executing function.\n"
              "[INF] [N/A] ModuleInfo::InitializeModuleInfo ModulInfo already initialized.\n"
              "[INF] [N/A] ConfigProvider: Config is NULL, creating default one.\n"
              "ravoPassThrough: [INF] [N/A] Checking if another function utilizing vox is in progress.\n"
              "ravoPassThrough: [INF] [N/A] Lock acquired. Executing function.\n"
              "[INF] [N/A] ConfigProvider: Config is NULL, creating default one.\n"
              "[INF] [N/A] ravoPassThroughInternal: called\n"
              "[INF] [N/A] ravoPassThroughInternal: request size=1\n"
              "[INF] [N/A] ravoPassThroughInternal: expected response size: 1\n"
              "[INF] [N/A] ravoPassThroughInternal: calling PassThrough...\n"
              "[INF] [N/A] ravoPassThroughInternal: VOX returned success\n");
}

TEST(Frame, TheLogLevelFollowsTheCallersSettings)
{
    Application app(Tarn2);
    app.client.init(nullptr);
    ravoUtils::Config config;
    config.setValue("ClientFileLogLevel", "4");
    app.client.init(&config);

    const std::string before = app.log();
    app.client.init(nullptr);
    EXPECT_EQ(app.log(), before);
}

TEST(Frame, NullArgumentsReachNoFirmware)
{
    Application app(Tarn2);
    const LoadedClient& c = app.client;
    auto* bytes = app.capability.get();
    auto* plugin = &app.permit.permitClassInfo;
    auto message = messageBuffer();
    const ravoStatus statuses[] = {
        c.permitInstall(nullptr, &app.permit, bytes, nullptr, nullptr, nullptr, nullptr, 0),
        c.permitInstall(app.caid, nullptr, bytes, nullptr, nullptr, nullptr, nullptr, 0),
        c.permitInstall(app.caid, &app.permit, nullptr, nullptr, nullptr, nullptr, nullptr, 0),
        c.permitInstallIndirect(nullptr, &app.permit, bytes, nullptr, nullptr, nullptr, 0),
        c.permitInstallIndirect(message.get(), nullptr, bytes, nullptr, nullptr, nullptr, 0),
        c.permitInstallIndirect(message.get(), &app.permit, nullptr, nullptr, nullptr, nullptr, 0),
        c.passThrough(nullptr, plugin, bytes),
        c.passThrough(bytes, nullptr, bytes),
        c.passThrough(bytes, plugin, nullptr),
        c.getPermitInfo(nullptr),
        c.destroyPermitInfo(nullptr),
        c.getPlatformInfo(nullptr),
        c.destroyPlatformInfo(nullptr),
    };
    EXPECT_THAT(statuses, testing::Each(STATUS_INVALID_PARAM));
    EXPECT_EQ(c.getPermitAttribute(nullptr, 0), STATUS_PERMIT_NOT_FOUND);
    EXPECT_THAT(app.machine.commands, IsEmpty());
}

TEST(Frame, WhileAnInstallRunsOtherThreadsAreRefusedAndItsCallbackIsNot)
{
    Application app(Tarn2);
    app.onStage = [&](int32_t stage) {
        if (stage != RAVO_STAGE_M2_READY)
            return;
        ravoPlatformInfo* info = nullptr;
        EXPECT_EQ(app.client.getPlatformInfo(&info), STATUS_OK);
        std::jthread([&] {
            EXPECT_THAT(failuresOf(app), testing::Each(STATUS_IN_PROGRESS));
            EXPECT_EQ(app.client.destroyPlatformInfo(info), STATUS_OK);
        });
    };
    EXPECT_EQ(app.install(), STATUS_OK);
}

TEST(Frame, AnExceptionFromTheCallbackGoesNoFurther)
{
    Application app(Tarn2);
    app.onStage = [](int32_t) { throw std::runtime_error("the application's own"); };
    EXPECT_EQ(app.install(), STATUS_ERROR);
    app.onStage = nullptr;
    EXPECT_EQ(app.install(), STATUS_OK);
}

} // namespace
