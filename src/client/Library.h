#pragma once

#include "SupportCore/ModuleInfo.h"
#include "SupportCore/Singleton.h"
#include "client/utils/LoggerSetup.h"

#include <optional>

/// Every process-wide object, in the order of construction. One Library lives from load to unload; making it
/// touches neither the firmware, the configuration nor the disk.
class Library {
    // First and last to exist: nothing in between may throw from a destructor while the loader is at work.
    std::optional<QuietDestructors> m_inLoader{std::in_place};

    LogSink m_logSink{"ravoClient:"};
    Singleton<LogSink> m_logSinkRegistration{&m_logSink};

public:
    LoggerSetup logger{m_logSink};

    brem::Mutex moduleInfoLock;

    // Made by the first call, under moduleInfoLock.
    std::optional<brem::ModuleInfo> moduleInfo;
    std::optional<Singleton<brem::IModuleInfo>> moduleInfoRegistration;

    Library() { m_inLoader.reset(); }
    ~Library() { m_inLoader.emplace(); }

    static Library& get() { return Singleton<Library>::getInstance(); }

private:
    Singleton<Library> m_registration{this};
};
