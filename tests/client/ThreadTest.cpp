#include "client/Round.h"

#include <latch>
#include <regex>
#include <sstream>
#include <thread>

namespace {

TEST(Threads, EightAtOnceFromTheFirstCallOn)
{
    const std::regex header(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3} [0-9a-f]{8} )");
    for (const auto caller : {Application::Caller::Device, Application::Caller::Com}) {
        Application app(sim::Kind::Tarn2, caller);
        prepareForRounds(app);
        ravoUtils::Config shared;
        app.config = &shared;
        std::atomic<int> admitted = 0;
        {
            std::latch start(8);
            std::vector<std::jthread> threads;
            for (int i = 0; i < 8; ++i) {
                threads.emplace_back([&] {
                    start.arrive_and_wait();
                    for (int round = 0; round < 25; ++round)
                        callEveryExport(app, &admitted);
                });
            }
        }
        EXPECT_GT(admitted, 0);

        // A line that another had cut into would have the prefix somewhere else than after its header.
        int versionLines = 0;
        std::istringstream log(app.log());
        for (std::string line; std::getline(log, line);) {
            const size_t prefix = line.rfind("ravoClient:");
            ASSERT_TRUE(prefix == std::string::npos || std::regex_match(line.substr(0, prefix), header)) << line;
            versionLines += line.ends_with(" ravoClient:ravoGetClientVersion: [INF] [N/A] Starting");
        }
        EXPECT_EQ(versionLines, 8 * 25);
        callEveryExport(app); // No lock is left held.
    }
}

} // namespace
