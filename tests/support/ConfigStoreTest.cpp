#include "common/Folder.h"
#include "common/Testing.h"
#include "support/ConfigMgmt.h"
#include "support/ConfigReads.h"
#include "support/Values.h"

using testing::Pair;

namespace {

TEST(ConfigValues, NumbersAreReadLeniently)
{
    const std::pair<const char*, std::optional<int32_t>> cases[] = {
        {" \t+7abc", 7}, {"0x10", 0}, {"-2147483648", INT32_MIN}, {"2147483648", {}}, {"abc", {}},
        {"", {}},        {"+-1", {}}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ReadNumber(text), number) << text;
}

TEST(ConfigMemory, ChecksValuesButNotDefaults)
{
    ConfigMemory store;
    store.setValue("three", "3");
    store.setValue("minus", "-1");

    int32_t number = 0;
    const int32_t seven = 7;
    EXPECT_TRUE(store.getInt("three", &number, 3, 3, nullptr));
    EXPECT_FALSE(store.getInt("minus", &number, 0, 3, &seven));
    EXPECT_FALSE(store.getInt("absent", &number, 0, 3, nullptr));
    EXPECT_EQ(number, 3);
    EXPECT_TRUE(store.getInt("absent", &number, 0, 3, &seven));
    EXPECT_EQ(number, 7);

    uint32_t bits = 0;
    const std::list<uint32_t> allBits{0xFFFFFFFF};
    EXPECT_TRUE(store.getUInt("minus", &bits, &allBits, nullptr));
    EXPECT_FALSE(store.getUInt("three", &bits, &allBits, nullptr));
    EXPECT_EQ(bits, 0xFFFFFFFF);

    std::string text;
    const std::string fallback = "fallback";
    const std::list<std::string> allowed{"4"};
    EXPECT_TRUE(store.getString("absent", text, &allowed, &fallback));
    EXPECT_FALSE(store.getString("three", text, &allowed, &fallback));
    EXPECT_EQ(text, "fallback");

    IConfig::Pairs pairs;
    EXPECT_TRUE(store.getByPrefix("mi", pairs));
    EXPECT_THAT(pairs, ElementsAre(Pair("minus", "-1")));
    EXPECT_FALSE(store.getByPrefix("Mi", pairs));
    EXPECT_THAT(WHAT(Exception, store.Save()),
                AllOf(StartsWith("src/support/ConfigMemory"), EndsWith(":Not supported.")));
}

class ConfigFileFormat : public testing::Test {
protected:
    ConfigMgmt load(const std::string& text)
    {
        folder.write("conf", text);
        return ConfigMgmt(folder.utf8("conf"));
    }

