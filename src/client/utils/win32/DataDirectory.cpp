#include "client/utils/DataDirectory.h"

#include "SupportCore/Exception.h"
#include "SupportCore/FileSystem.h"
#include "SupportCore/LogItem.h"
#include "SupportCore/Text.h"
#include "SupportCore/win32/Api.h"

#include <shlobj.h>

namespace {

DWORD logFailure(const char* text, DWORD error = GetLastError())
{
    LogItem(LogLevel::Error) << text;
    return error;
}

/// Returns a system error code.
DWORD queryIntegrityLevel(uint32_t& level)
{
    os::Handle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, os::Out(token)))
        return logFailure("Error while opening process token.");

    DWORD size = 0;
    if (!GetTokenInformation(token.get(), TokenIntegrityLevel, nullptr, 0, &size)) {
        if (const DWORD error = GetLastError(); error != ERROR_INSUFFICIENT_BUFFER) {
            LogItem(LogLevel::Error)
                << "Error while retrieving TokenIntegrityLevel. This behaviour is expected for WinXP. Error: " << error;
            return error;
        }
    }

    const os::Owned<TOKEN_MANDATORY_LABEL*, LocalFree> label(
        static_cast<TOKEN_MANDATORY_LABEL*>(LocalAlloc(LPTR, size)));
    if (!label)
        return logFailure("Error while allocating buffer for integrity token.");
    if (!GetTokenInformation(token.get(), TokenIntegrityLevel, label.get(), size, &size))
        return logFailure("Error while retrieving integrity token.");

    level = *GetSidSubAuthority(label->Label.Sid, 0);
    return ERROR_SUCCESS;
}

} // namespace

std::wstring getDataFilePath(const std::wstring& fileName)
{
    return isLowIntegrityProcess() ? buildDataFilePath(fileName, CSIDL_PROFILE, L"AppData\\LocalLow")
                                   : buildDataFilePath(fileName, CSIDL_LOCAL_APPDATA, L"");
}

std::wstring buildDataFilePath(const std::wstring& fileName, int folderId, const std::wstring& subfolder)
{
    wchar_t folder[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, folderId, nullptr, SHGFP_TYPE_CURRENT, folder)))
        throw Exception() << "Unable to retrieve directory type: " << folderId;

    const std::wstring base = subfolder.empty() ? folder : os::appendPath(folder, subfolder);
    const std::wstring directory = os::appendPath(base, L"Orvane\\Ravo Client");
    if (!createDirectoryRecursive(directory))
        throw Exception() << "Unable to create directory " << ToNarrow(directory);
    return os::appendPath(directory, fileName);
}

bool isLowIntegrityProcess()
{
    uint32_t level = 0;
    if (!getIntegrityLevel(level)) {
        LogItem(LogLevel::Error)
            << "Cannot determine integrity level. Assuming that process isn't running in low level integrity.";
        return false;
    }

    const bool isLow = level == SECURITY_MANDATORY_LOW_RID;
    if (isLow)
        LogItem(LogLevel::Info) << "Current process is running at a Low Integrity Level.";
    else
        LogItem(LogLevel::Info) << "Current process integrity level: " << level;
    return isLow;
}

bool getIntegrityLevel(uint32_t& level)
{
    const DWORD error = queryIntegrityLevel(level);
    if (error != ERROR_SUCCESS)
        LogItem(LogLevel::Error) << "Error occured while getting integirty level. Error code: " << error;
    return error == ERROR_SUCCESS;
}
