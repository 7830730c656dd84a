#include "common/LoadedClient.h"

#include "common/win32/Process.h"

#include <bit>

namespace {

template <class Function>
void bind(Function& function, void* library, const char* name)
{
    function = std::bit_cast<Function>(GetProcAddress(static_cast<HMODULE>(library), name));
    if (!function)
        throw std::runtime_error(std::string("ravoClient.dll does not export ") + name);
}

} // namespace

LoadedClient::LoadedClient(const Folder& folder)
{
    constexpr const char* NAME = "ravoClient.dll";

    if (!folder.has(NAME))
        std::filesystem::copy_file(binaryPath(NAME), folder.path(NAME));
    const HMODULE library = LoadLibraryW(folder.path(NAME).c_str());
    if (!library)
        throw std::runtime_error("ravoClient.dll does not load: error " + std::to_string(GetLastError()));
    m_library.reset(library, FreeLibrary);

    bind(getClientVersion, library, "ravoGetClientVersion");
    bind(init, library, "ravoInit");
    bind(permitInstall, library, "ravoPermitInstall");
    bind(permitInstallIndirect, library, "ravoPermitInstallIndirect");
    bind(getPermitInfo, library, "ravoGetPermitInfo");
    bind(getPermitAttribute, library, "ravoGetPermitAttribute");
    bind(getPermitInfoCapability, library, "ravoGetPermitInfoCapability");
    bind(destroyPermitInfo, library, "ravoDestroyPermitInfo");
    bind(getPlatformInfo, library, "ravoGetPlatformInfo");
    bind(destroyPlatformInfo, library, "ravoDestroyPlatformInfo");
    bind(passThrough, library, "ravoPassThrough");
}
