#pragma once

#include "SupportCore/Exception.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

namespace brem {

using Bytes = std::span<const uint8_t>;

class BufferReaderException : public ExceptionStream<BufferReaderException, Exception> {
public:
    using ExceptionStream<BufferReaderException, Exception>::ExceptionStream;
};

class BufferWriterException : public ExceptionStream<BufferWriterException, Exception> {
public:
    using ExceptionStream<BufferWriterException, Exception>::ExceptionStream;
};

/// An owned block of bytes.
class Buffer {
public:
    Buffer() = default;
    /// A block of zeros.
    explicit Buffer(uint32_t size);
    /// A copy of the bytes.
    explicit Buffer(Bytes bytes);
    Buffer(const Buffer& other) : Buffer(other.bytes()) {}
    Buffer(Buffer&& other) noexcept : m_data(std::move(other.m_data)), m_size(std::exchange(other.m_size, 0)) {}
    Buffer& operator=(const Buffer& other);
    Buffer& operator=(Buffer&& other) noexcept;
    ~Buffer() = default;

    /// Gives a buffer that has no block yet one whose contents are undefined.
    void Alloc(uint32_t size);

    uint8_t* data() noexcept { return m_data.get(); }
    const uint8_t* data() const noexcept { return m_data.get(); }
    uint32_t size() const noexcept { return m_size; }
    Bytes bytes() const noexcept { return {data(), size()}; }

private:
    std::unique_ptr<uint8_t[]> m_data;
    uint32_t m_size = 0;
};

/// A buffer for secrets: it overwrites its bytes before it gives them back.
class SecureBuffer : public Buffer {
public:
    using Buffer::Buffer;
    SecureBuffer(const SecureBuffer&) = default;
    SecureBuffer& operator=(const SecureBuffer&) = default;
    ~SecureBuffer();
};

/// A value whose bytes in memory are its bytes on the wire.
template <class T>
concept WireValue = std::has_unique_object_representations_v<T> && !std::is_pointer_v<T>;

#pragma pack(push, 1)
/// An integer at any address.
template <class T>
struct Unaligned {
    T value;

    operator T() const noexcept { return value; }
};
#pragma pack(pop)

/// What a cursor points at when it is asked for a T. Fields of a message lie at any offset, so a plain
/// `uint32_t*` into one would be undefined behaviour; packed structures need no such help.
template <WireValue T>
using InPlace = std::conditional_t<alignof(T) == 1, T, Unaligned<T>>;

/// The position that the two cursors share. It never passes the size, and a failed operation never moves it.
template <class Byte>
class Cursor {
public:
    Cursor(Byte* data, uint32_t size) noexcept : m_data(data), m_size(size) {}

    uint32_t position() const noexcept { return currentPos; }
    uint32_t size() const noexcept { return m_size; }
    uint32_t remaining() const noexcept { return m_size - currentPos; }

protected:
    Byte* here() const noexcept { return m_data + currentPos; }
    Byte* advance(uint32_t count) noexcept { return m_data + std::exchange(currentPos, currentPos + count); }

    uint32_t currentPos = 0;

private:
    Byte* m_data;
    uint32_t m_size;
};

/// Reads memory that it does not own. Every byte from the firmware, the server or a file goes through one.
class BufferReader : public Cursor<const uint8_t> {
public:
    using Cursor::Cursor;
    explicit BufferReader(const Buffer& buffer) noexcept : Cursor(buffer.data(), buffer.size()) {}
    explicit BufferReader(Buffer&&) = delete;

    BufferReader(const Buffer& buffer, uint32_t size) : Cursor(buffer.data(), size)
    {
        if (size > buffer.size())
            throw BufferReaderException(Here()) << "Size " << size << " is bigger than buffer size " << buffer.size();
    }

    const uint8_t* read(uint32_t count)
    {
        if (count > remaining())
            fail("Unable to read - not enough data in the buffer");
        return advance(count);
    }

    /// Copies a value out. A plain `read(number)` always means a count, so an integer needs its type spelled out:
    /// `read<uint32_t>(id)`.
    template <WireValue T>
    BufferReader& read(std::type_identity_t<T>& out)
    {
        if (sizeof(T) > remaining())
            fail("Unable to read - not enough data");
        std::memcpy(&out, advance(sizeof(T)), sizeof(T));
        return *this;
    }

    template <WireValue T>
    const InPlace<T>* cast()
    {
        const auto* value = peekCast<T>();
        advance(sizeof(T));
        return value;
    }

    template <WireValue T>
    const InPlace<T>* peekCast() const
    {
        if (sizeof(T) > remaining())
            fail("Unable to cast - not enough data");
        return reinterpret_cast<const InPlace<T>*>(here());
    }

    /// The `count` bytes that begin `offset` bytes ahead.
    const uint8_t* peek(uint32_t count, uint32_t offset) const
    {
        if (uint64_t{offset} + count > remaining())
            fail("Unable to peek - not enough data in the buffer");
        return here() + offset;
    }

    void skip(uint32_t count)
    {
        if (count > remaining())
            fail("Unable to skip - buffer too small");
        advance(count);
    }

private:
    [[noreturn]] static void fail(const char* text, std::source_location place = std::source_location::current());
};

/// Writes to memory that it does not own.
class BufferWriter : public Cursor<uint8_t> {
public:
    using Cursor::Cursor;
    explicit BufferWriter(Buffer& buffer) noexcept : Cursor(buffer.data(), buffer.size()) {}

    /// Copies all that the source has left.
    BufferWriter& write(BufferReader& source)
    {
        const uint32_t count = source.remaining();
        if (count > remaining())
            fail("Unable to write - not enough data");
        std::copy_n(source.read(count), count, advance(count));
        return *this;
    }

    /// Returns where the bytes now stand.
    uint8_t* write(const void* bytes, uint32_t count)
    {
        if (count > remaining())
            failForRoom("Unable to write data (space required:", count, ", space available:");
        std::copy_n(static_cast<const uint8_t*>(bytes), count, here());
        return advance(count);
    }

    template <WireValue T>
    BufferWriter& write(const T& value)
    {
        if (sizeof(T) > remaining())
            fail("Unable to write - not enough data");
        std::memcpy(advance(sizeof(T)), &value, sizeof(T));
        return *this;
    }

    uint8_t* reserve(uint32_t count)
    {
        if (count > remaining())
            failForRoom("Unable to reserve data (space required:", count, ", space available:");
        return advance(count);
    }

    template <WireValue T>
    InPlace<T>* reserve()
    {
        if (currentPos > size())
            throw AssertException("Invalid currentPos");
        if (sizeof(T) > remaining())
            failForRoom("Unable to reserve space (required:", sizeof(T), ", available:");
        return reinterpret_cast<InPlace<T>*>(advance(sizeof(T)));
    }

    void skip(uint32_t count)
    {
        if (count > remaining())
            fail("Unable to skip - buffer too small");
        advance(count);
    }

private:
    [[noreturn]] static void fail(const char* text, std::source_location place = std::source_location::current());
    [[noreturn]] void failForRoom(const char* requiredLabel, size_t required, const char* availableLabel,
                                  std::source_location place = std::source_location::current()) const;
};

} // namespace brem
