#include "ravo/Config.h"

#include "Identifiers.h"
#include "SupportCore/ModuleInfo.h"
#include "SupportCore/ResourceException.h"
#include "SupportCore/Singleton.h"
#include "SupportCore/Text.h"
#include "client/utils/ModuleName.h"
#include "support/ConfigMgmt.h"
#include "support/Settings.h"
#include "support/Values.h"

namespace ravoUtils {
namespace {

struct KnownKey {
    const char* key;
    const char* defaultValue = nullptr;
};

// Those that are spelled out here are read by the proxy library alone.
constexpr KnownKey KNOWN_KEYS[] = {
    {setting::ConfigFilePath},
    {"HarbName"},
    {"HarbPortNum"},
    {"ProxyServer"},
    {"ProxyPort"},
    {"CaCertFilePath"},
    {setting::MOSAGroupLegacyFilePath.key, setting::MOSAGroupLegacyFilePath.defaultName},
    {setting::MOSAGroupX509FilePath.key, setting::MOSAGroupX509FilePath.defaultName},
    {setting::MOSAGroupParamsFilePath.key, setting::MOSAGroupParamsFilePath.defaultName},
    {"MessageTimeout"},
    {"ConnectTimeout"},
    {"ConnectionAttempts"},
    {"Rpvk"},
    {setting::GroveChipsets, identifiers::GROVE_CHIPSETS},
    {setting::HeathChipsets, identifiers::HEATH_CHIPSETS},
    {setting::MarshChipsets, identifiers::MARSH_CHIPSETS},
    {setting::MoorChipsets, identifiers::MOOR_CHIPSETS},
    {"ProxyFileLogName", "ravoProxy.log"},
    {setting::ClientFileLogName, "ravoClient.log"},
    {"ProxyFileLogLevel"},
    {setting::ClientFileLogLevel},
    {setting::MosaRekeyLicense, ""},
    {setting::UseQuelServer},
};

std::wstring defaultFilePath()
{
    constexpr const wchar_t* FILE_NAME = L"ravoProxy.conf";

    if (const auto* published = Singleton<brem::IModuleInfo>::find())
        return published->GetAbsolutePath(FILE_NAME);

    // This is the application's copy of the code, where nothing is published.
    brem::ModuleInfo library(MODULE_NAME);
    library.InitializeModuleInfo();
    return library.GetAbsolutePath(FILE_NAME);
}

bool lookUp(const std::map<std::string, std::string>& values, const std::string& key, std::string& out)
{
    const auto entry = values.find(key);
    if (entry == values.end())
        return false;
    out = entry->second;
    return true;
}

} // namespace

/// Keeps the store's name out of the public header.
class Config::FileStore : public ConfigMgmt {
public:
    using ConfigMgmt::ConfigMgmt;
};

Config::Config()
{
    registerKeys();
}

Config::~Config() = default;

uint32_t Config::setValue(const char* key, const char* value)
{
    enum Result : uint32_t { DONE = 0, REFUSED = 1 };

    if (!key || !IsAllowed<std::string>(key, &m_knownKeys))
        return REFUSED;

    const std::lock_guard lock(m_mutex);
    if (value)
        m_overrides.insert_or_assign(key, value);
    else
        m_overrides.erase(key);
    return DONE;
}

bool Config::getInt(const std::string& key, int32_t* out, int32_t minimum, int32_t maximum, const int32_t* fallback)
{
    return getNumber(key, *out, fallback) && minimum < *out && *out < maximum;
}

bool Config::getUInt(const std::string& key, uint32_t* out, const std::list<uint32_t>* allowed,
                     const uint32_t* fallback)
{
    return getNumber(key, *out, fallback) && IsAllowed(*out, allowed);
}

bool Config::getStringAlloc(const std::string& key, std::string** out, const std::list<std::string>* allowed,
                            const std::string* fallback)
{
    // Handed over only after the read, so that a caller has nothing to free when the read throws.
    auto text = std::make_unique<std::string>();
    const bool result = getString(key, *text, allowed, fallback);
    *out = text.release();
    return result;
}

bool Config::getString(const std::string& key, std::string& out, const std::list<std::string>* allowed,
                       const std::string* fallback)
{
    return (getRawValue(key, out) || TakeDefault(out, fallback)) && IsAllowed(out, allowed);
}

void Config::freeString(std::string* text)
{
    const std::unique_ptr<std::string> owner(text);
}

void Config::registerKeys()
{
    for (const auto& [key, defaultValue] : KNOWN_KEYS) {
        m_knownKeys.emplace_back(key);
        if (defaultValue)
            m_defaults.emplace(key, defaultValue);
    }
}

bool Config::getRawValue(const std::string& key, std::string& out)
{
    const std::lock_guard lock(m_mutex);
    if (lookUp(m_overrides, key, out))
        return true;
    FileStore* file = fileStore();
    return (file && file->getString(key, out, nullptr, nullptr)) || lookUp(m_defaults, key, out);
}

/// Null while the file is missing; the next lookup then tries again.
Config::FileStore* Config::fileStore()
{
    if (m_fileStore)
        return m_fileStore.get();

    std::string path;
    if (!lookUp(m_overrides, setting::ConfigFilePath, path))
        path = WideToUtf8(defaultFilePath());
    try {
        m_fileStore = std::make_unique<FileStore>(path);
        return m_fileStore.get();
    } catch (const MissingFileError&) {
        return nullptr;
    }
}

template <class Number>
bool Config::getNumber(const std::string& key, Number& out, const Number* fallback)
{
    std::string text;
    if (!getRawValue(key, text))
        return TakeDefault(out, fallback);

    const auto number = ReadNumber(text);
    if (number)
        out = static_cast<Number>(*number);
    return number.has_value();
}

} // namespace ravoUtils
