#include "firmware/transport/win32/Device.h"

#include "Guids.h"
#include "SupportCore/LogItem.h"
#include "SupportCore/ResourceException.h"
#include "SupportCore/win32/DeviceSet.h"

#include <optional>

namespace {

std::nullopt_t skip(const char* text, DWORD error = GetLastError())
{
    LogItem(LogLevel::Debug) << text << error;
    return std::nullopt;
}

[[noreturn]] void fail(const char* text, DWORD error = GetLastError())
{
    LogItem(LogLevel::Debug) << text << error;
    throw brem::VoxException(brem::REASON_GENERIC_EXCEPTION);
}

std::optional<std::wstring> pathOf(const os::DeviceSet& devices, SP_DEVICE_INTERFACE_DATA& entry)
{
    using Detail = SP_DEVICE_INTERFACE_DETAIL_DATA_W;

    DWORD size = 0;
    if (!SetupDiGetDeviceInterfaceDetailW(devices.get(), &entry, nullptr, 0, &size, nullptr) &&
        GetLastError() != ERROR_INSUFFICIENT_BUFFER)
        return skip(" SetupDiGetDeviceInterfaceDetail failed. Error : ");

    const os::Owned<Detail*, LocalFree> detail(static_cast<Detail*>(LocalAlloc(LPTR, sizeof(Detail) + size)));
    if (!detail) {
        LogItem(LogLevel::Debug) << "Error: Malloc failed";
        return std::nullopt;
    }
    detail->cbSize = sizeof(Detail);
    if (!SetupDiGetDeviceInterfaceDetailW(devices.get(), &entry, detail.get(), size, nullptr, nullptr))
        return skip(" SetupDiGetDeviceInterfaceDetail with appropriate buffer size failed. Error : ");
    return &detail->DevicePath[0];
}

std::wstring findDevicePath()
{
    const auto devices = os::presentDevices(&identifiers::DEVICE_INTERFACE, nullptr, DIGCF_DEVICEINTERFACE);
    if (!devices)
        fail("SetupDiGetClassDevs failed. Error: ");

    SP_DEVICE_INTERFACE_DATA entry{};
    entry.cbSize = sizeof entry;
    DWORD index = 0;
    for (; SetupDiEnumDeviceInterfaces(devices.get(), nullptr, &identifiers::DEVICE_INTERFACE, index, &entry);
         ++index) {
        if (auto path = pathOf(devices, entry))
            return std::move(*path);
    }

    const DWORD error = GetLastError();
    LogItem(LogLevel::Debug) << "Device not found. iterationIndex : " << index << ", Error : " << error;
    throw brem::VoxException(brem::REASON_GENERIC_EXCEPTION);
}

} // namespace

os::Handle OpenQuelDevice()
{
    const std::wstring path = findDevicePath();
    os::Handle device(
        os::nullIfInvalid(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr)));
    if (!device)
        fail("CreateFile failed. Error: ");
    return device;
}
