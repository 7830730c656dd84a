#include "SupportCore/win32/Api.h"
#include "win32/Install.h"
#include "win32/Pipes.h"

#include <thread>

namespace sim {
namespace {

/// Serves the questions that come over one named pipe, on a thread of its own, one client after the other.
class PipeServer {
public:
    PipeServer(Machine& machine, const wchar_t* name)
        : m_machine(machine),
          m_pipe(os::nullIfInvalid(CreateNamedPipeW(name, PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                                    PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, 1, link::LONGEST_MESSAGE,
                                                    link::LONGEST_MESSAGE, 0, nullptr)))
    {
        if (!m_pipe)
            throw std::runtime_error("another simulated machine is switched on");
        m_overlapped.hEvent = m_done.get();
        m_thread = std::jthread(&PipeServer::run, this);
    }

    ~PipeServer() { SetEvent(m_stop.get()); }

private:
    void run()
    {
        while (WaitForSingleObject(m_stop.get(), 0) == WAIT_TIMEOUT) {
            const BOOL connected = ConnectNamedPipe(m_pipe.get(), &m_overlapped);
            if (GetLastError() == ERROR_PIPE_CONNECTED || await(connected)) {
                while (serveOne()) {
                }
            }
            DisconnectNamedPipe(m_pipe.get());
        }
    }

    bool serveOne()
    {
        const auto size = await(ReadFile(m_pipe.get(), m_room.data(), link::LONGEST_MESSAGE, nullptr, &m_overlapped));
        if (!size)
            return false;

        constexpr size_t HEADER = sizeof(link::QuestionHeader);
        const Answer answer =
            m_machine.serve(link::Operation{m_room.u32(0)}, m_room.u32(4), m_room.slice(HEADER, *size - HEADER));
        const Bytes bytes =
            Bytes().u32(0, static_cast<uint32_t>(answer.verdict)).u32(4, answer.value).append(answer.data);
        return await(WriteFile(m_pipe.get(), bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &m_overlapped))
            .has_value();
    }

    /// The bytes that an operation moved; no value when it failed or the server is stopping.
    std::optional<DWORD> await(BOOL started)
    {
        if (!started && GetLastError() != ERROR_IO_PENDING)
            return std::nullopt;

        const HANDLE events[] = {m_done.get(), m_stop.get()};
        if (!started && WaitForMultipleObjects(std::size(events), events, FALSE, INFINITE) != WAIT_OBJECT_0)
            CancelIoEx(m_pipe.get(), &m_overlapped);
        DWORD size = 0;
        return GetOverlappedResult(m_pipe.get(), &m_overlapped, &size, TRUE) ? std::optional(size) : std::nullopt;
    }

    Machine& m_machine;
    os::Handle m_pipe;
    os::Handle m_done{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    os::Handle m_stop{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    OVERLAPPED m_overlapped{};
    Bytes m_room = Bytes(link::LONGEST_MESSAGE);
    std::jthread m_thread;
};

// The driver keeps its connection, so it has a pipe to itself.
struct Wiring {
    explicit Wiring(Machine& machine)
        : driver(machine, L"\\\\.\\" SIM_DRIVER_PIPE), services(machine, L"\\\\.\\" SIM_SERVICE_PIPE)
    {
    }

    PipeServer driver;
    PipeServer services;
};

} // namespace

PowerOn::PowerOn(Machine& machine) : m_wiring(std::make_shared<Wiring>(machine))
{
    install(machine);
}

} // namespace sim
