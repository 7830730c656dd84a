#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>

inline namespace ravo {

enum LanguageIndex : uint32_t { EN_US = 0, ES_ES = 1, PT_BR = 2, ES_MX = 3, DE_DE = 4, PL_PL = 5 };

constexpr LanguageIndex DEFAULT_LANGUAGE = EN_US;

using LibraryNames = std::list<std::wstring>;
using ResourceLibraryMap = std::map<LanguageIndex, LibraryNames>;

/// The index for a Windows language identifier.
LanguageIndex GetLanguageIndex(uint16_t languageId);
/// The index for the user's default language.
LanguageIndex GetLanguageIndex();

/// The culture name of each language.
std::map<LanguageIndex, std::wstring> GetLanguageTable();
/// The languages to try for one, itself first.
std::list<LanguageIndex> GetLanguageFallback(LanguageIndex language);

/// "en-US.dll" for an empty base name, else "BASE_en-US.dll".
std::wstring BuildResourceLibraryName(const std::wstring& baseName, LanguageIndex language);
/// For each language the libraries to try, in order.
ResourceLibraryMap BuildResourceLibraryMap();

} // namespace ravo
