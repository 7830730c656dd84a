#include "support/ConfigMemory.h"

#include "SupportCore/Exception.h"
#include "support/Values.h"

bool ConfigMemory::getByPrefix(const std::string& prefix, Pairs& out)
{
    out.clear();
    for (auto entry = m_values.lower_bound(prefix); entry != m_values.end() && entry->first.starts_with(prefix);
         ++entry)
        out.emplace_back(*entry);
    return !out.empty();
}

bool ConfigMemory::getInt(const std::string& key, int32_t* out, int32_t minimum, int32_t maximum,
                          const int32_t* fallback)
{
    const auto entry = m_values.find(key);
    if (entry == m_values.end())
        return TakeDefault(*out, fallback);

    const auto number = ReadNumber(entry->second);
    if (!number || *number < minimum || *number > maximum)
        return false;
    *out = *number;
    return true;
}

bool ConfigMemory::getUInt(const std::string& key, uint32_t* out, const std::list<uint32_t>* allowed,
                           const uint32_t* fallback)
{
    const auto entry = m_values.find(key);
    if (entry == m_values.end())
        return TakeDefault(*out, fallback);

    const auto number = ReadNumber(entry->second);
    if (!number || !IsAllowed(static_cast<uint32_t>(*number), allowed))
        return false;
    *out = static_cast<uint32_t>(*number);
    return true;
}

bool ConfigMemory::getString(const std::string& key, std::string& out, const std::list<std::string>* allowed,
                             const std::string* fallback)
{
    const auto entry = m_values.find(key);
    if (entry == m_values.end())
        return TakeDefault(out, fallback);

    if (!IsAllowed(entry->second, allowed))
        return false;
    out = entry->second;
    return true;
}

bool ConfigMemory::setValue(std::string key, std::string value)
{
    try {
        m_values.insert_or_assign(std::move(key), std::move(value));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ConfigMemory::unusedOperation()
{
    throw Exception(Here()) << "Not supported.";
}

bool ConfigMemory::Save()
{
    throw Exception(Here()) << "Not supported.";
}

void ConfigMemory::Load()
{
    throw Exception(Here()) << "Not supported.";
}
