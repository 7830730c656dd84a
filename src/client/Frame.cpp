#include "client/Frame.h"

#include "client/Library.h"
#include "client/utils/ConfigProvider.h"
#include "client/utils/ModuleName.h"

namespace {

constexpr const char* LOCK_ACQUIRED = "Lock acquired. Executing function.";

constexpr Handler MODULE_INFO_HANDLERS[] = {
    {Caught::Exception, STATUS_ERROR, LineForm::Tagged,
     "Exception occurred when initializing ModuleInfo singleton what={}. Status: STATUS_ERROR."},
    {Caught::Anything, STATUS_ERROR, LineForm::Tagged,
     "Unknown exception occurred when initializing ModuleInfo singleton."},
};

constexpr Handler VOX_ACCESS_HANDLERS[] = {
    {Caught::Exception, STATUS_ERROR, LineForm::Tagged,
     "Exception occurred when initializing VoxAccess singleton what={}. Status: STATUS_ERROR."},
    {Caught::Anything, STATUS_ERROR, LineForm::Tagged,
     "Unknown exception occurred when initializing VoxAccess singleton. Status: STATUS_ERROR."},
};

} // namespace

namespace ravoUtils {

/// Publishes the module information on the first call. Returns whether it knows the module's directory.
static bool InitializeModuleInfoSingleton(const wchar_t* moduleName) noexcept
{
    constexpr CallLog LOG{"ravoUtils::InitializeModuleInfoSingleton", LineForm::Named};

    return STATUS_OK == Guarded("InitializeModuleInfoSingleton", {MODULE_INFO_HANDLERS}, [&] {
               Library& library = Library::get();
               LOG.info("Checking if another function is in progress.");
               const ScopedLock lock(library.moduleInfoLock, brem::WAIT_FOREVER);
               LOG.info(LOCK_ACQUIRED);

               if (!Singleton<brem::IModuleInfo>::find())
                   library.moduleInfoRegistration.emplace(&library.moduleInfo.emplace(moduleName));
               return Singleton<brem::IModuleInfo>::getInstance().InitializeModuleInfo() ? STATUS_OK : STATUS_ERROR;
           });
}

} // namespace ravoUtils

namespace {

ravoStatus initializeVoxAccessSingleton() noexcept
{
    return Guarded("initializeVoxAccessSingleton", {VOX_ACCESS_HANDLERS}, [] {
        if (!Singleton<brem::VoxAccess>::find())
            Library::get().voxAccessRegistration.emplace(&Library::get().voxAccess);
        return STATUS_OK;
    });
}

ravoStatus runLocked(const Export& function, ravoConfig* config, Work work)
{
    std::optional<ConfigProvider> settings;
    if (function.access == Access::Platform)
        settings.emplace(config).publish();

    if (function.access != Access::Records && initializeVoxAccessSingleton() != STATUS_OK) {
        return function.log().fail(STATUS_ERROR, "initializeVoxAccessSingleton returned error. Status: STATUS_ERROR.");
    }
    return work();
}

ravoStatus lockAndRun(const Export& function, ravoConfig* config, Work work)
{
    const CallLog log = function.log(LineForm::Named);
    Library& library = Library::get();

    log.info(function.lockLine);
    const ScopedLock lock = function.access == Access::Records ? ScopedLock(library.secondLock, brem::WAIT_FOREVER)
                                                               : ScopedLock(library.functionLock, brem::NO_WAIT);
    log.info(LOCK_ACQUIRED);

    const auto locked = [&] { return runLocked(function, config, work); };
    return function.innerHandlers.first.empty() ? locked() : Guarded(function.name, function.innerHandlers, locked);
}

} // namespace

ravoStatus RunExport(const Export& function, ravoConfig* config, Work work) noexcept
{
    return Guarded(function.name, function.handlers, [&] {
        const CallLog log = function.log();
        if (function.openingLine)
            TaggedLog(LogLevel::Info) << function.openingLine;
        if (!ravoUtils::InitializeModuleInfoSingleton(ravoUtils::MODULE_NAME)) {
            return log.fail(function.generalError, "InitializeModuleInfoSingleton returned error.",
                            function.generalErrorText);
        }

        Library::get().logger.Configure(config);
        if (function.callLine == CallLine::Called)
            log.info("called");
        if (function.callLine == CallLine::CalledWithConfig)
            log.info("called with config=", Hex{config});
        return lockAndRun(function, config, work);
    });
}

void AnnounceVersionQuery() noexcept
{
    TryToLog([] {
        if (!ravoUtils::InitializeModuleInfoSingleton(ravoUtils::MODULE_NAME))
            TaggedLog(LogLevel::Error) << "ravoVersion: InitializeModuleInfoSingleton returned error.";
        Library::get().logger.Configure(nullptr);
        TaggedLog("ravoGetClientVersion", LogLevel::Info) << "Starting";
    });
}
