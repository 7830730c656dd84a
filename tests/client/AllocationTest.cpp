#include "client/Scenarios.h"

#include "host/Host.h"

namespace {

/// The allocations that will still succeed before one fails; negative for all of them.
thread_local int g_left = -1;

void* allocate(size_t size)
{
    if (g_left >= 0 && host::OutsideLibrary::depth == 0 && g_left-- == 0)
        throw std::bad_alloc();
    return std::malloc(size);
}

// LeakSanitizer looks for leaks when the program ends.
TEST(Faults, EachAllocationFailsInTurn)
{
    for (const Scenario& scenario : SCENARIOS) {
        for (int number = 0, left = -1; left < 0 && !HasFailure(); ++number) {
            SCOPED_TRACE(testing::Message() << scenario.name << ", allocation " << number);
            Application app(sim::Kind::Tarn2, Application::Caller::Device,
                            "MosaRekeyLicense = x\nClientFileLogLevel = 2");
            scenario.arrange(app);
            g_left = number;
            const ravoStatus status = scenario.run(app);
            left = std::exchange(g_left, -1);
            expectSoundEnd(scenario, app, status);
        }
    }
}

} // namespace

void* operator new(size_t size)
{
    return allocate(size);
}

void* operator new[](size_t size)
{
    return allocate(size);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, size_t) noexcept
{
    std::free(block);
}
