#pragma once

#include "client/Proxy.h"
#include "platform/VoxAccess.h"

// What the exports do inside their frame, with their lock held.

// Initialization.cpp
ravoStatus initializePlatform(brem::VoxAccess& platform, ravoConfig* config);

// DirectInstall.cpp
ravoStatus ravoPermitInstallInternal(void* caid, const ravoPermitInfoDescriptor* descriptor,
                                     const ravoBinary* capability, const ravoBinary* payload1,
                                     const ravoBinary* payload2, ravoCallback callback, ravoConfig* config,
                                     decltype(&ravoMessage) messageFunction) noexcept;

// IndirectInstall.cpp
ravoStatus ravoPermitInstallIndirectInternal(ravoMessageBuffer* message, const ravoPermitInfoDescriptor* descriptor,
                                             const ravoBinary* capability, const ravoBinary* payload,
                                             ravoCallback callback, ravoConfig* config) noexcept;

// Records.cpp
ravoStatus listPermits(brem::VoxAccess& platform, ravoPermitInfoArray*& out);
int32_t readPermitAttribute(const ravoPermitInfo* permit, uint32_t attributeId);
const ravoBinary* findPermitCapability(const ravoPermitInfo* permit);
ravoStatus destroyPermitList(const ravoPermitInfoArray* array);
ravoStatus getPlatformInfoInternal(brem::VoxAccess& platform, ravoPlatformInfo** out);
ravoStatus destroyPlatformInfo(const ravoPlatformInfo* info);

// PassThrough.cpp
ravoStatus ravoPassThroughInternal(brem::VoxAccess& platform, const ravoBinary* request, const ravoClassInfo* classInfo,
                                   ravoBinary* response) noexcept;
