#pragma once

#include "SupportCore/Buffer.h"
#include "firmware/messages/Records.h"

// The dumps of headers and records for the log: a line for each field, each ended by a line feed.

std::string ToString(const fenn::KRX_CMD_HEADER& header);
std::string ToString(const KRX_CMD_HEADER& header);
std::string ToString(const ZEL_CMD_HEADER& header);
std::string ToString(const KRX_RSP_HEADER& header);
std::string ToString(const ZEL_RSP_HEADER& header);
std::string ToString(const ZEL_VLR_HEADER_T& header);
std::string ToString(const ZEL_MESSAGE_HEADER_T& header);

std::string ToString(const PERMIT_CLASS& item);
std::string ToString(const PERMIT_CLASS_PAIR& item);
std::string ToString(const PERMIT_HANDLE& item);
std::string ToString(const ZEL_PERMIT_FEATURES& features);
std::string ToString(const tarn::ZEL_PERMIT_FEATURES& features);
std::string ToString(const tarn2::ZEL_PERMIT_FEATURES& features);

std::string ToString(const fenn::ZEL_CAPABILITY_CS_PLOV_FEATURE& capability);
std::string ToString(const ZEL_CAPABILITY_CS_PLOV_FEATURE& capability);
std::string ToString(const ZEL_CAPABILITY_DESC_KRX_VLR& capability);
std::string ToString(const rook::CPU_ZEL_CAPABILITY_CS_PLOV_FEATURE& capability);
std::string ToString(const tarn::CPU_ZEL_CAPABILITY_CS_PLOV_FEATURE& capability);
std::string ToString(const ZEL_CAPABILITY_DESC_CPU_VLR& capability);
std::string ToString(const PINFO& info);
std::string ToString(const CPUC_FUSE_OVR_MAP& map);

std::string ToString(const ZEL_SIGNATURE_VLR& record);
std::string ToString(const fenn::ZEL_PERMIT_AUTH_ID_VLR& record);
std::string ToString(const ZEL_PERMIT_AUTH_ID_VLR& record);
std::string ToString(const fenn::ZEL_PERMIT_CONTAINER& record);
std::string ToString(const fenn::ZEL_ENCRYPTED_DATA& record);

// The records of variable length, given the bytes that follow their fixed part.

std::string ToString(const ZEL_PERMIT_CONTAINER& record, brem::Bytes permit);
std::string ToString(const ZEL_ENCRYPTED_DATA& record, brem::Bytes data);
/// A block that is too short for its fixed part is null, and prints its labels alone.
std::string ToString(const SIGMA_S2_MESSAGE* block, brem::Bytes data);

/// The end of a text; a shorter one is filled with X from the left, and an empty one stays empty.
std::string LastEightHexDigits(const std::string& text);
