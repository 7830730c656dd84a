#include "firmware/transport/QuelWin.h"

#include "Guids.h"
#include "SupportCore/HexText.h"
#include "SupportCore/LogItem.h"
#include "SupportCore/ResourceException.h"
#include "firmware/transport/win32/Device.h"
#include "firmware/transport/win32/Transfer.h"

#include <array>
#include <bit>

struct QuelWin::Control {
    uint32_t code;
    const char* name;
    const char* failure;
};

namespace {

#pragma pack(push, 1)
struct DriverVersion {
    uint8_t major;
    uint8_t minor;
    uint8_t hotfix;
    uint16_t build;
};
static_assert(sizeof(DriverVersion) == 5);

struct ClientProperties {
    uint32_t maxMessageLength;
    uint8_t protocolVersion;
};
static_assert(sizeof(ClientProperties) == 5);
#pragma pack(pop)

struct Client {
    const char* name;
    GUID guid;
};

// In the order of QuelClientType.
constexpr Client CLIENTS[] = {
    {"KRX", identifiers::CLIENT_KRX},   {"MOSS", identifiers::CLIENT_MOSS}, {"CRANE", identifiers::CLIENT_CRANE},
    {"BIRK", identifiers::CLIENT_BIRK}, {"FLIN", identifiers::CLIENT_FLIN},
};

constexpr TransferKind WRITE{
    .noEvent = "Cannot create write event. Error: ",
    .refused = "Write to device failed. Return code: ",
    .timedOut = "Timeout occured while writing to quel device.",
    .unfinished = "Write function fail to finish. Error: ",
};
constexpr TransferKind READ{
    .noEvent = "Cannot create read event. Error: ",
    .refused = nullptr,
    .timedOut = "Timeout occured while reading from quel device.",
    .unfinished = "Read function fail to finish. Error: ",
};
constexpr TransferKind CONTROL{
    .noEvent = "Cannot create io event. Error: ",
    .refused = "I/O control failed. Return code: ",
    .timedOut = nullptr, // It waits without limit.
    .unfinished = "I/O function fail to finish. Error: ",
};

const GUID& selectClient(QuelClientType type)
{
    const auto index = static_cast<size_t>(type);
    if (index >= std::size(CLIENTS)) {
        LogItem("QuelWin::Init") << "Unknown quel client type requested";
        throw brem::VoxException(brem::REASON_GENERIC_EXCEPTION);
    }
    LogItem(LogLevel::Debug) << "Init QuelWin client for " << CLIENTS[index].name;
    return CLIENTS[index].guid;
}

uint32_t toWaitTime(uint32_t timeout)
{
    return timeout == 0 ? brem::WAIT_FOREVER : timeout;
}

} // namespace

bool QuelWin::Init(QuelClientType client, uint32_t, uint32_t, uint32_t sendTimeout, uint32_t receiveTimeout)
{
    constexpr Control GET_VERSION{0x8000E000, "IOCTL_QUEL_GET_VERSION", "Error in ioctl get version"};
    constexpr Control CONNECT_CLIENT{0x8000E004, "IOCTL_QUEL_CONNECT_CLIENT", "Error in ioctl connect client"};

    m_sendTimeout = toWaitTime(sendTimeout);
    m_receiveTimeout = toWaitTime(receiveTimeout);
    const auto clientGuid = std::bit_cast<std::array<uint8_t, sizeof(GUID)>>(selectClient(client));
    m_clientType = client;
    if (IsInitialized())
        Deinit();

    m_device = OpenQuelDevice();
    const auto version = handshake<DriverVersion>(GET_VERSION, {});
    const auto properties = handshake<ClientProperties>(CONNECT_CLIENT, clientGuid);
    LogItem(LogLevel::Debug) << "Initialization successfull with version: " << version.major << "." << version.minor
                             << "." << version.hotfix << "." << version.build;
    m_bufferSize = properties.maxMessageLength;
    return true;
}

void QuelWin::Deinit()
{
    m_device.reset();
    m_bufferSize = 0;
    LogItem(LogLevel::Debug) << "QuelWin deinitialized";
}

uint32_t QuelWin::ReceiveMessage(uint8_t* buffer, uint32_t size)
{
    // In a statement of its own: the transfer must have ended before the device is closed.
    const uint32_t received = Transfer(m_device, READ).run(m_receiveTimeout, [&](HANDLE device, OVERLAPPED* record) {
        return ReadFile(device, buffer, size, nullptr, record);
    });
    return disconnectIfFailed(received);
}

uint32_t QuelWin::SendMessage(const uint8_t* buffer, uint32_t size)
{
    const uint32_t written = Transfer(m_device, WRITE).run(m_sendTimeout, [&](HANDLE device, OVERLAPPED* record) {
        return WriteFile(device, buffer, size, nullptr, record);
    });
    return disconnectIfFailed(written);
}

template <class Reply>
Reply QuelWin::handshake(const Control& control, brem::Bytes input)
{
    LogItem("QuelWin::Init") << "Calling _doIoctl command: " << control.name << " (0x" << Hex{control.code} << ")";
    std::array<uint8_t, sizeof(Reply)> output{};
    if (_doIoctl(control.code, input, output) != output.size()) {
        Deinit();
        LogItem("QuelWin::Init") << control.failure;
        throw brem::VoxException(brem::QUEL_COMM_FAILED);
    }
    return std::bit_cast<Reply>(output);
}

uint32_t QuelWin::_doIoctl(uint32_t code, brem::Bytes input, std::span<uint8_t> output)
{
    LogItem("QuelWin::_doIoctl") << "InBuff[" << input.size() << "]=" << ToHexString(input);
    if (!IsInitialized())
        return TRANSFER_FAILED;

    const uint32_t returned = Transfer(m_device, CONTROL).run(INFINITE, [&](HANDLE device, OVERLAPPED* record) {
        return DeviceIoControl(device, code, const_cast<uint8_t*>(input.data()), static_cast<DWORD>(input.size()),
                               output.data(), static_cast<DWORD>(output.size()), nullptr, record);
    });
    if (returned != TRANSFER_FAILED)
        LogItem("QuelWin::_doIoctl") << "OutBuff[" << output.size() << "]=" << ToHexString(output);
    return disconnectIfFailed(returned);
}

uint32_t QuelWin::disconnectIfFailed(uint32_t transferred)
{
    if (transferred == TRANSFER_FAILED)
        Deinit();
    return transferred;
}
