#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <string_view>

inline namespace ravo {

/// Reads a signed 32-bit decimal number as a stream does: white space, a sign, then digits up to the first other
/// character. "7abc" is 7 and "0x10" is 0.
std::optional<int32_t> ReadNumber(std::string_view text);

/// The text up to the end of the name MosaRekeyLicense, in any letter case; without that name, all of it. What comes
/// from the configuration file is logged through this: a slip of the pen can put the credential in any key or value.
std::string WithoutCredential(std::string_view text);
std::string WithoutCredential(std::wstring_view text);

/// No list allows every value.
template <class T>
bool IsAllowed(const T& value, const std::list<T>* allowed)
{
    return !allowed || std::ranges::find(*allowed, value) != allowed->end();
}

/// Returns whether there is a default.
template <class T>
bool TakeDefault(T& out, const T* fallback)
{
    if (fallback)
        out = *fallback;
    return fallback != nullptr;
}

} // namespace ravo
