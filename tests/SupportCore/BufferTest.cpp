#include "SupportCore/Buffer.h"
#include "SupportCore/HexText.h"
#include "common/Testing.h"

using namespace brem;

namespace {

constexpr uint8_t BYTES[] = {1, 2, 3, 4, 5, 6, 7, 8};

TEST(Buffer, OwnsItsBytes)
{
    Buffer original(BYTES);
    Buffer assigned(2);
    EXPECT_EQ(ToHexString(assigned.bytes()), "0000");
    assigned = original;
    const Buffer copy(original);
    original.data()[0] = 9;
    EXPECT_EQ(ToHexString(copy.bytes()), "0102030405060708");
    EXPECT_EQ(ToHexString(assigned.bytes()), "0102030405060708");
}

TEST(Buffer, AllocNeedsABufferWithoutABlock)
{
    const Buffer empty;
    Buffer buffer(4);
    buffer = empty;
    buffer.Alloc(0);
    EXPECT_EQ(WHAT(AssertException, buffer.Alloc(1)), "Alloc may be called only on not initialized Buffer");
    EXPECT_THROW(Buffer(empty).Alloc(1), AssertException);
}

TEST(BufferReader, ReadsInPlaceAtAnyOffset)
{
    const Buffer buffer(BYTES);
    BufferReader reader(buffer);
    reader.skip(1);
    EXPECT_EQ(*reader.peek(3, 4), 6);
    EXPECT_EQ(static_cast<const void*>(reader.peekCast<uint32_t>()), buffer.data() + 1);
    EXPECT_EQ(uint32_t{*reader.cast<uint32_t>()}, 0x05040302U);

    uint16_t value = 0;
    EXPECT_EQ(*reader.read<uint16_t>(value).read(1), 8);
    EXPECT_EQ(value, 0x0706);
    reader.read(0);
    EXPECT_EQ(reader.position(), 8U);
}

TEST(BufferReader, AFailureNamesItsPlaceAndMovesNothing)
{
    const Buffer buffer(BYTES);
    BufferReader reader(buffer, 4);
    reader.skip(1);
    uint32_t value = 0;

    using E = BufferReaderException;
    EXPECT_THAT(WHAT(E, reader.read(4)), AllOf(StartsWith("src/SupportCore/Buffer.h:"),
                                               EndsWith(":Unable to read - not enough data in the buffer")));
    EXPECT_THAT(WHAT(E, reader.read<uint32_t>(value)), EndsWith(":Unable to read - not enough data"));
    EXPECT_THAT(WHAT(E, reader.cast<uint32_t>()), EndsWith(":Unable to cast - not enough data"));
    EXPECT_THAT(WHAT(E, reader.peek(0, 4)), EndsWith(":Unable to peek - not enough data in the buffer"));
    EXPECT_THAT(WHAT(E, reader.peek(0xFFFFFFFF, 2)), HasSubstr("Unable to peek"));
    EXPECT_THAT(WHAT(E, reader.skip(0xFFFFFFFF)), EndsWith(":Unable to skip - buffer too small"));
    EXPECT_EQ(reader.position(), 1U);
    EXPECT_THAT(WHAT(E, BufferReader(buffer, 9)), EndsWith(":Size 9 is bigger than buffer size 8"));
}

TEST(BufferWriter, FillsItsMemoryExactly)
{
    Buffer buffer(12);
    BufferWriter writer(buffer);
    BufferReader source(BYTES, 3);
    writer.skip(1);
    writer.reserve<uint32_t>()->value = 0xAABBCCDD;
    EXPECT_EQ(writer.write(uint16_t{0x1122}).write(source).write(BYTES, 1), buffer.data() + 10);
    *writer.reserve(1) = 0xFF;
    writer.write(source).write(nullptr, 0);
    EXPECT_EQ(ToHexString(buffer.bytes()), "00DDCCBBAA221101020301FF");
}

TEST(BufferWriter, AFailureMovesNeitherCursor)
{
    Buffer buffer(3);
    BufferWriter writer(buffer);
    BufferReader source(BYTES, 4);

    using E = BufferWriterException;
    EXPECT_THAT(WHAT(E, writer.write(source)), EndsWith(":Unable to write - not enough data"));
    EXPECT_THAT(WHAT(E, writer.write(uint32_t{})), EndsWith(":Unable to write - not enough data"));
    EXPECT_THAT(WHAT(E, writer.write(BYTES, 4)),
                EndsWith(":Unable to write data (space required:4, space available:3)"));
    EXPECT_THAT(WHAT(E, writer.reserve(4)), EndsWith(":Unable to reserve data (space required:4, space available:3)"));
    EXPECT_THAT(WHAT(E, writer.reserve<uint64_t>()), EndsWith(":Unable to reserve space (required:8, available:3)"));
    EXPECT_THAT(WHAT(E, writer.skip(4)), EndsWith(":Unable to skip - buffer too small"));
    EXPECT_EQ(writer.position() + source.position(), 0U);
}

TEST(HexText, ConvertsBothWays)
{
    uint8_t bytes[5] = {};
    EXPECT_TRUE(HexEncodedToByteArray("aBF01G 2-1", bytes, 5));
    EXPECT_EQ(ToHexString(bytes, 5), "ABF00102FF");
    EXPECT_EQ(ToHexString(bytes, -1) + ToHexString(nullptr, 5), "");

    EXPECT_FALSE(HexEncodedToByteArray("77zz77", bytes, 5));
    EXPECT_EQ(ToHexString(bytes, 3), "77F001");
    EXPECT_THAT(WHAT(AssertException, HexEncodedToByteArray("00", nullptr, 1)), EndsWith("cannot be null"));
    EXPECT_THAT(WHAT(AssertException, HexEncodedToByteArray("000", bytes, 1)), HasSubstr("Wrong length"));
    EXPECT_THAT(WHAT(AssertException, HexEncodedToByteArray("0000", bytes, 1)), EndsWith("size is to small"));
}

} // namespace
