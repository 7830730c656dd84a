#pragma once

#include "firmware/commands/Command.h"
#include "firmware/commands/PermitDescriptor.h"
#include "firmware/messages/MessageForms.h"
#include "firmware/messages/Records.h"
#include "firmware/messages/StatusTexts.h"

#include <optional>

// The policies of FirmwareApiCommon: all in which the newer families' shared commands differ. The third and the
// fourth family each state their differences from the one before.

namespace brem {

/// A form of the command that lists the plug-in classes. Its reply has the list and the flags at these offsets.
struct ClassesQuery {
    CommandCode code;
    uint32_t room;
    uint32_t listOffset;
    uint32_t flagsOffset;
};

/// What is peculiar to the log of one step of a transaction. A null text is not logged.
struct StepLines {
    const char* opening = nullptr;
    const char* statusLabel = nullptr;
};

/// The firmware encrypts its messages for the server in blocks of 256 bytes that carry 244 each.
constexpr uint32_t encryptedReplyRoom(uint32_t plainSize)
{
    constexpr uint32_t BLOCK = 256, BLOCK_PAYLOAD = 244;
    constexpr uint32_t HEADERS = Reply::HEAD_SIZE + sizeof(ZEL_MESSAGE_HEADER_T) + sizeof(ZEL_ENCRYPTED_DATA);
    return HEADERS + (plainSize + BLOCK_PAYLOAD - 1) / BLOCK_PAYLOAD * BLOCK;
}

/// Up to the third family, this one status marks a refused licensing message; any other counts as success.
constexpr uint32_t FAILURE_MARK = 12;

/// The second family.
struct RookMacros {
    static constexpr const char* className = "brem::RookFirmwareApi";
    static constexpr const char* commonName = "brem::FirmwareApiCommon<RookMacros>";

    using CommandHeader = KRX_CMD_HEADER;
    static constexpr uint16_t commandVersion = 0x0200;
    static constexpr MessageVersion messageVersion = MESSAGE_VERSION_ROOK;
    static constexpr auto statusText = RookStatusToString;

    // Queries.
    static constexpr ClassesQuery classes{CommandCode::Classes, 56, 44, 52};
    static constexpr ClassesQuery details = classes;
    static constexpr std::optional<ClassesQuery> classesExt{{CommandCode::ClassesExt, 60, 44, 56}};
    static constexpr uint32_t permitIdsRoom = 40;

    /// A failing list of classes is logged as something that "may be OK".
    static constexpr bool excusesClassesFailure = true;
    static constexpr const char* classesError = "Error: ";
    static constexpr const char* versionError = "ZEL Error: ";
    static constexpr const char* permitIdsError = "getClassPermitIDs error: ";
    static constexpr const char* permitIdsOwner = commonName;

    // Plug-in requests.
    static constexpr bool onlyCpuHasActivePermit = false;
    static constexpr bool showsPluginCodesInHex = false;
    static constexpr const char* activePermitCodePrefix = "0x";
    static constexpr VoxReason unknownApprovalState = REASON_UNRECOGNIZED_PLUGIN_STATUS;

    // Licensing messages.
    static constexpr const TransactionForms& forms = rook::FORMS;
    using Features = ZEL_PERMIT_FEATURES;
    using ChipsetCapability = ZEL_CAPABILITY_CS_PLOV_FEATURE;
    using CpuCapability = rook::CPU_ZEL_CAPABILITY_CS_PLOV_FEATURE;

    static PERMIT_CLASS createTarget(uint16_t classId) { return {classId}; }
    static PERMIT_HANDLE exchangeTarget(uint16_t classId) { return {classId}; }
    static uint8_t firstFeatureByte(const M1Record& m1) { return m1.period; }
    static uint32_t cpuSubClass(const PermitDescriptor& permit) { return permit.SubClass; }

    static uint32_t createRoom(uint32_t capabilitySize) { return capabilitySize + 452; }
    static uint32_t exchangeRoom(uint32_t capabilitySize) { return encryptedReplyRoom(2 * capabilitySize + 800); }
    static uint32_t installRoom(uint16_t classId, uint32_t capabilitySize)
    {
        return classId == 1 ? 1888 : encryptedReplyRoom(2 * capabilitySize + 820);
    }

    static bool isRefusal(uint32_t status) { return status == FAILURE_MARK; }
    /// Whether M4 has its exact length and may end the transaction. Otherwise it is the whole room, like M2.
    static constexpr bool hasShortTransactions = false;

