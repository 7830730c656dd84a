#pragma once

#include "SupportCore/win32/Api.h"

#include <setupapi.h>

namespace os::inline ravo {

using DeviceSet = Owned<HDEVINFO, SetupDiDestroyDeviceInfoList>;

/// Null on failure.
inline DeviceSet presentDevices(const GUID* guid, const wchar_t* enumerator, DWORD flags)
{
    return DeviceSet(nullIfInvalid(SetupDiGetClassDevsW(guid, enumerator, nullptr, DIGCF_PRESENT | flags)));
}

} // namespace os::inline ravo
