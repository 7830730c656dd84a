#include "SupportCore/ModuleInfo.h"
#include "common/Folder.h"
#include "firmware/commands/Families.h"
#include "host/Host.h"

using namespace std::chrono_literals;

namespace {

using RemoteManagement = CommandSetTest;

TEST_F(RemoteManagement, ProvisioningState)
{
    for (const Family family : FAMILIES) {
        const auto ask = [&](const Bytes& answer) { return use(family, {answer}).getZavProvisioningState(caller); };
        EXPECT_EQ(ask(reply().u32(8, 8).u32(16, 5)), 20U);
        EXPECT_THAT(caller.requests, ElementsAre(hex("01010000 11000004 00000000")));
        EXPECT_THAT(caller.clients, ElementsAre(QuelClientType::MOSS));
        EXPECT_EQ(ask(reply().u32(8, 8).u32(16, 0)), 21U);
        EXPECT_EQ(ask(reply(2).u32(8, 4)), 21U);
        EXPECT_EQ(ask({}), 21U);

        for (const auto& [code, length, line] : {std::tuple{0U, 3U, "0 Unexpected length of the message.\n"},
                                                 {0, 12, "0 Unexpected Length in header. Expected: 8, Received: 12\n"},
                                                 {1, 8, "0 Unexpected ZAV status\n"}}) {
            EXPECT_EQ(VOX_REASON(ask(reply(code, 24).u32(8, length))), 0U);
            EXPECT_EQ(log.text, line);
        }
        EXPECT_THROW(ask(reply(0, 19).u32(8, 8)), BufferReaderException);
        EXPECT_EQ(VOX_REASON(use(family).getZavProvisioningState(caller)), 6U);
    }
}

TEST_F(RemoteManagement, RemoteAssistance)
{
    const auto data = [](const std::string& entries, uint8_t last) {
        return reply()
            .append(Bytes(16, 0xEE))
            .append(hex("0300 EEEEEE  EEEEEEEE 0100 EE" + entries))
            .append(Bytes(16).u8(15, last));
    };
    const std::string two = "02000000  EEEEEEEE 0200 EEEE  EEEEEEEE 0100 EE";
    for (const Family family : FAMILIES) {
        const auto ask = [&](const Bytes& answer) { return use(family, {answer}).getKoltProvisioningState(caller); };
        EXPECT_EQ(ask(data(two, 1)), 22U);
        EXPECT_THAT(caller.requests, ElementsAre(hex("01010000 0D000009 00000000")));
        EXPECT_THAT(caller.clients, ElementsAre(QuelClientType::MOSS));
        EXPECT_EQ(ask(data(two, 0)), 23U);
        EXPECT_EQ(ask(data("FFFFFFFF", 0)), 23U);
        EXPECT_EQ(ask(reply(16)), 22U);
        EXPECT_EQ(ask({}), 23U);
        EXPECT_EQ(VOX_REASON(ask(reply(1))), 0U);

        const Bytes whole = data(two, 1);
        for (size_t size = 1; size < whole.size(); ++size)
            EXPECT_THROW(ask(whole.slice(0, size)), BufferReaderException) << size;
    }
}

constexpr uint32_t GROUP = 0x4D2;

/// Has the certificates of one group. An empty one is not found.
struct FakeCertificates : brem::ICertificateReader {
    bool readLegacyCertificate(const std::wstring& path, uint32_t id, Buffer& out) override
    {
        return give(legacy, path, id, out);
    }
    bool ReadCertFromDerFile(const std::wstring& path, uint32_t id, Buffer& out) override
    {
        return give(x509, path, id, out);
    }

    bool give(const Bytes& certificate, const std::wstring& path, uint32_t id, Buffer& out)
    {
        paths.push_back(path);
        out = Buffer(certificate);
        return id == GROUP && !certificate.empty();
    }

    Bytes legacy = Bytes(392, 0x22);
    Bytes x509 = Bytes(1001, 0x33);
    std::vector<std::wstring> paths;
};

class GroupCertificates : public CommandSetTest, brem::IModuleInfo {
protected:
    GroupCertificates()
    {
        certificateReader = &certificates;
        folder.write("mosa_paramcert.dat", std::string(800, 0x11));
        host::pauses.clear();
    }

    static Bytes state(uint32_t value) { return reply().u32(32, value).u32(36, GROUP); }

    VOX_STATUS ask(Family family, std::deque<Bytes> replies)
    {
        return use(family, std::move(replies)).getRavoProvisioningState(caller);
    }

    Bytes toSessionManager(uint32_t protocol, uint32_t command, const Bytes& data = {}) const
    {
        return request(0x14, 0, 0, Bytes().u32(0, protocol).u32(4, command).u32(12, data.size()).append(data));
    }

    const Bytes legacyDelivery = Bytes(800, 0x11).put(876, Bytes(392, 0x22));
    const Bytes missing = state(0x10);
    const Bytes taken = reply(0, 32);
    Folder folder;
    PublishedSettings settings;
    FakeCertificates certificates;

private:
    std::wstring GetAbsolutePath(const std::wstring& path) const override { return folder.wide(WideToUtf8(path)); }
    bool InitializeModuleInfo() override { return true; }

