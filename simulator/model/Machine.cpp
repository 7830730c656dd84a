#include "model/Machine.h"

#include "Identifiers.h"

#include <cwchar>
#include <thread>
#include <utility>

namespace sim {

using link::Operation;
using link::Verdict;

namespace {

constexpr uint32_t GET_VERSION = 0x8000E000;
constexpr uint32_t CONNECT_CLIENT = 0x8000E004;

std::vector<std::wstring> hardwareIds(uint16_t vendor, uint16_t device, const std::wstring& classCode)
{
    wchar_t id[32];
    std::swprintf(id, std::size(id), L"PCI\\VEN_%04X&DEV_%04X", vendor, device);
    return {id + std::wstring(L"&SUBSYS_00000000&REV_01"), id + (L"&CC_" + classCode)};
}

char letterOf(Operation operation, uint32_t argument)
{
    return operation == Operation::Control && argument == GET_VERSION ? 'V' : "OCWR!X"[static_cast<int>(operation)];
}

Answer answerWith(std::optional<Bytes> reply, uint32_t value = 0)
{
    return reply ? Answer{Verdict::Done, value, std::move(*reply)} : Answer{Verdict::Failed};
}

} // namespace

Answer Machine::serve(Operation operation, uint32_t argument, const Bytes& data)
{
    const std::lock_guard lock(m_mutex);
    if (keepsHistory && operation <= Operation::Close)
        m_deviceEvents += letterOf(operation, argument);
    if (operation == faults.failing)
        return {Verdict::Failed};
    if (operation == faults.silent)
        return {Verdict::Silent};
    if (operation == faults.throwing)
        return {Verdict::Throws, faults.exceptionCode};

    switch (operation) {
    case Operation::CreateServer: return {};
    case Operation::ServerCommand:
        return answerWith(execute({Client{argument}, data}), static_cast<uint32_t>(faults.arrayShape));
    case Operation::ProtectCaid: return protectCaid(data);
    case Operation::DestroyCaid: return {server.caids.erase(argument) != 0 ? Verdict::Done : Verdict::Failed};
    case Operation::Message: return carry(decodeCall(data));
    default: return serveDriver(operation, argument, data);
    }
}

std::vector<std::vector<std::wstring>> Machine::pciDevices() const
{
    constexpr auto OTHER_VENDOR = static_cast<uint16_t>(identifiers::PCI_VENDOR + 1);

    return {hardwareIds(OTHER_VENDOR, 0x0001, L"060100"),
            hardwareIds(identifiers::PCI_VENDOR, firmware.memoryHub, L"060000"),
            hardwareIds(identifiers::PCI_VENDOR, firmware.hub, L"060100")};
}

std::string Machine::deviceEvents() const
{
    const std::lock_guard lock(m_mutex);
    return m_deviceEvents;
}

Answer Machine::serveDriver(Operation operation, uint32_t argument, const Bytes& data)
{
    switch (operation) {
    case Operation::Control: return control(argument, data);
    case Operation::Write:
        if (!m_connected)
            return {Verdict::Failed};
        if (faults.shortWrite)
            return {Verdict::Done, static_cast<uint32_t>(data.size() - 1)};
        m_reply = execute({*m_connected, data});
        return {Verdict::Done, static_cast<uint32_t>(data.size())};
    case Operation::Read:
        if (m_reply && m_reply->size() > argument)
            return {Verdict::Failed};
        return answerWith(std::exchange(m_reply, std::nullopt));
    case Operation::Cancel: std::this_thread::sleep_for(faults.cancelTime); return {};
    default:
        m_connected.reset();
        m_reply.reset();
        return {};
    }
}

Answer Machine::protectCaid(const Bytes& blob)
{
    if (server.protectStatus != 0)
        return {Verdict::Failed, server.protectStatus};
    const uint32_t caid = server.protect(blob);
    return {caid != 0 ? Verdict::Done : Verdict::Failed, caid};
}

Answer Machine::carry(const Server::Call& call)
{
    if (keepsHistory)
        serverCalls.push_back(call);
    return answerWith(encode(server.handle(call)));
}

Answer Machine::control(uint32_t code, const Bytes& input)
{
    if (code == GET_VERSION && input.empty())
        return answerWith(Bytes{1, 2, 10}.u16(3, 1234).slice(0, faults.versionSize));

    m_connected = code == CONNECT_CLIENT ? clientOf(input) : std::nullopt;
    if (!m_connected)
        return {Verdict::Failed};
    return answerWith(Bytes().u32(0, faults.longestMessage).u8(4, 1).slice(0, faults.connectSize));
}

std::optional<Bytes> Machine::execute(const Command& command)
{
    if (keepsHistory)
        commands.push_back(command);
    return intercept ? intercept(command) : firmware.execute(command.client, command.request);
}

} // namespace sim
