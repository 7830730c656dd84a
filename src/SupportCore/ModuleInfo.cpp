#include "SupportCore/ModuleInfo.h"

#include "SupportCore/Exception.h"
#include "SupportCore/FileSystem.h"
#include "SupportCore/LogItem.h"
#include "SupportCore/Text.h"

namespace brem {

std::wstring ModuleInfo::GetAbsolutePath(const std::wstring& relativePath) const
{
    if (!m_initialized) {
        TaggedLog(LogLevel::Error) << "ModuleInfo::GetAbsolutePath Module info is not initialized. "
                                      "Initialize ModuleInfo before resolving path.";
        throw SysException() << "Unable to get absolute path. Relative path: " << ToNarrow(relativePath);
    }
    return os::appendPath(m_directory, relativePath);
}

bool ModuleInfo::InitializeModuleInfo()
{
    if (m_initialized) {
        TaggedLog(LogLevel::Info) << "ModuleInfo::InitializeModuleInfo ModulInfo already initialized.";
        return true;
    }

    try {
        m_directory = getModuleDirectory(m_moduleName);
        m_initialized = true;
    } catch (const SysException& e) {
        TaggedLog(LogLevel::Error) << "ModuleInfo::InitializeModuleInfo ErrorReason=" << e.what();
    } catch (...) {
        TaggedLog(LogLevel::Error)
            << "ModuleInfo::InitializeModuleInfo Unkown exception was thrown while initializing module.";
    }
    return m_initialized;
}

} // namespace brem
