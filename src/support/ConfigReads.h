#pragma once

#include <cstdint>
#include <optional>
#include <string>

inline namespace ravo {

// Reads of the configuration that the running export has published. A bad value throws ConfigError, and so does
// a missing one when `fallback` is null.

/// From 0 to `maximum`, both included.
uint32_t GetConfigUInt(const std::string& key, const uint32_t* fallback, uint32_t maximum);
/// 0 or 1; the words true and false are errors.
bool GetConfigBool(const std::string& key, const bool* fallback);
std::string GetConfigString(const std::string& key, const char* fallback);

/// For a setting that may be missing.
std::optional<std::string> FindConfigString(const std::string& key);

} // namespace ravo
