#pragma once

#include "firmware/messages/Framing.h"

// The records of a licensing message. Where families give one name to different records, or print one record
// differently, each has its own type in a namespace of its own.

#pragma pack(push, 1)

struct ZEL_PERMIT_FEATURES {
    uint8_t Expiration; ///< The fourth family's DeletionPeriod.
    uint8_t ExecutionTime;
    uint8_t FeatureFlags;
    uint8_t Period;
};
static_assert(sizeof(ZEL_PERMIT_FEATURES) == 4);

/// The chipset capability of the second and third families.
struct ZEL_CAPABILITY_CS_PLOV_FEATURE {
    ZEL_VLR_HEADER_T VlrHeader;
    uint32_t SubClass;
    uint32_t FeatureID;
    uint16_t VendorId;
    uint16_t Reserved1;
    uint16_t DeviceIdJev;
    uint16_t Reserved2;
};
static_assert(sizeof(ZEL_CAPABILITY_CS_PLOV_FEATURE) == 20);

/// The fourth family's.
struct ZEL_CAPABILITY_DESC_KRX_VLR : ZEL_CAPABILITY_CS_PLOV_FEATURE {};

struct PINFO {
    uint32_t PINFO_ID; ///< The CPU complex identifier.
    uint32_t PINFO_CP;
    uint32_t PINFO_UG_0;
    uint32_t PINFO_UG_1;
};
static_assert(sizeof(PINFO) == 16);

struct CPUC_FUSE_OVR_MAP {
    uint32_t CCID_M;
    uint32_t CCID_V;
    uint8_t CCSM_H[8];
    uint32_t CCFO_RL;
    uint32_t CCFORO_M;
    uint32_t CCFORO_V;
    uint32_t CCFOLR_O;
    uint32_t CCFOLR_V;
    uint32_t CPUVDM_JEVBDFBR;
    uint32_t CPUVDM_JEVBDFRR;
};
static_assert(sizeof(CPUC_FUSE_OVR_MAP) == 44);

/// The CPU capability of the fourth family.
struct ZEL_CAPABILITY_DESC_CPU_VLR {
    static constexpr uint32_t FLAG_CONFIRMATION_REQUIRED = 2;

    ZEL_VLR_HEADER_T VlrHeader;
    uint32_t SubClass;
    uint32_t BundleId;
    PINFO Pinfo;
    uint8_t CpuPseudoID[32];
    uint8_t Rand1[8];
    uint16_t DeviceIdJev;
    uint8_t Reserved1[30];
    CPUC_FUSE_OVR_MAP FuseOverrides;
    uint8_t FeatureID[32];
    uint16_t VendorId;
    uint16_t Reserved2;
    uint8_t VLB_DATA[1024];
    uint32_t Flags;

    uint32_t cpuComplexId() const { return Pinfo.PINFO_ID; }
};
static_assert(sizeof(ZEL_CAPABILITY_DESC_CPU_VLR) == 1208);

struct ZEL_SIGNATURE_VLR {
    ZEL_VLR_HEADER_T VlrHeader;
    uint8_t Algorithm;
    uint8_t Reserved[3];
    uint8_t Signature[256];
};
static_assert(sizeof(ZEL_SIGNATURE_VLR) == 264);

struct ZEL_PERMIT_AUTH_ID_VLR {
    ZEL_VLR_HEADER_T VlrHeader;
    uint8_t Algorithm;
    uint8_t Reserved[3];
    uint8_t PermitAuthID[20];
};
static_assert(sizeof(ZEL_PERMIT_AUTH_ID_VLR) == 28);

// The fixed parts of three records whose data follow them, up to the record's length.

struct ZEL_ENCRYPTED_DATA {
    ZEL_VLR_HEADER_T VlrHeader;
    uint8_t Algorithm;
    uint8_t Reserved[3];
};
static_assert(sizeof(ZEL_ENCRYPTED_DATA) == 8);

struct ZEL_PERMIT_CONTAINER {
    ZEL_VLR_HEADER_T VlrHeader;
};

/// The server's half of the key exchange; it is the payload of the record that follows M2.1's header.
struct SIGMA_S2_MESSAGE {
    uint8_t SigGaGb[64];
    uint8_t S2Icv[32];
    uint8_t Gb[64];
    uint8_t Basename[32];
    uint32_t OcspReqType;
    uint8_t OcspReqNonce[32];
};
static_assert(sizeof(SIGMA_S2_MESSAGE) == 228);

// What stands between the header and the features of an M1.

struct PERMIT_CLASS {
    uint32_t Class;
};

struct PERMIT_CLASS_PAIR {
    uint16_t Class;
    uint16_t SubClass;
};

struct PERMIT_HANDLE {
    uint32_t PermitHandle;
};

namespace fenn {

struct ZEL_CAPABILITY_CS_PLOV_FEATURE {
    ZEL_VLR_HEADER_T VlrHeader;
    uint32_t SubClass;
    uint32_t FeatureID;
    uint16_t VendorId;
    uint16_t DeviceIdNep;
    uint16_t DeviceIdWud;
    ZEL_PERMIT_FEATURES Features;
    uint16_t Reserved;
};
static_assert(sizeof(ZEL_CAPABILITY_CS_PLOV_FEATURE) == 24);

struct ZEL_PERMIT_AUTH_ID_VLR : ::ZEL_PERMIT_AUTH_ID_VLR {};

// Here these two have one size, whatever their headers say.

struct ZEL_ENCRYPTED_DATA : ::ZEL_ENCRYPTED_DATA {
    uint8_t EncryptedData[1024];
};
static_assert(sizeof(ZEL_ENCRYPTED_DATA) == 1032);

struct ZEL_PERMIT_CONTAINER : ::ZEL_PERMIT_CONTAINER {
    uint8_t Permit[380];
};
static_assert(sizeof(ZEL_PERMIT_CONTAINER) == 384);

} // namespace fenn

namespace rook {

struct CPU_ZEL_CAPABILITY_CS_PLOV_FEATURE {
    ZEL_VLR_HEADER_T VlrHeader;
    uint32_t SubClass;
    uint8_t Reserved1[44];
    uint8_t FeatureID[32];
    uint16_t VendorId;
    uint8_t Reserved2[18];
    uint32_t CpuComplexID;

    uint32_t cpuComplexId() const { return CpuComplexID; }
};
static_assert(sizeof(CPU_ZEL_CAPABILITY_CS_PLOV_FEATURE) == 108);

} // namespace rook

namespace tarn {
struct CPU_ZEL_CAPABILITY_CS_PLOV_FEATURE : ZEL_CAPABILITY_DESC_CPU_VLR {};
struct ZEL_PERMIT_FEATURES : ::ZEL_PERMIT_FEATURES {};
} // namespace tarn

namespace tarn2 {
struct ZEL_PERMIT_FEATURES : ::ZEL_PERMIT_FEATURES {};
} // namespace tarn2

#pragma pack(pop)

/// The server's M5, in every family.
constexpr uint32_t M5_SIZE = sizeof(ZEL_MESSAGE_HEADER_T) + sizeof(ZEL_SIGNATURE_VLR);
static_assert(M5_SIZE == 336);
