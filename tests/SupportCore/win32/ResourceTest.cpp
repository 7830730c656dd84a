#include "SupportCore/ResourceLoader.h"
#include "SupportCore/win32/Api.h"
#include "common/Testing.h"

namespace {

struct WatchedLoader : ResourceLoader {
    ModuleHandle GetLibrary(const std::wstring& name) override
    {
        tried += ToNarrow(name) + ' ';
        return ResourceLoader::GetLibrary(name);
    }

    std::string tried;
};

TEST(Languages, FollowTheWindowsIdentifier)
{
    const std::pair<uint16_t, LanguageIndex> cases[] = {{0x0807, DE_DE}, {0x080A, ES_MX}, {0x2C0A, ES_ES},
                                                        {0x0415, PL_PL}, {0x0816, PT_BR}, {0x040C, EN_US}};
    for (const auto& [id, index] : cases)
        EXPECT_EQ(GetLanguageIndex(id), index) << id;
    EXPECT_EQ(WHAT(ResourceMissingException, BuildResourceLibraryName(L"", LanguageIndex{6})),
              "Could not find language mapping for languageID=6");
}

TEST(ResourceLoader, FallsBackToEnglish)
{
    WatchedLoader loader;
    wchar_t text[8];
    EXPECT_EQ(loader.LoadString(101, text, ES_MX, 8), 7);
    EXPECT_STREQ(text, L"Unknown");
    EXPECT_EQ(loader.tried, "es-MX.dll BREM_es-MX.dll es-ES.dll BREM_es-ES.dll en-US.dll ");

    EXPECT_THAT(WHAT(ResourceMissingException, loader.LoadString(102, text, 8)), EndsWith("could not be found: 102."));
    EXPECT_THAT(WHAT(ResourceMissingException, ResourceLoader(ResourceLibraryMap()).LoadString(101, text, 8)),
                EndsWith("mapping for default language"));
}

TEST(SysException, DescribesTheErrorOfItsConstruction)
{
    SetLastError(ERROR_FILE_NOT_FOUND);
    SysException known;
    SetLastError(ERROR_SUCCESS);
    known << "Opening";
    EXPECT_EQ(known.What(), "Opening:File not found.\r\n");
    EXPECT_STREQ(known.c_str(), "Opening:File not found.\r\n:File not found.\r\n");

    EXPECT_EQ(SysException(0x2000002A).What(), "Unknown system error 0x2000002a");
}

} // namespace
