#include "platform/FacadeFixture.h"

namespace {

using sim::Kind;

auto prepare(Platform& p, const PermitRequest& request, bool create = true)
{
    return p.vox.PreparePermitDescriptor(request, p.info(), create);
}

TEST(Descriptor, ReadsTheFeatureAsAHexadecimalNumber)
{
    onEveryMachine([](Platform& p) {
        for (const auto& [text, feature] : {std::pair{" 1fxyz", 0x1FU}, {"0x10", 0x10U}, {"FFFFFFFF", 0xFFFFFFFFU}})
            EXPECT_EQ(prepare(p, {.featureId = text})->FeatureID, feature);
        for (const char* text : {"", "x1", "-1", "100000000"})
            EXPECT_EQ(VOX_REASON(prepare(p, {.featureId = text})), p.isOldest() ? 0U : 7U) << text;
    });
}

TEST(Descriptor, NeverTakesABadClassForClassZero)
{
    onEveryMachine([](Platform& p) {
        for (const char* text : {"", "cpu", "0x2", "2.5", "-1", "65536", "4294967296"}) {
            const PermitRequest request{.featureId = "1", .permitClass = text};
            EXPECT_EQ(THROWN(brem::InvalidDataError, prepare(p, request)).reason, 2U) << text;
        }
        const auto permit = prepare(p, {.featureId = "1", .permitClass = "65535"});
        EXPECT_EQ(permit->ClassID, 65535);
        EXPECT_EQ(permit->SubClass, p.isOldest() ? 0U : 65535U);
    });
}

TEST(Descriptor, MarksAPermitThatExpires)
{
    onEveryMachine([](Platform& p) {
        EXPECT_THAT(prepare(p, {"1", 0})->PermitFeatures, ElementsAre(0, 0, 0, 0));
        EXPECT_THAT(prepare(p, {"1", 30})->PermitFeatures, ElementsAre(2, 0, 0, 0x40));
        EXPECT_THAT(p.log.text, EndsWith("VoxAccessImpl::PreparePermitDescriptor: Non standard expiration: 02\n"));
        EXPECT_EQ(THROWN(brem::InvalidDataError, prepare(p, {"1", 14})).reason, 0U);
    });
}

TEST(Descriptor, IgnoresFeatureAndPeriodUnlessItCreates)
{
    onEveryMachine([](Platform& p) {
        const auto permit = prepare(p, {"x", 14}, false);
        EXPECT_EQ(permit->FeatureID, 0U);
        EXPECT_THAT(permit->PermitFeatures, ElementsAre(0, 0, 0, 0));
        EXPECT_EQ(::bytesOf(permit->PermitAuthID), sim::Bytes(p.isOldest() ? 0 : 32));
        EXPECT_EQ(permit->VendorID, identifiers::PCI_VENDOR);
        EXPECT_EQ(permit->PlatformType, p.info().Type);
    });
}

TEST(Descriptor, NamesAnotherHubForAChipsetPermitOnly)
{
    onNewerMachines([](Platform& p) {
        p.info();
        p.firmware.hub = identifiers::ROOK_SWAPPED_HUB_A;
        for (const bool create : {true, false}) {
            EXPECT_EQ(prepare(p, {.featureId = "1", .productNewJEV = 0x7777}, create)->DeviceID_JEV,
                      p.kind == Kind::Rook ? identifiers::ROOK_SWAPPED_HUB_B : 0x7777);
            EXPECT_EQ(prepare(p, {.featureId = "", .permitClass = "2", .productNewJEV = 0x7777}, create)->DeviceID_JEV,
                      p.firmware.hub);
        }
    });
}

TEST(Descriptor, RefusesACpuFeatureThatIsNoIdentifier)
{
    Platform p(Kind::Tarn2);
    EXPECT_EQ(VOX_REASON(prepare(p, {.featureId = "1F", .permitClass = "2"})), 7U);
    EXPECT_THAT(p.log.text, AllOf(HasSubstr("] ConfirmationRequired = false\n"),
                                  EndsWith("] CpuUpgrade - Invalid Product FeatureID = 1F\n")));
}

TEST(Descriptor, ReplacesOneMemoryHubForOneFeature)
{
    Platform p(Kind::Fenn);
    p.info();
    p.firmware.memoryHub = identifiers::FENN_REPLACED_HUB;
    EXPECT_EQ(prepare(p, {"2"})->DeviceID_NEP, identifiers::FENN_REPLACEMENT_HUB);
    EXPECT_EQ(prepare(p, {"3"})->DeviceID_NEP, identifiers::FENN_REPLACED_HUB);
    EXPECT_EQ(prepare(p, {"2"}, false)->DeviceID_NEP, identifiers::FENN_REPLACED_HUB);
    EXPECT_EQ(prepare(p, {"2"})->DeviceID_WUD, p.firmware.hub);

    p.firmware.memoryHub = 0x7777;
    EXPECT_EQ(prepare(p, {"2"})->DeviceID_NEP, 0x7777);
}

} // namespace
