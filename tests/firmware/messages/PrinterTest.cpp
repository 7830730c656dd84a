#include "common/Testing.h"
#include "firmware/ScriptedCaller.h"
#include "firmware/messages/MessageForms.h"
#include "firmware/messages/Printers.h"

namespace {

using sim::Bytes;
using sim::record;

/// Every byte is the low byte of its offset, so a printed value tells where it was read.
Bytes counting(size_t size)
{
    Bytes bytes;
    for (size_t i = 0; i < size; ++i)
        bytes.u8(i, i);
    return bytes;
}

/// The line of a field of counting() that is shown as bytes.
std::string dumpLine(const std::string& label, size_t offset, size_t count)
{
    return "  " + label + ToHexString(counting(offset + count).from(offset)) + "\n";
}

template <class Block>
std::string print(const Bytes& bytes = counting(sizeof(Block)))
{
    const brem::Buffer buffer(bytes);
    return ToString(*brem::BufferReader(buffer).cast<Block>());
}

std::string print(const MessageForm& form, const Bytes& bytes, bool hasPayload = true)
{
    const brem::Buffer buffer(bytes);
    return ToString(form, brem::BufferReader(buffer), hasPayload);
}

const std::string VLR = "  VlrHeader.ID:      0x00\n  VlrHeader.Length:  770\n";

TEST(BlockPrinters, Headers)
{
    const Bytes command = hex("0002 0000 00000004 64000000 0A00 1000");
    const std::string commandLines = "  Version:        0x0200\n  byCommand:      0x04000000\n  wCommandLength: ";
    EXPECT_EQ(print<fenn::KRX_CMD_HEADER>(command), "-KRX_CMD_HEADER:\n" + commandLines + "64\n");
    EXPECT_EQ(print<KRX_CMD_HEADER>(command),
              "-KRX_CMD_HEADER:\n" + commandLines + "64\n  Class:        a\n  SubClass:     10\n");
    EXPECT_EQ(print<ZEL_CMD_HEADER>(command),
              "-ZEL_CMD_HEADER:\n" + commandLines + "100\n  Class:          10\n  SubClass:       16\n");

    const std::string responseLines = "  Version:         0x0200\n  byResponse:      0x04000000\n  wResponseLength: ";
    EXPECT_EQ(print<KRX_RSP_HEADER>(command), "-KRX_RSP_HEADER:\n" + responseLines + "64\n");
    EXPECT_EQ(print<ZEL_RSP_HEADER>(command), "-ZEL_RSP_HEADER:\n" + responseLines + "100\n");

    EXPECT_EQ(
        print<ZEL_MESSAGE_HEADER_T>(
            counting(72).put(4, {'L', 'E', 'Z', '$'}).u32(12, 100).u32(16, 20).u32(20, 30).u32(24, 40).u32(36, 1)),
        "-ZEL_MESSAGE_HEADER: \n" + VLR + R"(  IdString:          LEZ$
  MessageVersion:    0x0b0a0908
  MessageLength:     100
  SignedTextLength:  20
  timestamp.FractionOfSeconds: 40
  timestamp.Seconds:           30
  Command: 0x1f1e1d1c
  Status:  0x23222120
  Flags:   0x00000001
)" + dumpLine("NonceVO: ", 40, 16) +
            dumpLine("NoncePS: ", 56, 16));
    EXPECT_THAT(print<ZEL_MESSAGE_HEADER_T>(Bytes(72).u8(4, 'L')), HasSubstr("IdString:          L\n"));
}

TEST(BlockPrinters, SmallItemsOfTheFirstMessage)
{
    const Bytes item = hex("0A0B0C0D");
    const std::string features = "-ZEL_PERMIT_FEATURES:\n  ExecutionTime: 11\n  Expiration: 10\n  FeatureFlags: 12\n";
    EXPECT_EQ(print<ZEL_PERMIT_FEATURES>(item), features);
    EXPECT_EQ(print<tarn::ZEL_PERMIT_FEATURES>(item), features + "  Period: 13\n");
    EXPECT_EQ(print<tarn2::ZEL_PERMIT_FEATURES>(item), "-ZEL_PERMIT_FEATURES:\n  ExecutionTime:  11\n  DeletionPeriod: "
                                                       "10\n  FeatureFlags:   12\n  Period:         13\n");
    EXPECT_EQ(print<PERMIT_CLASS>(hex("0A000100")), "  Class: 65546\n");
    EXPECT_EQ(print<PERMIT_CLASS_PAIR>(item), "  Class: 0x0b0a, SubClass: 0x0d0c\n");
    EXPECT_EQ(print<PERMIT_HANDLE>(item), "  PermitHandle: 0x0d0c0b0a\n");
}

