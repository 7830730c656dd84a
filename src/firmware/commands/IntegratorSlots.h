#pragma once

#include "SupportCore/HexText.h"
#include "firmware/commands/Command.h"

// What the first three families share of the system-integrator commands.

namespace brem {

constexpr uint32_t GET_INTEGRATOR_ROOM = 28;
constexpr uint32_t SET_INTEGRATOR_ROOM = 20;

inline void logIntegratorSlot(const Operation& operation, uint16_t slot, uint16_t id)
{
    const uint8_t bigEndian[] = {static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id)};
    operation.log("System Integrator ID for slot #", slot, ": 0x", ToHexString(bigEndian));
}

} // namespace brem
