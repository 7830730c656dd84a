#include "client/utils/PlatformUtils.h"

#include "client/utils/CallLog.h"

namespace ravoUtils::PlatformUtils {
namespace {

constexpr const char* ARRAY_NOT_FOUND = "ravoPermitInfoArray not found for provided ravoPermitInfo*!";

template <class Record, class Element = uint8_t>
Block<Record> allocate(const char* function, size_t count)
{
    try {
        return MakeBlock<Record, Element>(count);
    } catch (const std::bad_alloc&) {
        TaggedLog(function, LogLevel::Error) << "Could not allocate enough memory";
        throw;
    }
}

int32_t bit(uint32_t word, int number)
{
    return static_cast<int32_t>(word >> number & 1);
}

int32_t stateOf(uint32_t permitAttribute)
{
    constexpr uint32_t STATE_BITS = 0b11111;

    switch (permitAttribute & STATE_BITS) {
    case 0b00000: return 0;
    case 0b00001:
    case 0b00011: return 1;
    case 0b10001: return 2;
    case 0b01000: return 3;
    case 0b00101: return 4;
    default: return STATUS_ATTRIBUTE_NOT_SUPPORTED;
    }
}

bool isSupported(uint32_t attributeId)
{
    constexpr uint32_t UNASSIGNED = 4;
    return attributeId != UNASSIGNED && attributeId <= RAVO_ATTRIBUTE_STATE_BIT_16;
}

} // namespace

ProtocolIndex getProtocolType(PlatformType type)
{
    switch (type) {
    case PlatformType::FENN: return ProtocolIndex::FENN;
    case PlatformType::ROOK: return ProtocolIndex::ROOK;
    case PlatformType::TARN: return ProtocolIndex::TARN;
    case PlatformType::TARN2:
    case PlatformType::TARN_VO8: return ProtocolIndex::TARN2;
    default: throw Exception() << "Unknown platform type.";
    }
}

Block<ravoPlatformInfo> makePlatformInfo(const PlatformInfo& platform)
{
    auto info = allocate<ravoPlatformInfo, ravoClassInfo>("ravoUtils::PlatformUtils::getPlatformInfoInternal",
                                                          platform.Plugins.size());
    info->deviceIdJev = platform.DeviceID_JEV;
    info->cpuComplexId = platform.CPUComplexID;
    info->pluginCount = static_cast<uint8_t>(platform.Plugins.size());
    std::ranges::copy(platform.Plugins, &info->plugins[0]);
    return info;
}

std::unique_ptr<PermitRecords> getPermitInfoVector(brem::VoxAccess* platform)
{
    if (!platform)
        throw Exception() << "Null voxAccess instance passed";
    auto records = std::make_unique<PermitRecords>();
    platform->GetPermitInfoEx(*records);
    return records;
}

Block<ravoPermitInfoArray> getPermitInfoArray(PermitRecords& records)
{
    auto array =
        allocate<ravoPermitInfoArray, ravoPermitInfo*>("ravoUtils::PlatformUtils::getPermitInfoArray", records.size());
    array->count = static_cast<uint8_t>(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        array->permitInfo[i] = &records[i].record;
    return array;
}

CapabilityBlocks getPermitCapabilityDescriptors(const PermitRecords& records)
{
    CapabilityBlocks blocks;
    blocks.reserve(records.size());
    for (const auto& [record, capability] : records) {
        auto block =
            allocate<ravoBinary>("ravoUtils::PlatformUtils::getPermitCapabilityDescriptors", capability.size());
        block->size = static_cast<uint16_t>(capability.size());
        brem::BufferWriter(block->data, block->size).write(capability.data(), capability.size());
        blocks.push_back(std::move(block));
    }
    return blocks;
}

void freePermitCapabilityDescriptors(const ravoPermitInfoArray* array, CapabilityRegistry& capabilities) noexcept
{
    capabilities.erase(array);
}

const ravoPermitInfoArray* findPermitInfoArray(const ravoPermitInfo* permit, const PermitArrayRegistry& arrays,
                                               size_t& index) noexcept
{
    for (const auto& array : arrays) {
        for (index = 0; index < array->count; ++index) {
            if (array->permitInfo[index] == permit)
                return array.get();
        }
    }
    return nullptr;
}

int32_t findPermitAttribute(const ravoPermitInfo* permit, const PermitArrayRegistry& arrays,
                            const PermitInfoRegistry& records, uint32_t attributeId) noexcept
{
    constexpr CallLog LOG{"ravoUtils::PlatformUtils::findPermitAttribute", LineForm::Named};

    if (!isSupported(attributeId))
        return LOG.fail(STATUS_ATTRIBUTE_NOT_SUPPORTED, "This attribute ID is not supported: ", attributeId);

    size_t index = 0;
    const ravoPermitInfoArray* array = findPermitInfoArray(permit, arrays, index);
    if (!array)
        return LOG.fail(STATUS_PERMIT_NOT_FOUND, ARRAY_NOT_FOUND);
    const auto entry = records.find(array);
    if (entry == records.end())
        return LOG.fail(STATUS_PERMIT_NOT_FOUND, "PermitInfoEx vector not found for provided ravoPermitInfo*!");
    const PermitRecords* permits = entry->second.get();
    if (!permits)
        return LOG.fail(STATUS_PERMIT_NOT_FOUND, "Found NULL PermitInfoEx vector for provided ravoPermitInfo*!");
    if (permits->size() != array->count)
        return LOG.fail(STATUS_PERMIT_NOT_FOUND, "Size of PermitInfoEx vector differs from ravoPermitInfoArray size");
    if (index >= permits->size())
        return LOG.fail(STATUS_PERMIT_NOT_FOUND, "Found index is greater than PermitInfoEx vector size");

    int32_t value = STATUS_ATTRIBUTE_NOT_SUPPORTED;
    if (!getAttributeFromPermit((*permits)[index], attributeId, value))
        return LOG.fail(value, "Attribute not recognized: ", attributeId);
    return value;
}

bool getAttributeFromPermit(const PermitInfoEx& permit, uint32_t attributeId, int32_t& value) noexcept
{
    constexpr CallLog LOG{"ravoUtils::PlatformUtils::getAttributeFromPermit", LineForm::Named};

    const ravoPermitInfo& record = permit.record;
    switch (attributeId) {
    case RAVO_ATTRIBUTE_PERMIT_ID: value = static_cast<int32_t>(record.permitId); break;
    case RAVO_ATTRIBUTE_CLASS_ID: value = record.classId; break;
    case RAVO_ATTRIBUTE_EXPIRATION: value = record.expirationOption; break;
    case RAVO_ATTRIBUTE_TYPE_BIT_31: value = bit(record.permitType, 31); break;
    case RAVO_ATTRIBUTE_TYPE_BIT_29: value = bit(record.permitType, 29); break;
    case RAVO_ATTRIBUTE_TYPE_BIT_28: value = bit(record.permitType, 28); break;
    case RAVO_ATTRIBUTE_TYPE_BIT_27: value = bit(record.permitType, 27); break;
    case RAVO_ATTRIBUTE_STATE: value = stateOf(record.permitAttribute); break;
    case RAVO_ATTRIBUTE_STATE_BIT_16: value = bit(record.permitAttribute, 16); break;
    default: return LOG.fail(false, "Unrecognized attributeId ID: ", attributeId);
    }
    return true;
}

const ravoBinary* findCapabilityDescriptor(const ravoPermitInfo* permit, const PermitArrayRegistry& arrays,
                                           const CapabilityRegistry& capabilities) noexcept
{
    constexpr CallLog LOG{"ravoUtils::PlatformUtils::findCapabilityDescriptor", LineForm::Named};

    size_t index = 0;
    const ravoPermitInfoArray* array = findPermitInfoArray(permit, arrays, index);
    if (!array)
        return LOG.fail(nullptr, ARRAY_NOT_FOUND);
    const auto entry = capabilities.find(array);
    if (entry == capabilities.end())
        return LOG.fail(nullptr, "ravoBinary vector not found for provided ravoPermitInfo*!");

    const CapabilityBlocks& blocks = entry->second;
    if (blocks.size() != array->count) {
        return LOG.fail(nullptr, "The size of the ravoPermitInfoArray (", array->count,
                        ") differs from the size of capabilities vector found (", blocks.size(), ")");
    }
    if (index >= blocks.size()) {
        return LOG.fail(nullptr, "The vector contains less elements (", blocks.size(),
                        ") that the index found indicates (", index, ")");
    }
    return blocks[index].get();
}

} // namespace ravoUtils::PlatformUtils
