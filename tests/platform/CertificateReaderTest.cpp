#include "common/Folder.h"
#include "common/Testing.h"
#include "platform/CertificateReaderImpl.h"
#include "platform/Certificates.h"

namespace {

class CertificateReader : public testing::Test {
protected:
    using Found = std::optional<std::string>;

    Found legacy(const std::string& file, uint32_t groupId)
    {
        return read(&brem::ICertificateReader::readLegacyCertificate, file, groupId);
    }

    Found der(const std::string& file, uint32_t serial)
    {
        return read(&brem::ICertificateReader::ReadCertFromDerFile, file, serial);
    }

    Found read(decltype(&brem::ICertificateReader::ReadCertFromDerFile) how, const std::string& file, uint32_t number)
    {
        folder.write("groups.cer", file);
        log.text.clear();
        brem::Buffer out;
        if ((reader.*how)(folder.wide("groups.cer"), number, out))
            return std::string(out.bytes().begin(), out.bytes().end());
        EXPECT_EQ(out.data(), nullptr);
        return std::nullopt;
    }

    LogCapture log;
    Folder folder;
    brem::CertificateReaderImpl reader;
};

TEST_F(CertificateReader, PicksTheFirstLegacyRecordOfTheGroup)
{
    const std::string two = legacyCertificate(0x04030281, 'a') + legacyCertificate(0x81020304, 'b');

    EXPECT_EQ(legacy(two + legacyCertificate(0x81020304, 'c') + "torn", 0x81020304), two.substr(392));
    EXPECT_EQ(log.text, "0 brem::CertificateReaderImpl::readLegacyCertificate: Trying to read file." +
                            folder.utf8("groups.cer") + "\n");
    EXPECT_EQ(legacy(two, 5), std::nullopt);
    EXPECT_EQ(legacy("", 5), std::nullopt);
    EXPECT_THAT(WHAT(brem::BufferReaderException, legacy(two + "torn", 5)),
                EndsWith("Unable to cast - not enough data"));
}

TEST_F(CertificateReader, PicksExactlyOneX509Certificate)
{
    const std::string wanted = derCertificate("group-1234");
    const std::string other = derCertificate("highest");
    const std::string line = "1 [INF] [N/A] ReadCertFromDerFile: Certificate with serial number 4660 was ";

    EXPECT_EQ(der(other + wanted + other, 0x1234), wanted);
    EXPECT_EQ(log.text, line + "found in " + folder.utf8("groups.cer") + ".\n");

    for (const auto& file : {std::string(), other, other + "junk" + wanted, other + wanted.substr(0, 200)}) {
        EXPECT_EQ(der(file, 0x1234), std::nullopt);
        EXPECT_EQ(log.text, line + "not found in " + folder.utf8("groups.cer") + ".\n");
    }
}

TEST_F(CertificateReader, OnlySerialsOfTheSigned32BitRangeMatch)
{
    std::string outside;
    for (const char* name : {"positive-80000000", "positive-ffffffff", "twenty-bytes", "minus-twenty-bytes"})
        outside += derCertificate(name);

    const std::pair<const char*, uint32_t> inside[] = {
        {"minus-one", 0xFFFFFFFF}, {"lowest", 0x80000000}, {"highest", 0x7FFFFFFF}, {"group-1234", 0x1234}};
    for (const auto& [name, groupId] : inside)
        EXPECT_EQ(der(outside + derCertificate(name), groupId), derCertificate(name)) << name;
}

TEST_F(CertificateReader, OnlyAMissingLegacyFileThrows)
{
    brem::Buffer out;
    EXPECT_FALSE(reader.ReadCertFromDerFile(folder.wide("none"), 1, out));
    EXPECT_EQ(log.text, "2 [ERR] [N/A] ReadCertFromDerFile: Cannot find file: " + folder.utf8("none") + ".\n");
    EXPECT_THAT(WHAT(Exception, reader.readLegacyCertificate(folder.wide("none"), 1, out)),
                StartsWith("Error when opening file "));
}

} // namespace
