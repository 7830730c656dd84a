#pragma once

#include "SupportCore/win32/Api.h"

#include <filesystem>

/// A file beside the running program.
std::filesystem::path binaryPath(const std::string& name);

/// Counted one by one: Wine does not fill in GetProcessHandleCount.
int openHandles();
size_t heapBytesInUse();

/// Another program of this build, running. It is killed when this object goes.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::wstring& arguments);
    ~ChildProcess() { kill(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Its exit code; STILL_ACTIVE when it has not ended within a minute.
    DWORD wait() const;
    void kill() const;

private:
    os::Handle m_process;
};
