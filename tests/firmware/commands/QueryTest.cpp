#include "Identifiers.h"
#include "firmware/commands/Families.h"

namespace {

using Queries = CommandSetTest;
using Ids = std::vector<uint32_t>;

const Bytes VERSION = reply().u8(16, 1).u8(17, 0x0B);

/// Plug-in i has the class i + 1 and the subclass i + 10.
Bytes classesReply(Family family, size_t count)
{
    Bytes bytes = reply().u16(16, 0x1A2B).u16(18, 0x3C4D).u32(20, 0x11223344).u8(40, count);
    for (size_t i = 0, at = family >= TARN2 ? 48 : 44; i < count; ++i, at += 4)
        bytes.u16(at, i + 1).u16(at + 2, i + 10);
    return bytes;
}

Bytes permitReply(Family family, const Bytes& capability)
{
    const Bytes times = hex("21000000 22000000 23000000 24000000 25 26 EEEE");
    if (family == TARN2)
        return reply().u32(16, 0x20).u32(20, 0x27).append(times).append(capability);
    return reply().u32(16, 0x20).u32(20, 0).append(capability).append(times).append(hex("27000000"));
}

TEST_F(Queries, PlatformVersion)
{
    for (const Family family : FAMILIES) {
        uint8_t major = 0;
        EXPECT_EQ(use(family, {VERSION}).getPlatformVersion(caller, major), 0U);
        EXPECT_EQ(major, 0x0B);
        EXPECT_THAT(caller.requests, ElementsAre(request(0x01)));
        EXPECT_THAT(rooms(), ElementsAre(32));
        EXPECT_THAT(log.text, EndsWith("\n0 GetPlatformVersion: major version = 0b, minor version = 01\n"));

        EXPECT_EQ(use(family, {reply(1).u8(17, 3)}).getPlatformVersion(caller, major), 10U);
        EXPECT_EQ(major, 0x0B);
        EXPECT_EQ(VOX_REASON(use(family).getPlatformVersion(caller, major)), 6U);
        EXPECT_EQ(use(family).getMessageVersion(), family == TARN2 ? 0x30000U : 0x20000U);
    }
}

TEST_F(Queries, ClassesAreAppendedUpToTheRoomOrNotAtAll)
{
    using brem::FirmwareApi;
    const struct {
        Family family;
        decltype(&FirmwareApi::getClasses) query;
        uint8_t code;
        size_t room, most;
    } cases[] = {
        {ROOK, &FirmwareApi::getClasses, 0x0D, 56, 3},    {ROOK, &FirmwareApi::getClassesExt, 0x0E, 60, 4},
        {TARN, &FirmwareApi::getClasses, 0x0D, 56, 3},    {TARN, &FirmwareApi::getClassesExt, 0x0E, 60, 4},
        {TARN2, &FirmwareApi::getClasses, 0x0D, 104, 14},
    };
    for (const auto& c : cases) {
        brem::ClassList classes(1);
        Bytes full = classesReply(c.family, c.most);
        (use(c.family, {full}).*c.query)(caller, classes);
        EXPECT_THAT(caller.requests, ElementsAre(request(c.code)));
        EXPECT_THAT(rooms(), ElementsAre(c.room));
        ASSERT_EQ(classes.size(), c.most + 1);
        EXPECT_EQ(classes.back().classId, c.most);
        EXPECT_EQ(classes.back().subClassId, c.most + 9);
        EXPECT_THAT(log.text,
                    AllOf(StartsWith(own("getClasses") + "Called with command = 0x" + ToHexNumber(c.code) + "000000\n"),
                          HasSubstr("Number of Ravo plugins: " + ToHexNumber(c.most, 2) + "\n"),
                          HasSubstr(own("extractClasses") + "Ravo plugin 01: class=2, subclass=11\n")));

        EXPECT_THROW((use(c.family, {full.u8(40, c.most + 1)}).*c.query)(caller, classes), BufferReaderException);
        EXPECT_EQ(classes.size(), c.most + 1);
    }
}

TEST_F(Queries, FailuresOfClassesAndDetails)
{
    const std::string excused = "ZibCommand successful. Firmware returned error (this may be OK). Status=0xa, error: ";
    brem::ClassList classes;
    PlatformInfo info;
    for (const Family family : FAMILIES) {
        EXPECT_EQ(VOX_REASON(use(family).getClasses(caller, classes)), 6U);
        EXPECT_EQ(logged("ZibCommand failed (this may be OK).\n"), family == ROOK);
        EXPECT_EQ(VOX_REASON(use(family).getPlatformDetails(caller, info)), 6U);
        EXPECT_FALSE(logged("this may be OK"));
        EXPECT_EQ(VOX_REASON(use(family, {VERSION}).getPlatformDetails(caller, info)), 6U);
        EXPECT_EQ(logged("ZibCommand failed (this may be OK).\n"), family == ROOK);

        const std::string text = status("Not Supported", "a") + "\n";
        EXPECT_EQ(VOX_REASON(use(family, {reply(10)}).getClasses(caller, classes)), 1U);
        EXPECT_THAT(log.text, EndsWith(own("getClasses") +
                                       byFamily<std::string>(excused, "Error: ", "GetClasses error: ") + text));
        EXPECT_EQ(VOX_REASON(use(family, {reply(10)}).getPlatformDetails(caller, info)), 1U);
        EXPECT_THAT(log.text,
                    EndsWith(own("getPlatformDetails") + (family == ROOK ? "ZEL Error: " : "Error: ") + text));
        EXPECT_EQ(VOX_REASON(use(family, {VERSION, reply(10)}).getPlatformDetails(caller, info)), 1U);
        EXPECT_THAT(log.text, EndsWith(own("getPlatformDetails") + (family == ROOK ? excused : "Error: ") + text));

        const Bytes overfull = classesReply(family, 0).u8(40, family == TARN2 ? 8 : 4);
        EXPECT_THROW(use(family, {VERSION, overfull}).getPlatformDetails(caller, info), BufferReaderException);
        EXPECT_THAT(info.Plugins, IsEmpty());
    }
    EXPECT_EQ(VOX_REASON(use(TARN2).getClassesExt(caller, classes)), 0U);
    EXPECT_EQ(VOX_REASON(use(TARN2).getPlatformDetailsExt(caller, info)), 0U);
}

TEST_F(Queries, PlatformDetails)
{
    const struct {
        Family family;
        bool extended;
        size_t plugins, flagAt;
        std::vector<uint8_t> codes;
        std::vector<size_t> rooms;
        std::string type;
    } cases[] = {
        {ROOK, false, 2, 52, {0x01, 0x0D}, {32, 56}, "ROOK"},
        {ROOK, true, 2, 52, {0x0E, 0x01, 0x0E}, {60, 32, 56}, "ROOK"},
        {ROOK, true, 3, 56, {0x0E, 0x01, 0x0E}, {60, 32, 60}, "ROOK"},
        {TARN, false, 2, 52, {0x01, 0x0D}, {32, 56}, "TARN"},
        {TARN, true, 2, 56, {0x01, 0x0E}, {32, 60}, "TARN"},
        {TARN2, false, 7, 44, {0x01, 0x0D}, {32, 76}, "TARN2"},
        {LITE, false, 2, 44, {0x01, 0x0D}, {32, 76}, "TARN_VO8"},
    };
    for (const auto& c : cases) {
        for (const bool pending : {false, true}) {
            auto& api = use(c.family);
            std::vector<Bytes> expected;
            for (const uint8_t code : c.codes) {
                expected.push_back(request(code));
                caller.replies.push_back(
                    code == 0x01 ? VERSION : classesReply(c.family, c.plugins).u8(c.flagAt, pending ? 1 : 0xFE));
            }
            PlatformInfo info;
            c.extended ? api.getPlatformDetailsExt(caller, info) : api.getPlatformDetails(caller, info);
            EXPECT_EQ(caller.requests, expected);
            EXPECT_EQ(rooms(), c.rooms);
            EXPECT_THAT(log.text, EndsWith("\n0 " + PrintPlatformInfo(info) + "\n"));
            EXPECT_THAT(PrintPlatformInfo(info),
                        StartsWith(std::string(R"(PlatformInfo:
  Version:          11
  VendorID:         0x1a2b
  DeviceID_NEP:     0x0
  DeviceID_WUD:     0x0
  DeviceID_JEV:     0x3c4d
  CPUComplexID:     0x11223344
  Pending message:  )") + (pending ? "true" : "false") +
                                   "\n  Type:             " + c.type +
                                   "\n  Plugins count:    " + std::to_string(c.plugins) +
                                   "\n    Ravo plugin: class=1, subclass=a\n    Ravo plugin: class=2, subclass=b\n"));
        }
    }
}

TEST_F(Queries, PermitIdsAreAppendedUpToTheRoomOrNotAtAll)
{
    for (const auto& [family, room, most] : {std::tuple{ROOK, 40U, 5U}, {TARN, 32, 3}, {TARN2, 60, 10}}) {
        Ids ids{99}, expected{99};
        Bytes full = reply().u8(17, most);
        for (uint32_t i = 0; i < most; ++i)
            full.u32(20 + 4 * i, expected.emplace_back(0x10000 + i));
        use(family, {full}).getClassPermitIDs(caller, {3, 1}, ids);
        EXPECT_THAT(caller.requests, ElementsAre(request(0x0C, 3, 1)));
        EXPECT_THAT(rooms(), ElementsAre(room));

        const auto ask = [&](const Bytes& answer) { use(family, {answer}).getClassPermitIDs(caller, {3, 1}, ids); };
        EXPECT_THROW(ask(full.u8(17, most + 1)), BufferReaderException);
        EXPECT_EQ(VOX_REASON(ask(full.u8(16, 1).u8(17, 1))), 0U);
        EXPECT_THAT(log.text, EndsWith("(Ravo plugin is not installed). ClassID=3, SubClassID=1\n"));
        EXPECT_EQ(VOX_REASON(ask(reply(20))), 1U);
        EXPECT_THAT(log.text, EndsWith(byFamily(": getClassPermitIDs error: Unknown Error\n",
                                                ": getClassPermitIDs error: Permit already activated\n",
                                                ": Error: Permit already activated (0x14)\n")));
        EXPECT_EQ(ids, expected);
    }
}

TEST_F(Queries, PermitRecord)
{
    for (const Family family : FAMILIES) {
        Buffer capability(3);
        ravoPermitInfo permit{};
        const auto ask = [&](const Bytes& answer) {
            use(family, {answer}).getPermitInfo(caller, 0x01020304, 5, capability, permit);
        };
        Bytes whole = permitReply(family, record(4, 9, 0x77));
        ask(whole);
        EXPECT_THAT(caller.requests, ElementsAre(request(0x03, 5, 0, hex("04030201"))));
        EXPECT_THAT(rooms(), IsEmpty());
        EXPECT_EQ(::bytesOf(capability), record(4, 9, 0x77));
        EXPECT_EQ(::bytesOf(brem::pack(permit)),
                  hex("04030201 0500 20000000 21000000 22000000 23000000 24000000 25 26 0000 27000000"));

        for (size_t size = 0; size < whole.size(); ++size)
            EXPECT_THROW(ask(whole.slice(0, size)), BufferReaderException) << size;
        EXPECT_EQ(VOX_REASON(ask(reply(7))), 1U);
        EXPECT_THAT(log.text, EndsWith(family == TARN2 ? ": GetPermitInfo error: Permit Not Found (0x7)\n"
                                                       : ": getPermitInfo error: Permit Not Found\n"));
        if (family != TARN2) {
            EXPECT_EQ(VOX_REASON(ask(whole.u32(20, 11))), 1U);
            EXPECT_THAT(log.text, EndsWith("getPermitInfo error: permitInfoStatus=11\n"));
        }
    }
}

TEST_F(Queries, ChipsetAndCpuPermitsAreTakenApart)
{
    const Bytes chipset = record(4, 20, 0xEE).u32(8, 0xF1).u16(16, 0x3C4D);
    const Bytes feature(32, 0xAB);
    for (const Family family : FAMILIES) {
        const Bytes cpu = family == ROOK ? record(4, 108, 0xEE).put(52, feature).u32(104, 0xC0FFEE)
                                         : record(4, 1208, 0xEE).put(144, feature).u32(12, 0xC0FFEE);
        PermitInfo info;
        use(family, {permitReply(family, cpu)}).getCpuPermitInfo(caller, 9, info);
        EXPECT_THAT(caller.requests, ElementsAre(request(0x03, 2, 0, hex("09000000"))));
        EXPECT_THAT(PrintPermitInfo(info),
                    AllOf(HasSubstr("JEV:     0x0\n  CPUComplexID:     0xc0ffee\n  ClassID:          0x2\n"),
                          HasSubstr("  FeatureID:        0x0\n  ComplexFeatureID    " + ToHexString(feature) + "\n")));

        use(family, {permitReply(family, chipset)}).getChipsetPermitInfo(caller, 9, info);
        EXPECT_THAT(caller.requests, ElementsAre(request(0x03, 0, 0, hex("09000000"))));
        EXPECT_EQ(PrintPermitInfo(info), R"(PrintPermitInfo:
  PermitType:       0x20
  DeviceID_NEP:     0x0
  DeviceID_WUD:     0x0
  DeviceID_JEV:     0x3c4d
  CPUComplexID:     0x0
  ClassID:          0x0
  ExpirationOption: 0x26
  NumFeatureIds:    0x1
  FeatureID:        0xf1
)"
                                         "  ComplexFeatureID    \n"
                                         R"(  PsPermitTimeStamp.Seconds:               21
  PsPermitTimeStamp.FractionOfSeconds:     22
  VoActivationTimeStamp.Seconds:           23
  VoActivationTimeStamp.FractionOfSeconds: 24
  MtpExecutionTimeOption:                  0x25
  PermitAttribute:                         0x27
)");
        EXPECT_THROW(use(family, {permitReply(family, chipset)}).getCpuPermitInfo(caller, 9, info),
                     BufferReaderException);
    }
}

