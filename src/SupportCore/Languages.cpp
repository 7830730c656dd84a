#include "SupportCore/Languages.h"

#include "SupportCore/Exception.h"

inline namespace ravo {

LanguageIndex GetLanguageIndex(uint16_t languageId)
{
    constexpr unsigned PRIMARY_BITS = 10;
    enum Primary { GERMAN = 7, SPANISH = 10, POLISH = 21, PORTUGUESE = 22 };
    constexpr int MEXICAN = 2;

    switch (languageId % (1 << PRIMARY_BITS)) {
    case GERMAN: return DE_DE;
    case SPANISH: return languageId >> PRIMARY_BITS == MEXICAN ? ES_MX : ES_ES;
    case POLISH: return PL_PL;
    case PORTUGUESE: return PT_BR;
    default: return DEFAULT_LANGUAGE;
    }
}

std::map<LanguageIndex, std::wstring> GetLanguageTable()
{
    return {{EN_US, L"en-US"}, {ES_ES, L"es-ES"}, {PT_BR, L"pt-BR"},
            {ES_MX, L"es-MX"}, {DE_DE, L"de-DE"}, {PL_PL, L"pl-PL"}};
}

std::list<LanguageIndex> GetLanguageFallback(LanguageIndex language)
{
    switch (language) {
    case ES_ES: return {ES_ES, ES_MX};
    case ES_MX: return {ES_MX, ES_ES};
    default: return {language};
    }
}

std::wstring BuildResourceLibraryName(const std::wstring& baseName, LanguageIndex language)
{
    const auto cultures = GetLanguageTable();
    const auto culture = cultures.find(language);
    if (culture == cultures.end())
        throw ResourceMissingException() << "Could not find language mapping for languageID=" << language;
    return baseName + (baseName.empty() ? L"" : L"_") + culture->second + L".dll";
}

ResourceLibraryMap BuildResourceLibraryMap()
{
    ResourceLibraryMap libraries;
    for (const auto& [language, culture] : GetLanguageTable()) {
        for (const LanguageIndex fallback : GetLanguageFallback(language)) {
            for (const wchar_t* baseName : {L"", L"BREM"})
                libraries[language].push_back(BuildResourceLibraryName(baseName, fallback));
        }
    }
    return libraries;
}

} // namespace ravo