TEST(BlockPrinters, Capabilities)
{
    const std::string chipset = VLR + "  SubClass: 0x04050607\n  FeatureID: 185207048\n  VendorId: 0x0d0c\n";
    EXPECT_EQ(print<fenn::ZEL_CAPABILITY_CS_PLOV_FEATURE>(),
              "-ZEL_CAPABILITY_CS_PLOV_FEATURE:\n" + chipset +
                  "  DeviceIdNep: 0x0f0e\n  DeviceIdWud: 0x1110\n  ExecutionTime: 13\n  Expiration: 12\n  "
                  "FeatureFlags: 14\n");
    EXPECT_EQ(print<ZEL_CAPABILITY_CS_PLOV_FEATURE>(),
              "-ZEL_CAPABILITY_CS_PLOV_FEATURE:\n" + chipset + "  DeviceIdJev: 0x1110\n");
    EXPECT_EQ(print<ZEL_CAPABILITY_DESC_KRX_VLR>(),
              "-ZEL_CAPABILITY_DESC_KRX_VLR:\n" + chipset + "  DeviceIdJev: 0x1110\n");

    const std::string cpu = "-CPU_ZEL_CAPABILITY_CS_PLOV_FEATURE:\n" + VLR + "  SubClass: 0x04050607\n";
    EXPECT_EQ(print<rook::CPU_ZEL_CAPABILITY_CS_PLOV_FEATURE>(),
              cpu + dumpLine("FeatureID: ", 52, 32) + "  VendorId: 0x5554\n  CpuComplexID: 0x6b6a6968\n");
    EXPECT_EQ(print<tarn::CPU_ZEL_CAPABILITY_CS_PLOV_FEATURE>(counting(1208).u32(8, 1).u32(1204, 2)),
              cpu + dumpLine("FeatureID: ", 144, 32) +
                  "  VendorId: 0xb1b0\n  CpuComplexID: 0xf0e0d0c\n  BundleId: 0x0001\n  Flags: 0x00000002\n"
                  "  DeviceIdJev: 0x4544\n" +
                  dumpLine("CpuPseudoID: 0x", 28, 32) + "  Rand1: 0x3C3D\n" + dumpLine("VLB_DATA: 0x", 180, 1024));
    EXPECT_EQ(print<ZEL_CAPABILITY_DESC_CPU_VLR>(), "-ZEL_CAPABILITY_DESC_CPU_VLR:\n" + VLR + R"(  SubClass: 0x07060504
  BundleId: 0x0b0a0908
-PINFO:
  PINFO_ID: 0x0f0e0d0c
  PINFO_CP: 0x13121110
  PINFO_UG_0: 0x17161514
  PINFO_UG_1: 0x1b1a1918
)" + dumpLine("CpuPseudoID: 0x", 28, 32) + R"(  Rand1: 0x3C3D3E3F40414243
  DeviceIdJev: 0x4544
-CPUC_FUSE_OVR_MAP:
  CCID_M: 0x67666564
  CCID_V: 0x6b6a6968
  CCSM_H: 0x6C6D6E6F70717273
  CCFO_RL: 0x77767574
  CCFORO_M: 0x7b7a7978
  CCFORO_V: 0x7f7e7d7c
  CCFOLR_O: 0x83828180
  CCFOLR_V: 0x87868584
  CPUVDM_JEVBDFBR: 0x8b8a8988
  CPUVDM_JEVBDFRR: 0x8f8e8d8c
)" + dumpLine("FeatureID: 0x", 144, 32) + "  VendorId: 0xb1b0\n" +
                                                        dumpLine("VLB_DATA: 0x", 180, 1024) + "  Flags: 0xb7b6b5b4\n");
}

TEST(BlockPrinters, Records)
{
    EXPECT_EQ(print<ZEL_SIGNATURE_VLR>(),
              "-ZEL_SIGNATURE_VLR:\n" + VLR + "  Algorithm: 0x4\n" + dumpLine("Signature: ", 8, 256));
    EXPECT_EQ(print<fenn::ZEL_PERMIT_CONTAINER>(), "-ZEL_PERMIT_CONTAINER:\n" + VLR + dumpLine("Permit: ", 4, 380));
    EXPECT_EQ(print<fenn::ZEL_ENCRYPTED_DATA>(), VLR + "  Algorithm: 0x4\n" + dumpLine("EncryptedData: ", 8, 1024));

    const std::string id = "-ZEL_PERMIT_AUTH_ID_VLR:\n" + VLR + "  Algorithm:    0x4\n  PermitAuthID: ";
    EXPECT_EQ(print<fenn::ZEL_PERMIT_AUTH_ID_VLR>(), id + "...18191A1B\n");
    EXPECT_EQ(print<ZEL_PERMIT_AUTH_ID_VLR>(), id + "18191A1B\n");
    EXPECT_EQ(LastEightHexDigits("1A2"), "XXXXX1A2");
    EXPECT_EQ(LastEightHexDigits(""), "");
}