TEST_F(Queries, HubOfAChipsetPermit)
{
    using namespace identifiers;
    EXPECT_EQ(use(ROOK).getPermitJEV(ROOK_SWAPPED_HUB_A, 5), ROOK_SWAPPED_HUB_B);
    EXPECT_EQ(use(ROOK).getPermitJEV(ROOK_SWAPPED_HUB_B, 0), ROOK_SWAPPED_HUB_A);
    EXPECT_EQ(use(ROOK).getPermitJEV(0x1234, 5), 0x1234);
    for (const Family family : {TARN, TARN2}) {
        EXPECT_EQ(use(family).getPermitJEV(ROOK_SWAPPED_HUB_A, 0), ROOK_SWAPPED_HUB_A);
        EXPECT_EQ(log.text, "");
        EXPECT_EQ(use(family).getPermitJEV(0x1234, 0x56AB), 0x56AB);
        EXPECT_THAT(log.text, EndsWith("::getPermitJEV: Using productNewJEV=56ab\n"));
    }
}

TEST_F(Queries, AnAuthorisationIdIsEmptyOr64HexadecimalDigits)
{
    const std::string rest(62, 'a');
    for (const Family family : FAMILIES) {
        Buffer id;
        auto& api = use(family);
        EXPECT_TRUE(api.decodePermitAuthId(id, ""));
        EXPECT_EQ(::bytesOf(id), Bytes(32));
        EXPECT_TRUE(api.decodePermitAuthId(id, "0F" + rest));
        for (const char* start : {"1G", "-1", " 1", "0x", "", "1", "123", "1234"})
            EXPECT_FALSE(api.decodePermitAuthId(id, start + rest)) << start;
        EXPECT_EQ(::bytesOf(id), Bytes(32, 0xAA).u8(0, 0x0F));
    }
}

TEST_F(Queries, ExpirationOptionsAndListedClasses)
{
    using brem::PermitDescriptor;
    for (const auto& [days, option] : {std::pair{0U, 0}, {5, 5}, {7, 1}, {10, 6}, {30, 2}, {60, 3}, {90, 4}})
        EXPECT_EQ(PermitDescriptor::GetExpirationOption(days), option);
    EXPECT_THAT(THROWN(brem::InvalidDataError, PermitDescriptor::GetExpirationOption(14)).GetParameters(),
                ElementsAre("14"));
    EXPECT_EQ(log.text, "0 brem::PermitDescriptor::GetExpirationOption: Unexpected expiration period: 14\n");

    for (uint16_t classId = 0; classId < 7; ++classId)
        EXPECT_EQ(IsPluginClassListed(classId), classId < 3);
    EXPECT_EQ(WHAT(AssertException, IsPluginClassListed(7)), "Invalid Ravo plugin class ID.");
}

} // namespace
