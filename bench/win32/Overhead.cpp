// Times exports, through the DLL and the device channel, against their Floor. The two take turns, so that whatever
// else the machine is doing slows both alike.

#include "Floor.h"
#include "common/Application.h"
#include "common/win32/Process.h"

#include <cstdio>
#include <utility>

namespace {

struct Case {
    const char* name;
    int logLevel;
    uint32_t permits;
    ravoStatus (*call)(Application&);
    int turns;
};

ravoPermitInfoArray* g_list = nullptr;

ravoStatus passThrough(Application& app)
{
    auto response = binary(sim::Bytes(64));
    return app.passThrough(sim::Bytes(64, 0x55), response);
}

ravoStatus install(Application& app)
{
    return app.install();
}

ravoStatus list(Application& app)
{
    return app.client.getPermitInfo(&g_list);
}

constexpr Case CASES[] = {
    {"ravoPassThrough", 2, 0, passThrough, 1001},          {"ravoPassThrough", 0, 0, passThrough, 1001},
    {"ravoPermitInstall, CPU permit", 2, 0, install, 301}, {"ravoPermitInstall, CPU permit", 0, 0, install, 301},
    {"ravoGetPermitInfo, 1 permit", 2, 1, list, 301},      {"ravoGetPermitInfo, 20 permits", 2, 20, list, 101},
};

double millisecondsOf(auto action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// One for each entry, however many lines its text has.
std::vector<std::string> entriesOf(const std::string& log)
{
    constexpr size_t HEADER_SIZE = sizeof "2001-02-03 04:05:06:007 00000008";

    std::vector<std::string> entries;
    for (size_t start = 0, end = 0; start < log.size(); start = end) {
        const size_t nextPrefix = log.find("ravoClient:", start + HEADER_SIZE + 1);
        end = nextPrefix == std::string::npos ? log.size() : nextPrefix - HEADER_SIZE;
        entries.push_back(log.substr(start, end - start));
    }
    return entries;
}

/// Makes the call, and returns how long it took.
double timeCall(const Case& test, Application& app)
{
    ravoStatus status = STATUS_ERROR;
    const double time = millisecondsOf([&] { status = test.call(app); });
    if (status != STATUS_OK)
        throw std::runtime_error(test.name + std::string(" failed"));
    if (g_list)
        app.client.destroyPermitInfo(std::exchange(g_list, nullptr));
    return time;
}

/// Watches one call. From then on the firmware repeats those replies, so that both sides meet the same ones.
Floor floorOf(const Case& test, Application& app)
{
    std::vector<sim::Bytes> requests, replies;
    const size_t logStart = app.log().size();
    app.machine.intercept = [&](const sim::Machine::Command& command) {
        requests.push_back(command.request);
        return replies.emplace_back(app.machine.firmware.execute(command.client, command.request));
    };
    timeCall(test, app);

    app.machine.intercept = [replies, next = size_t{0}](auto&) mutable { return replies[next++ % replies.size()]; };
    return {requests, entriesOf(app.log().substr(logStart)), app.folder.wide("floor.log")};
}

void measure(const Case& test)
{
    Application app(sim::Kind::Tarn2, Application::Caller::Device,
                    "ClientFileLogLevel = " + std::to_string(test.logLevel));
    app.machine.keepsHistory = false;
    app.wantCpuPermit();
    for (uint32_t id = 0; id < test.permits; ++id) {
        const bool isCpu = id % 2 == 0;
        app.machine.firmware.permits.push_back({.id = id,
                                                .classId = static_cast<uint16_t>(isCpu ? 2 : 0),
                                                .capability = sim::record(4, isCpu ? 1208 : 20)});
    }
    timeCall(test, app); // The first call also detects the platform.
    Floor floor = floorOf(test, app);

    std::vector<double> library, bare, ratios;
    for (int turn = 0; turn < test.turns; ++turn) {
        library.push_back(timeCall(test, app));
        bare.push_back(millisecondsOf([&] { floor.run(); }));
        ratios.push_back(library.back() / bare.back());
    }
    std::printf("| %-29s | %9d | %7.2f ms | %7.2f ms | %12.2f |\n", test.name, test.logLevel, median(library),
                median(bare), median(ratios));
}

} // namespace

int main()
{
    std::puts("| call                          | log level |    library |      floor | median ratio |\n"
              "|-------------------------------|----------:|-----------:|-----------:|-------------:|");
    try {
        // Loaded first, it is the one that the library imports from.
        if (!LoadLibraryW(binaryPath("bench/ravoProxy.dll").make_preferred().c_str()))
            throw std::runtime_error("the proxy does not load");
        for (const Case& test : CASES)
            measure(test);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
