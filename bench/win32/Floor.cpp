#include "Floor.h"

#include "Guids.h"
#include "SupportCore/win32/DeviceSet.h"

namespace {

void check(BOOL succeeded)
{
    if (!succeeded)
        throw std::runtime_error("a call of the floor failed: error " + std::to_string(GetLastError()));
}

os::Handle openDevice()
{
    const auto devices = os::presentDevices(&identifiers::DEVICE_INTERFACE, nullptr, DIGCF_DEVICEINTERFACE);
    SP_DEVICE_INTERFACE_DATA entry{};
    entry.cbSize = sizeof entry;
    check(SetupDiEnumDeviceInterfaces(devices.get(), nullptr, &identifiers::DEVICE_INTERFACE, 0, &entry));

    SP_DEVICE_INTERFACE_DETAIL_DATA_W detail[64]{};
    detail->cbSize = sizeof *detail;
    check(SetupDiGetDeviceInterfaceDetailW(devices.get(), &entry, detail, sizeof detail, nullptr, nullptr));
    return os::Handle(CreateFileW(detail->DevicePath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
}

/// Overlapped, as every transfer that is to have a time-out must be.
void transfer(HANDLE device, auto start)
{
    const os::Handle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    OVERLAPPED record{};
    record.hEvent = event.get();
    DWORD size = 0;
    check(start(&record) || GetLastError() == ERROR_IO_PENDING);
    check(GetOverlappedResult(device, &record, &size, TRUE));
}

} // namespace

Floor::Floor(std::vector<sim::Bytes> requests, std::vector<std::string> lines, const std::wstring& logPath)
    : m_requests(std::move(requests)),
      m_lines(std::move(lines)),
      m_commandMutex(OpenMutexW(SYNCHRONIZE, FALSE, L"KRXCommandMutex")),
      m_logMutex(CreateMutexW(nullptr, FALSE, nullptr)),
      m_log(CreateFileW(logPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr))
{
}

void Floor::run()
{
    for (const sim::Bytes& request : m_requests) {
        WaitForSingleObject(m_commandMutex.get(), INFINITE);
        command(request);
        check(ReleaseMutex(m_commandMutex.get()));
    }
    for (const std::string& line : m_lines) {
        DWORD written = 0;
        WaitForSingleObject(m_logMutex.get(), INFINITE);
        SetFilePointer(m_log.get(), 0, nullptr, FILE_END);
        check(WriteFile(m_log.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr));
        ReleaseMutex(m_logMutex.get());
    }
}

void Floor::command(const sim::Bytes& request)
{
    const os::Handle owner = openDevice();
    HANDLE device = owner.get();
    GUID client = identifiers::CLIENT_KRX;
    uint8_t* reply = m_reply.data();

    transfer(device, [&](auto* o) { return DeviceIoControl(device, 0x8000E000, nullptr, 0, reply, 5, nullptr, o); });
    transfer(device, [&](auto* o) { return DeviceIoControl(device, 0x8000E004, &client, 16, reply, 5, nullptr, o); });
    transfer(device, [&](auto* o) { return WriteFile(device, request.data(), DWORD(request.size()), nullptr, o); });
    transfer(device, [&](auto* o) { return ReadFile(device, reply, DWORD(m_reply.size()), nullptr, o); });
}
