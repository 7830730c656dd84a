#include "client/Round.h"
#include "client/utils/DataDirectory.h"
#include "common/win32/Process.h"

#include <bit>
#include <fcntl.h>
#include <fstream>
#include <io.h>
#include <thread>
#include <winternl.h>

using Caller = Application::Caller;

namespace {

/// The machine runs in this process too, and its lock gets a handle when its two threads first meet there.
constexpr int SIMULATOR_HANDLES = 1;

/// The library and this program share the C runtime's descriptors: puts a read-only one in the place of the log's.
void breakLog(const Folder& folder)
{
    const int readOnly = _wopen(folder.wide("ravoProxy.conf").c_str(), _O_RDONLY);
    for (int descriptor = 3; descriptor < 32; ++descriptor) {
        wchar_t path[MAX_PATH] = {};
        GetFinalPathNameByHandleW(reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)), path, MAX_PATH, 0);
        if (std::wstring_view(path).ends_with(L"client.log"))
            _dup2(readOnly, descriptor);
    }
    _close(readOnly);
}

/// The file names of the modules that are loaded while `action` runs, also those that are gone again afterwards.
std::vector<std::wstring> modulesLoadedBy(auto action)
{
    struct Module {
        ULONG flags;
        const UNICODE_STRING *path, *name;
    };
    using Names = std::vector<std::wstring>;
    using Listener = void (*)(ULONG reason, const Module*, Names*);
    const Listener listener = [](ULONG reason, const Module* module, Names* names) {
        constexpr ULONG LOADED = 1;
        if (reason == LOADED)
            names->emplace_back(module->name->Buffer, module->name->Length / sizeof(wchar_t));
    };
    const auto find = [](const char* name) { return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name); };

    Names names;
    void* cookie = nullptr;
    std::bit_cast<NTSTATUS (*)(ULONG, Listener, Names*, void**)>(find("LdrRegisterDllNotification"))(0, listener,
                                                                                                     &names, &cookie);
    action();
    std::bit_cast<NTSTATUS (*)(void*)>(find("LdrUnregisterDllNotification"))(cookie);
    return names;
}

TEST(Lifetime, AttachingLoadsNoFurtherModule)
{
    const Folder first, second;
    const LoadedClient holdsTheImports(first);
    EXPECT_THAT(modulesLoadedBy([&] { LoadedClient{second}; }), ElementsAre(L"ravoClient.dll"));
}

TEST(Lifetime, WithoutSettingsTheLogLiesInTheDataDirectory)
{
    const std::filesystem::path log = getDataFilePath(L"ravoClient.log");
    remove_all(log.parent_path());
    const Folder folder;
    const LoadedClient client(folder);
    EXPECT_FALSE(exists(log.parent_path()));

    client.getClientVersion();
    std::ifstream file(log, std::ios::binary);
    EXPECT_THAT(std::string(std::istreambuf_iterator<char>(file), {}),
                AllOf(StartsWith("\r\n"), EndsWith("Starting\r\n")));
}

