// Stand-ins for the win32/ folders of SupportCore and client/utils.

#include "SupportCore/Clock.h"
#include "SupportCore/Exception.h"
#include "SupportCore/FileSystem.h"
#include "SupportCore/Locks.h"
#include "SupportCore/ModuleInfo.h"
#include "SupportCore/Text.h"
#include "client/utils/DataDirectory.h"
#include "host/Host.h"

#include <algorithm>
#include <codecvt>
#include <fcntl.h>
#include <locale>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct KernelObject {
    virtual ~KernelObject() = default;
};

struct MutexObject : KernelObject, std::recursive_mutex {};

struct FileObject : KernelObject {
    ~FileObject() override { close(descriptor); }

    int descriptor = -1;
};

os::Handle toHandle(std::unique_ptr<KernelObject> object)
{
    return os::Handle(object.release());
}

template <class Object>
Object& objectOf(const os::Handle& handle)
{
    return dynamic_cast<Object&>(*static_cast<KernelObject*>(handle.get()));
}

#pragma clang diagnostic ignored "-Wdeprecated-declarations"
using Utf8 = std::wstring_convert<std::codecvt_utf8<wchar_t>>;

} // namespace

inline namespace ravo {

std::wstring Utf8ToWide(std::string_view text)
{
    return Utf8("", L"").from_bytes(text.begin(), text.end());
}

std::string WideToUtf8(std::wstring_view text)
{
    return Utf8("", L"").to_bytes(text.begin(), text.end());
}

std::string ToNarrow(std::wstring_view text)
{
    return {text.begin(), std::ranges::find_if(text, [](wchar_t c) { return c == 0 || c > 0xFF; })};
}

SysException::SysException() : SysException(static_cast<uint32_t>(errno)) {}

const std::string& SysException::What()
{
    return m_text;
}

std::wstring getModuleDirectory(const std::wstring&)
{
    if (host::moduleDirectory.empty())
        throw SysException() << "not loaded";
    return host::moduleDirectory;
}

} // namespace ravo

std::wstring getDataFilePath(const std::wstring& fileName)
{
    return os::appendPath(host::moduleDirectory, fileName);
}

namespace brem {

Mutex::Mutex() : m_handle(toHandle(std::make_unique<MutexObject>())) {}

LockResult Mutex::Lock(uint32_t timeout)
{
    auto& mutex = objectOf<MutexObject>(m_handle);
    if (timeout == NO_WAIT)
        return mutex.try_lock() ? LockResult::Ok : LockResult::TimedOut;
    mutex.lock();
    return LockResult::Ok;
}

LockResult Mutex::Unlock()
{
    objectOf<MutexObject>(m_handle).unlock();
    return LockResult::Ok;
}

GlobalMutex::GlobalMutex(const std::wstring&) {}

LockResult GlobalMutex::Lock(uint32_t timeout)
{
    return Mutex::Lock(timeout);
}

} // namespace brem

namespace os::inline ravo {

LocalTime localTime() noexcept
{
    return {2001, 2, 3, 4, 5, 6, 7};
}

std::chrono::milliseconds timeSince1970() noexcept
{
    return floor<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
}

uint32_t currentThreadId() noexcept
{
    return static_cast<uint32_t>(gettid());
}

void sleep(std::chrono::milliseconds duration)
{
    host::pauses.push_back(duration);
}

bool closeHandle(void* handle) noexcept
{
    const std::unique_ptr<KernelObject> owner(static_cast<KernelObject*>(handle));
    return true;
}

bool exists(const std::wstring& path)
{
    return access(WideToUtf8(path).c_str(), F_OK) == 0;
}

Handle openForReading(const std::wstring& path)
{
    auto file = std::make_unique<FileObject>();
    file->descriptor = open(WideToUtf8(path).c_str(), O_RDONLY);
    return file->descriptor < 0 ? nullptr : toHandle(std::move(file));
}

bool seek(const Handle& file, SeekOrigin origin)
{
    return lseek(objectOf<FileObject>(file).descriptor, 0, origin == SeekOrigin::Start ? SEEK_SET : SEEK_END) >= 0;
}

std::optional<uint64_t> fileSize(const Handle& file)
{
    struct stat status{};
    if (fstat(objectOf<FileObject>(file).descriptor, &status) != 0)
        return std::nullopt;
    return status.st_size;
}

std::optional<uint32_t> read(const Handle& file, uint8_t* buffer, uint32_t count)
{
    const ssize_t received = ::read(objectOf<FileObject>(file).descriptor, buffer, count);
    return received < 0 ? std::nullopt : std::optional(static_cast<uint32_t>(received));
}

std::wstring appendPath(const std::wstring& path, const std::wstring& more)
{
    return more.starts_with(L'/') ? more : path + more;
}

std::filesystem::path nativePath(const std::string& utf8)
{
    return utf8;
}

std::wstring comparablePath(const std::wstring& path)
{
    return path;
}

AppendFile::~AppendFile()
{
    if (isOpen())
        close(m_descriptor);
}

bool AppendFile::open(const std::wstring& path)
{
    m_descriptor = ::open(WideToUtf8(path).c_str(), O_RDWR | O_APPEND | O_CREAT, S_IRUSR | S_IWUSR);
    return isOpen();
}

bool AppendFile::write(std::string_view text) const
{
    return ::write(m_descriptor, text.data(), text.size()) >= 0;
}

} // namespace os::inline ravo
