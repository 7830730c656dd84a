#include "client/Frame.h"

#include "client/Library.h"

bool ravoUtils::InitializeModuleInfoSingleton(const std::wstring& moduleName)
{
    constexpr const char* FUNCTION = "ravoUtils::InitializeModuleInfoSingleton";

    try {
        Library& library = Library::get();
        TaggedLog(FUNCTION, LogLevel::Info) << "Checking if another function is in progress.";
        const ScopedLock lock(library.moduleInfoLock, brem::WAIT_FOREVER);
        TaggedLog(FUNCTION, LogLevel::Info) << "Lock acquired. Executing function.";

        if (!Singleton<brem::IModuleInfo>::find())
            library.moduleInfoRegistration.emplace(&library.moduleInfo.emplace(moduleName));
        return Singleton<brem::IModuleInfo>::getInstance().InitializeModuleInfo();
    } catch (const Exception& e) {
        TaggedLog(LogLevel::Error) << "InitializeModuleInfoSingleton: Exception occurred when initializing ModuleInfo "
                                      "singleton what="
                                   << e.what() << ". Status: STATUS_ERROR.";
    } catch (...) {
        TaggedLog(LogLevel::Error)
            << "InitializeModuleInfoSingleton: Unknown exception occurred when initializing ModuleInfo singleton.";
    }
    return false;
}
