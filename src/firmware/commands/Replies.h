#pragma once

#include "firmware/commands/Dialects.h"
#include "firmware/commands/FirmwareApi.h"

// The parts of the queries that are the same in every dialect.

namespace brem {

#pragma pack(push, 1)
// What follows the status.

struct PLATFORM_VERSION {
    uint8_t Minor;
    uint8_t Major;
    uint8_t Reserved[14];
};
static_assert(sizeof(PLATFORM_VERSION) == 16);

struct PLATFORM_DETAILS {
    uint16_t VendorID;
    uint16_t DeviceID_JEV;
    uint32_t CPUComplexID;
    uint8_t Reserved[16];
    uint8_t PluginCount;
};
static_assert(sizeof(PLATFORM_DETAILS) == 25);

struct PERMIT_ID_LIST {
    uint8_t NotInstalled;
    uint8_t Count;
    uint16_t Reserved;
};
static_assert(sizeof(PERMIT_ID_LIST) == 4);

/// In the reply about one permit: after the capability, and in the fourth family before it.
struct PERMIT_TIMES {
    ZEL_TIMESTAMP PsPermitTimeStamp;
    ZEL_TIMESTAMP VoActivationTimeStamp;
    uint8_t MtpExecutionTimeOption;
    uint8_t ExpirationOption;
    uint16_t Reserved;
};
static_assert(sizeof(PERMIT_TIMES) == 20);
#pragma pack(pop)

/// In the flags of a platform query: the firmware holds a message that the server has not confirmed.
constexpr uint32_t FLAG_PENDING_MESSAGE = 1;

/// Appends `count` entries, all or none: a count beyond the reply throws the reader's exception.
template <WireValue T>
void appendEntries(BufferReader reply, uint8_t count, std::vector<T>& list)
{
    std::vector<T> entries(count);
    for (T& entry : entries)
        reply.read<T>(entry);
    list.insert(list.end(), entries.begin(), entries.end());
}

void extractClasses(const char* owner, const Reply& reply, const ClassesQuery& query, ClassList& classes);
/// Logs the record. After a failure `info` is as it was, so that another query can be tried with it.
void extractDetails(const char* owner, const Reply& reply, const ClassesQuery& query, uint8_t version,
                    PlatformType type, PlatformInfo& info);

/// Reads a whole record, header included.
Buffer readRecord(BufferReader& reader);
void readPermitTimes(BufferReader& reader, ravoPermitInfo& record);
/// Fills what chipset and CPU permits have in common, and clears what comes from the capability.
void describePermit(const ravoPermitInfo& record, PermitInfo& info);

} // namespace brem
