#include "firmware/messages/Printers.h"

#include "firmware/messages/Dump.h"

#include <array>
#include <bit>

namespace {

// Widths of hexadecimal numbers.
constexpr size_t U8 = 2, U16 = 4, U32 = 8;

std::array<uint8_t, 4> inMemoryOrder(uint32_t value)
{
    return std::bit_cast<std::array<uint8_t, 4>>(value);
}

Dump startRecord(std::string_view title, const ZEL_VLR_HEADER_T& header)
{
    Dump dump(title);
    dump.block(ToString(header));
    return dump;
}

std::string commandLines(const fenn::KRX_CMD_HEADER& header)
{
    return Dump()
        .hex("Version:        0x", header.Version, U16)
        .hex("byCommand:      0x", static_cast<uint32_t>(header.byCommand), U32);
}

std::string responseLines(const KRX_RSP_HEADER& header)
{
    return Dump().hex("Version:         0x", header.Version, U16).hex("byResponse:      0x", header.byResponse, U32);
}

std::string chipsetCapability(std::string_view title, const ZEL_CAPABILITY_CS_PLOV_FEATURE& capability)
{
    return startRecord(title, capability.VlrHeader)
        .bytes("SubClass: 0x", inMemoryOrder(capability.SubClass))
        .decimal("FeatureID: ", capability.FeatureID)
        .hex("VendorId: 0x", capability.VendorId, U16)
        .hex("DeviceIdJev: 0x", capability.DeviceIdJev, U16);
}

/// The lines that the second and third families' CPU capabilities share.
std::string cpuCapability(const auto& capability)
{
    return startRecord("-CPU_ZEL_CAPABILITY_CS_PLOV_FEATURE:", capability.VlrHeader)
        .bytes("SubClass: 0x", inMemoryOrder(capability.SubClass))
        .bytes("FeatureID: ", capability.FeatureID)
        .hex("VendorId: 0x", capability.VendorId, U16)
        .hex("CpuComplexID: 0x", capability.cpuComplexId(), U16);
}

std::string permitAuthId(std::string_view label, const ZEL_PERMIT_AUTH_ID_VLR& id)
{
    return startRecord("-ZEL_PERMIT_AUTH_ID_VLR:", id.VlrHeader)
        .hex("Algorithm:    0x", id.Algorithm)
        .text(label, LastEightHexDigits(ToHexString(id.PermitAuthID)));
}

} // namespace

std::string ToString(const fenn::KRX_CMD_HEADER& header)
{
    return Dump("-KRX_CMD_HEADER:").block(commandLines(header)).hex("wCommandLength: ", header.wCommandLength);
}

std::string ToString(const KRX_CMD_HEADER& header)
{
    return Dump()
        .block(ToString(static_cast<const fenn::KRX_CMD_HEADER&>(header)))
        .hex("Class:        ", header.Class)
        .hex("SubClass:     ", header.SubClass);
}

std::string ToString(const ZEL_CMD_HEADER& header)
{
    return Dump("-ZEL_CMD_HEADER:")
        .block(commandLines(header))
        .decimal("wCommandLength: ", header.wCommandLength)
        .decimal("Class:          ", header.Class)
        .decimal("SubClass:       ", header.SubClass);
}

std::string ToString(const KRX_RSP_HEADER& header)
{
    return Dump("-KRX_RSP_HEADER:").block(responseLines(header)).hex("wResponseLength: ", header.wResponseLength);
}

std::string ToString(const ZEL_RSP_HEADER& header)
{
    return Dump("-ZEL_RSP_HEADER:").block(responseLines(header)).decimal("wResponseLength: ", header.wResponseLength);
}

std::string ToString(const ZEL_VLR_HEADER_T& header)
{
    return Dump()
        .hex("VlrHeader.ID:      0x", static_cast<uint8_t>(header.ID), U8)
        .decimal("VlrHeader.Length:  ", header.Length);
}

