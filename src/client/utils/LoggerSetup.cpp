#include "client/utils/LoggerSetup.h"

#include "SupportCore/Text.h"
#include "client/utils/ConfigProvider.h"
#include "client/utils/DataDirectory.h"
#include "support/Settings.h"

namespace {

int32_t readLevel(IConfig& settings)
{
    constexpr auto LOWEST = static_cast<int32_t>(LogLevel::Debug);
    constexpr auto HIGHEST = static_cast<int32_t>(LogLevel::Fatal);

    // The result is of no use: a level outside the bounds counts as it is, and one that is no number as the lowest.
    int32_t level = LOWEST;
    settings.getInt(setting::ClientFileLogLevel, &level, LOWEST, HIGHEST, &LOWEST);
    return level;
}

} // namespace

LoggerSetup::LoggerSetup(LogSink& sink) : m_sink(sink), m_stream(std::make_unique<StreamLogOutlet>(true))
{
    m_stream->OpenIfEnabled();
    m_sink.AddOutlet(LogSink::MAIN_CHANNEL, *m_stream);
}

LoggerSetup::~LoggerSetup()
{
    m_sink.RemoveAllOutlets();
}

void LoggerSetup::Configure(ravoUtils::Config* config)
{
    const ScopedLock lock(m_lock, brem::WAIT_FOREVER);
    ConfigProvider provider(config);
    if (!m_file)
        moveToFile(provider.client());
    else if (config)
        FileLogOutlet::threshold = readLevel(provider.client());
}

void LoggerSetup::moveToFile(IConfig& settings)
{
    std::string name;
    settings.getString(setting::ClientFileLogName, name, nullptr, nullptr);
    const int32_t level = readLevel(settings);

    // Opened whatever the level, and the lines from memory go there unfiltered.
    auto file = std::make_unique<FileLogOutlet>(getDataFilePath(Utf8ToWide(name)));
    file->Open();
    FileLogOutlet::threshold = level;

    const auto pause = m_sink.Pause();
    file->WriteLine(m_stream->GetText());
    m_sink.AddOutlet(LogSink::MAIN_CHANNEL, *file);
    m_file = std::move(file);
    m_sink.RemoveOutlet(*m_stream);
    m_stream.reset();
}
