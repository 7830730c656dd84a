#include "SupportCore/LogOutlets.h"

#include "SupportCore/Exception.h"
#include "SupportCore/Text.h"

namespace {

constexpr const char* LOG_FAILURE = "Unable to open log file for writing";

// Line by line, because ToNarrow ends at the first character outside the code page: one such character in a
// path must not take the lines after it along.
std::string narrowLines(std::wstring_view text)
{
    std::string lines;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(L'\n', start), text.size());
        lines += ToNarrow(text.substr(start, end - start));
        lines += '\n';
        start = end + 1;
    }
    return lines;
}

} // namespace

std::wstring FileLogOutlet::LockName(const std::wstring& path)
{
    constexpr uint64_t FNV_BASIS = 0xCBF29CE484222325, FNV_PRIME = 0x100000001B3;

    // A path is too long for a name. FNV-1a, because std::hash need not agree between two builds.
    uint64_t hash = FNV_BASIS;
    for (const wchar_t character : os::comparablePath(path))
        hash = (hash ^ static_cast<uint64_t>(character)) * FNV_PRIME;
    return L"ravoClientLog-" + std::to_wstring(hash);
}

void FileLogOutlet::Open()
{
    const ScopedLock lock(m_lock, brem::WAIT_FOREVER);
    if (m_file.isOpen())
        throw AssertException("File handle is already initialized");
    if (!m_file.open(m_path))
        throw LoggerException(LOG_FAILURE);
    append("\n");
}

void FileLogOutlet::OpenIfEnabled()
{
    if (threshold != OFF && !m_file.isOpen())
        Open();
}

void FileLogOutlet::WriteLine(std::wstring_view text)
{
    const std::string lines = narrowLines(text);
    const ScopedLock lock(m_lock, brem::WAIT_FOREVER);
    if (!m_file.isOpen())
        Open();
    append(lines);
}

void FileLogOutlet::append(std::string_view text)
{
    if (!m_file.write(text))
        throw LoggerException(LOG_FAILURE);
}

void StreamLogOutlet::WriteLine(std::wstring_view text)
{
    const std::lock_guard lock(m_mutex);
    m_text.append(text).push_back(L'\n');
}

std::wstring StreamLogOutlet::GetText() const
{
    const std::lock_guard lock(m_mutex);
    return m_text;
}
