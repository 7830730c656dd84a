#include "SupportCore/Buffer.h"

namespace brem {

Buffer::Buffer(uint32_t size) : m_data(std::make_unique<uint8_t[]>(size)), m_size(size) {}

Buffer::Buffer(Bytes bytes)
{
    Alloc(static_cast<uint32_t>(bytes.size()));
    std::copy_n(bytes.data(), m_size, data());
}

Buffer& Buffer::operator=(const Buffer& other)
{
    if (this != &other)
        *this = other.m_data ? Buffer(other) : Buffer();
    return *this;
}

Buffer& Buffer::operator=(Buffer&& other) noexcept
{
    m_data = std::move(other.m_data);
    m_size = std::exchange(other.m_size, 0);
    return *this;
}

void Buffer::Alloc(uint32_t size)
{
    if (m_data)
        throw AssertException("Alloc may be called only on not initialized Buffer");
    m_data = std::make_unique_for_overwrite<uint8_t[]>(size);
    m_size = size;
}

SecureBuffer::~SecureBuffer()
{
    constexpr uint8_t WIPED = 0xFE;

    // Volatile, or the optimiser drops these stores to memory that is about to be freed.
    volatile uint8_t* const bytes = data();
    for (uint32_t i = 0; i < size(); ++i)
        bytes[i] = WIPED;
}

void BufferReader::fail(const char* text, std::source_location place)
{
    throw BufferReaderException(Here(place)) << text;
}

void BufferWriter::fail(const char* text, std::source_location place)
{
    throw BufferWriterException(Here(place)) << text;
}

void BufferWriter::failForRoom(const char* requiredLabel, size_t required, const char* availableLabel,
                               std::source_location place) const
{
    throw BufferWriterException(Here(place)) << requiredLabel << required << availableLabel << remaining() << ")";
}

} // namespace brem
