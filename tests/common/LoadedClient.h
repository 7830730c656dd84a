#pragma once

#include "common/Folder.h"
#include "ravo/ravoClient.h"

#include <memory>

/// The library, freshly loaded from a folder. Under Wine that is a copy of the DLL as it ships; on the host it is
/// the same code, linked in.
class LoadedClient {
public:
    explicit LoadedClient(const Folder& folder);

    void unload() { m_library.reset(); }

    decltype(&ravoGetClientVersion) getClientVersion = nullptr;
    decltype(&ravoInit) init = nullptr;
    decltype(&ravoPermitInstall) permitInstall = nullptr;
    decltype(&ravoPermitInstallIndirect) permitInstallIndirect = nullptr;
    decltype(&ravoGetPermitInfo) getPermitInfo = nullptr;
    decltype(&ravoGetPermitAttribute) getPermitAttribute = nullptr;
    decltype(&ravoGetPermitInfoCapability) getPermitInfoCapability = nullptr;
    decltype(&ravoDestroyPermitInfo) destroyPermitInfo = nullptr;
    decltype(&ravoGetPlatformInfo) getPlatformInfo = nullptr;
    decltype(&ravoDestroyPlatformInfo) destroyPlatformInfo = nullptr;
    decltype(&ravoPassThrough) passThrough = nullptr;

private:
    std::shared_ptr<void> m_library;
};
