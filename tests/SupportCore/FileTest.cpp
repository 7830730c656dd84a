#include "SupportCore/File.h"
#include "SupportCore/HexText.h"
#include "common/Folder.h"
#include "common/Testing.h"

namespace {

TEST(File, IsReadWholeAndAgain)
{
    const Folder folder;
    folder.write("data", "a\r\n\x1A");
    folder.write("empty", "");
    brem::File file(folder.wide("data"));
    brem::File empty(folder.wide("empty"));

    brem::Buffer first, second, nothing;
    ReadWholeFile(file, first);
    ReadWholeFile(file, second);
    ReadWholeFile(empty, nothing);
    EXPECT_EQ(ToHexString(first.bytes()) + ToHexString(second.bytes()), "610D0A1A610D0A1A");
    EXPECT_EQ(nothing.size(), 0U);

    EXPECT_EQ(WHAT(AssertException, ReadWholeFile(file, first)), "Invalid destination passed");
    EXPECT_EQ(WHAT(AssertException, file.read(nullptr, 1)), "Invalid data passed");
    EXPECT_EQ(WHAT(AssertException, file.read(first.data(), 5)), "Invalid size passed");
}

TEST(File, AMissingOneFailsAndIsNotCreated)
{
    const Folder folder;
    brem::File file(folder.wide("missing"));
    brem::Buffer bytes;
    EXPECT_EQ(file.size(), 0U);
    EXPECT_THAT(WHAT(Exception, ReadWholeFile(file, bytes)), StartsWith("Error when opening file "));
    EXPECT_THROW(file.open(os::SeekOrigin::Start), Exception);
    EXPECT_FALSE(folder.has("missing"));
}

TEST(File, AShortReadFailsAndLeavesNothingBehind)
{
    struct ShrunkFile : brem::File {
        using File::File;
        uint32_t size() override { return 4; }
    };
    const Folder folder;
    folder.write("data", "ab");
    ShrunkFile file(folder.wide("data"));
    brem::Buffer bytes;
    EXPECT_THAT(WHAT(Exception, ReadWholeFile(file, bytes)), StartsWith("Error when reading file "));
    EXPECT_EQ(ToHexString(bytes.bytes()), "00000000");
}

TEST(File, ReadWholeFilePassesOnEveryException)
{
    struct Failing : brem::FileBase {
        uint32_t size() override { return 1; }
        void read(uint8_t* buffer, uint32_t) override
        {
            *buffer = 7;
            throw AssertException("broken");
        }
    } file;
    brem::Buffer bytes;
    EXPECT_THROW(ReadWholeFile(file, bytes), AssertException);
    EXPECT_EQ(*bytes.data(), 0);
}

} // namespace
