// ravoSimulator KIND PROGRAM: runs a program on a simulated machine, and returns its exit code.

#include "SupportCore/win32/Api.h"
#include "model/Machine.h"

#include <cstdio>
#include <map>

namespace {

int run(std::wstring commandLine)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started))
        throw std::runtime_error("the program does not start: error " + std::to_string(GetLastError()));
    const os::Owned<HANDLE, CloseHandle> process(started.hProcess), thread(started.hThread);

    DWORD code = 1;
    WaitForSingleObject(process.get(), INFINITE);
    GetExitCodeProcess(process.get(), &code);
    return static_cast<int>(code);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    using enum sim::Kind;
    const std::map<std::wstring, sim::Kind> kinds{{L"fenn", Fenn},      {L"rook", Rook},        {L"tarn", Tarn},
                                                  {L"tarn-v3", TarnV3}, {L"tarn-vo8", TarnVo8}, {L"tarn2", Tarn2}};
    if (argc != 3 || !kinds.contains(argv[1])) {
        std::fputs("usage: ravoSimulator fenn|rook|tarn|tarn-v3|tarn-vo8|tarn2 PROGRAM\n", stderr);
        return 2;
    }

    try {
        sim::Machine machine(kinds.at(argv[1]));
        machine.keepsHistory = false;
        const sim::PowerOn power(machine);
        return run(L'"' + std::wstring(argv[2]) + L'"');
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ravoSimulator: %s\n", e.what());
        return 1;
    }
}