std::string ToString(const ZEL_MESSAGE_HEADER_T& header)
{
    // Up to a null character, which would end the log entry and take the rest of the dump with it.
    const std::string_view id(header.IdString, std::ranges::find(header.IdString, '\0'));

    return startRecord("-ZEL_MESSAGE_HEADER: ", header.VlrHeader)
        .text("IdString:          ", id)
        .hex("MessageVersion:    0x", header.MessageVersion, U32)
        .decimal("MessageLength:     ", header.MessageLength)
        .decimal("SignedTextLength:  ", header.SignedTextLength)
        .decimal("timestamp.FractionOfSeconds: ", header.timestamp.FractionOfSeconds)
        .decimal("timestamp.Seconds:           ", header.timestamp.Seconds)
        .hex("Command: 0x", header.Command, U32)
        .hex("Status:  0x", header.Status, U32)
        .hex("Flags:   0x", header.Flags, U32)
        .bytes("NonceVO: ", header.NonceVO)
        .bytes("NoncePS: ", header.NoncePS);
}

std::string ToString(const PERMIT_CLASS& item)
{
    return Dump().decimal("Class: ", item.Class);
}

std::string ToString(const PERMIT_CLASS_PAIR& item)
{
    return Dump().hex("Class: 0x" + ToHexNumber(item.Class, U16) + ", SubClass: 0x", item.SubClass, U16);
}

std::string ToString(const PERMIT_HANDLE& item)
{
    return Dump().hex("PermitHandle: 0x", item.PermitHandle, U32);
}

std::string ToString(const ZEL_PERMIT_FEATURES& features)
{
    return Dump("-ZEL_PERMIT_FEATURES:")
        .decimal("ExecutionTime: ", features.ExecutionTime)
        .decimal("Expiration: ", features.Expiration)
        .decimal("FeatureFlags: ", features.FeatureFlags);
}

std::string ToString(const tarn::ZEL_PERMIT_FEATURES& features)
{
    return Dump()
        .block(ToString(static_cast<const ZEL_PERMIT_FEATURES&>(features)))
        .decimal("Period: ", features.Period);
}

std::string ToString(const tarn2::ZEL_PERMIT_FEATURES& features)
{
    return Dump("-ZEL_PERMIT_FEATURES:")
        .decimal("ExecutionTime:  ", features.ExecutionTime)
        .decimal("DeletionPeriod: ", features.Expiration)
        .decimal("FeatureFlags:   ", features.FeatureFlags)
        .decimal("Period:         ", features.Period);
}

std::string ToString(const fenn::ZEL_CAPABILITY_CS_PLOV_FEATURE& capability)
{
    return startRecord("-ZEL_CAPABILITY_CS_PLOV_FEATURE:", capability.VlrHeader)
        .bytes("SubClass: 0x", inMemoryOrder(capability.SubClass))
        .decimal("FeatureID: ", capability.FeatureID)
        .hex("VendorId: 0x", capability.VendorId, U16)
        .hex("DeviceIdNep: 0x", capability.DeviceIdNep, U16)
        .hex("DeviceIdWud: 0x", capability.DeviceIdWud, U16)
        .hex("ExecutionTime: ", capability.Features.ExecutionTime)
        .hex("Expiration: ", capability.Features.Expiration)
        .hex("FeatureFlags: ", capability.Features.FeatureFlags);
}

std::string ToString(const ZEL_CAPABILITY_CS_PLOV_FEATURE& capability)
{
    return chipsetCapability("-ZEL_CAPABILITY_CS_PLOV_FEATURE:", capability);
}

std::string ToString(const ZEL_CAPABILITY_DESC_KRX_VLR& capability)
{
    return chipsetCapability("-ZEL_CAPABILITY_DESC_KRX_VLR:", capability);
}

std::string ToString(const rook::CPU_ZEL_CAPABILITY_CS_PLOV_FEATURE& capability)
{
    return cpuCapability(capability);
}

std::string ToString(const tarn::CPU_ZEL_CAPABILITY_CS_PLOV_FEATURE& capability)
{
    return Dump()
        .block(cpuCapability(capability))
        .hex("BundleId: 0x", capability.BundleId, U16)
        .hex("Flags: 0x", capability.Flags, U32)
        .hex("DeviceIdJev: 0x", capability.DeviceIdJev, U16)
        .bytes("CpuPseudoID: 0x", capability.CpuPseudoID)
        .bytes("Rand1: 0x", std::span(capability.Rand1).first(2))
        .bytes("VLB_DATA: 0x", capability.VLB_DATA);
}

