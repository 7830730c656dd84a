#pragma once

#include "model/Firmware.h"
#include "model/Link.h"
#include "model/Server.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace sim {

struct Answer {
    link::Verdict verdict = link::Verdict::Done;
    uint32_t value = 0;
    Bytes data = {};
};

/// Puts a question to the machine that is switched on. Without one, the verdict is Failed.
Answer ask(link::Operation operation, uint32_t argument = 0, const Bytes& data = {});

/// The ways in which the driver and the COM server can misbehave.
struct Faults {
    // These two are read when the machine is switched on.
    bool noDevice = false;
    bool deadDevice = false; ///< One that is listed, and has no driver behind it.

    std::optional<link::Operation> failing = {};
    std::optional<link::Operation> silent = {};
    std::optional<link::Operation> throwing = {}; ///< For the proxy library, under Wine.
    uint32_t exceptionCode = 0;
    std::chrono::milliseconds cancelTime{0};
    size_t versionSize = 5;
    size_t connectSize = 5;
    uint32_t longestMessage = 8192;
    bool shortWrite = false;
    link::ArrayShape arrayShape = link::ArrayShape::Proper;
};

/// Everything behind the system calls that the library makes.
///
/// Questions are served on other threads. Its members may be touched whenever no call of the library is running.
class Machine {
public:
    explicit Machine(Kind kind) : firmware(kind) {}

    Answer serve(link::Operation operation, uint32_t argument, const Bytes& data);

    /// The hardware identifiers of each PCI device.
    std::vector<std::vector<std::wstring>> pciDevices() const;

    /// What the driver has seen, a letter each: Open, Version, Connect, Write, Read, ! for a cancel, X for a close.
    std::string deviceEvents() const;

    struct Command {
        Client client;
        Bytes request;
    };

    Firmware firmware;
    Server server;
    Faults faults;
    /// When set, it answers in the firmware's place; no value makes the command fail.
    std::function<std::optional<Bytes>(const Command&)> intercept;

    bool keepsHistory = true;
    std::vector<Command> commands;
    std::vector<Server::Call> serverCalls;

private:
    Answer serveDriver(link::Operation operation, uint32_t argument, const Bytes& data);
    Answer protectCaid(const Bytes& blob);
    Answer carry(const Server::Call& call);
    Answer control(uint32_t code, const Bytes& input);
    std::optional<Bytes> execute(const Command& command);

    mutable std::mutex m_mutex;
    std::string m_deviceEvents;
    std::optional<Client> m_connected;
    std::optional<Bytes> m_reply;
};

/// While one lives, the system's devices, the COM server and the proxy library lead to the machine.
class PowerOn {
public:
    [[nodiscard]] explicit PowerOn(Machine& machine);

private:
    std::shared_ptr<void> m_wiring;
};

/// The firmware client that a connect-client control names.
std::optional<Client> clientOf(const Bytes& guid);

} // namespace sim
