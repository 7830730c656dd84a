#pragma once

#include "SupportCore/FileSystem.h"
#include "SupportCore/Locks.h"
#include "SupportCore/LogSink.h"

#include <atomic>

inline namespace ravo {

/// An outlet that drops the lines below a threshold, which all outlets of type T share.
template <class T>
class OutletBase : public LogOutlet {
public:
    static constexpr int32_t OFF = 4;

    /// A LogLevel or OFF. Other values are compared as they are: -1 passes all, 7 nothing.
    static inline std::atomic<int32_t> threshold = 0;

    bool Accepts(LogLevel level) const override { return static_cast<int32_t>(level) >= threshold; }

    void Log(std::wstring_view text, LogLevel level) override
    {
        if (Accepts(level))
            WriteLine(text);
    }

    virtual void WriteLine(std::wstring_view text) = 0;
};

/// Appends lines to a file. Throws LoggerException when the file cannot be opened or written.
class FileLogOutlet : public OutletBase<FileLogOutlet> {
public:
    explicit FileLogOutlet(std::wstring path) : m_path(std::move(path)), m_lock(LockName(m_path)) {}

    /// The name of the lock that all writers of a file share, in whatever process.
    static std::wstring LockName(const std::wstring& path);

    /// Opens or creates the file and writes an empty line, which sets this run apart from the last.
    void Open();
    void OpenIfEnabled() override;
    void WriteLine(std::wstring_view text) override;

private:
    void append(std::string_view text);

    const std::wstring m_path;
    brem::GlobalMutex m_lock; // An append is a seek and then a write, and other processes have the same file open.
    os::AppendFile m_file;
};

/// Keeps lines in memory.
class StreamLogOutlet : public OutletBase<StreamLogOutlet> {
public:
    explicit StreamLogOutlet(bool header) : m_header(header) { threshold = 0; }

    bool WantsHeader() const override { return m_header; }
    void WriteLine(std::wstring_view text) override;
    std::wstring GetText() const;

private:
    const bool m_header;
    mutable std::mutex m_mutex;
    std::wstring m_text;
};

} // namespace ravo
