#include "platform/PCIUtils.h"

#include "Identifiers.h"
#include "SupportCore/Exception.h"
#include "SupportCore/LogItem.h"

#include <algorithm>

namespace {

constexpr const wchar_t* HOST_BRIDGE = L"&CC_060000";
constexpr const wchar_t* ISA_BRIDGE = L"&CC_060100";
constexpr size_t NONE = std::wstring::npos;

std::wstring deviceIdOf(const std::wstring& hardwareId)
{
    constexpr std::wstring_view MARK = L"&DEV_";
    constexpr size_t DIGITS = 4;

    const size_t mark = hardwareId.find(MARK);
    return mark == NONE ? L"" : hardwareId.substr(mark + MARK.size(), DIGITS);
}

} // namespace

PCIUtils::PCIUtils()
{
    LogItem(LogLevel::Debug) << "PCIUtils ctor called.";
    if (!RetrievePCIDevices()) {
        LogItem(LogLevel::Error) << "PCIHwUtils::RetrievePCIDevices failed.";
        throw Exception("Error while retrieving PCI devices.");
    }
}

std::wstring PCIUtils::GetNEP() const
{
    LogItem(LogLevel::Debug) << "PCIUtils::GetNEP called.";
    return GetValueByPCIID(HOST_BRIDGE);
}

std::wstring PCIUtils::GetWUD() const
{
    LogItem(LogLevel::Debug) << "PCIUtils::GetWUD called.";
    return GetValueByPCIID(ISA_BRIDGE);
}

std::wstring PCIUtils::GetJEV() const
{
    LogItem(LogLevel::Debug) << "PCIUtils::GetJEV called.";
    return GetValueByPCIID(ISA_BRIDGE);
}

std::wstring PCIUtils::GetValueByPCIID(const std::wstring& classCode) const
{
    LogItem(LogLevel::Debug) << "PCIUtils::GetValueByPCIID called. PciID=" << classCode << ", OrvaneDevice=true.";
    const auto hub = std::ranges::find_if(m_hardwareIds, [&](const std::wstring& id) {
        return id.find(identifiers::PCI_VENDOR_TEXT) != NONE && id.find(classCode) != NONE;
    });

    std::wstring deviceId = hub == m_hardwareIds.end() ? L"" : deviceIdOf(*hub);
    LogItem(LogLevel::Debug) << "PCIUtils::GetValueByPCIID: Result=" << deviceId << ".";
    return deviceId;
}
