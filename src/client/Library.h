#pragma once

#include "SupportCore/ModuleInfo.h"
#include "SupportCore/Singleton.h"
#include "client/HandedOut.h"
#include "client/utils/LoggerSetup.h"
#include "platform/CertificateReaderImpl.h"
#include "platform/VoxAccessImpl.h"

#include <optional>

/// Every process-wide object, in the order of construction. One Library lives from load to unload; making it
/// touches neither the firmware, the configuration nor the disk.
///
/// The order of the locks: moduleInfoLock and the logger's are released before an export takes its own; functionLock
/// comes before secondLock and before the firmware's cross-process mutex.
class Library {
    // Made first and destroyed last: no other member may throw from a destructor while the loader is at work.
    std::optional<QuietDestructors> m_inLoader{std::in_place};

    LogSink m_logSink{"ravoClient:"};
    Singleton<LogSink> m_logSinkRegistration{&m_logSink};

public:
    LoggerSetup logger{m_logSink};

    brem::Mutex moduleInfoLock;
    std::optional<brem::ModuleInfo> moduleInfo;
    std::optional<Singleton<brem::IModuleInfo>> moduleInfoRegistration;

    /// Held by the exports that reach the firmware. It also guards the published configuration.
    brem::Mutex functionLock;
    brem::VoxAccessImpl voxAccess{std::make_unique<brem::CertificateReaderImpl>()};
    std::optional<Singleton<brem::VoxAccess>> voxAccessRegistration;
    /// Tells ravoInit what the status of its direct install cannot.
    bool lastInstallWasRecovery = false;

    brem::Mutex secondLock;
    std::unique_ptr<HandedOut> handedOut = std::make_unique<HandedOut>();

    Library() { m_inLoader.reset(); }

    ~Library()
    {
        m_inLoader.emplace();
        // Records that the application still holds stay readable: better a leak than memory taken from under it.
        if (!handedOut->empty())
            std::ignore = handedOut.release();
    }

    static Library& get() { return Singleton<Library>::getInstance(); }

private:
    Singleton<Library> m_registration{this};
};
