#pragma once

#include <cstdint>
#include <string>

// The texts of the licensing client's statuses. A status without one is "Unknown Error".

std::string FennStatusToString(uint32_t status);
std::string RookStatusToString(uint32_t status);
std::string TarnStatusToString(uint32_t status);
/// With the code appended: "Invalid nonce (0x16)".
std::string Tarn2StatusToString(uint32_t status);

// The same for the system-integrator commands.

std::string RookSlotStatusToString(uint32_t status);
std::string Tarn2SlotStatusToString(uint32_t status);
