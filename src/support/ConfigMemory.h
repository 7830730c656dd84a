#pragma once

#include "support/IConfig.h"

#include <map>

inline namespace ravo {

/// Settings in memory. Bounds are inclusive, a default is taken unchecked, and a failed read leaves `out` alone.
class ConfigMemory : public IConfig {
public:
    bool getByPrefix(const std::string& prefix, Pairs& out) override;
    bool getInt(const std::string& key, int32_t* out, int32_t minimum, int32_t maximum,
                const int32_t* fallback) override;
    bool getUInt(const std::string& key, uint32_t* out, const std::list<uint32_t>* allowed,
                 const uint32_t* fallback) override;
    bool getString(const std::string& key, std::string& out, const std::list<std::string>* allowed,
                   const std::string* fallback) override;
    bool setValue(std::string key, std::string value) override;

    // There is no file behind this store: these three throw.
    bool unusedOperation() override;
    bool Save() override;
    void Load() override;

protected:
    using Values = std::map<std::string, std::string>;

    Values m_values;
};

} // namespace ravo