    Singleton<brem::IModuleInfo> m_module{this};
};

TEST_F(GroupCertificates, StatesThatNeedNoDelivery)
{
    for (const auto& [family, value, result] :
         {std::tuple{TARN2, 0U, 26U}, {TARN2, 0x87, 26}, {TARN2, 0x40, 28}, {LITE, 0, 26}}) {
        EXPECT_EQ(ask(family, {state(value)}), result);
        EXPECT_THAT(caller.requests, ElementsAre(toSessionManager(family == LITE ? 0x10005 : 0x30000, 0)));
        EXPECT_TRUE(logged("] Tarn2FirmwareApi::checkRavoCertificateStatus: GID=0x4d2 (GID=1234)\n"));
    }
    EXPECT_EQ(use(TARN2).getMosaRekeyCapabilitySize(), 644U);
}

TEST_F(GroupCertificates, FailuresOfTheStatusQuery)
{
    const std::tuple<Family, Bytes, uint32_t, std::string> cases[] = {
        {TARN2, state(0x28), 12, "Unexpected response status: 5"},
        {LITE, state(0xFFFFFFFF), 12, "Unexpected response status: -1"},
        {TARN2, state(0).u32(24, 0xFFFFFFFE), 11, "Session Manager error occured: -2"},
        {TARN2, reply(24), 1, "Ravo error occured: Cmd error (0x18)"},
    };
    for (const auto& [family, answer, reason, line] : cases) {
        EXPECT_EQ(VOX_REASON(ask(family, {answer})), reason);
        EXPECT_THAT(log.text, AllOf(HasSubstr("\n2 [ERR] [0x"), EndsWith("] " + line + "\n")));
    }
    EXPECT_THROW(ask(TARN2, {reply(0, 39)}), BufferReaderException);
    EXPECT_EQ(VOX_REASON(ask(TARN2, {})), 6U);
    EXPECT_EQ(VOX_REASON(brem::Tarn2FirmwareApi(PlatformType::TARN, nullptr).getRavoProvisioningState(caller)), 0U);
    for (const Family family : {ROOK, TARN}) {
        EXPECT_EQ(VOX_REASON(ask(family, {})), 10U);
        EXPECT_EQ(VOX_REASON(use(family).getMosaRekeyCapabilitySize()), 10U);
    }
}

TEST_F(GroupCertificates, LegacyDeliveryIsTriedOnceAndFollowedByAPause)
{
    EXPECT_EQ(ask(LITE, {state(2), taken, state(2)}), 27U);
    EXPECT_THAT(caller.requests, ElementsAre(toSessionManager(0x10005, 0), toSessionManager(0x10005, 1, legacyDelivery),
                                             toSessionManager(0x10005, 0)));
    EXPECT_THAT(host::pauses, ElementsAre(15s));
    EXPECT_THAT(certificates.paths, ElementsAre(folder.wide("MOSAGroupCertLegacy.cer")));
    EXPECT_TRUE(logged("Ravo provisioned successfully, waiting 15s for the changes to propagate. \n"));
}

TEST_F(GroupCertificates, TheX509RecordIsPaddedAndItsLengthNeverWraps)
{
    settings.setValue("MOSAGroupX509FilePath", "other.cer");
    for (const auto& [size, header, padding] :
         {std::tuple{1000U, "1E00EC03", 0U}, {1001, "1E03F003", 3}, {65528, "1E00FCFF", 0}}) {
        certificates.x509 = Bytes(size, 0x33);
        EXPECT_EQ(ask(TARN2, {missing, taken, state(0x40)}), 28U);
        EXPECT_EQ(caller.requests.at(1),
                  toSessionManager(
                      0x30000, 1,
                      Bytes(legacyDelivery).append(hex(header)).append(certificates.x509).append(Bytes(padding))));
        EXPECT_EQ(certificates.paths.back(), folder.wide("other.cer"));
    }
    certificates.x509 = Bytes(65529);
    EXPECT_THROW(ask(TARN2, {missing, taken}), BufferWriterException);
    EXPECT_EQ(caller.requests.size(), 1U);
}

TEST_F(GroupCertificates, FailuresOfTheDelivery)
{
    EXPECT_EQ(ask(TARN2, {missing, Bytes(taken).u32(24, 1)}), 27U);
    EXPECT_EQ(VOX_REASON(ask(TARN2, {missing, reply(1, 32)})), 1U);
    EXPECT_THROW(ask(TARN2, {missing, reply(0, 31)}), BufferReaderException);
    folder.write("mosa_paramcert.dat", std::string(877, 0x11));
    EXPECT_THROW(ask(TARN2, {missing, taken}), BufferWriterException);

    const auto expectUnreadable = [&](const std::string& what, const std::string& file) {
        EXPECT_EQ(VOX_REASON(ask(TARN2, {missing})), 13U);
        EXPECT_THAT(log.text, EndsWith("\n2 Error while reading " + what +
                                       " for group: <1234> from file: " + folder.utf8(file) + "\n"));
    };
    certificates.x509.clear();
    expectUnreadable("X509 certificate", "MOSAGroupCertX509.cer");
    certificates.legacy.clear();
    expectUnreadable("legacy certificate", "MOSAGroupCertLegacy.cer");
    settings.setValue("MOSAGroupParamsFilePath", "absent.dat");
    expectUnreadable("mosa params", "absent.dat");

    certificateReader = nullptr;
    EXPECT_EQ(WHAT(AssertException, ask(TARN2, {missing})), "Certificate reader not initialized");
    EXPECT_THAT(host::pauses, IsEmpty());
}

} // namespace
