#include "model/Firmware.h"
#include "model/Message.h"

#include <utility>

namespace sim {

using namespace message;

namespace {

constexpr uint16_t CPU_CLASS = 2;
constexpr uint16_t GROUP_KEY_CLASS = 5;
constexpr size_t GROUP_KEY_CAPABILITY_SIZE = 648;

Bytes encrypted(size_t length = 1032)
{
    return record(ENCRYPTED, length, 0xEC);
}

bool needsApproval(const Permit& permit)
{
    return permit.capability.size() == 1208 && permit.capability.u32(1204) == 2;
}

} // namespace

Firmware::Answer Firmware::licensingMessage(const Command& command)
{
    const Bytes& bytes = command.data;
    if (!isWellFormed(bytes, messageVersion()))
        return refuse(INVALID_MESSAGE_HEADER);

    const uint32_t type = bytes.u32(COMMAND);
    if (type == M1_CREATE || type == M1_EXCHANGE)
        return begin(command);
    const bool isFresh = bytes.u32(NONCE) == m_nonce;
    if (type == M5)
        return isFresh ? confirm() : refuse(INVALID_MESSAGE);

    if (!isFresh || !m_transaction || type != m_transaction->expects ||
        command.classId != m_transaction->permit.classId) {
        Answer refusal = refuse(INVALID_MESSAGE);
        refusal.data.append(encrypted(8)); // The answer to M2.1 has this record even when it is empty.
        return refusal;
    }
    if (type == M2_1)
        return exchangeKeys(*m_transaction);
    Transaction transaction = std::move(*m_transaction);
    m_transaction.reset();
    return install(std::move(transaction));
}

/// Why an M1 must be refused, or SUCCESS.
uint32_t Firmware::objectionTo(const Command& command, const Bytes& capability) const
{
    const Bytes& m1 = command.data;
    const bool isOldest = kind == Kind::Fenn;
    const bool isExchange = m1.u32(COMMAND) == M1_EXCHANGE;
    const bool isRenewal = command.classId == GROUP_KEY_CLASS && speaksFourthFamily();
    const size_t installed = idsOf(command.classId).size();

    if (pendingMessage)
        return isOldest ? OLDEST_PENDING_MESSAGE_FOUND : PENDING_MESSAGE_FOUND;
    if (!isRenewal && !hasPlugin(command.classId))
        return INVALID_PERMIT_CLASS;
    if (m1.u32(72) != (isExchange && speaksFourthFamily() ? 0 : command.classId))
        return INVALID_MESSAGE;
    if (capability.u8(0) != 4 || capability.u16(2) != capability.size() ||
        (isRenewal && capability.size() != GROUP_KEY_CAPABILITY_SIZE))
        return INVALID_PERMIT;
    if (isExchange ? installed == 0 : installed == permitsPerClass())
        return isExchange ? PERMIT_NOT_FOUND : INVALID_PERMIT;
    return SUCCESS;
}

Firmware::Answer Firmware::begin(const Command& command)
{
    const Bytes& m1 = command.data;
    const bool isOldest = kind == Kind::Fenn;
    const bool isExchange = m1.u32(COMMAND) == M1_EXCHANGE;
    const Bytes capability = m1.from(isOldest ? 76 : 80);
    if (const uint32_t objection = objectionTo(command, capability))
        return refuse(objection);

    const bool wantsKeys = speaksFourthFamily() && command.classId != CPU_CLASS;
    const uint32_t m3 = isExchange ? M3_EXCHANGE : M3_CREATE;
    const Permit permit{.classId = command.classId,
                        .capability = capability,
                        .attribute = 1,
                        .issued = m1.u32(SECONDS),
                        .expiration = isOldest ? capability.u8(18) : m1.u8(76)};
    m_transaction = {wantsKeys ? M2_1 : m3, m3, permit};

    Bytes records = encrypted();
    if (!isExchange)
        records = speaksFourthFamily() ? encrypted(776) : record(PERMIT, 384, 0xC0);
    return {SUCCESS, make(messageVersion(), isExchange ? M2_EXCHANGE : M2_CREATE, ++m_nonce, records)
                         .u32(FLAGS, wantsKeys ? WANTS_KEY_EXCHANGE : 0U)};
}

Firmware::Answer Firmware::exchangeKeys(Transaction& transaction) const
{
    transaction.expects = transaction.m3;
    return {SUCCESS,
            make(messageVersion(), transaction.m3 == M3_CREATE ? M2_2_CREATE : M2_2_EXCHANGE, m_nonce, encrypted(412))};
}

Firmware::Answer Firmware::install(Transaction transaction)
{
    Permit& permit = transaction.permit;
    if (permit.classId == GROUP_KEY_CLASS) {
        hasGroupKey = true;
    } else {
        if (transaction.m3 == M3_EXCHANGE)
            permits.erase(std::ranges::find(permits, permit.classId, &Permit::classId));
        permit.id = m_nextPermitId++;
        approvalPending = needsApproval(permit);
        permits.push_back(permit);
    }

    if (shortTransactions && speaksFourthFamily())
        return {SUCCESS, make(messageVersion(), M4, m_nonce).u32(FLAGS, SHORT_TRANSACTION)};
    return {SUCCESS, pendingMessage.emplace(make(messageVersion(), M4, m_nonce, encrypted()))};
}

Firmware::Answer Firmware::confirm()
{
    if (!std::exchange(pendingMessage, std::nullopt))
        return refuse(MESSAGE_NOT_FOUND);
    return {SUCCESS, make(messageVersion(), M5, m_nonce)};
}

Firmware::Answer Firmware::recover() const
{
    return {SUCCESS, pendingMessage.value_or(Bytes(HEADER_SIZE).u32(STATUS, MESSAGE_NOT_FOUND))};
}

Firmware::Answer Firmware::refuse(uint32_t status) const
{
    // The older families have one mark for every failure, and tell the cause in the message header.
    constexpr uint32_t FAILURE_MARK = 12;
    return {speaksFourthFamily() ? status : FAILURE_MARK, make(messageVersion(), 0, m_nonce).u32(STATUS, status)};
}

} // namespace sim
