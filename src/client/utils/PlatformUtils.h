#pragma once

#include "client/utils/Block.h"
#include "firmware/messages/MessageUtils.h"
#include "platform/VoxAccess.h"

#include <list>
#include <map>

namespace ravoUtils {

using PermitRecords = std::vector<PermitInfoEx>;
using CapabilityBlocks = std::vector<Block<ravoBinary>>;

// What has been handed to the application. A pointer that comes back is only ever compared with these, so that a
// stale or foreign one is an error and never a crash. Entry i of an array belongs to record i and to block i.
using PermitArrayRegistry = std::list<Block<ravoPermitInfoArray>>;
using PermitInfoRegistry = std::map<const ravoPermitInfoArray*, std::unique_ptr<PermitRecords>>;
using CapabilityRegistry = std::map<const ravoPermitInfoArray*, CapabilityBlocks>;
using PlatformInfoRegistry = std::list<Block<ravoPlatformInfo>>;

/// Turns what the platform knows into the records of the interface, and finds them again.
namespace PlatformUtils {

/// Throws Exception for an unknown type.
ProtocolIndex getProtocolType(PlatformType type);
Block<ravoPlatformInfo> makePlatformInfo(const PlatformInfo& platform);

std::unique_ptr<PermitRecords> getPermitInfoVector(brem::VoxAccess* platform);
/// The array points into the records.
Block<ravoPermitInfoArray> getPermitInfoArray(PermitRecords& records);
CapabilityBlocks getPermitCapabilityDescriptors(const PermitRecords& records);
void freePermitCapabilityDescriptors(const ravoPermitInfoArray* array, CapabilityRegistry& capabilities) noexcept;

/// Null when no array holds the pointer.
const ravoPermitInfoArray* findPermitInfoArray(const ravoPermitInfo* permit, const PermitArrayRegistry& arrays,
                                               size_t& index) noexcept;
/// The value, STATUS_ATTRIBUTE_NOT_SUPPORTED or STATUS_PERMIT_NOT_FOUND.
int32_t findPermitAttribute(const ravoPermitInfo* permit, const PermitArrayRegistry& arrays,
                            const PermitInfoRegistry& records, uint32_t attributeId) noexcept;
/// Returns whether the attribute is known.
bool getAttributeFromPermit(const PermitInfoEx& permit, uint32_t attributeId, int32_t& value) noexcept;
const ravoBinary* findCapabilityDescriptor(const ravoPermitInfo* permit, const PermitArrayRegistry& arrays,
                                           const CapabilityRegistry& capabilities) noexcept;

} // namespace PlatformUtils
} // namespace ravoUtils