std::string ToString(const ZEL_CAPABILITY_DESC_CPU_VLR& capability)
{
    return startRecord("-ZEL_CAPABILITY_DESC_CPU_VLR:", capability.VlrHeader)
        .hex("SubClass: 0x", capability.SubClass, U32)
        .hex("BundleId: 0x", capability.BundleId, U32)
        .block(ToString(capability.Pinfo))
        .bytes("CpuPseudoID: 0x", capability.CpuPseudoID)
        .bytes("Rand1: 0x", capability.Rand1)
        .hex("DeviceIdJev: 0x", capability.DeviceIdJev, U16)
        .block(ToString(capability.FuseOverrides))
        .bytes("FeatureID: 0x", capability.FeatureID)
        .hex("VendorId: 0x", capability.VendorId, U16)
        .bytes("VLB_DATA: 0x", capability.VLB_DATA)
        .hex("Flags: 0x", capability.Flags, U32);
}

std::string ToString(const PINFO& info)
{
    return Dump("-PINFO:")
        .hex("PINFO_ID: 0x", info.PINFO_ID, U32)
        .hex("PINFO_CP: 0x", info.PINFO_CP, U32)
        .hex("PINFO_UG_0: 0x", info.PINFO_UG_0, U32)
        .hex("PINFO_UG_1: 0x", info.PINFO_UG_1, U32);
}

std::string ToString(const CPUC_FUSE_OVR_MAP& map)
{
    return Dump("-CPUC_FUSE_OVR_MAP:")
        .hex("CCID_M: 0x", map.CCID_M, U32)
        .hex("CCID_V: 0x", map.CCID_V, U32)
        .bytes("CCSM_H: 0x", map.CCSM_H)
        .hex("CCFO_RL: 0x", map.CCFO_RL, U32)
        .hex("CCFORO_M: 0x", map.CCFORO_M, U32)
        .hex("CCFORO_V: 0x", map.CCFORO_V, U32)
        .hex("CCFOLR_O: 0x", map.CCFOLR_O, U32)
        .hex("CCFOLR_V: 0x", map.CCFOLR_V, U32)
        .hex("CPUVDM_JEVBDFBR: 0x", map.CPUVDM_JEVBDFBR, U32)
        .hex("CPUVDM_JEVBDFRR: 0x", map.CPUVDM_JEVBDFRR, U32);
}

std::string ToString(const ZEL_SIGNATURE_VLR& record)
{
    return startRecord("-ZEL_SIGNATURE_VLR:", record.VlrHeader)
        .hex("Algorithm: 0x", record.Algorithm)
        .bytes("Signature: ", record.Signature);
}

std::string ToString(const fenn::ZEL_PERMIT_AUTH_ID_VLR& record)
{
    return permitAuthId("PermitAuthID: ...", record);
}

std::string ToString(const ZEL_PERMIT_AUTH_ID_VLR& record)
{
    return permitAuthId("PermitAuthID: ", record);
}

std::string ToString(const fenn::ZEL_PERMIT_CONTAINER& record)
{
    return ToString(record, record.Permit);
}

std::string ToString(const fenn::ZEL_ENCRYPTED_DATA& record)
{
    return ToString(record, record.EncryptedData);
}

std::string ToString(const ZEL_PERMIT_CONTAINER& record, brem::Bytes permit)
{
    return startRecord("-ZEL_PERMIT_CONTAINER:", record.VlrHeader).bytes("Permit: ", permit);
}

std::string ToString(const ZEL_ENCRYPTED_DATA& record, brem::Bytes data)
{
    return Dump()
        .block(ToString(record.VlrHeader))
        .hex("Algorithm: 0x", record.Algorithm)
        .bytes("EncryptedData: ", data);
}

std::string ToString(const SIGMA_S2_MESSAGE* block, brem::Bytes data)
{
    using S2 = SIGMA_S2_MESSAGE;
    const auto field = [block](auto member) { return block ? brem::Bytes(block->*member) : brem::Bytes(); };

    return Dump("-SIGMA_S2_MESSAGE:")
        .bytes("SigGaGb:                ", field(&S2::SigGaGb))
        .bytes("S2Icv:                  ", field(&S2::S2Icv))
        .bytes("Gb:                     ", field(&S2::Gb))
        .bytes("Basename:               ", field(&S2::Basename))
        .text("OcspReq type:           ", block ? std::to_string(block->OcspReqType) : "")
        .bytes("OcspReq nonce:          ", field(&S2::OcspReqNonce))
        .bytes("Data:                   ", data);
}

std::string LastEightHexDigits(const std::string& text)
{
    constexpr size_t COUNT = 8;

    return text.empty() ? text : (std::string(COUNT, 'X') + text).substr(text.size());
}
