#include "support/Values.h"

#include "SupportCore/Text.h"
#include "support/Settings.h"

#include <charconv>

inline namespace ravo {

std::optional<int32_t> ReadNumber(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);

    int32_t number = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), number).ec != std::errc())
        return std::nullopt;
    return number;
}

std::string WithoutCredential(std::string_view text)
{
    constexpr std::string_view NAME = setting::MosaRekeyLicense;

    // Not std::tolower, which follows the application's locale.
    const auto lower = [](char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter; };
    return {text.begin(), std::ranges::search(text, NAME, {}, lower, lower).end()};
}

std::string WithoutCredential(std::wstring_view text)
{
    return WithoutCredential(WideToUtf8(text));
}

} // namespace ravo
