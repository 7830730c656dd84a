#include "SupportCore/Buffer.h"
#include "common/Testing.h"

#include <sanitizer/allocator_interface.h>

namespace {

const void* g_watched = nullptr;
uint8_t g_lastBytes[3];

void onFree(const volatile void* block)
{
    if (block && block == g_watched)
        std::memcpy(g_lastBytes, std::exchange(g_watched, nullptr), sizeof g_lastBytes);
}

TEST(SecureBuffer, IsWipedWhenItsBlockIsFreed)
{
    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) {}, onFree);
    {
        const brem::SecureBuffer none;
        const brem::SecureBuffer secret(3);
        g_watched = secret.data();
    }
    EXPECT_THAT(g_lastBytes, ElementsAre(0xFE, 0xFE, 0xFE));
}

} // namespace
