// Stand-ins for the win32/ folders that reach the hardware. They put their questions straight to the machine.

#include "SupportCore/ResourceException.h"
#include "SupportCore/Singleton.h"
#include "firmware/transport/QuelWin.h"
#include "firmware/transport/ZibCommandRemote.h"
#include "host/Host.h"
#include "model/Machine.h"
#include "platform/PCIUtils.h"

using sim::link::Operation;
using sim::link::Verdict;

namespace sim {

PowerOn::PowerOn(Machine& machine) : m_wiring(std::make_shared<Singleton<Machine>>(&machine)) {}

Answer ask(Operation operation, uint32_t argument, const Bytes& data)
{
    const host::OutsideLibrary scope;
    Machine* machine = Singleton<Machine>::find();
    return machine ? machine->serve(operation, argument, data) : Answer{Verdict::Failed};
}

// The host has no GUIDs: a client goes by its number.
std::optional<Client> clientOf(const Bytes& guid)
{
    return Client{guid.u32(0)};
}

} // namespace sim

bool QuelWin::Init(QuelClientType client, uint32_t, uint32_t, uint32_t, uint32_t)
{
    const auto connected = sim::ask(Operation::Control, 0x8000E004, sim::Bytes().u32(0, static_cast<uint32_t>(client)));
    if (connected.verdict != Verdict::Done)
        throw brem::VoxException(brem::QUEL_COMM_FAILED);
    m_bufferSize = connected.data.u32(0);
    return true;
}

void QuelWin::Deinit()
{
    sim::ask(Operation::Close);
}

uint32_t QuelWin::ReceiveMessage(uint8_t* buffer, uint32_t size)
{
    const sim::Answer answer = sim::ask(Operation::Read, size);
    std::ranges::copy(answer.data, buffer);
    return answer.verdict == Verdict::Done ? static_cast<uint32_t>(answer.data.size()) : TRANSFER_FAILED;
}

uint32_t QuelWin::SendMessage(const uint8_t* buffer, uint32_t size)
{
    const sim::Answer answer = sim::ask(Operation::Write, 0, {buffer, buffer + size});
    return answer.verdict == Verdict::Done ? answer.value : TRANSFER_FAILED;
}

bool brem::ZibCommandRemote::ZibCommand(QuelClientType client, const uint8_t* request, uint32_t length,
                                        Buffer& response)
{
    const auto answer = sim::ask(Operation::ServerCommand, static_cast<uint32_t>(client), {request, request + length});
    response = Buffer(answer.data);
    return answer.verdict == Verdict::Done;
}

bool PCIUtils::RetrievePCIDevices()
{
    const auto* machine = Singleton<sim::Machine>::find();
    if (!machine)
        return false;
    for (const auto& ids : machine->pciDevices())
        m_hardwareIds.insert(m_hardwareIds.end(), ids.begin(), ids.end());
    return true;
}
