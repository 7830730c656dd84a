#pragma once

#include "SupportCore/Buffer.h"
#include "SupportCore/FileSystem.h"

namespace brem {

/// A read-only source of less than 4 GiB.
class FileBase {
public:
    virtual ~FileBase() = default;
    virtual uint32_t size() = 0;
    /// Reads exactly the first `count` bytes, or throws.
    virtual void read(uint8_t* buffer, uint32_t count) = 0;
};

class File : public FileBase {
public:
    explicit File(std::wstring path) : m_path(std::move(path)) {}

    bool exists() const { return os::exists(m_path); }
    /// Does nothing when the file is open already.
    void open(os::SeekOrigin origin);
    void close();

    /// 0 for a missing file.
    uint32_t size() override;
    void read(uint8_t* buffer, uint32_t count) override;

private:
    [[noreturn]] void fail(const char* text) const;

    std::wstring m_path;
    os::Handle m_handle;
};

} // namespace brem

inline namespace ravo {

/// Fills an empty buffer with the file's bytes. After a failure the buffer holds none of them.
void ReadWholeFile(brem::FileBase& file, brem::Buffer& destination);

} // namespace ravo
