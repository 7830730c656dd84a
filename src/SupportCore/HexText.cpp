#include "SupportCore/HexText.h"

#include "SupportCore/Exception.h"

#include <charconv>

inline namespace ravo {

std::string ToHexString(std::span<const uint8_t> bytes)
{
    constexpr const char* DIGITS = "0123456789ABCDEF";

    std::string text(2 * bytes.size(), '\0');
    char* digit = text.data();
    for (const uint8_t byte : bytes) {
        *digit++ = DIGITS[byte / 16];
        *digit++ = DIGITS[byte % 16];
    }
    return text;
}

std::string ToHexString(const uint8_t* bytes, int32_t count)
{
    return bytes && count > 0 ? ToHexString({bytes, static_cast<size_t>(count)}) : std::string();
}

std::string ToHexNumber(uint64_t number, size_t width)
{
    char digits[2 * sizeof number];
    std::string text(digits, std::to_chars(digits, std::end(digits), number, 16).ptr);
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
    return text;
}

bool HexEncodedToByteArray(const std::string& text, uint8_t* out, uint32_t outSize)
{
    if (!out)
        throw AssertException("HexEncodedToByteArray: output buffer cannot be null");
    if (text.size() % 2 != 0)
        throw AssertException("HexEncodedToByteArray: Wrong length of hex encoded string");
    if (text.size() / 2 > outSize)
        throw AssertException("HexEncodedToByteArray: output buffer size is to small");

    for (size_t i = 0; i < text.size() / 2; ++i) {
        int32_t number = 0;
        if (!(std::istringstream(text.substr(2 * i, 2)) >> std::hex >> number))
            return false;
        out[i] = static_cast<uint8_t>(number);
    }
    return true;
}

} // namespace ravo