    Folder folder;
    LogCapture log;
};

TEST_F(ConfigFileFormat, IsKeysAndValuesAmongComments)
{
    IConfig::Pairs pairs;
    load("# A=0\n\n A = 1 \r\na=x=y\n=skipped\nB = \" two words \"  \nC=cut\"here\nD=\"open").getByPrefix("", pairs);
    EXPECT_THAT(pairs, ElementsAre(Pair("A", "1"), Pair("B", " two words "), Pair("C", "cut"), Pair("D", "open"),
                                   Pair("a", "x=y")));
}

TEST_F(ConfigFileFormat, ErrorsNameWhatIsWrong)
{
    EXPECT_EQ(WHAT(Exception, load("a line that has no equals sign")),
              "Check config file. Error while parsing line beginning with: a line that has no e");
    EXPECT_EQ(WHAT(Exception, load("A=1\nA=2")), "Check config file. Key already exist: A");
    EXPECT_THAT(THROWN(MissingFileError, ConfigMgmt(folder.utf8("none"))).GetParameters(),
                ElementsAre(folder.utf8("none")));
}

TEST_F(ConfigFileFormat, SaveRewritesAroundWhatItDoesNotOwn)
{
    ConfigMgmt store = load("A=1\n");
    store.setValue("A", " 2 ");
    store.setValue("Z", "");
    const std::string before = "  # comment\n\nA=1\nB=2\nstray\nA=3\n";
    folder.write("conf", before);
    folder.write("conf.bak", "old");

    ASSERT_TRUE(store.Save());
    EXPECT_EQ(folder.text("conf"), "# comment\n\nA = \" 2 \"\nstray\nZ = \"\"\n");
    EXPECT_EQ(folder.text("conf.bak"), before);
}

TEST_F(ConfigFileFormat, SaveRefusesWhatWouldNotReadBack)
{
    const std::pair<const char*, const char*> cases[] = {{"A", "a\"b"}, {"A", "a\nB=1"}, {"A", "a\rb"}, {"A", "\x1A"},
                                                         {"a=b", "1"},  {"#a", "1"},     {" a", "1"},   {"", "1"}};
    for (const auto& [key, value] : cases) {
        ConfigMgmt store = load("A=1\n");
        store.setValue(key, value);
        EXPECT_FALSE(store.Save()) << key << '=' << value;
        EXPECT_EQ(folder.text("conf"), "A=1\n");
        EXPECT_FALSE(folder.has("conf.new"));
    }
}

TEST_F(ConfigFileFormat, TheCredentialStaysOutOfTheLog)
{
    ConfigMgmt store = load("MosaRekeyLicense = secret\nA = shown\n");
    ASSERT_TRUE(store.Save());
    folder.write("conf", "");
    ASSERT_TRUE(store.Save());
    EXPECT_THAT(folder.text("conf"), HasSubstr("secret"));
    EXPECT_THAT(WHAT(Exception, load("MosaRekeyLicense secret")), EndsWith(": MosaRekeyLicense"));
    EXPECT_THAT(log.text,
                AllOf(Not(HasSubstr("secret")), HasSubstr("] A=shown\n"), HasSubstr("] MosaRekeyLicense=***\n"),
                      HasSubstr("Updated line: MosaRekeyLicense=***"), HasSubstr("New line: MosaRekeyLicense=***")));
}

TEST_F(ConfigFileFormat, NothingAfterAMistypedCredentialsNameIsShown)
{
    const std::pair<std::string, std::string> cases[] = {{"MosaRekeyLicense: qqq==", "MosaRekeyLicense: qqq"},
                                                         {"MosaRekeyLicense qqq=", "MosaRekeyLicense qqq"},
                                                         {"mosarekeylicense = qqq", "mosarekeylicense"},
                                                         {"A = 1MOSAREKEYLICENSE = qqq", "A"}};
    for (const auto& [line, key] : cases) {
        EXPECT_THAT(WHAT(Exception, load(line + '\n' + line)), Not(HasSubstr("q")));
        ConfigMgmt store = load(line);
        std::string value;
        EXPECT_TRUE(store.getString(key, value, nullptr, nullptr)) << line;
        EXPECT_TRUE(store.Save());
        store.setValue(key, "\"");
        EXPECT_FALSE(store.Save());
    }
    EXPECT_THAT(WHAT(Exception, load(";mosaRekeyLicense qqq")), EndsWith(": ;mosaRekeyLicense"));
    EXPECT_THAT(log.text, AllOf(Not(HasSubstr("qqq")), HasSubstr("] mosarekeylicense=***\n")));
}

TEST(ConfigReads, TakeAValueOrItsDefault)
{
    const uint32_t three = 3;
    const bool yes = true;
    EXPECT_THROW(GetConfigUInt("n", &three, 24), Exception);

    PublishedSettings settings;
    EXPECT_EQ(GetConfigUInt("n", &three, 24), 3U);
    EXPECT_TRUE(GetConfigBool("b", &yes));
    EXPECT_EQ(GetConfigString("s", "default"), "default");
    EXPECT_EQ(THROWN(ConfigError, GetConfigString("s", nullptr)).GetResourceId(), 256U);

    settings.setValue("n", "24");
    settings.setValue("b", "0");
    settings.setValue("s", "");
    EXPECT_EQ(GetConfigUInt("n", &three, 24), 24U);
    EXPECT_FALSE(GetConfigBool("b", &yes));
    EXPECT_EQ(GetConfigString("s", "default"), "");
}

TEST(ConfigReads, NameABadValue)
{
    PublishedSettings settings;
    for (const auto& [text, id] : {std::pair{"25", 345U}, {"-1", 344U}, {"abc", 257U}}) {
        settings.setValue("key", text);
        const auto error = thrown<ConfigError>([] { GetConfigUInt("key", nullptr, 24); });
        EXPECT_EQ(error.GetResourceId(), id);
        EXPECT_EQ(error.reason, 3U);
        EXPECT_THAT(error.GetParameters(), ElementsAre("key", text));
    }
    for (const char* text : {"2", "true", ""}) {
        settings.setValue("key", text);
        EXPECT_EQ(THROWN(ConfigError, GetConfigBool("key", nullptr)).reason, 0U) << text;
    }
}

} // namespace
