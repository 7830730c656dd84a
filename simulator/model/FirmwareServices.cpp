#include "model/Firmware.h"

namespace sim {

Firmware::Answer Firmware::getIntegrator(const Command& command) const
{
    enum { EMPTY = 13, OLDEST_EMPTY = 14, INVALID_INDEX = 16 };

    const size_t index = kind == Kind::Fenn ? command.data.u16(0) : command.classId - size_t{1};
    if (index >= integratorSlots.size())
        return {INVALID_INDEX};
    if (const auto id = integratorSlots[index])
        return {SUCCESS, Bytes(12).u16(0, *id)};
    return {kind == Kind::Fenn ? OLDEST_EMPTY : EMPTY};
}

// A write counts slots from 1, and 0 asks for the first free one.
Firmware::Answer Firmware::setIntegrator(const Command& command)
{
    enum { ALL_USED = 14, OLDEST_ALL_USED = 15, INDEX_FULL = 15, INVALID_INDEX = 16 };

    const size_t index = command.classId == 0 ? firstFreeSlot() : command.classId - size_t{1};
    if (index >= integratorSlots.size() && command.classId != 0)
        return {INVALID_INDEX};
    if (index >= integratorSlots.size())
        return {kind == Kind::Fenn ? OLDEST_ALL_USED : ALL_USED};
    if (integratorSlots[index])
        return {INDEX_FULL};

    integratorSlots[index] = command.data.u16(0);
    return {SUCCESS, Bytes(4).u16(0, kind == Kind::Fenn ? index : index + 1)};
}

Bytes Firmware::kernel(const Bytes& request)
{
    enum { GROUP = 0xFF, SET = 0x13, GET = 0x15 };
    enum { INVALID_INDEX = 228, IN_USE = 229, EMPTY = 230 };

    const bool isGet = request.size() == 5 && request.u32(0) == (GROUP | GET << 8);
    const bool isSet = request.size() == 9 && request.u32(0) == (GROUP | SET << 8);
    if (!speaksFourthFamily() || (!isGet && !isSet))
        return {};

    Bytes reply = Bytes(isGet ? 8 : 4).put(0, request.slice(0, 4));
    const size_t index = isSet && request.back() == 0 ? firstFreeSlot() : request.back() - size_t{1};
    if (index >= integratorSlots.size())
        return reply.u8(3, INVALID_INDEX);

    auto& slot = integratorSlots[index];
    if (isGet)
        return slot ? reply.u32(4, *slot) : reply.u8(3, EMPTY);
    if (slot)
        return reply.u8(3, IN_USE);
    slot = request.u16(4);
    return reply;
}

size_t Firmware::firstFreeSlot() const
{
    return static_cast<size_t>(std::ranges::find(integratorSlots, false, &std::optional<uint16_t>::has_value) -
                               integratorSlots.begin());
}

Firmware::Answer Firmware::sessionManager(const Command& command)
{
    enum { CERTIFICATE_STATUS = 0, DELIVERY = 1 };

    const Bytes& data = command.data;
    const bool isSigma11 = kind == Kind::Tarn2;
    if (data.u32(0) != (isSigma11 ? 0x00030000 : 0x00010005) || data.u32(12) != data.size() - 16)
        return {INVALID_MESSAGE};

    Bytes answer = Bytes(16).put(0, data.slice(0, 8));
    if (data.u32(4) == DELIVERY)
        return {SUCCESS, answer.u32(8, takeCertificates(data.from(16)))};

    uint32_t status = hasCertificates ? 0 : 2;
    if (isSigma11)
        status = status << 3 | (hasGroupKey ? 0 : 0x40);
    return {SUCCESS, answer.u32(12, 8).u32(16, status).u32(20, groupId)};
}

/// Returns the session manager's status.
uint32_t Firmware::takeCertificates(const Bytes& delivery)
{
    constexpr size_t LEGACY_GROUP = 876 + 4;
    constexpr size_t X509_RECORD = 876 + 392;

    Bytes bigEndianGroup = Bytes().u32(0, groupId);
    std::ranges::reverse(bigEndianGroup);
    const Bytes x509 = delivery.from(X509_RECORD);
    const bool hasProperX509 =
        kind == Kind::Tarn2 ? x509.u8(0) == 0x1E && x509.u16(2) == x509.size() && x509.size() % 4 == 0 : x509.empty();
    if (delivery.slice(LEGACY_GROUP, 4) != bigEndianGroup || !hasProperX509)
        return 1;

    deliveredCertificates = delivery;
    hasCertificates = true;
    return 0;
}

Bytes Firmware::management(const Bytes& request) const
{
    enum { PROVISIONING_STATE = 0x04000011, CONNECTIVITY_DATA = 0x0900000D };

    if (request == Bytes(12).u16(0, 0x0101).u32(4, PROVISIONING_STATE))
        return Bytes(request).u32(8, 8).u32(16, managementProvisioned ? 2 : 0);
    if (request != Bytes(12).u16(0, 0x0101).u32(4, CONNECTIVITY_DATA))
        return {};

    // Two texts of 3 and 1 bytes and one entry of 2, before the 16 bytes that tell.
    const Bytes data = Bytes(56).u16(16, 3).u16(25, 1).u32(28, 1).u16(36, 2).u8(55, assistanceProvisioned);
    return Bytes(request).u32(8, 4 + data.size()).put(16, data);
}

Bytes Firmware::update(const Bytes& request) const
{
    if (kind != Kind::Fenn || request != Bytes().u32(0, 8))
        return {};
    return Bytes(52).u32(20, managementProvisioned ? 1 : 0);
}

} // namespace sim
