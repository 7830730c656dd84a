// The fourth family keeps the system-integrator identifiers in its kernel.

#include "firmware/commands/CommandSets.h"

namespace brem {
namespace {

enum class KernelCommand : uint8_t { SetIntegrator = 0x13, GetIntegrator = 0x15 };
enum KernelResult : uint32_t { DONE = 0, INDEX_INVALID = 228, IN_USE = 229, EMPTY = 230 };

constexpr uint16_t SLOT_COUNT = 3;

#pragma pack(push, 1)
struct BIRK_MSG_HEADER {
    uint8_t Group = 0xFF;
    KernelCommand Command;
    uint8_t Reserved = 0;
    uint8_t Result = DONE;
};
static_assert(sizeof(BIRK_MSG_HEADER) == 4);

struct BIRK_INTEGRATOR : BIRK_MSG_HEADER {
    uint32_t Id;
};
static_assert(sizeof(BIRK_INTEGRATOR) == 8);
#pragma pack(pop)

Reply askKernel(QuelCaller& caller, const char* verb, KernelCommand code, const auto&... data)
{
    auto reply = tryExecute(caller, pack(BIRK_MSG_HEADER{.Command = code}, data...), QuelClientType::BIRK);
    if (!reply)
        PLAIN.fail(QUEL_COMM_FAILED, "Error: ZibCommand failed. Can not ", verb, " SystemIntegratorID.");
    return std::move(*reply);
}

[[noreturn]] void failForSlot(uint32_t result, VoxReason otherReason)
{
    PLAIN.fail(result == INDEX_INVALID ? REASON_SYSTEM_INTEGRATOR_INDEX_INVALID : otherReason,
               "Error: ", Tarn2SlotStatusToString(result));
}

void writeSlot(QuelCaller& caller, uint16_t id, uint8_t index)
{
    PLAIN.log("Writing System Integrator ID 0x", Hex{id}, " to slot #", index);
    const Reply reply = askKernel(caller, "set", KernelCommand::SetIntegrator, uint32_t{id}, index);
    const uint32_t result = reply.reader().cast<BIRK_MSG_HEADER>()->Result;
    requireSize(reply, sizeof(BIRK_MSG_HEADER));
    if (result != DONE) {
        PLAIN.log("Error while setting system integrators, result = ", result);
        failForSlot(result, result == IN_USE ? REASON_SYSTEM_INTEGRATOR_SLOT_IN_USE : REASON_GENERIC_EXCEPTION);
    }
}

} // namespace

bool Tarn2FirmwareApi::getSystemIntegratorID(QuelCaller& caller, uint16_t slot, uint16_t& id)
{
    const auto index = static_cast<uint8_t>(slot);
    PLAIN.log("Getting SystemIntegratorID for slot: ", index);
    const Reply reply = askKernel(caller, "retrieve", KernelCommand::GetIntegrator, static_cast<uint8_t>(index + 1));
    requireSize(reply, sizeof(BIRK_INTEGRATOR));

    const auto& answer = *reply.reader().cast<BIRK_INTEGRATOR>();
    if (const uint32_t result = answer.Result; result != DONE) {
        PLAIN.log("Error while reciving system integrators, result = ", result);
        if (result != EMPTY)
            failForSlot(result, REASON_GENERIC_EXCEPTION);
        id = 0;
        return false;
    }
    Operation(Tarn2Macros::commonName, "getSystemIntegratorID")
        .log("System Integrator ID for slot #", index, ": 0x", Hex{answer.Id});
    id = static_cast<uint16_t>(answer.Id);
    return true;
}

void Tarn2FirmwareApi::setSystemIntegratorID(QuelCaller& caller, uint16_t id, uint16_t& slot)
{
    writeSlot(caller, id, static_cast<uint8_t>(slot));
    if (slot != 0)
        return;

    // The kernel chose the slot and does not say which: it is the last one that is filled.
    uint16_t filled = 0;
    for (uint16_t ignored = 0; filled < SLOT_COUNT && getSystemIntegratorID(caller, filled, ignored);)
        ++filled;
    slot = filled;
}

} // namespace brem
