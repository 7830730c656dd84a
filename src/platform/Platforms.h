#pragma once

#include "firmware/commands/PlatformInfo.h"

/// The first family on whose configured list the hubs are, else UNKNOWN. Throws ConfigError when there is no list.
PlatformType DetectPlatform(const std::wstring& nep, const std::wstring& wud, const std::wstring& jev);

/// The name of a family that detection can yield, else "UNKNOWN".
std::string PlatformToString(PlatformType family);
