#include "SupportCore/Exception.h"
#include "SupportCore/LogItem.h"
#include "SupportCore/ModuleInfo.h"
#include "SupportCore/win32/Api.h"

#include <shlwapi.h>

inline namespace ravo {
namespace {

std::wstring fullPathOf(ModuleHandle module)
{
    constexpr DWORD CAPACITY = MAX_PATH - 1;

    wchar_t path[CAPACITY];
    const DWORD length = GetModuleFileNameW(static_cast<HMODULE>(module), path, CAPACITY);
    if (length == 0 || length >= CAPACITY) {
        const DWORD error = length == 0 ? GetLastError() : ERROR_INSUFFICIENT_BUFFER;
        throw SysException(error) << "Error while getting path to the module. Error: " << error;
    }
    return {path, length};
}

} // namespace

std::wstring getModuleDirectory(const std::wstring& moduleName)
{
    const HMODULE module = GetModuleHandleW(moduleName.c_str());
    if (!module) {
        const DWORD error = GetLastError();
        LogItem(LogLevel::Error) << "Unable to get handle to module: " << moduleName << " Reported Error: " << error;
        throw SysException(error) << "Unable to get handle to module. Error: " << error;
    }
    return getModulePath(module);
}

std::wstring getModulePath(ModuleHandle module)
{
    const std::wstring path = fullPathOf(module);
    return path.substr(0, path.size() - getModuleFileName(module).size());
}

std::wstring getModuleFileName(ModuleHandle module)
{
    return PathFindFileNameW(fullPathOf(module).c_str());
}

} // namespace ravo
