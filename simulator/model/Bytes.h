#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

/// The simulator reads and writes bytes at offsets. It shares no structure with the library, so that a wrong layout
/// there cannot agree with itself.
namespace sim {

/// Little-endian fields of a message. Writing past the end grows it with zeros; reading past it throws.
struct Bytes : std::vector<uint8_t> {
    using vector::vector;

    uint8_t u8(size_t offset) const { return at(offset); }
    uint16_t u16(size_t offset) const { return static_cast<uint16_t>(at(offset) | at(offset + 1) << 8); }
    uint32_t u32(size_t offset) const { return u16(offset) | uint32_t{u16(offset + 2)} << 16; }

    Bytes& u8(size_t offset, uint64_t value) { return put(offset, {static_cast<uint8_t>(value)}); }
    Bytes& u16(size_t offset, uint64_t value) { return u8(offset, value).u8(offset + 1, value >> 8); }
    Bytes& u32(size_t offset, uint64_t value) { return u16(offset, value).u16(offset + 2, value >> 16); }

    Bytes& put(size_t offset, const Bytes& bytes)
    {
        resize(std::max(size(), offset + bytes.size()));
        std::ranges::copy(bytes, data() + offset);
        return *this;
    }

    Bytes& append(const Bytes& bytes) { return put(size(), bytes); }

    Bytes slice(size_t offset, size_t count) const
    {
        if (offset > size() || count > size() - offset)
            throw std::out_of_range("slice");
        return {data() + offset, data() + offset + count};
    }

    Bytes from(size_t offset) const { return slice(offset, size() - offset); }

    bool isZero() const
    {
        return std::ranges::all_of(*this, [](uint8_t byte) { return byte == 0; });
    }
};

/// A record of a licensing message, filled with one value after its header.
inline Bytes record(uint8_t id, size_t length, uint8_t fill = 0)
{
    return Bytes(length, fill).u16(0, id).u16(2, length);
}

} // namespace sim