TEST(Lifetime, ProcessesShareALogAndOneThatIsKilledBlocksNobody)
{
    const Application app(sim::Kind::Tarn2, Caller::Device, "ClientFileLogLevel = 1");
    const std::wstring library = L'"' + app.folder.wide("ravoClient.dll") + L"\" ";
    app.client.getClientVersion();
    const size_t start = app.log().size();
    {
        const ChildProcess writers[] = {{"ask_version.exe", library + L"2000"},
                                        {"ask_version.exe", library + L"2000"},
                                        {"ask_version.exe", library + L"2000"}};
        for (const ChildProcess& writer : writers)
            EXPECT_EQ(writer.wait(), 0U);
    }

    int wholeLines = 0;
    std::istringstream log(app.log().substr(start));
    for (std::string line; std::getline(log, line);) {
        constexpr size_t HEADER_SIZE = sizeof "2001-02-03 04:05:06:007 00000008";
        wholeLines += line.find("ravoClient:ravoGetClientVersion: [INF] [N/A] Starting") == HEADER_SIZE;
    }
    EXPECT_EQ(wholeLines, 6000);

    // Such a process spends most of its time inside the lock.
    for (int i = 0; i < 5; ++i) {
        app.folder.write("client.log", "");
        const ChildProcess victim("ask_version.exe", library + L"1000000");
        for (int wait = 0; wait < 3000 && file_size(app.folder.path("client.log")) < 10'000; ++wait)
            Sleep(10);
        victim.kill();
        app.folder.write("client.log", "");
        app.client.getClientVersion();
        EXPECT_THAT(app.log(), EndsWith("Starting\n"));
    }
}

TEST(Lifetime, UnloadingLeavesNothingBehind)
{
    constexpr size_t ROUNDS = 200;
    constexpr size_t RUNTIME_BYTES = 24; // MinGW's runtime allocates a mutex that it never frees.

    Application app(sim::Kind::Tarn2, Caller::Device, "ClientFileLogLevel = 2");
    prepareForRounds(app);
    // Or it would come and go with the library, and what it leaves behind would count.
    const os::Owned<HMODULE, FreeLibrary> proxy(LoadLibraryW(L"ravoProxy.dll"));
    const auto callAndUnload = [&] {
        {
            const std::jthread first(app.client.getClientVersion), second(app.client.getClientVersion);
            ASSERT_EQ(app.client.init(nullptr), STATUS_OK);
        }
        app.client.unload();
        ASSERT_EQ(GetModuleHandleW(L"ravoClient.dll"), nullptr);
    };
    const auto nextIndexes = [] {
        const std::pair indexes{TlsAlloc(), FlsAlloc(nullptr)};
        TlsFree(indexes.first);
        FlsFree(indexes.second);
        return indexes;
    };
    callAndUnload();
    const int handles = openHandles();
    const auto indexes = nextIndexes();
    const size_t heap = heapBytesInUse();

    for (size_t round = 0; round < ROUNDS; ++round) {
        app.client = LoadedClient(app.folder);
        callAndUnload();
    }
    EXPECT_LE(openHandles(), handles + SIMULATOR_HANDLES);
    EXPECT_EQ(nextIndexes(), indexes);
    EXPECT_LE(heapBytesInUse(), heap + ROUNDS * RUNTIME_BYTES + 1500); // Less than a pointer more in each round.
}

TEST(Lifetime, HeapAndHandlesStayFlatOverTenThousandCalls)
{
    for (const Caller caller : {Caller::Device, Caller::Com}) {
        Application app(sim::Kind::Tarn2, caller, "ClientFileLogLevel = 2");
        prepareForRounds(app);
        for (int warmUp = 0; warmUp < 10; ++warmUp)
            callEveryExport(app);
        const int handles = openHandles();
        const size_t heap = heapBytesInUse();

        for (int calls = 0; calls < 5000;)
            calls += callEveryExport(app);
        EXPECT_LE(openHandles(), handles + SIMULATOR_HANDLES);
        EXPECT_LE(heapBytesInUse(), heap + 3000); // Less than the smallest block in each round.
    }
}

TEST(Lifetime, ALogThatStopsTakingWritesEndsNoProcess)
{
    for (int32_t stage = 0; stage <= 10; ++stage) {
        Application app(sim::Kind::Tarn2, stage % 2 ? Caller::Device : Caller::Com);
        app.onStage = [&](int32_t reached) {
            if (reached == stage)
                breakLog(app.folder);
        };
        EXPECT_EQ(app.install(), STATUS_ERROR) << stage;

        auto response = binary({0});
        EXPECT_STREQ(app.client.getClientVersion().text, "1.23.216.0");
        EXPECT_EQ(app.client.init(nullptr), STATUS_ERROR);
        EXPECT_EQ(app.passThrough({1}, response), STATUS_ERROR);
        EXPECT_EQ(app.client.getPermitInfo(nullptr), STATUS_INVALID_PARAM);
        EXPECT_EQ(app.client.getPermitAttribute(nullptr, 0), STATUS_GENERIC_ERROR);
        EXPECT_EQ(app.client.getPermitInfoCapability(nullptr), nullptr);
    }
}

TEST(Lifetime, AStatusStandsWhenItsLineCannotBeWritten)
{
    Application app(sim::Kind::Tarn2, Caller::Device, "ClientFileLogLevel = 2");
    auto response = binary({0});
    app.client.getClientVersion();
    breakLog(app.folder);
    EXPECT_EQ(app.passThrough({1, 2}, response), STATUS_INVALID_BUFFER_SIZE);
    app.machine.faults.failing = sim::link::Operation::Write;
    EXPECT_EQ(app.client.init(nullptr), STATUS_MISSING_VOX);
}

} // namespace
