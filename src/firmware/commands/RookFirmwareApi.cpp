#include "Identifiers.h"
#include "firmware/commands/CommandSets.h"
#include "firmware/commands/common/Queries.h"

namespace brem {

uint16_t RookFirmwareApi::getPermitJEV(uint16_t deviceId, uint16_t)
{
    if (deviceId == identifiers::ROOK_SWAPPED_HUB_A)
        return identifiers::ROOK_SWAPPED_HUB_B;
    if (deviceId == identifiers::ROOK_SWAPPED_HUB_B)
        return identifiers::ROOK_SWAPPED_HUB_A;
    return deviceId;
}

void RookFirmwareApi::getPlatformDetailsExt(QuelCaller& caller, PlatformInfo& info)
{
    // The flags follow the list, and only firmware with three plug-ins answers with the longer one.
    constexpr size_t LONG_LIST = 3;

    ClassList classes;
    getClassesExt(caller, classes);
    ClassesQuery query = classes.size() == LONG_LIST ? extendedQuery<RookMacros>() : RookMacros::details;
    query.code = CommandCode::ClassesExt;
    readDetails<RookMacros>(caller, query, m_platformType, info);
}

} // namespace brem
