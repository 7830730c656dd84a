#include "SupportCore/LogItem.h"
#include "SupportCore/win32/DeviceSet.h"
#include "platform/PCIUtils.h"

namespace {

/// Texts that each end in a null character, and an empty one after them. Empty when the property cannot be read.
std::wstring hardwareIdsOf(const os::DeviceSet& devices, SP_DEVINFO_DATA& device)
{
    std::wstring list;
    DWORD size = 0;
    while (!SetupDiGetDeviceRegistryPropertyW(devices.get(), &device, SPDRP_HARDWAREID, nullptr,
                                              size == 0 ? nullptr : reinterpret_cast<BYTE*>(list.data()), size,
                                              &size)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return {};
        // Twice the bytes that are asked for: the registry does not promise the terminators.
        list.assign(size + 1, L'\0');
    }
    return list;
}

} // namespace

bool PCIUtils::RetrievePCIDevices()
{
    LogItem(LogLevel::Debug) << "PCIUtils::RetrievePCIDevices called.";
    const os::DeviceSet devices = os::presentDevices(nullptr, L"PCI", DIGCF_ALLCLASSES);
    if (!devices) {
        LogItem(LogLevel::Debug) << "PCIUtils::GetPCIDevices: Error - INVALID_HANDLE_VALUE.";
        return false;
    }

    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; SetupDiEnumDeviceInfo(devices.get(), index, &device); ++index) {
        const std::wstring list = hardwareIdsOf(devices, device);
        for (const wchar_t* id = list.c_str(); *id;)
            id += m_hardwareIds.emplace_back(id).size() + 1;
    }
    return true;
}
