#include "SupportCore/File.h"

#include "SupportCore/Text.h"

namespace brem {

void File::open(os::SeekOrigin origin)
{
    if (m_handle)
        return;

    m_handle = os::openForReading(m_path);
    if (!m_handle)
        fail("Error when opening file ");
    if (!os::seek(m_handle, origin))
        fail("Error when moving to end of file ");
}

void File::close()
{
    if (m_handle && !os::closeHandle(m_handle.release()))
        fail("Error when closing file ");
}

uint32_t File::size()
{
    if (!exists())
        return 0;

    open(os::SeekOrigin::End);
    const auto size = os::fileSize(m_handle);
    close();
    if (!size)
        fail("Error when reading size of file ");
    return static_cast<uint32_t>(*size);
}

void File::read(uint8_t* buffer, uint32_t count)
{
    if (!buffer)
        throw AssertException("Invalid data passed");
    if (!exists())
        fail("Error when opening file ");
    if (size() < count)
        throw AssertException("Invalid size passed");

    close();
    open(os::SeekOrigin::Start);
    if (os::read(m_handle, buffer, count) != count)
        fail("Error when reading file ");
}

void File::fail(const char* text) const
{
    throw Exception() << text << ToNarrow(m_path);
}

} // namespace brem

inline namespace ravo {

void ReadWholeFile(brem::FileBase& file, brem::Buffer& destination)
{
    if (destination.data())
        throw AssertException("Invalid destination passed");

    destination.Alloc(file.size());
    try {
        file.read(destination.data(), destination.size());
    } catch (...) {
        std::fill_n(destination.data(), destination.size(), uint8_t{0});
        throw;
    }
}

} // namespace ravo
