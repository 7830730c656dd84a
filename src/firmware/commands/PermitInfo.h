#pragma once

#include "SupportCore/Buffer.h"
#include "firmware/messages/Framing.h"
#include "ravo/ravoClient.h"

/// The classes that the library knows by number; the firmware may list others.
enum PermitClass : uint16_t { CHIPSET_CLASS = 0, CPU_CLASS = 2, GROUP_KEY_CLASS = 5 };

/// Whether a class has an active permit to ask for. Throws AssertException for a class that does not exist.
bool IsPluginClassListed(uint16_t classId);

/// An installed permit, with its capability taken apart.
struct PermitInfo {
    uint32_t PermitType = 0;
    uint32_t FeatureID = 0;
    brem::Buffer ComplexFeatureID;
    ZEL_TIMESTAMP PsPermitTimeStamp{};
    ZEL_TIMESTAMP VoActivationTimeStamp{};
    uint16_t DeviceID_NEP = 0;
    uint16_t DeviceID_WUD = 0;
    uint16_t DeviceID_JEV = 0;
    uint32_t CPUComplexID = 0;
    uint32_t NumFeatureIds = 0;
    uint8_t MtpExecutionTimeOption = 0;
    uint8_t ExpirationOption = 0;
    uint16_t ClassID = 0;
    uint8_t Reserved[2] = {};
    uint32_t PermitAttribute = 0;
    bool IsActive = false;
};

/// An installed permit as the application gets it.
struct PermitInfoEx {
    ravoPermitInfo record{};
    brem::Buffer capability; ///< The firmware's record, header included.
};

std::string PrintPermitInfo(const PermitInfo& info);
