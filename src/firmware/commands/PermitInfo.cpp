#include "firmware/commands/PermitInfo.h"

#include "firmware/messages/Dump.h"

bool IsPluginClassListed(uint16_t classId)
{
    constexpr uint16_t LAST_CLASS = 6;

    if (classId > LAST_CLASS)
        throw AssertException("Invalid Ravo plugin class ID.");
    return classId <= CPU_CLASS;
}

std::string PrintPermitInfo(const PermitInfo& info)
{
    return Dump("PrintPermitInfo:")
        .hex("PermitType:       0x", info.PermitType)
        .hex("DeviceID_NEP:     0x", info.DeviceID_NEP)
        .hex("DeviceID_WUD:     0x", info.DeviceID_WUD)
        .hex("DeviceID_JEV:     0x", info.DeviceID_JEV)
        .hex("CPUComplexID:     0x", info.CPUComplexID)
        .hex("ClassID:          0x", info.ClassID)
        .hex("ExpirationOption: 0x", info.ExpirationOption)
        .hex("NumFeatureIds:    0x", info.NumFeatureIds)
        .hex("FeatureID:        0x", info.FeatureID)
        .bytes("ComplexFeatureID    ", info.ComplexFeatureID.bytes())
        .hex("PsPermitTimeStamp.Seconds:               ", info.PsPermitTimeStamp.Seconds)
        .hex("PsPermitTimeStamp.FractionOfSeconds:     ", info.PsPermitTimeStamp.FractionOfSeconds)
        .hex("VoActivationTimeStamp.Seconds:           ", info.VoActivationTimeStamp.Seconds)
        .hex("VoActivationTimeStamp.FractionOfSeconds: ", info.VoActivationTimeStamp.FractionOfSeconds)
        .hex("MtpExecutionTimeOption:                  0x", info.MtpExecutionTimeOption)
        .hex("PermitAttribute:                         0x", info.PermitAttribute);
}
