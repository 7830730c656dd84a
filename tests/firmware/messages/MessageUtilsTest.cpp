#include "firmware/messages/MessageUtils.h"

#include "common/Testing.h"
#include "firmware/ScriptedCaller.h"
#include "firmware/messages/StatusTexts.h"

namespace {

using sim::Bytes;
using sim::record;

uint32_t kindOf(uint32_t protocol, const Bytes& message)
{
    return static_cast<uint32_t>(MessageUtils::GetCommand(ProtocolIndex{protocol}, brem::Buffer(message)));
}

TEST(ServerMessages, AreToldApartByTheirCommand)
{
    for (uint32_t protocol = 0; protocol < 4; ++protocol) {
        const uint32_t keyExchange = protocol == 3 ? 9 : 8;
        for (const auto& [command, kind] : {std::pair{0x100U, 0U},
                                            {0x101, 0},
                                            {0x102, 2},
                                            {0x103, 2},
                                            {0x104, 1},
                                            {0x105, 1},
                                            {0x106, 8},
                                            {0, 8},
                                            {0x210, keyExchange},
                                            {0x220, keyExchange}})
            EXPECT_EQ(kindOf(protocol, record(0x80, 72).u32(28, command)), kind) << protocol << ' ' << command;
    }

    LogCapture log;
    kindOf(2, record(0x80, 72).u32(28, 0x100));
    EXPECT_EQ(kindOf(4, record(0x80, 72).u32(28, 0x100)), 8U);
    EXPECT_EQ(log.text,
              "0 MessageUtils::GetCommandTARN called.\n"
              "0 MessageUtils::GetCommandFromMessage called.\n"
              "0 Value retrieved by GetCommandFromMessage: 256\n"
              "0 MessageUtils::GetCommand: Platform not supported, return value: Orvane::Protocol::UNKNOWN\n");
}

TEST(ServerMessages, ThatCannotBeReadAreUnknown)
{
    const std::pair<Bytes, const char*> cases[] = {
        {Bytes(3), "2 Error: Buffer is incorrect can not read ZEL_VLR_HEADER_T:\n"},
        {record(0x81, 72).u32(28, 0x100), "2 ZEL_VLR_HEADER_T.ID is incorrect expected: 80 ,actual: 81\n"},
        {record(0x80, 72).u16(2, 73).u32(28, 0x100), "2 Can not read ZEL_MESSAGE_HEADER_T - buffer is too small.\n"},
        {record(0x80, 71).u32(28, 0x100), "Unable to cast - not enough data\n"},
    };
    for (const auto& [message, line] : cases) {
        LogCapture log;
        EXPECT_EQ(kindOf(1, message), 8U);
        EXPECT_THAT(log.text, HasSubstr(line));
    }
}

TEST(RecordSearch, EndsAtTheRecordOrWhereItCannotGoOn)
{
    const struct {
        const char* message;
        bool found;
        uint32_t position;
        bool logs;
    } cases[] = {
        {"82000400", true, 0, false},        {"01000500 82 82000400", true, 5, false},
        {"01000400", false, 4, false},       {"01000000 82000400", false, 0, false},
        {"82000000", false, 0, false},       {"01000400 01000900 82000400", false, 4, true},
        {"01000400 820004", false, 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        LogCapture log;
        const brem::Buffer message(hex(c.message));
        brem::BufferReader reader(message);
        EXPECT_EQ(VlrReader::skipToVlr(reader, VlrId::PermitContainer), c.found);
        EXPECT_EQ(reader.position(), c.position);
        EXPECT_EQ(log.text.starts_with("2 [ERR] [N/A] VlrReader::skipToVlr(): Exception: "), c.logs);
    }
}

TEST(StatusTexts, DifferByFamily)
{
    const std::string none = "Unknown Error";
    const struct {
        uint32_t code;
        std::string fenn, rook, tarn, tarn2;
    } cases[] = {
        {0, "Status Success", "Status Success", "Status Success", "Status Success (0x0)"},
        {11, "Message Not Found", "Message Not Found", "Message Not Found", "Message Not Found (0xb)"},
        {12, "Trial permit not allowed", "Pending Message Found", "Pending Message Found",
         "Pending Message Found (0xc)"},
        {15, "All three slots are used", "Global lock set", "Global lock set", "Global lock set (0xf)"},
        {16, none, "Invalid PINFO ID", "Invalid PINFO ID", "Invalid PINFO ID (0x10)"},
        {17, none, none, none, "No permit approval pending (0x11)"},
        {21, none, none, "Permit already deactivated", "Permit already deactivated (0x15)"},
        {35, none, none, none, "Internal Error (0x23)"},
        {64, "Internal Error", "Internal Error", "Internal Error", "Unknown Error (0x40)"},
        {228, none, none, none, "Unknown Error (0xe4)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FennStatusToString(c.code), c.fenn);
        EXPECT_EQ(RookStatusToString(c.code), c.rook);
        EXPECT_EQ(TarnStatusToString(c.code), c.tarn);
        EXPECT_EQ(Tarn2StatusToString(c.code), c.tarn2);
    }
    EXPECT_EQ(RookSlotStatusToString(12), none);
    EXPECT_EQ(RookSlotStatusToString(15), "Slot index is full");
    EXPECT_EQ(Tarn2SlotStatusToString(13), none);
    EXPECT_EQ(Tarn2SlotStatusToString(230), "Slot is empty");
}

} // namespace
