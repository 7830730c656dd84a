#include "ravo/ravoClient.h"

#include "SupportCore/Singleton.h"
#include "client/ExportTable.h"
#include "client/Workers.h"

using namespace exports;

namespace {

brem::VoxAccess& platform()
{
    return Singleton<brem::VoxAccess>::getInstance();
}

} // namespace

ravoVersion ravoGetClientVersion()
{
    AnnounceVersionQuery();
    return {1, RAVO_VERSION_TEXT};
}

ravoStatus ravoInit(ravoConfig* config)
{
    return RunExport(INIT, config, [&] { return initializePlatform(platform(), config); });
}

ravoStatus ravoPermitInstall(void* caid, const ravoPermitInfoDescriptor* permitInfoDescriptor,
                             const ravoBinary* permitCapability, const ravoBinary* payload1, const ravoBinary* payload2,
                             ravoCallback callbackFunction, ravoConfig* config, uint8_t)
{
    return RunExport(PERMIT_INSTALL, config, [&] {
        return ravoPermitInstallInternal(caid, permitInfoDescriptor, permitCapability, payload1, payload2,
                                         callbackFunction, config, ravoMessage);
    });
}

ravoStatus ravoPermitInstallIndirect(ravoMessageBuffer* message, const ravoPermitInfoDescriptor* permitInfoDescriptor,
                                     const ravoBinary* permitCapability, const ravoBinary* payload,
                                     ravoCallback callbackFunction, ravoConfig* config, uint8_t)
{
    return RunExport(PERMIT_INSTALL_INDIRECT, config, [&] {
        return ravoPermitInstallIndirectInternal(message, permitInfoDescriptor, permitCapability, payload,
                                                 callbackFunction, config);
    });
}

ravoStatus ravoGetPermitInfo(ravoPermitInfoArray** permitInfoArray)
{
    if (!permitInfoArray)
        return GET_PERMIT_INFO.log().refuseNull("permitInfoArray");
    return RunExport(GET_PERMIT_INFO, nullptr, [&] { return listPermits(platform(), *permitInfoArray); });
}

int32_t ravoGetPermitAttribute(const ravoPermitInfo* permitInfo, uint32_t attributeId)
{
    const auto read = [&] { return static_cast<ravoStatus>(readPermitAttribute(permitInfo, attributeId)); };
    return static_cast<int32_t>(RunExport(GET_PERMIT_ATTRIBUTE, nullptr, read));
}

const ravoBinary* ravoGetPermitInfoCapability(const ravoPermitInfo* permitInfo)
{
    const ravoBinary* capability = nullptr;
    RunExport(GET_CAPABILITY, nullptr, [&] {
        capability = findPermitCapability(permitInfo);
        return STATUS_OK;
    });
    return capability;
}

ravoStatus ravoDestroyPermitInfo(ravoPermitInfoArray* permitInfoArray)
{
    if (!permitInfoArray)
        return DESTROY_PERMIT_INFO.log().refuseNull("permitInfoArray");
    return RunExport(DESTROY_PERMIT_INFO, nullptr, [&] { return destroyPermitList(permitInfoArray); });
}

ravoStatus ravoGetPlatformInfo(ravoPlatformInfo** platformInfo)
{
    return RunExport(GET_PLATFORM_INFO, nullptr, [&] { return getPlatformInfoInternal(platform(), platformInfo); });
}

ravoStatus ravoDestroyPlatformInfo(ravoPlatformInfo* platformInfo)
{
    if (!platformInfo)
        return DESTROY_PLATFORM_INFO.log().refuseNull("platformInfo");
    return RunExport(DESTROY_PLATFORM_INFO, nullptr, [&] { return destroyPlatformInfo(platformInfo); });
}

ravoStatus ravoPassThrough(const ravoBinary* request, const ravoClassInfo* classInfo, ravoBinary* response)
{
    return RunExport(PASS_THROUGH, nullptr,
                     [&] { return ravoPassThroughInternal(platform(), request, classInfo, response); });
}
