#include "client/Library.h"
#include "common/Application.h"
#include "common/Testing.h"

#include <future>

using namespace std::chrono_literals;

namespace {

TEST(Records, NoneIsRegisteredWhileAnotherThreadReadsTheRegistries)
{
    const Application app(sim::Kind::Tarn2);
    const auto expectItWaits = [](auto get, auto destroy, auto* record) {
        std::future<ravoStatus> status;
        {
            const ScopedLock reader(Library::get().secondLock, brem::WAIT_FOREVER);
            status = std::async(std::launch::async, get, &record);
            EXPECT_EQ(status.wait_for(500ms), std::future_status::timeout);
        }
        ASSERT_EQ(status.get(), STATUS_OK);
        EXPECT_EQ(destroy(record), STATUS_OK);
    };
    expectItWaits(ravoGetPermitInfo, ravoDestroyPermitInfo, static_cast<ravoPermitInfoArray*>(nullptr));
    expectItWaits(ravoGetPlatformInfo, ravoDestroyPlatformInfo, static_cast<ravoPlatformInfo*>(nullptr));
}

} // namespace
