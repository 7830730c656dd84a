#include "common/win32/Process.h"

#include "SupportCore/ModuleInfo.h"

std::filesystem::path binaryPath(const std::string& name)
{
    return std::filesystem::path(getModulePath(nullptr)) / name;
}

int openHandles()
{
    constexpr uintptr_t STEP = 4;
    constexpr uintptr_t LAST = 4096 * STEP;

    int count = 0;
    DWORD flags = 0;
    for (uintptr_t value = STEP; value <= LAST; value += STEP)
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags); // NOLINT(performance-no-int-to-ptr)
    return count;
}

size_t heapBytesInUse()
{
    HANDLE heaps[32];
    size_t total = 0;
    for (DWORD i = GetProcessHeaps(std::size(heaps), heaps); i-- > 0;) {
        HeapLock(heaps[i]);
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heaps[i], &entry);)
            total += (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) ? entry.cbData : 0;
        HeapUnlock(heaps[i]);
    }
    return total;
}

ChildProcess::ChildProcess(const std::string& program, const std::wstring& arguments)
{
    std::wstring command = L'"' + binaryPath(program).wstring() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        throw std::runtime_error("cannot start " + program);
    m_process.reset(started.hProcess);
    CloseHandle(started.hThread);
}

DWORD ChildProcess::wait() const
{
    DWORD code = STILL_ACTIVE;
    WaitForSingleObject(m_process.get(), 60'000);
    GetExitCodeProcess(m_process.get(), &code);
    return code;
}

void ChildProcess::kill() const
{
    TerminateProcess(m_process.get(), 1);
    wait();
}
