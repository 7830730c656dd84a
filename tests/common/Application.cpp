#include "common/Application.h"

namespace {

void noteStage(int32_t stage)
{
    Application::stages += std::to_string(stage) + ' ';
    if (Application::onStage)
        Application::onStage(stage);
}

void* newCaid(sim::Server& server)
{
    const uintptr_t number = server.protect(sim::Bytes(9).u16(4, 1).u8(6, 'A'));
    return reinterpret_cast<void*>(number); // NOLINT(performance-no-int-to-ptr)
}

} // namespace

Sized<ravoBinary> binary(const sim::Bytes& data)
{
    return {sim::Bytes(2 + data.size()).u16(0, data.size()).put(2, data)};
}

Sized<ravoMessageBuffer> messageBuffer(const sim::Bytes& message, uint16_t capacity)
{
    return {sim::Bytes(4 + size_t{capacity}).u16(0, message.size()).u16(2, capacity).put(4, message)};
}

Application::Application(sim::Kind kind, Caller caller, const std::string& settings)
    : machine(kind), caid(newCaid(machine.server))
{
    onStage = nullptr;
    folder.write("ravoProxy.conf", "ClientFileLogName = " + folder.utf8("client.log") +
                                       "\nFirmwareCallAttempts = 1\nUseQuelServer = " +
                                       (caller == Caller::Com ? "1\n" : "0\n") + settings);
}

ravoStatus Application::install()
{
    stages.clear();
    return client.permitInstall(caid, &permit, capability.get(), payload1.get(), payload2.get(), noteStage, config, 0);
}

ravoStatus Application::step(Sized<ravoMessageBuffer>& message)
{
    return client.permitInstallIndirect(message.get(), &permit, capability.get(), nullptr, noteStage, config, 0);
}

ravoStatus Application::installIndirectly()
{
    stages.clear();
    for (auto message = messageBuffer();;) {
        if (const ravoStatus status = step(message); status != STATUS_NEED_SUBSEQUENT_CALL)
            return status;
        const auto answer = sim::Server::answer(message.bytes.slice(4, message->length));
        if (!answer)
            return sim::Server::BAD_MESSAGE;
        message = messageBuffer(*answer);
    }
}

ravoStatus Application::passThrough(const sim::Bytes& request, Sized<ravoBinary>& response)
{
    return client.passThrough(binary(request).get(), &permit.permitClassInfo, response.get());
}

void Application::wantCpuPermit()
{
    permit.permitClassInfo.classId = 2;
    capability = binary(sim::record(4, machine.firmware.kind == sim::Kind::Rook ? 108 : 1208, 0xC9));
}

void Application::supplyCertificates() const
{
    folder.write("mosa_paramcert.dat", std::string(876, 'p'));
    folder.write("MOSAGroupCertLegacy.cer", std::string(392, 'l').replace(4, 4, "\0\0\x12\x34", 4));
    std::filesystem::copy_file(TEST_DATA "/group-1234.der", folder.path("MOSAGroupCertX509.cer"),
                               std::filesystem::copy_options::overwrite_existing);
}
