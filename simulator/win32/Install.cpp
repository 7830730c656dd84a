#include "win32/Install.h"

#include "Guids.h"
#include "SupportCore/win32/DeviceSet.h"

#include <filesystem>
#include <objbase.h>
#include <system_error>

namespace sim {
namespace {

using ServiceHandle = os::Owned<SC_HANDLE, CloseServiceHandle>;

void check(bool succeeded, const char* what)
{
    if (!succeeded)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

std::wstring besideProgram(const wchar_t* name)
{
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return std::filesystem::path(program).replace_filename(name);
}

std::wstring textOf(const GUID& guid)
{
    wchar_t text[40];
    StringFromGUID2(guid, text, std::size(text));
    return text;
}

void setValue(const std::wstring& path, DWORD options, const wchar_t* name, DWORD type, const void* data, size_t size)
{
    os::Owned<HKEY, RegCloseKey> key;
    RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, options, KEY_SET_VALUE, nullptr, os::Out(key),
                    nullptr);
    SetLastError(static_cast<DWORD>(
        RegSetValueExW(key.get(), name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size))));
    check(GetLastError() == ERROR_SUCCESS, "writing the registry");
}

void setText(const std::wstring& path, const wchar_t* name, const std::wstring& text)
{
    setValue(path, REG_OPTION_NON_VOLATILE, name, REG_SZ, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
}

void startDriver()
{
    constexpr const wchar_t* NAME = L"quel";

    const ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
    ServiceHandle service(OpenServiceW(manager.get(), NAME, SERVICE_ALL_ACCESS));
    if (!service) {
        service.reset(CreateServiceW(manager.get(), NAME, NAME, SERVICE_ALL_ACCESS, SERVICE_KERNEL_DRIVER,
                                     SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL, besideProgram(L"quel.sys").c_str(),
                                     nullptr, nullptr, nullptr, nullptr, nullptr));
    }
    check(StartServiceW(service.get(), 0, nullptr) || GetLastError() == ERROR_SERVICE_ALREADY_RUNNING,
          "starting the driver");
}

/// A device node, new or from an earlier run.
struct Device {
    explicit Device(const std::wstring& instance) : set(SetupDiCreateDeviceInfoList(nullptr, nullptr))
    {
        data.cbSize = sizeof data;
        check(SetupDiOpenDeviceInfoW(set.get(), instance.c_str(), nullptr, 0, &data) ||
                  (SetupDiCreateDeviceInfoW(set.get(), instance.c_str(), &GUID_NULL, nullptr, nullptr, 0, &data) &&
                   SetupDiRegisterDeviceInfo(set.get(), &data, 0, nullptr, nullptr, nullptr)),
              "registering a device");
    }

    os::DeviceSet set;
    SP_DEVINFO_DATA data{};
};

void registerDeviceInterface(const std::wstring& instance, bool isPresent)
{
    Device device(L"ROOT\\QUEL\\" + instance);
    check(SetupDiCreateDeviceInterfaceW(device.set.get(), &device.data, &identifiers::DEVICE_INTERFACE, nullptr, 0,
                                        nullptr),
          "registering the device interface");

    const std::wstring guid = textOf(identifiers::DEVICE_INTERFACE);
    const DWORD linked = isPresent;
    setValue(L"System\\CurrentControlSet\\Control\\DeviceClasses\\" + guid + L"\\##?#ROOT#QUEL#" + instance + L"#" +
                 guid + L"\\#\\Control",
             REG_OPTION_VOLATILE, L"Linked", REG_DWORD, &linked, sizeof linked);
}

void registerComServer()
{
    const std::wstring key = L"Software\\Classes\\CLSID\\" + textOf(identifiers::COM_CLASS) + L"\\InprocServer32";
    setText(key, nullptr, besideProgram(L"quelServer.dll"));
    setText(key, L"ThreadingModel", L"Apartment");
}

void registerPciDevice(size_t index, const std::vector<std::wstring>& hardwareIds)
{
    std::wstring list;
    for (const auto& id : hardwareIds)
        list += id + L'\0';

    Device device(L"PCI\\SIMULATED\\" + std::to_wstring(index));
    check(SetupDiSetDeviceRegistryPropertyW(device.set.get(), &device.data, SPDRP_HARDWAREID,
                                            reinterpret_cast<const BYTE*>(list.c_str()),
                                            static_cast<DWORD>((list.size() + 1) * sizeof(wchar_t))),
          "setting hardware identifiers");
}

} // namespace

void install(const Machine& machine)
{
    startDriver();
    registerDeviceInterface(L"0000", !machine.faults.noDevice);
    registerDeviceInterface(L"0001", machine.faults.deadDevice);
    registerComServer();

    const auto devices = machine.pciDevices();
    for (size_t i = 0; i < devices.size(); ++i)
        registerPciDevice(i, devices[i]);
}

std::optional<Client> clientOf(const Bytes& guid)
{
    using namespace identifiers;
    const std::pair<GUID, Client> clients[] = {{CLIENT_KRX, Client::Krx},
                                               {CLIENT_MOSS, Client::Moss},
                                               {CLIENT_CRANE, Client::Crane},
                                               {CLIENT_BIRK, Client::Birk},
                                               {CLIENT_FLIN, Client::Flin}};
    for (const auto& [id, client] : clients) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&id);
        if (guid == Bytes(bytes, bytes + sizeof id))
            return client;
    }
    return std::nullopt;
}

} // namespace sim
