#include "SupportCore/FileSystem.h"

#include "SupportCore/Exception.h"
#include "SupportCore/Text.h"
#include "SupportCore/win32/Api.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <shlwapi.h>
#include <sys/stat.h>

inline namespace ravo {
namespace {

bool isDirectory(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

bool createDirectoryRecursive(const std::wstring& path)
{
    if (isDirectory(path))
        return true;

    const size_t separator = path.find_last_of(L"/\\");
    if (separator != std::wstring::npos && !createDirectoryRecursive(path.substr(0, separator)))
        return false;
    return CreateDirectoryW(path.c_str(), nullptr) || isDirectory(path); // Another process may have been quicker.
}

} // namespace ravo

namespace os::inline ravo {

bool closeHandle(void* handle) noexcept
{
    return CloseHandle(handle);
}

bool exists(const std::wstring& path)
{
    WIN32_FIND_DATAW found;
    const Owned<HANDLE, FindClose> search(nullIfInvalid(FindFirstFileW(path.c_str(), &found)));
    return search != nullptr;
}

Handle openForReading(const std::wstring& path)
{
    return Handle(nullIfInvalid(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
}

bool seek(const Handle& file, SeekOrigin origin)
{
    return SetFilePointerEx(file.get(), {}, nullptr, origin == SeekOrigin::Start ? FILE_BEGIN : FILE_END);
}

std::optional<uint64_t> fileSize(const Handle& file)
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size))
        return std::nullopt;
    return static_cast<uint64_t>(size.QuadPart);
}

std::optional<uint32_t> read(const Handle& file, uint8_t* buffer, uint32_t count)
{
    DWORD received = 0;
    if (!ReadFile(file.get(), buffer, count, &received, nullptr))
        return std::nullopt;
    return received;
}

std::wstring appendPath(const std::wstring& path, const std::wstring& more)
{
    // PathAppendW may shorten what does not fit, and a shortened path names another file.
    const size_t separator = path.ends_with(L'\\') ? 0 : 1;
    const size_t length = PathIsRelativeW(more.c_str()) ? path.size() + separator + more.size() : more.size();

    wchar_t joined[MAX_PATH] = {};
    path.copy(joined, MAX_PATH - 1);
    if (std::max(length, path.size()) >= MAX_PATH || !PathAppendW(joined, more.c_str()))
        throw SysException(ERROR_FILENAME_EXCED_RANGE) << "Path is too long: " << ToNarrow(path + L'\\' + more);
    return joined;
}

std::filesystem::path nativePath(const std::string& utf8)
{
    return Utf8ToWide(utf8);
}

std::wstring comparablePath(const std::wstring& path)
{
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    return length != 0 && length < MAX_PATH ? CharUpperW(full) : path;
}

AppendFile::~AppendFile()
{
    if (isOpen())
        _close(m_descriptor);
}

bool AppendFile::open(const std::wstring& path)
{
    return _wsopen_s(&m_descriptor, path.c_str(), _O_RDWR | _O_APPEND | _O_CREAT | _O_TEXT | _O_NOINHERIT, _SH_DENYNO,
                     _S_IREAD | _S_IWRITE) == 0;
}

bool AppendFile::write(std::string_view text) const
{
    return _write(m_descriptor, text.data(), static_cast<unsigned>(text.size())) >= 0;
}

} // namespace os::inline ravo
