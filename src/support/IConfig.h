#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

inline namespace ravo {

/// Settings by key. Keys and values are byte strings, compared exactly.
///
/// A read returns false for a missing key without a default, and for a value that is unreadable, out of bounds or
/// not among those allowed. `allowed` and `fallback` may be null.
class IConfig {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    virtual ~IConfig() = default;
    virtual bool getByPrefix(const std::string& prefix, Pairs& out) = 0;
    virtual bool getInt(const std::string& key, int32_t* out, int32_t minimum, int32_t maximum,
                        const int32_t* fallback) = 0;
    virtual bool getUInt(const std::string& key, uint32_t* out, const std::list<uint32_t>* allowed,
                         const uint32_t* fallback) = 0;
    virtual bool getString(const std::string& key, std::string& out, const std::list<std::string>* allowed,
                           const std::string* fallback) = 0;
    virtual bool setValue(std::string key, std::string value) = 0;
    virtual bool unusedOperation() = 0;
    virtual bool Save() = 0;
    virtual void Load() = 0;
};

} // namespace ravo
