#pragma once

#include "SupportCore/LogOutlets.h"
#include "ravo/Config.h"
#include "support/IConfig.h"

/// Keeps the log in memory from load, when no file may be touched, until the first call moves it to the log file.
class LoggerSetup {
public:
    explicit LoggerSetup(LogSink& sink);
    ~LoggerSetup();
    LoggerSetup(const LoggerSetup&) = delete;
    LoggerSetup& operator=(const LoggerSetup&) = delete;

    /// Opens the file that the settings name; after a failure the next call tries again. Once it is open, only the
    /// level follows the settings, and only when the caller gave some.
    void Configure(ravoUtils::Config* config);

private:
    void moveToFile(IConfig& settings);

    LogSink& m_sink;
    brem::Mutex m_lock;
    // Exactly one of the two exists.
    std::unique_ptr<StreamLogOutlet> m_stream;
    std::unique_ptr<FileLogOutlet> m_file;
};
