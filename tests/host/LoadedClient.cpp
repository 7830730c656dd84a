#include "common/LoadedClient.h"

#include "client/Library.h"
#include "host/Host.h"

LoadedClient::LoadedClient(const Folder& folder)
    : getClientVersion(ravoGetClientVersion),
      init(ravoInit),
      permitInstall(ravoPermitInstall),
      permitInstallIndirect(ravoPermitInstallIndirect),
      getPermitInfo(ravoGetPermitInfo),
      getPermitAttribute(ravoGetPermitAttribute),
      getPermitInfoCapability(ravoGetPermitInfoCapability),
      destroyPermitInfo(ravoDestroyPermitInfo),
      getPlatformInfo(ravoGetPlatformInfo),
      destroyPlatformInfo(ravoDestroyPlatformInfo),
      passThrough(ravoPassThrough),
      m_library(std::make_shared<Library>())
{
    host::moduleDirectory = folder.wide();
}
