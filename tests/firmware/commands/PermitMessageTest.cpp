#include "firmware/commands/Families.h"

namespace {

using brem::FirmwareApi;

const Buffer
    M3(record(0x80, 72, 1).append(record(0x02, 28, 2)).append(record(0x82, 50, 3)).append(record(0x01, 264, 4)));
const Buffer M5(record(0x80, 72, 1).append(record(0x01, 264, 4)));
const Buffer M2_1(record(0x80, 72, 1).append(record(0x20, 240, 5)));

/// A reply with a message of 92 bytes.
Bytes answer(uint32_t status = 0, uint32_t messageStatus = 0, uint32_t flags = 0)
{
    return reply(status)
        .u32(8, 96)
        .append(record(0x80, 72))
        .u32(48, messageStatus)
        .u32(52, flags)
        .append(record(0x81, 20, 0x5A));
}

Bytes paddedMessage(Bytes bytes, size_t room)
{
    bytes.resize(room);
    return bytes.from(16);
}

class PermitMessages : public CommandSetTest {
protected:
    PermitMessages()
    {
        permit.SubClass = 0x51;
        permit.FeatureID = 0xF1F2F3F4;
        permit.PermitAuthID = Buffer(Bytes(31, 0xAB));
        permit.VendorID = 0x1A2B;
        permit.DeviceID_JEV = 0x3C4D;
        permit.CPUComplexID = 0xC1C2C3C4;
        std::ranges::copy(hex("E0 D1 E2 F3"), permit.PermitFeatures);
        permit.TimeStamp = {0x01020304, 0x05060708};
    }

    Bytes m1(uint32_t command, uint16_t classId, uint32_t target, uint8_t firstFeature, const Bytes& capability) const
    {
        return request(0x04, classId, 0,
                       record(0x80, 72)
                           .put(4, {'L', 'E', 'Z', '$'})
                           .u32(8, byFamily(0x20000U, 0x20000U, 0x30000U))
                           .u32(12, capability.size() + 80)
                           .u32(20, 0x01020304)
                           .u32(24, 0x05060708)
                           .u32(28, command)
                           .u32(72, target)
                           .u8(76, firstFeature)
                           .u8(78, 0xF3)
                           .put(80, capability));
    }

    VOX_STATUS start(FirmwareApi& api, bool exchange, uint16_t classId)
    {
        const M1Record m1{0x01020304, 0x05060708, 0x99999999, classId, 0xD1, 0xF3, 0x77};
        brem::BufferReader reader(m_capability);
        return exchange ? api.exchangePermit(caller, m1, reader, out, flag)
                        : api.createPermit(caller, m1, reader, out, flag);
    }

    /// Every step that passes a message on, under the name of its function.
    auto steps()
    {
        return std::vector<std::pair<std::string, std::function<VOX_STATUS(FirmwareApi&)>>>{
            {"createPermit", [this](auto& api) { return start(api, false, 0); }},
            {"exchangePermit", [this](auto& api) { return start(api, true, 0); }},
            {"installCreatedPermit",
             [this](auto& api) { return api.installCreatedPermit(caller, 0, 20, M3, out, flag); }},
            {"installExchangedPermit",
             [this](auto& api) { return api.installExchangedPermit(caller, 0, 20, M3, out, flag); }},
            {"recoverPermit", [this](auto& api) { return api.recoverPermit(caller, 0, 20, out); }},
        };
    }

    std::string refusalLine(const std::string& function) const
    {
        return "\n" + byFamily<std::string>(own(function), "0 ", "0 ") +
               "ZEL Error: " + status("Invalid Signature", "4") + "\n";
    }