    /// Whose name the "ZEL Error" lines carry; null for nobody's.
    static constexpr const char* refusalOwner = className;
    static constexpr StepLines createLines{"Preparing SEND_ZEL_VO_CREATE_PERMIT_REQUEST"};
    static constexpr StepLines exchangeLines{"Preparing SEND_ZEL_VO_EXCHANGE_PERMIT_REQUEST",
                                             "ExchangePermitReq status="};
    static constexpr StepLines installCreatedLines{nullptr, "Create PermitInstalledRsp status="};
    static constexpr StepLines installExchangedLines{};
    static constexpr const char* createChipsetLine = nullptr;
    static constexpr const char* createCpuLine = nullptr;
    static constexpr const char* exchangeCpuLine = nullptr;
};

/// The third family.
struct TarnDataSize : RookMacros {
    static constexpr const char* className = "brem::TarnFirmwareApi";
    static constexpr const char* commonName = "brem::FirmwareApiCommon<TarnDataSize>";

    static constexpr auto statusText = TarnStatusToString;

    static constexpr uint32_t permitIdsRoom = 32;
    static constexpr bool excusesClassesFailure = false;
    static constexpr const char* versionError = "Error: ";
    static constexpr const char* permitIdsOwner = commonName;

    static constexpr VoxReason unknownApprovalState = REASON_GENERIC_EXCEPTION;

    using Features = tarn::ZEL_PERMIT_FEATURES;
    using CpuCapability = tarn::CPU_ZEL_CAPABILITY_CS_PLOV_FEATURE;

    static constexpr const char* refusalOwner = nullptr;
    static constexpr StepLines createLines{};
    static constexpr StepLines exchangeLines{RookMacros::exchangeLines.opening};
    static constexpr StepLines installCreatedLines{};
};

/// The fourth family.
struct Tarn2Macros : TarnDataSize {
    static constexpr const char* className = "brem::Tarn2FirmwareApi";
    static constexpr const char* commonName = "brem::FirmwareApiCommon<Tarn2Macros>";

    using CommandHeader = ZEL_CMD_HEADER;
    static constexpr uint16_t commandVersion = 0x0300;
    static constexpr MessageVersion messageVersion = MESSAGE_VERSION_TARN2;
    static constexpr auto statusText = Tarn2StatusToString;

    static constexpr ClassesQuery classes{CommandCode::Classes, 104, 48, 44};
    static constexpr ClassesQuery details{CommandCode::Classes, 76, 48, 44};
    static constexpr std::optional<ClassesQuery> classesExt{};
    static constexpr uint32_t permitIdsRoom = 60;
    static constexpr const char* classesError = "GetClasses error: ";
    static constexpr const char* permitIdsError = "Error: ";
    static constexpr const char* permitIdsOwner = className;

    static constexpr bool onlyCpuHasActivePermit = true;
    static constexpr bool showsPluginCodesInHex = true;
    static constexpr const char* activePermitCodePrefix = "";

    static constexpr const TransactionForms& forms = tarn2::FORMS;
    using Features = tarn2::ZEL_PERMIT_FEATURES;
    using ChipsetCapability = ZEL_CAPABILITY_DESC_KRX_VLR;
    using CpuCapability = ZEL_CAPABILITY_DESC_CPU_VLR;

    static PERMIT_CLASS_PAIR createTarget(uint16_t classId) { return {classId, 0}; }
    static PERMIT_HANDLE exchangeTarget(uint16_t) { return {0}; }
    static uint8_t firstFeatureByte(const M1Record& m1) { return m1.deletionPeriod; }
    static uint32_t cpuSubClass(const PermitDescriptor& permit) { return permit.CPUComplexID; }

    static uint32_t createRoom(uint32_t capabilitySize) { return encryptedReplyRoom(capabilitySize + 560); }
    static uint32_t exchangeRoom(uint32_t capabilitySize) { return encryptedReplyRoom(2 * capabilitySize + 924); }
    static uint32_t installRoom(uint16_t, uint32_t capabilitySize)
    {
        return encryptedReplyRoom(2 * capabilitySize + 916);
    }

    static bool isRefusal(uint32_t status) { return status != 0; }
    static constexpr bool hasShortTransactions = true;

    static constexpr StepLines createLines = RookMacros::createLines;
    static constexpr StepLines installExchangedLines{"Tarn2FirmwareApi::installExchangedPermit called."};
    static constexpr const char* createChipsetLine = "Tarn2FirmwareApi::createChipsetPermit called.";
    static constexpr const char* createCpuLine = "Tarn2FirmwareApi::createCpuPermit called.";
    static constexpr const char* exchangeCpuLine = "Tarn2FirmwareApi::exchangeCpuPermit called.";
};

} // namespace brem