/// A piece of a message, and what its dump shows of it.
struct Piece {
    Bytes bytes;
    std::string text;
};

template <class Block>
Piece piece(const Bytes& bytes = counting(sizeof(Block)))
{
    return {bytes, print<Block>(bytes)};
}

TEST(MessagePrinters, ShowTheirPiecesInOrderAndNeedAllOfThem)
{
    const Piece oldCommand = piece<fenn::KRX_CMD_HEADER>(), krxCommand = piece<KRX_CMD_HEADER>(),
                zelCommand = piece<ZEL_CMD_HEADER>();
    const Piece krx = piece<KRX_RSP_HEADER>(), zel = piece<ZEL_RSP_HEADER>();
    const Piece status{hex("0C000000"), " byStatus: 0x0000000c\n"}, unseen{record(0x55, 4), ""};
    const Piece header = piece<ZEL_MESSAGE_HEADER_T>(record(0x80, 72, 0x41));
    const Piece signature = piece<ZEL_SIGNATURE_VLR>(record(0x01, 264, 1));
    const Piece id = piece<ZEL_PERMIT_AUTH_ID_VLR>(record(0x02, 28, 2)), oldId = piece<fenn::ZEL_PERMIT_AUTH_ID_VLR>();
    const Piece capability = piece<fenn::ZEL_CAPABILITY_CS_PLOV_FEATURE>();
    const Piece oldPermit = piece<fenn::ZEL_PERMIT_CONTAINER>(), oldData = piece<fenn::ZEL_ENCRYPTED_DATA>();
    const Piece permit{hex("82000600 AABB"),
                       "-ZEL_PERMIT_CONTAINER:\n  VlrHeader.ID:      0x82\n  VlrHeader.Length:  6\n  Permit: AABB\n"};
    const Piece data{hex("81000900 1F000000 CC"),
                     "  VlrHeader.ID:      0x81\n  VlrHeader.Length:  9\n  Algorithm: 0x1f\n  EncryptedData: CC\n"};
    const Piece s2{hex("2000EA00").append(counting(230).u32(192, 17)),
                   "  VlrHeader.ID:      0x20\n  VlrHeader.Length:  234\n-SIGMA_S2_MESSAGE:\n" +
                       dumpLine("SigGaGb:                ", 0, 64) + dumpLine("S2Icv:                  ", 64, 32) +
                       dumpLine("Gb:                     ", 96, 64) + dumpLine("Basename:               ", 160, 32) +
                       "  OcspReq type:           17\n" + dumpLine("OcspReq nonce:          ", 196, 32) +
                       dumpLine("Data:                   ", 228, 2)};

    const struct {
        const MessageForm& form;
        std::string name;
        std::vector<Piece> pieces;
    } cases[] = {
        {fenn::KRX_SEND_ZEL_VO_CREATE_PERMIT_REQUEST,
         "KRX_SEND_ZEL_VO_CREATE_PERMIT_REQUEST",
         {oldCommand, header, unseen, capability}},
        {fenn::KRX_SEND_ZEL_VO_EXCHANGE_PERMIT_REQUEST,
         "KRX_SEND_ZEL_VO_EXCHANGE_PERMIT_REQUEST",
         {oldCommand, header, piece<PERMIT_HANDLE>(), capability}},
        {fenn::FORMS.createM2, "KRX_RECEIVE_ZEL_PS_CREATE_PERMIT_REQUEST", {krx, unseen, header, oldPermit}},
        {fenn::FORMS.exchangeM2, "KRX_RECEIVE_ZEL_PS_EXCHANGE_PERMIT_REQUEST", {krx, status, header, oldData}},
        {fenn::FORMS.createM3, "KRX_SEND_ZEL_PS_CREATE_PERMIT_RESPONSE", {oldCommand, header, oldPermit, signature}},
        {fenn::FORMS.exchangeM3,
         "KRX_SEND_ZEL_PS_EXCHANGE_PERMIT_RESPONSE",
         {oldCommand, header, oldId, oldPermit, signature}},
        {fenn::FORMS.m4, "KRX_RECEIVE_ZEL_PS_PERMIT_INSTALLED", {krx, status, header, oldData}},
        {fenn::FORMS.recover, "KRX_GENERIC_CMD", {oldCommand}},
        {fenn::FORMS.m5, "KRX_SEND_ZEL_PS_PERMIT_INSTALLED_RESPONSE", {oldCommand, header, signature}},
        {fenn::FORMS.m5Answer, "KRX_ZEL_GENERIC_RSP", {krx, status, header}},

        {rook::FORMS.createM2, "RECEIVE_ZEL_PS_CREATE_PERMIT_REQUEST", {krx, status, header, unseen, permit}},
        {rook::FORMS.exchangeM2, "RECEIVE_ZEL_PS_EXCHANGE_PERMIT_REQUEST", {krx, status, header, unseen, data}},
        {rook::FORMS.createM3,
         "SEND_ZEL_PS_CREATE_PERMIT_RESPONSE",
         {krxCommand, unseen, header, unseen, permit, unseen, signature}},
        {rook::FORMS.exchangeM3,
         "SEND_ZEL_PS_EXCHANGE_PERMIT_RESPONSE",
         {krxCommand, header, unseen, id, permit, signature}},
        {rook::FORMS.m4, "RECEIVE_ZEL_PS_PERMIT_INSTALLED", {krx, status, header, data}},
        {rook::FORMS.recover, "KRX_GENERIC_CMD", {krxCommand}},
        {rook::FORMS.m5, "KRX_SEND_ZEL_PS_PERMIT_INSTALLED_RESPONSE", {krxCommand, header, signature}},
        {rook::FORMS.m5Answer, "KRX_ZEL_GENERIC_RSP", {krx, status, header}},

        {tarn2::FORMS.createM2, "RECEIVE_ZEL_PS_CREATE_PERMIT_REQUEST", {zel, status, header, unseen, data}},
        {tarn2::FORMS.exchangeM2, "RECEIVE_ZEL_PS_EXCHANGE_PERMIT_REQUEST", {zel, status, header, unseen, data}},
        {tarn2::SEND_ZEL_VO_EXCHANGE_MOSA_REQUEST, "SEND_ZEL_VO_EXCHANGE_MOSA_REQUEST", {zelCommand, header, s2}},
        {tarn2::RECEIVE_ZEL_VO_EXCHANGE_MOSA_REQUEST,
         "RECEIVE_ZEL_VO_EXCHANGE_MOSA_REQUEST",
         {zel, status, header, data}},
        {tarn2::FORMS.createM3,
         "SEND_ZEL_PS_CREATE_PERMIT_RESPONSE",
         {zelCommand, unseen, header, unseen, permit, unseen, signature}},
        {tarn2::FORMS.exchangeM3,
         "SEND_ZEL_PS_EXCHANGE_PERMIT_RESPONSE",
         {zelCommand, header, unseen, id, permit, signature}},
        {tarn2::FORMS.m4, "RECEIVE_ZEL_PS_PERMIT_INSTALLED", {zel, status, header, data}},
        {tarn2::FORMS.recover, "ZEL_GENERIC_CMD", {zelCommand}},
        {tarn2::FORMS.m5, "SEND_ZEL_PS_PERMIT_INSTALLED_RESPONSE_KRX", {zelCommand, header, signature}},
        {tarn2::FORMS.m5Answer, "SEND_ZEL_MESSAGE_RSP", {zel, status, header}},
    };
    for (const auto& c : cases) {
        Piece whole{{}, c.name + "\n"};
        for (const Piece& next : c.pieces) {
            whole.bytes.append(next.bytes);
            whole.text += next.text;
        }
        EXPECT_EQ(print(c.form, whole.bytes), whole.text);
        for (size_t size = 0; size < whole.bytes.size(); ++size)
            EXPECT_THROW(print(c.form, whole.bytes.slice(0, size)), brem::BufferReaderException)
                << c.name << ' ' << size;
    }
}

