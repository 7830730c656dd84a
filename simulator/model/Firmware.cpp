#include "model/Firmware.h"

#include "Identifiers.h"

#include <string>

namespace sim {
namespace {

enum Code : uint32_t {
    VERSION = 0x01000000,
    PERMIT_INFO = 0x03000000,
    MESSAGE = 0x04000000,
    RECOVER = 0x05000000,
    SET_INTEGRATOR = 0x07000000,
    GET_INTEGRATOR = 0x08000000,
    PLUGIN = 0x0B000000,
    PERMIT_IDS = 0x0C000000,
    CLASSES = 0x0D000000,
    CLASSES_EXT = 0x0E000000,
    SESSION_MANAGER = 0x14000000,
};

constexpr uint16_t FOURTH_FAMILY = 0x0300;
constexpr uint32_t ACTIVATED = 3'900'000'000;

/// A machine has the first chipset on its family's default list.
uint16_t firstId(const char* list)
{
    return static_cast<uint16_t>(std::stoul(list, nullptr, 16));
}

uint16_t hubOf(Kind kind)
{
    switch (kind) {
    case Kind::Fenn: return firstId(identifiers::GROVE_CHIPSETS + sizeof "NNNN");
    case Kind::Rook: return firstId(identifiers::HEATH_CHIPSETS);
    case Kind::Tarn2: return firstId(identifiers::MOOR_CHIPSETS);
    default: return firstId(identifiers::MARSH_CHIPSETS);
    }
}

Bytes timesAndOptions(const Permit& permit)
{
    return Bytes(20).u32(0, permit.issued).u32(8, ACTIVATED).u8(17, permit.expiration);
}

} // namespace

Firmware::Firmware(Kind machineKind) : kind(machineKind), hub(hubOf(kind))
{
    if (kind == Kind::Fenn)
        memoryHub = firstId(identifiers::GROVE_CHIPSETS);
}

uint32_t Firmware::messageVersion() const
{
    if (kind == Kind::Fenn)
        return 0x00010000;
    return speaksFourthFamily() ? 0x00030000 : 0x00020000;
}

Bytes Firmware::execute(Client client, const Bytes& request)
{
    try {
        switch (client) {
        case Client::Krx: return licensing(request);
        case Client::Moss: return management(request);
        case Client::Crane: return update(request);
        case Client::Birk: return kernel(request);
        default: return {};
        }
    } catch (const std::out_of_range&) {
        return Bytes().u32(8, 4).u32(12, INVALID_MESSAGE);
    }
}

Bytes Firmware::licensing(const Bytes& request)
{
    const Command command = kind == Kind::Fenn ? Command{request.u16(0), request.u32(4), 0, 0, request.from(12)}
                                               : Command{request.u16(0), request.u32(4), request.u16(12),
                                                         request.u16(14), request.from(16)};
    const bool isSound = accepts(command) && request.u16(2) == 0 && request.u32(8) == command.data.size();
    const Answer answer = isSound ? dispatch(command) : Answer{INVALID_MESSAGE_HEADER};
    return Bytes()
        .u16(0, command.version)
        .u32(4, command.code)
        .u32(8, 4 + answer.data.size())
        .u32(12, answer.status)
        .append(answer.data);
}

bool Firmware::accepts(const Command& command) const
{
    const bool isPlatformQuery = command.code == VERSION || command.code == CLASSES || command.code == CLASSES_EXT;
    if (kind == Kind::TarnV3 && command.version == 0x0200)
        return isPlatformQuery;
    return command.version == messageVersion() >> 8;
}

Firmware::Answer Firmware::dispatch(const Command& command)
{
    const bool isOldest = kind == Kind::Fenn;
    const bool isFourth = command.version == FOURTH_FAMILY;
    Answer unsupported{NOT_SUPPORTED};

    switch (command.code) {
    case VERSION: return platformVersion();
    case PERMIT_INFO: return isOldest ? onlyPermitInfo() : permitInfo(command);
    case MESSAGE: return licensingMessage(command);
    case RECOVER: return recover();
    case SET_INTEGRATOR: return isFourth ? unsupported : setIntegrator(command);
    case GET_INTEGRATOR: return isFourth ? unsupported : getIntegrator(command);
    case PLUGIN: return isOldest ? unsupported : pluginRequest(command);
    case PERMIT_IDS: return isOldest ? unsupported : permitIds(command);
    case CLASSES: return isOldest ? unsupported : classes(command);
    case CLASSES_EXT: return isOldest || isFourth || !hasExtendedClasses ? unsupported : classes(command);
    case SESSION_MANAGER: return isFourth ? sessionManager(command) : unsupported;
    default: return unsupported;
    }
}

Firmware::Answer Firmware::platformVersion() const
{
    if (kind != Kind::Fenn)
        return {SUCCESS, Bytes(16).u8(0, 7).u8(1, messageVersion() >> 16)};
    return {SUCCESS, Bytes()
                         .u8(0, 1)
                         .u16(4, identifiers::PCI_VENDOR)
                         .u16(6, memoryHub)
                         .u16(8, hub)
                         .u32(12, pendingMessage.has_value())};
}

Firmware::Answer Firmware::classes(const Command& command) const
{
    Bytes data = Bytes(28).u16(0, identifiers::PCI_VENDOR).u16(2, hub).u32(4, cpuComplexId);
    Bytes list;
    for (const Plugin& plugin : plugins)
        list.append(Bytes().u16(0, plugin.classId).u16(2, plugin.subClassId));
    const Bytes flags = Bytes().u32(0, pendingMessage.has_value());

    if (command.version == FOURTH_FAMILY)
        return {SUCCESS, data.u8(24, plugins.size()).append(flags).append(list)};

    // The older families have the flags after a list of fixed room.
    const bool isLong = command.code == CLASSES_EXT && (kind != Kind::Rook || plugins.size() >= 3);
    const size_t room = isLong ? 3 : 2;
    list.resize(4 * room);
    return {SUCCESS, data.u8(24, std::min(room, plugins.size())).append(list).append(flags)};
}

Firmware::Answer Firmware::permitIds(const Command& command) const
{
    const auto ids = idsOf(command.classId);
    Bytes data = Bytes(4).u8(0, !hasPlugin(command.classId)).u8(1, ids.size());
    for (const uint32_t id : ids)
        data.u32(data.size(), id);
    return {SUCCESS, data};
}

Firmware::Answer Firmware::permitInfo(const Command& command) const
{
    const auto permit = std::ranges::find(permits, command.data.u32(0), &Permit::id);
    if (permit == permits.end() || permit->classId != command.classId)
        return {PERMIT_NOT_FOUND};

    Bytes data = Bytes(8).u32(0, permit->type);
    if (speaksFourthFamily())
        return {SUCCESS, data.u32(4, permit->attribute).append(timesAndOptions(*permit)).append(permit->capability)};
    return {SUCCESS, data.append(permit->capability).append(timesAndOptions(*permit).u32(20, permit->attribute))};
}

Firmware::Answer Firmware::onlyPermitInfo() const
{
    if (permits.empty())
        return {PERMIT_NOT_FOUND};

    const Permit& permit = permits.back();
    return {SUCCESS, Bytes(36)
                         .u32(0, permit.type)
                         .u32(4, permit.capability.u32(8))
                         .u32(8, permit.issued)
                         .u32(16, ACTIVATED)
                         .put(24, permit.capability.slice(14, 4))
                         .u32(28, 1)
                         .u8(33, permit.expiration)};
}

Firmware::Answer Firmware::pluginRequest(const Command& command)
{
    enum Request { ACTIVE_PERMIT = 2, IS_PENDING = 3, APPROVE = 4 };
    enum Response { NOTHING_PENDING = 17, PENDING = 18, APPROVED = 19 };

    if (!hasPlugin(command.classId))
        return {INVALID_PERMIT_CLASS};

    const Bytes& data = command.data;
    const uint32_t request = data.size() >= 12 && data.u32(4) == data.size() - 12 ? data.u32(0) : 0;
    Bytes answer = Bytes(12).u32(0, request);

    if (request == ACTIVE_PERMIT) {
        const auto ids = idsOf(command.classId);
        return {SUCCESS, ids.empty() ? answer.u32(8, PERMIT_NOT_FOUND) : answer.u32(4, 4).u32(12, ids.back())};
    }
    if (request != IS_PENDING && request != APPROVE)
        return {SUCCESS, {data.rbegin(), data.rend()}};

    if (data.u32(12) != cpuComplexId)
        return {INVALID_MESSAGE};
    if (!approvalPending)
        return {SUCCESS, answer.u32(8, NOTHING_PENDING)};
    approvalPending = request != APPROVE;
    return {SUCCESS, answer.u32(8, approvalPending ? PENDING : APPROVED)};
}

bool Firmware::hasPlugin(uint16_t classId) const
{
    return std::ranges::find(plugins, classId, &Plugin::classId) != plugins.end();
}

std::vector<uint32_t> Firmware::idsOf(uint16_t classId) const
{
    std::vector<uint32_t> ids;
    for (const Permit& permit : permits) {
        if (permit.classId == classId)
            ids.push_back(permit.id);
    }
    return ids;
}

size_t Firmware::permitsPerClass() const
{
    switch (kind) {
    case Kind::Fenn: return 1;
    case Kind::Rook: return 5;
    case Kind::Tarn: return 3;
    default: return 10;
    }
}

} // namespace sim
