#pragma once

#include "SupportCore/Singleton.h"
#include "ravo/Config.h"
#include "support/IConfig.h"

#include <optional>

namespace ravoUtils {

/// Shows a Config, which it does not own, as a read-only IConfig.
class ConfigClient : public IConfig {
public:
    explicit ConfigClient(Config& config) noexcept : m_config(config) {}

    bool getInt(const std::string& key, int32_t* out, int32_t minimum, int32_t maximum,
                const int32_t* fallback) override;
    bool getUInt(const std::string& key, uint32_t* out, const std::list<uint32_t>* allowed,
                 const uint32_t* fallback) override;
    bool getString(const std::string& key, std::string& out, const std::list<std::string>* allowed,
                   const std::string* fallback) override;

    bool getByPrefix(const std::string&, Pairs&) override { return true; }
    bool setValue(std::string, std::string) override { return false; }
    bool unusedOperation() override { return true; }
    bool Save() override { return true; }
    void Load() override {}
    virtual uint32_t unusedOperation9() { return 2; }
    virtual bool unusedOperation10() { return true; }

private:
    Config& m_config;
};

} // namespace ravoUtils

/// The configuration of one exported call: the caller's, or a default one when the caller gave none.
class ConfigProvider {
public:
    explicit ConfigProvider(ravoUtils::Config* callersConfig);

    /// Makes it the one that the typed reads see, until this object goes. In a nested call the outer call's
    /// configuration stays in force. The function lock must be held.
    void publish();

    ravoUtils::Config& config() noexcept { return m_config; }
    IConfig& client() noexcept { return m_client; }

private:
    std::optional<ravoUtils::Config> m_default;
    ravoUtils::Config& m_config;
    ravoUtils::ConfigClient m_client;
    std::optional<Singleton<IConfig>> m_registration;
};
