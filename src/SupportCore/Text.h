#pragma once

#include <string>
#include <string_view>

inline namespace ravo {

/// Empty when the system refuses the text.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

/// The text in the user's code page, up to the first character that has no single-byte form there.
/// Good for messages; never use it on a path that is to be opened.
std::string ToNarrow(std::wstring_view text);

} // namespace ravo