TEST(MessagePrinters, ALengthBelowTheFixedPartDumpsNoBytes)
{
    const struct {
        const MessageForm& form;
        uint8_t id;
        size_t fixedSize;
        const char* label;
    } cases[] = {
        {rook::FORMS.createM2, 0x82, 4, "  Permit: "},
        {rook::FORMS.m4, 0x81, 8, "  EncryptedData: "},
        {tarn2::SEND_ZEL_VO_EXCHANGE_MOSA_REQUEST, 0x20, 232, "  Data:                   "},
    };
    for (const auto& c : cases) {
        Bytes message = Bytes(88).append(record(c.id, 300, 0xEE));
        for (const size_t length : {size_t{0}, c.fixedSize - 1, c.fixedSize})
            EXPECT_THAT(print(c.form, message.u16(90, length)), EndsWith(c.label + std::string("\n"))) << length;
        EXPECT_THROW(print(c.form, message.u16(90, 301)), brem::BufferReaderException);
    }
}

TEST(MessagePrinters, ALengthBelowARecordHeaderDoesNotHideTheNextRecord)
{
    for (size_t length = 0; length <= 4; ++length) {
        const Bytes signature = record(0x01, 264, 0xEE);
        const Bytes m3 = Bytes(16).append(record(0x80, 72)).append(record(0x82, 4).u16(2, length)).append(signature);
        EXPECT_THAT(print(rook::FORMS.createM3, m3), EndsWith("  Permit: \n" + print<ZEL_SIGNATURE_VLR>(signature)))
            << length;
    }
}

} // namespace
