#pragma once

#include "firmware/commands/FirmwareApiCommon.h"
#include "firmware/commands/IntegratorSlots.h"
#include "firmware/messages/StatusTexts.h"

// Through the licensing client, with the slot in the header's Class. The fourth family asks its kernel instead.

namespace brem {

enum SlotStatus : uint32_t { SLOT_EMPTY = 13, ALL_SLOTS_USED = 14, SLOT_INDEX_FULL = 15, SLOT_INDEX_INVALID = 16 };

constexpr VoxReason reasonOfSlotStatus(uint32_t status)
{
    switch (status) {
    case ALL_SLOTS_USED: return REASON_SYSTEM_INTEGRATOR_SLOT_FULL;
    case SLOT_INDEX_FULL: return REASON_SYSTEM_INTEGRATOR_INDEX_FULL;
    case SLOT_INDEX_INVALID: return REASON_SYSTEM_INTEGRATOR_INDEX_INVALID;
    default: return REASON_GENERIC_EXCEPTION;
    }
}

template <class P>
bool FirmwareApiCommon<P>::getSystemIntegratorID(QuelCaller& caller, uint16_t slot, uint16_t& id)
{
    const Operation operation(P::commonName, "getSystemIntegratorID");
    const auto target = ofClass(static_cast<uint16_t>(slot + 1));
    const Reply reply = execute(caller, command<P>(CommandCode::GetSystemIntegrator, target), GET_INTEGRATOR_ROOM);
    if (reply.status() == SLOT_EMPTY) {
        id = 0;
        return false;
    }
    if (reply.status() != 0) {
        operation.fail(REASON_GENERIC_EXCEPTION,
                       "Error getting system integrator: ", RookSlotStatusToString(reply.status()), " .slot= ", slot);
    }
    id = reply.as<uint16_t>();
    logIntegratorSlot(operation, slot, id);
    return true;
}

template <class P>
void FirmwareApiCommon<P>::setSystemIntegratorID(QuelCaller& caller, uint16_t id, uint16_t& slot)
{
    const Operation operation(P::commonName, "setSystemIntegratorID");
    operation.log("[DBG] [N/A] Writing System Integrator ID 0x", Hex{id}, " to slot #", slot);
    const Reply reply =
        execute(caller, command<P>(CommandCode::SetSystemIntegrator, ofClass(slot), uint32_t{id}), SET_INTEGRATOR_ROOM);
    if (const uint32_t status = reply.status(); status != 0)
        operation.fail(reasonOfSlotStatus(status), "Error setting system integrator: ", RookSlotStatusToString(status));

    slot = reply.as<uint16_t>();
    operation.log("[DBG] [N/A] Written System Integrator ID 0x", Hex{id}, " to slot #", slot);
}

} // namespace brem
