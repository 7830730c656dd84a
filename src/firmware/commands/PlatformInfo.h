#pragma once

#include "ravo/ravoClient.h"

#include <string>
#include <vector>

enum class PlatformType : uint32_t {
    UNKNOWN = 0,
    FENN = 1,
    ROOK = 2,
    TARN = 3,
    TARN2 = 4,
    TARN_VO8 = 5, ///< A TARN chipset whose firmware answers only the fourth family's commands.
};

struct PlatformInfo {
    uint8_t Version = 0; ///< The firmware's major version.
    uint16_t VendorID = 0;
    uint16_t DeviceID_NEP = 0; ///< The oldest family's memory hub.
    uint16_t DeviceID_WUD = 0; ///< The oldest family's I/O hub.
    uint16_t DeviceID_JEV = 0; ///< The newer families' single hub.
    uint32_t CPUComplexID = 0;
    bool PendingMessage = false; ///< A transaction was cut off and waits to be recovered.
    PlatformType Type = PlatformType::UNKNOWN;
    std::vector<ravoClassInfo> Plugins;
};

std::string PlatformTypeToString(PlatformType type);
std::string PrintPlatformInfo(const PlatformInfo& info);
void LogPlatformInfo(const PlatformInfo& info);
