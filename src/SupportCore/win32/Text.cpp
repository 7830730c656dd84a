#include "SupportCore/Text.h"

#include "SupportCore/win32/Api.h"

inline namespace ravo {
namespace {

// Asked of Windows: MinGW's standard library knows no locale but "C".
UINT userCodePage()
{
    DWORD codePage = CP_ACP;
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                   reinterpret_cast<wchar_t*>(&codePage), sizeof codePage / sizeof(wchar_t));
    return codePage;
}

/// 0 when the character has no single-byte form.
char narrow(wchar_t character)
{
    if (character < 0x80)
        return static_cast<char>(character);

    char byte = 0;
    BOOL replaced = FALSE;
    const int length =
        WideCharToMultiByte(userCodePage(), WC_NO_BEST_FIT_CHARS, &character, 1, &byte, 1, nullptr, &replaced);
    return length == 1 && !replaced ? byte : '\0';
}

} // namespace

std::wstring Utf8ToWide(std::string_view text)
{
    std::wstring wide(text.size() + 1, L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                        wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

std::string WideToUtf8(std::wstring_view text)
{
    constexpr size_t MOST_BYTES_PER_UNIT = 3;

    std::string utf8(MOST_BYTES_PER_UNIT * text.size() + 1, '\0');
    utf8.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                                        utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)));
    return utf8;
}

std::string ToNarrow(std::wstring_view text)
{
    std::string bytes(text.size(), '\0');
    size_t length = 0;
    while (length < text.size() && (bytes[length] = narrow(text[length])) != '\0')
        ++length;
    bytes.resize(length);
    return bytes;
}

} // namespace ravo
