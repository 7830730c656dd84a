#include "support/ConfigReads.h"

#include "SupportCore/ResourceException.h"
#include "SupportCore/Singleton.h"
#include "support/IConfig.h"
#include "support/Values.h"

inline namespace ravo {
namespace {

template <class T>
const T* requireDefault(const std::string& key, const T* fallback)
{
    if (!fallback)
        throw ConfigError(CONFIG_SETTING_MISSING, CONFIG_REASON_MISSING_ITEM) << key;
    return fallback;
}

} // namespace

uint32_t GetConfigUInt(const std::string& key, const uint32_t* fallback, uint32_t maximum)
{
    const auto text = FindConfigString(key);
    if (!text)
        return *requireDefault(key, fallback);

    const auto number = ReadNumber(*text);
    if (!number)
        throw ConfigError(CONFIG_SETTING_UNREADABLE, CONFIG_REASON_INVALID_VALUE) << key << *text;
    if (*number < 0)
        throw ConfigError(CONFIG_SETTING_NEGATIVE, CONFIG_REASON_INVALID_VALUE) << key << *text;
    if (*number > static_cast<int32_t>(maximum))
        throw ConfigError(CONFIG_SETTING_TOO_LARGE, CONFIG_REASON_INVALID_VALUE) << key << *text;
    return static_cast<uint32_t>(*number);
}

bool GetConfigBool(const std::string& key, const bool* fallback)
{
    const auto text = FindConfigString(key);
    if (!text)
        return *requireDefault(key, fallback);

    const auto number = ReadNumber(*text);
    if (number != 0 && number != 1)
        throw ConfigError(CONFIG_SETTING_UNREADABLE, CONFIG_REASON_GENERIC) << key << *text;
    return number == 1;
}

std::string GetConfigString(const std::string& key, const char* fallback)
{
    auto text = FindConfigString(key);
    return text ? std::move(*text) : requireDefault(key, fallback);
}

std::optional<std::string> FindConfigString(const std::string& key)
{
    std::string text;
    if (!Singleton<IConfig>::getInstance().getString(key, text, nullptr, nullptr))
        return std::nullopt;
    return text;
}

} // namespace ravo
