// The records that the application is handed, from their making to their end.

#include "client/Library.h"
#include "client/Workers.h"
#include "client/utils/CallLog.h"

using namespace ravoUtils::PlatformUtils;

namespace {

HandedOut& handedOut()
{
    return *Library::get().handedOut;
}

/// For the exports that hold the function lock; the others hold the second lock already.
void handOut(HandedOut& records)
{
    const ScopedLock lock(Library::get().secondLock, brem::WAIT_FOREVER);
    handedOut().adopt(records);
}

template <class Record>
auto find(const std::list<Block<Record>>& registry, const Record* record)
{
    return std::ranges::find(registry, record, &Block<Record>::get);
}

} // namespace

ravoStatus listPermits(brem::VoxAccess& platform, ravoPermitInfoArray*& out)
{
    auto permits = getPermitInfoVector(&platform);

    HandedOut list;
    ravoPermitInfoArray* array = list.permitArrays.emplace_back(getPermitInfoArray(*permits)).get();
    list.capabilities.emplace(array, getPermitCapabilityDescriptors(*permits));
    list.permitRecords.emplace(array, std::move(permits));
    handOut(list);
    out = array;
    return STATUS_OK;
}

int32_t readPermitAttribute(const ravoPermitInfo* permit, uint32_t attributeId)
{
    const int32_t value = findPermitAttribute(permit, handedOut().permitArrays, handedOut().permitRecords, attributeId);
    if (value >= 0)
        return value;
    return CallLog("ravoGetPermitAttribute", LineForm::Named)
        .fail(value, "An error occurred while retrieving the attribute '", attributeId, "', check the log file");
}

const ravoBinary* findPermitCapability(const ravoPermitInfo* permit)
{
    return findCapabilityDescriptor(permit, handedOut().permitArrays, handedOut().capabilities);
}

ravoStatus destroyPermitList(const ravoPermitInfoArray* array)
{
    HandedOut& records = handedOut();
    const auto entry = find(records.permitArrays, array);
    if (entry == records.permitArrays.end())
        return CallLog("ravoDestroyPermitInfo", LineForm::Named).fail(STATUS_ERROR, "No ravoPermitInfoArray* found");

    freePermitCapabilityDescriptors(array, records.capabilities);
    records.permitRecords.erase(array);
    records.permitArrays.erase(entry);
    return STATUS_OK;
}

ravoStatus getPlatformInfoInternal(brem::VoxAccess& platform, ravoPlatformInfo** out)
{
    if (!out) {
        return CallLog("ravoUtils::PlatformUtils::getPlatformInfoInternal", LineForm::Named)
            .fail(STATUS_INVALID_PARAM, "platformInfo is NULL, Status: STATUS_INVALID_PARAM");
    }

    PlatformInfo details;
    platform.GetPlatformInfo(details);

    HandedOut record;
    ravoPlatformInfo* info = record.platformInfos.emplace_back(makePlatformInfo(details)).get();
    handOut(record);
    *out = info;
    return STATUS_OK;
}

ravoStatus destroyPlatformInfo(const ravoPlatformInfo* info)
{
    constexpr CallLog LOG{"ravoDestroyPlatformInfo", LineForm::Named};

    auto& registry = handedOut().platformInfos;
    const auto entry = find(registry, info);
    if (entry == registry.end())
        return LOG.fail(STATUS_ERROR, "No ravoPlatformInfo* found");

    LOG.info("Deleting platform info.");
    registry.erase(entry);
    return LOG.succeed(STATUS_OK, "Platfrom info deleted.");
}
