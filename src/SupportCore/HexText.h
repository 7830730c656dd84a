#pragma once

#include <cstdint>
#include <span>
#include <string>

inline namespace ravo {

/// Two upper-case digits a byte, no separators.
std::string ToHexString(std::span<const uint8_t> bytes);
std::string ToHexString(const uint8_t* bytes, int32_t count);

/// Lower-case digits without a prefix, filled with zeros to `width`.
std::string ToHexNumber(uint64_t number, size_t width = 0);

/// Reads the text pair by pair, as leniently as a stream does: "1G" is 1 and "-1" is 0xFF.
/// Returns false at the first pair that is no number; the bytes before it stay written.
bool HexEncodedToByteArray(const std::string& text, uint8_t* out, uint32_t outSize);

} // namespace ravo
