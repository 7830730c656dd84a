#include "client/utils/ConfigProvider.h"

#include "SupportCore/LogItem.h"

namespace ravoUtils {

bool ConfigClient::getInt(const std::string& key, int32_t* out, int32_t minimum, int32_t maximum,
                          const int32_t* fallback)
{
    return m_config.getInt(key, out, minimum, maximum, fallback);
}

bool ConfigClient::getUInt(const std::string& key, uint32_t* out, const std::list<uint32_t>* allowed,
                           const uint32_t* fallback)
{
    return m_config.getUInt(key, out, allowed, fallback);
}

bool ConfigClient::getString(const std::string& key, std::string& out, const std::list<std::string>* allowed,
                             const std::string* fallback)
{
    // The object may belong to another module with another heap: it allocates the string, and it frees it.
    std::string* text = nullptr;
    const bool result = m_config.getStringAlloc(key, &text, allowed, fallback);
    const auto giveBack = [this](std::string* allocated) { m_config.freeString(allocated); };
    const std::unique_ptr<std::string, decltype(giveBack)> owner(text, giveBack);
    out = *owner;
    return result;
}

} // namespace ravoUtils

namespace {

ravoUtils::Config& makeDefault(std::optional<ravoUtils::Config>& place)
{
    TaggedLog(LogLevel::Info) << "ConfigProvider: Config is NULL, creating default one.";
    return place.emplace();
}

} // namespace

ConfigProvider::ConfigProvider(ravoUtils::Config* callersConfig)
    : m_config(callersConfig ? *callersConfig : makeDefault(m_default)), m_client(m_config)
{
}

void ConfigProvider::publish()
{
    if (!Singleton<IConfig>::find())
        m_registration.emplace(&m_client);
}
