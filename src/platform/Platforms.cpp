#include "platform/Platforms.h"

#include "SupportCore/LogItem.h"
#include "SupportCore/ResourceException.h"
#include "SupportCore/Text.h"
#include "support/ConfigReads.h"
#include "support/Settings.h"

#include <algorithm>
#include <cwctype>

namespace {

struct Family {
    PlatformType type;
    const char* listKey;
};

constexpr Family FAMILIES[] = {
    {PlatformType::FENN, setting::GroveChipsets},
    {PlatformType::ROOK, setting::HeathChipsets},
    {PlatformType::TARN, setting::MarshChipsets},
    {PlatformType::TARN2, setting::MoorChipsets},
};

using Words = std::vector<std::wstring>;

std::wstring ToLower(std::wstring text)
{
    for (wchar_t& character : text)
        character = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(character)));
    return text;
}

void ToLowerAll(Words& words)
{
    std::ranges::transform(words, words.begin(), ToLower);
}

Words wordsOf(const std::wstring& text)
{
    constexpr const wchar_t* BLANKS = L" \t\n\v\f\r";

    Words words;
    for (size_t start = 0, end = 0; (start = text.find_first_not_of(BLANKS, end)) != std::wstring::npos;) {
        end = text.find_first_of(BLANKS, start);
        words.push_back(text.substr(start, end - start));
    }
    return words;
}

Words SplitWords(const std::string& text)
{
    return wordsOf(Utf8ToWide(text));
}

std::wstring FirstWord(const std::wstring& text)
{
    const Words words = wordsOf(text);
    return words.empty() ? L"" : words.front();
}

/// Logs the verdict, and returns it.
bool conclude(bool isEligible, const auto&... pieces)
{
    (TaggedLog(LogLevel::Debug) << ... << pieces);
    return isEligible;
}

bool isAmong(const Words& entries, const std::wstring& nep, const std::wstring& wud, const std::wstring& jev)
{
    const std::wstring pair = nep.empty() || wud.empty() ? L"" : nep + L':' + wud;
    if (!pair.empty())
        TaggedLog(LogLevel::Debug) << "NEP:WUD DID=" << pair;
    if (!jev.empty())
        TaggedLog(LogLevel::Debug) << "JEV DID=" << jev;

    if (std::ranges::count(entries, pair) != 0)
        return conclude(true, "NEP:WUD device found on the list of eligible devices.");
    if (std::ranges::count(entries, jev) != 0)
        return conclude(true, "JEV device found on the list of eligible devices.");
    return conclude(false, "NEP:WUD / JEV device NOT found on the list of eligible devices.");
}

bool IsDeviceOnEligibleList(const char* key, const std::wstring& nep, const std::wstring& wud, const std::wstring& jev)
{
    const auto list = FindConfigString(key);
    if (!list)
        return conclude(false, "Configuration setting ", key, " is missing (this may be OK).");

    Words entries = SplitWords(*list);
    ToLowerAll(entries);
    if (entries.empty())
        return conclude(false, "List of eligible device identifiers is empty (this may be OK).");
    return isAmong(entries, ToLower(FirstWord(nep)), ToLower(FirstWord(wud)), ToLower(FirstWord(jev)));
}

bool IsSettingMissingOrEmpty(const char* key)
{
    return FindConfigString(key).value_or("").empty();
}

std::string joinedListKeys()
{
    std::string keys;
    for (const Family& family : FAMILIES)
        keys.append(keys.empty() ? "" : ", ").append(family.listKey);
    return keys;
}

} // namespace

PlatformType DetectPlatform(const std::wstring& nep, const std::wstring& wud, const std::wstring& jev)
{
    if (std::ranges::all_of(FAMILIES, IsSettingMissingOrEmpty, &Family::listKey))
        throw ConfigError(Here(), CONFIG_SETTING_MISSING, CONFIG_REASON_MISSING_ITEM) << joinedListKeys();

    for (const auto& [type, key] : FAMILIES) {
        if (type == PlatformType::FENN ? IsDeviceOnEligibleList(key, nep, wud, {})
                                       : IsDeviceOnEligibleList(key, {}, {}, jev))
            return type;
    }
    return PlatformType::UNKNOWN;
}

std::string PlatformToString(PlatformType family)
{
    return std::ranges::count(FAMILIES, family, &Family::type) != 0 ? PlatformTypeToString(family) : "UNKNOWN";
}