    brem::PermitDescriptor permit;
    bool flag = true;

private:
    const Buffer m_capability{record(4, 20, 0x33)};
};

TEST_F(PermitMessages, FirstMessageOfTheClassForm)
{
    for (const Family family : FAMILIES) {
        for (const bool exchange : {false, true}) {
            SCOPED_TRACE(testing::Message() << family << ' ' << exchange);
            const bool fourth = family == TARN2;
            flag = !fourth;
            EXPECT_EQ(start(use(family, {answer()}), exchange, 3), 0U);
            EXPECT_EQ(flag, fourth);
            EXPECT_THAT(caller.requests, ElementsAre(m1(exchange ? 0x20 : 0, 3, fourth && exchange ? 0 : 3,
                                                        fourth ? 0xD1 : 0x77, record(4, 20, 0x33))));
            const size_t room = exchange ? 1120 : fourth ? 864 : 472;
            EXPECT_THAT(rooms(), ElementsAre(room));
            EXPECT_EQ(written(), paddedMessage(answer(), room));

            EXPECT_EQ(logged("0 Preparing SEND_ZEL_VO_CREATE_PERMIT_REQUEST\n"), !exchange && family != TARN);
            EXPECT_EQ(logged("0 Preparing SEND_ZEL_VO_EXCHANGE_PERMIT_REQUEST\n"), exchange);
            EXPECT_EQ(logged("0 -ZEL_MESSAGE_HEADER: \n"), exchange);
            EXPECT_EQ(logged("0 ExchangePermitReq status=0\n"), exchange && family == ROOK);
            EXPECT_EQ(logged("  Period: "), family != ROOK);
            EXPECT_TRUE(logged(exchange ? "0   PermitHandle: 0x"
                               : fourth ? "0   Class: 0x0003, SubClass: 0x0000\n"
                                        : "0   Class: 3\n"));
            EXPECT_TRUE(logged(exchange ? "0 RECEIVE_ZEL_PS_EXCHANGE_PERMIT_REQUEST\n"
                                        : "0 RECEIVE_ZEL_PS_CREATE_PERMIT_REQUEST\n"));
        }
    }
}

TEST_F(PermitMessages, FirstMessageOfTheDescriptorForms)
{
    const Bytes chipset = hex("04001400 51000000 F4F3F2F1 2B1A0000 4D3C0000");
    const Bytes id(31, 0xAB);
    const Bytes rookCpu = record(4, 108).u32(4, 0x51).put(52, id).u16(84, 0x1A2B).u32(104, 0xC1C2C3C4);
    const Bytes tarnCpu =
        record(4, 1208).u32(4, 0x51).u32(8, 1).u32(12, 0xC1C2C3C4).u16(68, 0x3C4D).put(144, id).u16(176, 0x1A2B);
    const Bytes tarn2Cpu = Bytes(tarnCpu).u32(4, 0xC1C2C3C4);
    const struct {
        Family family;
        uint16_t classId;
        bool confirmation;
        Bytes capability;
        size_t createRoom, exchangeRoom;
    } cases[] = {
        {ROOK, 0, false, chipset, 472, 1120},
        {TARN, 0, false, chipset, 472, 1120},
        {TARN2, 0, false, chipset, 864, 1120},
        {ROOK, 2, true, rookCpu, 560, 1376},
        {TARN, 2, false, tarnCpu, 1660, 3680},
        {TARN, 2, true, Bytes(tarnCpu).u32(1204, 2), 1660, 3680},
        {TARN2, 2, true, Bytes(tarn2Cpu).u32(1204, 2), 2144, 3680},
    };
    for (const auto& c : cases) {
        const bool fourth = c.family == TARN2, cpu = c.classId == 2;
        const uint8_t firstFeature = fourth ? 0xD1 : 0;
        permit.ClassID = c.classId;
        permit.ConfirmationRequired = c.confirmation;

        const auto create = cpu ? &FirmwareApi::createCpuPermit : &FirmwareApi::createChipsetPermit;
        EXPECT_EQ((use(c.family, {answer()}).*create)(caller, permit, out, flag), 0U);
        EXPECT_THAT(caller.requests, ElementsAre(m1(0, c.classId, c.classId, firstFeature, c.capability)));
        EXPECT_THAT(rooms(), ElementsAre(c.createRoom));
        EXPECT_EQ(flag, fourth && !cpu);
        EXPECT_EQ(logged(cpu ? "0 Tarn2FirmwareApi::createCpuPermit called.\n"
                             : "0 Tarn2FirmwareApi::createChipsetPermit called.\n"),
                  fourth);

        const auto exchange = cpu ? &FirmwareApi::exchangeCpuPermit : &FirmwareApi::exchangeChipsetPermit;
        EXPECT_EQ((use(c.family, {answer()}).*exchange)(caller, permit, out, flag), 0U);
        EXPECT_THAT(caller.requests,
                    ElementsAre(m1(0x20, c.classId, fourth ? 0 : c.classId, firstFeature, c.capability)));
        EXPECT_THAT(rooms(), ElementsAre(c.exchangeRoom));
        EXPECT_EQ(logged("0 Tarn2FirmwareApi::exchangeCpuPermit called.\n"), fourth && cpu);
    }

    permit.PermitAuthID = Buffer(33);
    for (const Family family : FAMILIES)
        EXPECT_THROW(use(family).createCpuPermit(caller, permit, out, flag), BufferWriterException);
}

TEST_F(PermitMessages, EveryClassButTheCpuNeedsAKeyExchangeInTheFourthFamily)
{
    for (uint16_t classId = 0; classId < 6; ++classId) {
        start(use(TARN2, {answer()}), false, classId);
        EXPECT_EQ(flag, classId != 2);
    }
    EXPECT_THAT(log.text, StartsWith("0 Tarn2FirmwareApi::isSigmaSessionRequired called. PermiClass: 5.\n"
                                     "0 Tarn2FirmwareApi::isSigmaSessionRequired: Result: true.\n"));
    EXPECT_EQ(WHAT(Exception, start(use(TARN2), true, 6)), "isSigmaSessionRequired:Unsupported permit class: 6");
    EXPECT_EQ(start(use(TARN, {answer()}), true, 6), 0U);
}

TEST_F(PermitMessages, InstallAndRecover)
{
    for (const auto& [family, classId, room] : {std::tuple<Family, uint16_t, size_t>{ROOK, 0, 1120},
                                                {ROOK, 1, 1888},
                                                {ROOK, 2, 1376},
                                                {TARN, 0, 1120},
                                                {TARN, 1, 1888},
                                                {TARN, 2, 3680},
                                                {TARN2, 0, 1120},
                                                {TARN2, 1, 1376},
                                                {TARN2, 2, 3680}}) {
        SCOPED_TRACE(testing::Message() << family << ' ' << classId);
        const auto expectSent = [&](VOX_STATUS result, uint8_t code, const Buffer& message) {
            EXPECT_EQ(result, 0U);
            EXPECT_THAT(caller.requests, ElementsAre(request(code, classId, 0, ::bytesOf(message))));
            EXPECT_THAT(rooms(), ElementsAre(room));
            EXPECT_EQ(written(), family == TARN2 ? answer().from(16) : paddedMessage(answer(), room));
        };
        const auto api = [&]() -> FirmwareApi& { return use(family, {answer()}); };

        flag = true;
        expectSent(classId == 0   ? api().installCreatedChipsetPermit(caller, M3, out, flag)
                   : classId == 2 ? api().installCreatedCpuPermit(caller, M3, out, flag)
                                  : api().installCreatedPermit(caller, 1, 31, M3, out, flag),
                   0x04, M3);
        EXPECT_FALSE(flag);
        EXPECT_THAT(log.text, StartsWith("0 SEND_ZEL_PS_CREATE_PERMIT_RESPONSE\n"));
        EXPECT_EQ(logged("0 Create PermitInstalledRsp status=0\n"), family == ROOK);

        expectSent(classId == 0   ? api().installExchangedChipsetPermit(caller, M3, out, flag)
                   : classId == 2 ? api().installExchangedCpuPermit(caller, M3, out, flag)
                                  : api().installExchangedPermit(caller, 1, 31, M3, out, flag),
                   0x04, M3);
        EXPECT_TRUE(logged("0 SEND_ZEL_PS_EXCHANGE_PERMIT_RESPONSE\n"));
        EXPECT_EQ(logged("0 Tarn2FirmwareApi::installExchangedPermit called.\n"), family == TARN2);

        expectSent(classId == 0   ? api().recoverChipsetPermit(caller, out)
                   : classId == 2 ? api().recoverCpuPermit(caller, out)
                                  : api().recoverPermit(caller, 1, 31, out),
                   0x05, {});
        EXPECT_THAT(log.text, EndsWith("0 RecoverPermit() - Pending message found!\n"));
    }
}

TEST_F(PermitMessages, RefusalsAndFailures)
{
    for (const Family family : FAMILIES) {
        for (const auto& [name, step] : steps()) {
            SCOPED_TRACE(testing::Message() << family << ' ' << name);
            // A refusal has no payload, so what stands in its place is not looked at.
            EXPECT_EQ(step(use(family, {answer(12, 4).u16(90, 0xFFFF)})), 13U);
            EXPECT_THAT(written(), IsEmpty());
            EXPECT_THAT(log.text, EndsWith(refusalLine(name)));

            EXPECT_EQ(step(use(family, {answer(5)})), family == TARN2 ? 13U : 0U);
            EXPECT_EQ(VOX_REASON(step(use(family))), 6U);

            EXPECT_THROW(step(use(family, {answer().u16(90, 0xFFFF)})), BufferReaderException);

            auto& api = use(family, {answer()});
            out.skip(out.remaining() - 91);
            EXPECT_THROW(step(api), BufferWriterException);
        }
    }
}

TEST_F(PermitMessages, NothingToRecover)
{
    for (const Family family : FAMILIES) {
        EXPECT_EQ(use(family, {reply().u32(48, 11)}).recoverChipsetPermit(caller, out), 7U);
        EXPECT_THAT(written(), IsEmpty());
        EXPECT_THAT(log.text, EndsWith("0 RecoverPermit() - no pending message found\n"));
    }
}

TEST_F(PermitMessages, OnlyTheFourthFamilyHasShortTransactionsAndExactLengths)
{
    const auto install = [&](Family family, const Bytes& m4) {
        return use(family, {m4}).installCreatedChipsetPermit(caller, M3, out, flag);
    };
    for (const Family family : FAMILIES) {
        EXPECT_EQ(install(family, answer(0, 0, 0x11)), 0U);
        EXPECT_EQ(flag, family == TARN2);
        EXPECT_EQ(logged("EncryptedData"), family != TARN2);
    }
    EXPECT_EQ(written().size(), 92U);
    EXPECT_TRUE(logged(own("wasShortTransaction") +
                       "[DBG] [N/A] Zel message header flags: 0x11. Short transaction used: true\n"));

    EXPECT_EQ(install(TARN2, answer(0, 0, 2).u32(8, 4)), 0U);
    EXPECT_FALSE(flag);
    EXPECT_THAT(written(), IsEmpty());
    EXPECT_EQ(WHAT(AssertException, install(TARN2, answer().u32(8, 3))), "Invalid ZEL response length");
    EXPECT_EQ(WHAT(AssertException, install(TARN2, answer().u32(8, 1125))), "Invalid response length");
    EXPECT_THROW(install(TARN2, answer().u32(8, 1109)), BufferReaderException);
}

TEST_F(PermitMessages, Confirmation)
{
    for (const Family family : FAMILIES) {
        EXPECT_EQ(use(family, {reply()}).confirmPermit(caller, 2, M5), 0U);
        EXPECT_THAT(caller.requests, ElementsAre(request(0x04, 2, 0, ::bytesOf(M5))));
        EXPECT_THAT(rooms(), ElementsAre(88));
        EXPECT_THAT(log.text, EndsWith("\n0 Permit installation was successful\n"));

        EXPECT_EQ(use(family, {reply(3).u32(48, 4)}).confirmPermit(caller, 2, M5), 13U);
        EXPECT_THAT(log.text, EndsWith(refusalLine("confirmPermit")));
        EXPECT_EQ(VOX_REASON(use(family).confirmPermit(caller, 2, M5)), 6U);
        for (const uint32_t size : {335U, 337U})
            EXPECT_EQ(WHAT(AssertException, use(family).confirmPermit(caller, 2, Buffer(size))), "Wrong request size");
    }
}

TEST_F(PermitMessages, KeyExchange)
{
    const Bytes m2_2 = answer().append(hex("010203"));
    EXPECT_EQ(use(TARN2, {m2_2}).exchangeCpuMosa(caller, M2_1, out), 0U);
    EXPECT_THAT(caller.requests, ElementsAre(request(0x04, 2, 0, ::bytesOf(M2_1))));
    EXPECT_EQ(written(), m2_2.from(16));
    EXPECT_THAT(log.text, AllOf(HasSubstr("\n1 [INF] [0x"), HasSubstr("] -ZEL_RSP_HEADER:\n"),
                                HasSubstr("] byStatus: 0x0\n"), HasSubstr("] -ZEL_MESSAGE_HEADER: \n")));

    EXPECT_EQ(use(TARN2, {answer(0x16, 4)}).exchangeChipsetMosa(caller, M2_1, out), 13U);
    EXPECT_THAT(caller.requests, ElementsAre(request(0x04, 0, 0, ::bytesOf(M2_1))));
    EXPECT_THAT(written(), IsEmpty());
    EXPECT_THAT(log.text, EndsWith(refusalLine("exchangeMosa")));

    EXPECT_THROW(use(TARN2, {reply(1, 95)}).exchangeMosa(caller, 5, M2_1, out), BufferReaderException);
    EXPECT_EQ(VOX_REASON(use(TARN2).exchangeMosa(caller, 5, M2_1, out)), 6U);
    for (const Family family : {ROOK, TARN}) {
        EXPECT_EQ(VOX_REASON(use(family).exchangeMosa(caller, 5, M2_1, out)), 10U);
        EXPECT_EQ(VOX_REASON(use(family).exchangeChipsetMosa(caller, M2_1, out)), 10U);
        EXPECT_EQ(VOX_REASON(use(family).exchangeCpuMosa(caller, M2_1, out)), 10U);
    }
}

} // namespace
