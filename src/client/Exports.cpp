#include "ravo/ravoClient.h"

#include "Version.h"
#include "client/Frame.h"
#include "client/Library.h"
#include "client/utils/ModuleName.h"

ravoVersion ravoGetClientVersion()
{
    TryToLog([] {
        if (!ravoUtils::InitializeModuleInfoSingleton(ravoUtils::MODULE_NAME))
            TaggedLog(LogLevel::Error) << "ravoVersion: InitializeModuleInfoSingleton returned error.";
        Library::get().logger.Configure(nullptr);
        TaggedLog("ravoGetClientVersion", LogLevel::Info) << "Starting";
    });
    return {1, RAVO_VERSION_TEXT};
}
