#include "platform/FacadeFixture.h"

namespace {

using brem::Buffer;
using brem::PermitDescriptor;

enum Mode { CREATE, EXCHANGE };

Buffer serverAnswer(const Outbox& message)
{
    return Buffer(sim::Server::answer(message.written()).value());
}

void confirm(Platform& p, uint16_t classId, const Outbox& m4)
{
    EXPECT_TRUE(p.info().PendingMessage);
    EXPECT_EQ(p.vox.ConfirmPermit(classId, serverAnswer(m4)), 0U);
    EXPECT_FALSE(p.info().PendingMessage);
}

/// Takes the descriptor forms up to the firmware's M4.
void install(Platform& p, Mode mode, const PermitDescriptor& permit, Outbox& m4)
{
    Outbox m2;
    Outbox m2_2;
    bool keys = false;
    ASSERT_EQ(mode == CREATE ? p.vox.CreatePermit(permit, m2.writer, &keys)
                             : p.vox.ExchangePermit(permit, m2.writer, &keys),
              0U);
    ASSERT_EQ(keys, p.firmware.speaksFourthFamily() && permit.ClassID == 0);
    if (keys) {
        ASSERT_EQ(p.vox.ExchangeMosa(permit, serverAnswer(m2), m2_2.writer), 0U);
    }

    const Buffer m3 = serverAnswer(keys ? m2_2 : m2);
    bool isShort = true;
    ASSERT_EQ(mode == CREATE ? p.vox.InstallCreatedPermit(permit, m3, m4.writer, &isShort)
                             : p.vox.InstallExchangedPermit(permit, m3, m4.writer, &isShort),
              0U);
    EXPECT_FALSE(isShort);
}

/// The same in the class forms.
void install(Platform& p, Mode mode, uint16_t classId, const Buffer& capability, Outbox& m4, bool& isShort)
{
    M1Record m1{};
    m1.classId = classId;
    brem::BufferReader reader(capability);
    Outbox m2;
    Outbox m2_2;
    bool keys = false;
    ASSERT_EQ(mode == CREATE ? p.vox.CreatePermit(m1, reader, m2.writer, &keys)
                             : p.vox.ExchangePermit(m1, reader, m2.writer, &keys),
              0U);
    if (keys) {
        ASSERT_EQ(p.vox.ExchangeMosa(classId, serverAnswer(m2), m2_2.writer), 0U);
    }

    const Buffer m3 = serverAnswer(keys ? m2_2 : m2);
    ASSERT_EQ(mode == CREATE ? p.vox.InstallCreatedPermit(classId, capability.size(), m3, m4.writer, &isShort)
                             : p.vox.InstallExchangedPermit(classId, capability.size(), m3, m4.writer, &isShort),
              0U);
}

/// The M4 is lost on its way to the server, and the firmware hands it out again.
void recoverAndConfirm(Platform& p, const PermitDescriptor& permit, const Outbox& lost)
{
    Outbox m4;
    EXPECT_EQ(p.vox.RecoverPermit(permit, m4.writer), 0U);
    EXPECT_EQ(m4.written(), lost.written());
    confirm(p, permit.ClassID, m4);
    EXPECT_EQ(p.vox.RecoverPermit(permit, m4.writer), 7U);
}

TEST(FacadeTransaction, CreatesAndExchangesAChipsetPermit)
{
    onEveryMachine([](Platform& p) {
        for (const auto& [mode, feature] : {std::pair{CREATE, 0x11U}, {EXCHANGE, 0x22U}}) {
            const auto permit = p.vox.PreparePermitDescriptor({.featureId = ToHexNumber(feature)}, p.info(), true);
            permit->TimeStamp.Seconds = 1000;
            Outbox m4;
            ASSERT_NO_FATAL_FAILURE(install(p, mode, *permit, m4));
            recoverAndConfirm(p, *permit, m4);

            const auto permits = p.permits();
            ASSERT_EQ(permits.size(), 1U);
            EXPECT_EQ(permits[0].FeatureID, feature);
            EXPECT_EQ(uint32_t{permits[0].PsPermitTimeStamp.Seconds}, 1000U);
        }
    });
}

TEST(FacadeTransaction, CreatesAndExchangesACpuPermit)
{
    onNewerMachines([](Platform& p) {
        for (const auto& [mode, digit] : {std::pair{CREATE, 'a'}, {EXCHANGE, '7'}}) {
            const PermitRequest request{
                .featureId = std::string(64, digit), .permitClass = "2", .confirmationRequired = true};
            const auto permit = p.vox.PreparePermitDescriptor(request, p.info(), true);
            Outbox m4;
            ASSERT_NO_FATAL_FAILURE(install(p, mode, *permit, m4));
            recoverAndConfirm(p, *permit, m4);

            const auto permits = p.permits();
            ASSERT_EQ(permits.size(), 1U);
            EXPECT_EQ(::bytesOf(permits[0].ComplexFeatureID), hex(request.featureId));
            EXPECT_EQ(permits[0].CPUComplexID, p.firmware.cpuComplexId);
            EXPECT_EQ(p.firmware.approvalPending, p.kind != sim::Kind::Rook);
        }
    });
}

TEST(FacadeTransaction, TakesAReadyCapabilityOfAnyClass)
{
    onNewerMachines([](Platform& p) {
        p.firmware.plugins = {{3, 0}};
        for (const Mode mode : {CREATE, EXCHANGE}) {
            const sim::Bytes capability = sim::record(4, 40).u32(8, mode);
            p.firmware.shortTransactions = mode == EXCHANGE;
            Outbox lost;
            bool isShort = false;
            ASSERT_NO_FATAL_FAILURE(install(p, mode, 3, Buffer(capability), lost, isShort));
            EXPECT_THAT(p.firmware.permits, ElementsAre(testing::Field(&sim::Permit::capability, capability)));
            EXPECT_EQ(isShort, mode == EXCHANGE && p.firmware.speaksFourthFamily());

            Outbox m4;
            EXPECT_EQ(p.vox.RecoverPermit(3, 40, m4.writer), isShort ? 7U : 0U);
            if (!isShort)
                confirm(p, 3, m4);
        }
        for (const char* line : {"CreatePermit: Creating permit", "ExchangePermit: Exchanging permit",
                                 "InstallCreatedPermit: Installing permit during create operation",
                                 "InstallExchangedPermit: Installing permit during exchange operation",
                                 "RecoverPermit: Recovering permit"})
            EXPECT_THAT(p.log.text,
                        HasSubstr(std::string("0 brem::CommonVoxAccess::") + line + " for class ID = <3>.\n"));
    });
}

TEST(FacadeTransaction, ReportsARefusalAndWritesNothing)
{
    onEveryMachine([](Platform& p) {
        Outbox m2;
        bool keys = false;
        p.firmware.pendingMessage.emplace();
        EXPECT_EQ(p.vox.CreatePermit(PermitDescriptor(), m2.writer, &keys), 13U);
        EXPECT_THAT(p.log.text, HasSubstr("ZEL Error: Pending Message Found"));
        EXPECT_THAT(m2.written(), IsEmpty());
    });
}

TEST(FacadeTransaction, DescriptorFormsKnowTwoClassesOnly)
{
    Platform p(sim::Kind::Tarn2);
    PermitDescriptor permit;
    permit.ClassID = 1;
    Outbox out;
    bool flag = false;
    const auto expectRefused = [&](const std::string& name, const std::string& text, auto step) {
        const std::string item = "0 brem::RookVoxAccessImpl::" + name + ": ";
        EXPECT_EQ(thrown<brem::InvalidDataError>(step).reason, 2U);
        EXPECT_THAT(p.log.text,
                    EndsWith(item + text + " for class ID = <1>.\n" + item + "Error: Unsupported upgrade type\n"));
    };

    expectRefused("CreatePermit", "Creating permit", [&] { p.vox.CreatePermit(permit, out.writer, &flag); });
    expectRefused("ExchangePermit", "Exchanging permit", [&] { p.vox.ExchangePermit(permit, out.writer, &flag); });
    expectRefused("ExchangeMosa", "exchanging MOSA", [&] { p.vox.ExchangeMosa(permit, {}, out.writer); });
    expectRefused("InstallCreatedPermit", "Installing permit during create operation",
                  [&] { p.vox.InstallCreatedPermit(permit, {}, out.writer, &flag); });
    expectRefused("InstallExchangedPermit", "Installing permit during exchange operation",
                  [&] { p.vox.InstallExchangedPermit(permit, {}, out.writer, &flag); });
    expectRefused("RecoverPermit", "Recovering permit", [&] { p.vox.RecoverPermit(permit, out.writer); });
    EXPECT_THAT(p.machine.commands, IsEmpty());
}

} // namespace
