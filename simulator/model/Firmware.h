#pragma once

#include "model/Bytes.h"

#include <array>
#include <optional>

namespace sim {

enum class Kind {
    Fenn,
    Rook,
    Tarn,
    TarnV3,  ///< A TARN chipset whose firmware answers its own family's queries, and speaks the fourth family.
    TarnVo8, ///< A TARN chipset whose firmware knows the fourth family only.
    Tarn2,
};

enum class Client : uint32_t { Krx, Moss, Crane, Birk, Flin };

struct Permit {
    uint32_t id = 0;
    uint16_t classId = 0;
    Bytes capability = {};
    uint32_t type = 0;
    uint32_t attribute = 0;
    uint32_t issued = 0;
    uint8_t expiration = 0;
};

struct Plugin {
    uint16_t classId;
    uint16_t subClassId;
};

/// The management firmware of one machine. Its state is open, for tests to arrange and inspect.
///
/// The plug-ins answer a raw request with its bytes in reverse.
class Firmware {
public:
    explicit Firmware(Kind machineKind);

    Bytes execute(Client client, const Bytes& request);

    bool speaksFourthFamily() const { return kind >= Kind::TarnV3; }
    uint32_t messageVersion() const;

    const Kind kind;
    uint16_t hub;           ///< The single hub, or the oldest family's I/O hub.
    uint16_t memoryHub = 0; ///< The oldest family only.
    uint32_t cpuComplexId = 0x00C0FFEE;
    std::vector<Plugin> plugins{{0, 0}, {2, 0}};
    bool hasExtendedClasses = true;

    std::vector<Permit> permits; ///< The last one of a class is its active one.
    std::optional<Bytes> pendingMessage;
    bool shortTransactions = false;
    bool approvalPending = false;
    std::array<std::optional<uint16_t>, 3> integratorSlots;

    bool managementProvisioned = false;
    bool assistanceProvisioned = false;

    uint32_t groupId = 0x1234;
    bool hasCertificates = true;
    bool hasGroupKey = true;
    Bytes deliveredCertificates; ///< What followed the two headers of the delivery.

private:
    struct Command {
        uint16_t version;
        uint32_t code;
        uint16_t classId;
        uint16_t subClassId;
        Bytes data;
    };

    struct Answer {
        uint32_t status = 0;
        Bytes data = {}; ///< What follows the status.
    };

    struct Transaction {
        uint32_t expects; ///< The command of the next message.
        uint32_t m3;
        Permit permit;
    };

    // Firmware.cpp: the licensing client's framing and its queries.
    Bytes licensing(const Bytes& request);
    bool accepts(const Command& command) const;
    Answer dispatch(const Command& command);
    Answer platformVersion() const;
    Answer classes(const Command& command) const;
    Answer permitIds(const Command& command) const;
    Answer permitInfo(const Command& command) const;
    Answer onlyPermitInfo() const;
    Answer pluginRequest(const Command& command);
    bool hasPlugin(uint16_t classId) const;
    std::vector<uint32_t> idsOf(uint16_t classId) const;
    size_t permitsPerClass() const;

    // FirmwareTransaction.cpp
    Answer licensingMessage(const Command& command);
    uint32_t objectionTo(const Command& command, const Bytes& capability) const;
    Answer begin(const Command& command);
    Answer exchangeKeys(Transaction& transaction) const;
    Answer install(Transaction transaction);
    Answer confirm();
    Answer recover() const;
    Answer refuse(uint32_t status) const;

    // FirmwareServices.cpp: everything else.
    Answer getIntegrator(const Command& command) const;
    Answer setIntegrator(const Command& command);
    Bytes kernel(const Bytes& request);
    size_t firstFreeSlot() const;
    Answer sessionManager(const Command& command);
    uint32_t takeCertificates(const Bytes& delivery);
    Bytes management(const Bytes& request) const;
    Bytes update(const Bytes& request) const;

    std::optional<Transaction> m_transaction;
    uint32_t m_nonce = 0;
    uint32_t m_nextPermitId = 0x100;
};

/// The statuses of the licensing client that the model uses.
enum Status : uint32_t {
    SUCCESS = 0,
    INVALID_PERMIT_CLASS = 1,
    INVALID_MESSAGE_HEADER = 2,
    INVALID_MESSAGE = 3,
    INVALID_PERMIT = 5,
    PERMIT_NOT_FOUND = 7,
    NOT_SUPPORTED = 10,
    MESSAGE_NOT_FOUND = 11,
    PENDING_MESSAGE_FOUND = 12,
    OLDEST_PENDING_MESSAGE_FOUND = 13,
};

} // namespace sim
