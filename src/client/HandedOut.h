#pragma once

#include "client/utils/PlatformUtils.h"

/// The records that the application holds. Guarded by the second lock.
struct HandedOut {
    ravoUtils::PermitArrayRegistry permitArrays;
    ravoUtils::PermitInfoRegistry permitRecords;
    ravoUtils::CapabilityRegistry capabilities;
    ravoUtils::PlatformInfoRegistry platformInfos;

    bool empty() const noexcept { return permitArrays.empty() && platformInfos.empty(); }

    /// Takes over all that another holds. It allocates nothing, so no record is ever half registered.
    void adopt(HandedOut& other) noexcept
    {
        permitArrays.splice(permitArrays.end(), other.permitArrays);
        permitRecords.merge(other.permitRecords);
        capabilities.merge(other.capabilities);
        platformInfos.splice(platformInfos.end(), other.platformInfos);
    }
};
