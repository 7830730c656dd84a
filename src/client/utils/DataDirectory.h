#pragma once

#include <cstdint>
#include <string>

/// The path of a file in the user's data directory, which is created when it is missing. A process of low
/// integrity gets the one under "AppData\LocalLow", the only one that it may write to.
std::wstring getDataFilePath(const std::wstring& fileName);

/// The same under a given shell folder (a CSIDL value) and an optional subfolder of it.
std::wstring buildDataFilePath(const std::wstring& fileName, int folderId, const std::wstring& subfolder);

/// False also when the level cannot be determined.
bool isLowIntegrityProcess();
bool getIntegrityLevel(uint32_t& level);
