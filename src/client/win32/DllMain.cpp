#include "SupportCore/win32/Api.h"
#include "client/Library.h"
#include "client/win32/Runtime.h"

namespace {

// A pointer, so that no static destructor runs behind DllMain's back.
Library* g_library = nullptr;

bool load() noexcept
{
    try {
        g_library = std::make_unique<Library>().release();
        return true;
    } catch (...) {
        return false;
    }
}

void unload() noexcept
{
    std::unique_ptr<Library>(std::exchange(g_library, nullptr)).reset();
    ReleaseRuntime();
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* processIsEnding)
{
    if (reason == DLL_PROCESS_ATTACH)
        return load();

    // When the process ends, its other threads have been stopped wherever they stood, perhaps holding one of our
    // locks. Tidying up could then hang the process, and the system is about to do it anyway.
    if (reason == DLL_PROCESS_DETACH && !processIsEnding)
        unload();
    return TRUE;
}
