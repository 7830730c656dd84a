#include "firmware/commands/PlatformInfo.h"

#include "SupportCore/LogItem.h"
#include "firmware/messages/Dump.h"

std::string PlatformTypeToString(PlatformType type)
{
    switch (type) {
    case PlatformType::FENN: return "FENN";
    case PlatformType::ROOK: return "ROOK";
    case PlatformType::TARN: return "TARN";
    case PlatformType::TARN2: return "TARN2";
    case PlatformType::TARN_VO8: return "TARN_VO8";
    default: return "UNKNOWN_PLATFORM";
    }
}

std::string PrintPlatformInfo(const PlatformInfo& info)
{
    Dump dump("PlatformInfo:");
    dump.decimal("Version:          ", info.Version)
        .hex("VendorID:         0x", info.VendorID)
        .hex("DeviceID_NEP:     0x", info.DeviceID_NEP)
        .hex("DeviceID_WUD:     0x", info.DeviceID_WUD)
        .hex("DeviceID_JEV:     0x", info.DeviceID_JEV)
        .hex("CPUComplexID:     0x", info.CPUComplexID)
        .text("Pending message:  ", info.PendingMessage ? "true" : "false")
        .text("Type:             ", PlatformTypeToString(info.Type))
        .hex("Plugins count:    ", info.Plugins.size());
    for (const ravoClassInfo& plugin : info.Plugins)
        dump.hex("  Ravo plugin: class=" + ToHexNumber(plugin.classId) + ", subclass=", plugin.subClassId);
    return dump;
}

void LogPlatformInfo(const PlatformInfo& info)
{
    LogItem(LogLevel::Debug) << PrintPlatformInfo(info);
}
