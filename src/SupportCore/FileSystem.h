#pragma once

#include "SupportCore/Handle.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

inline namespace ravo {

/// Creates the directory and its missing parents. Returns whether it exists afterwards.
bool createDirectoryRecursive(const std::wstring& path);

} // namespace ravo

namespace os::inline ravo {

enum class SeekOrigin { Start, End };

bool exists(const std::wstring& path);
/// Null when the file is missing or cannot be opened; never creates one.
Handle openForReading(const std::wstring& path);
bool seek(const Handle& file, SeekOrigin origin);
std::optional<uint64_t> fileSize(const Handle& file);
/// The number of bytes that one read gave.
std::optional<uint32_t> read(const Handle& file, uint8_t* buffer, uint32_t count);

/// Joins with a separator; an absolute `more` replaces `path`. A result that is too long throws SysException.
std::wstring appendPath(const std::wstring& path, const std::wstring& more);
/// A UTF-8 path in the form in which the standard library opens it whole.
std::filesystem::path nativePath(const std::string& utf8);
/// The same text for paths that differ only in letter case, separators or dots.
std::wstring comparablePath(const std::wstring& path);

/// A text file that is appended to while others may read and write it.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    bool isOpen() const noexcept { return m_descriptor >= 0; }
    bool open(const std::wstring& path);
    bool write(std::string_view text) const;

private:
    int m_descriptor = -1;
};

} // namespace os::inline ravo
