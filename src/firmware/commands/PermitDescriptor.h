#pragma once

#include "SupportCore/Buffer.h"
#include "firmware/commands/PlatformInfo.h"
#include "firmware/messages/Framing.h"

// The two ways to ask for a permit: an M1Record with a ready capability record, or a PermitDescriptor from which
// the capability is built.

#pragma pack(push, 1)
struct M1Record {
    uint32_t seconds; ///< Since 1900.
    uint32_t microseconds;
    uint32_t permitId;
    uint16_t classId;
    uint8_t deletionPeriod;
    uint8_t featureFlags;
    uint8_t period;
};
static_assert(sizeof(M1Record) == 17);
#pragma pack(pop)

/// What a PermitDescriptor is prepared from.
struct PermitRequest {
    std::string featureId; ///< A hexadecimal number for a chipset permit, 64 hexadecimal digits for a CPU permit.
    uint32_t expirationDays = 0;
    std::string permitClass = "0"; ///< A decimal number.
    bool confirmationRequired = false;
    uint16_t productNewJEV = 0; ///< A hub to name in place of the platform's; 0 for none.
};

namespace brem {

struct PermitDescriptor {
    /// The bytes of PermitFeatures, which are not in the order of the wire.
    enum Feature { EXPIRATION, DELETION_PERIOD, EXECUTION_TIME, FLAGS };

    /// Throws InvalidDataError for a period that has no code.
    static uint8_t GetExpirationOption(uint32_t days);

    uint32_t SubClass = 0;
    uint32_t FeatureID = 0;
    Buffer PermitAuthID;
    uint16_t VendorID = 0;
    uint16_t DeviceID_NEP = 0;
    uint16_t DeviceID_WUD = 0;
    uint16_t DeviceID_JEV = 0;
    uint32_t CPUComplexID = 0;
    uint8_t PermitFeatures[4] = {};
    uint16_t ClassID = 0;
    ::PlatformType PlatformType = ::PlatformType::UNKNOWN;
    bool ConfirmationRequired = false;
    ZEL_TIMESTAMP TimeStamp{}; ///< For whoever builds the descriptor to set.
};

} // namespace brem
