// The stack protector's runtime draws its guard from a cryptographic provider, and so loads DLLs under the loader
// lock, unless the guard has a value already. This gives it one first.

#include "SupportCore/win32/Api.h"

#include <bit>
#include <cstdint>

extern "C" uintptr_t __stack_chk_guard; // NOLINT(bugprone-reserved-identifier)

namespace {

// Priority 101 runs before every other constructor. Its own frame cannot be checked against a guard that changes.
[[gnu::constructor(101), gnu::no_stack_protector]] void seedStackGuard()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);

    // ASLR varies both addresses. The rotations spread what varies over the whole word.
    const auto stack = reinterpret_cast<uintptr_t>(&counter);
    const auto image = reinterpret_cast<uintptr_t>(&__stack_chk_guard);
    const uintptr_t process = GetCurrentProcessId();
    const uintptr_t guard =
        static_cast<uintptr_t>(counter.QuadPart) ^ std::rotl(stack, 16) ^ std::rotl(image, 32) ^ std::rotl(process, 48);
    __stack_chk_guard = guard != 0 ? guard : 1;
}

} // namespace
