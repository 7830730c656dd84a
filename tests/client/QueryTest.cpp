#include "common/Application.h"
#include "common/Testing.h"

using enum sim::Kind;
using Caller = Application::Caller;

namespace {

void everywhere(const std::function<void(Application&)>& check)
{
    for (const sim::Kind kind : NEWER_KINDS) {
        for (const Caller caller : {Caller::Device, Caller::Com}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << ", caller " << int(caller));
            Application app(kind, caller);
            check(app);
        }
    }
}

std::vector<int32_t> attributesOf(const LoadedClient& client, const ravoPermitInfo* permit)
{
    std::vector<int32_t> values;
    for (uint32_t id = 0; id <= 10; ++id)
        values.push_back(client.getPermitAttribute(permit, id));
    return values;
}

TEST(PermitList, HasEveryPermitWithItsAttributesAndCapability)
{
    everywhere([](Application& app) {
        const auto& permits = app.machine.firmware.permits = {
            {.id = 7,
             .classId = 0,
             .capability = sim::record(4, 20, 1),
             .type = 0x90000000,
             .attribute = 17,
             .expiration = 4},
            {.id = 9, .classId = 2, .capability = sim::record(4, 1208, 2), .type = 0x68000000, .attribute = 0x10010}};
        ravoPermitInfoArray* list = nullptr;
        ASSERT_EQ(app.client.getPermitInfo(&list), STATUS_OK);
        ASSERT_EQ(list->count, 2);
        EXPECT_THAT(attributesOf(app.client, list->permitInfo[0]), ElementsAre(7, 0, 4, 1, -1, 0, 1, 0, 2, 0, -1));
        EXPECT_THAT(attributesOf(app.client, list->permitInfo[1]), ElementsAre(9, 2, 0, 0, -1, 1, 0, 1, -1, 1, -1));
        for (size_t i = 0; i < 2; ++i) {
            const ravoBinary* capability = app.client.getPermitInfoCapability(list->permitInfo[i]);
            EXPECT_EQ(sim::Bytes(capability->data, capability->data + capability->size), permits[i].capability);
        }
        EXPECT_EQ(app.client.destroyPermitInfo(list), STATUS_OK);
    });
}

TEST(PermitList, TheStateComesFromTheLowBitsOfTheAttributeWord)
{
    Application app(Tarn2);
    for (const auto& [bits, state] : {std::pair{0x20U, 0}, {1, 1}, {3, 1}, {8, 3}, {5, 4}, {2, -1}}) {
        app.machine.firmware.permits = {{.capability = sim::record(4, 20), .attribute = bits}};
        ravoPermitInfoArray* list = nullptr;
        ASSERT_EQ(app.client.getPermitInfo(&list), STATUS_OK);
        EXPECT_EQ(app.client.getPermitAttribute(list->permitInfo[0], RAVO_ATTRIBUTE_STATE), state) << bits;
        app.client.destroyPermitInfo(list);
    }
}

TEST(PermitList, ListsAreIndependentAndDeadPointersAreRefused)
{
    Application app(Tarn2);
    ravoPermitInfoArray *empty = nullptr, *first = nullptr, *second = nullptr;
    app.client.getPermitInfo(&empty);
    app.install();
    app.client.getPermitInfo(&first);
    app.client.getPermitInfo(&second);
    const ravoPermitInfo* dead = first->permitInfo[0];

    EXPECT_EQ(empty->count, 0);
    EXPECT_EQ(app.client.destroyPermitInfo(first), STATUS_OK);
    EXPECT_EQ(app.client.destroyPermitInfo(first), STATUS_ERROR);
    EXPECT_EQ(app.client.getPermitAttribute(dead, 0), STATUS_PERMIT_NOT_FOUND);
    EXPECT_EQ(app.client.getPermitInfoCapability(dead), nullptr);
    EXPECT_EQ(app.client.getPermitAttribute(second->permitInfo[0], 0), 0x100);
    EXPECT_EQ(app.client.destroyPermitInfo(second) + app.client.destroyPermitInfo(empty), STATUS_OK);
}

TEST(PlatformInfo, TellsTheHubAndThePlugins)
{
    everywhere([](Application& app) {
        app.machine.firmware.plugins = {{0, 0}, {2, 1}, {3, 4}};
        ravoPlatformInfo* info = nullptr;
        ASSERT_EQ(app.client.getPlatformInfo(&info), STATUS_OK);
        const auto* bytes = reinterpret_cast<const uint8_t*>(info);
        EXPECT_EQ(sim::Bytes(bytes, bytes + 24), sim::Bytes(24)
                                                     .u16(0, app.machine.firmware.hub)
                                                     .u32(4, 0xC0FFEE)
                                                     .u8(8, 3)
                                                     .put(14, {2, 0, 1, 0, 3, 0, 4, 0}));

        ravoPlatformInfo* foreign = reinterpret_cast<ravoPlatformInfo*>(&app);
        EXPECT_EQ(app.client.destroyPlatformInfo(foreign), STATUS_ERROR);
        EXPECT_EQ(app.client.destroyPlatformInfo(info), STATUS_OK);
        EXPECT_EQ(app.client.destroyPlatformInfo(info), STATUS_ERROR);
    });
}

TEST(PlatformInfo, IsAllThatTheOldestFamilyAnswers)
{
    Application app(Fenn);
    ravoPlatformInfo* info = nullptr;
    ASSERT_EQ(app.client.getPlatformInfo(&info), STATUS_OK);
    EXPECT_EQ(info->pluginCount, 1);
    app.client.destroyPlatformInfo(info);

    ravoPermitInfoArray* list = nullptr;
    auto response = binary({0});
    EXPECT_EQ(app.client.getPermitInfo(&list), STATUS_ERROR);
    EXPECT_EQ(app.passThrough({1}, response), STATUS_ERROR);
}

TEST(PassThrough, ReturnsThePluginsAnswerIfItFits)
{
    everywhere([](Application& app) {
        auto response = binary({0, 0, 0});
        EXPECT_EQ(app.passThrough({1, 2, 3, 4}, response), STATUS_INVALID_BUFFER_SIZE);
        EXPECT_EQ(response.bytes, binary({0, 0, 0}).bytes);
        EXPECT_EQ(app.passThrough({1, 2, 3}, response), STATUS_OK);
        EXPECT_EQ(response.bytes, binary({3, 2, 1}).bytes);
        EXPECT_EQ(app.passThrough({}, response), STATUS_OK);
        EXPECT_EQ(response->size, 0);

        response = binary({0});
        app.permit.permitClassInfo.classId = 6;
        EXPECT_EQ(app.passThrough({1}, response), STATUS_ERROR);
        EXPECT_EQ(response->size, 0);
    });
}

} // namespace
