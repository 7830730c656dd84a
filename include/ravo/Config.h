#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace ravoUtils {

/// The settings that an application hands to ravoInit and to the two install functions, which hand it on to the
/// proxy library. Link the CMake target ravo::config to make one.
///
/// A key is looked up in the values given to setValue, then in the configuration file, then in the built-in
/// defaults. The file is "ravoProxy.conf" beside the loaded ravoClient.dll, or the one that `ConfigFilePath` names
/// (UTF-8). The first read that gets that far loads it, once. A missing file is no error; one that does not parse
/// makes such a read throw a std::exception, and an export that was given the object return STATUS_ERROR. Without
/// `ConfigFilePath`, such a read also throws while ravoClient.dll is not loaded yet.
///
/// An application's own object writes none of the loader's log lines, so a mistyped `ConfigFilePath` falls back to the
/// defaults in silence.
///
/// Any number of threads may share an object.
///
/// The library and the proxy call the virtual functions across module boundaries: their order is fixed, and the
/// application must be built with the compiler that built ravoClient.dll.
class Config {
public:
    Config();
    virtual ~Config();
    Config(const Config&) = delete;
    Config& operator=(const Config&) = delete;

    /// Overrides a setting; a null value takes the override back. Returns 0, or 1 for a null or unknown key.
    virtual uint32_t setValue(const char* key, const char* value);

    // The reads accept any key. `allowed` and `fallback` may be null. They return false for a missing key without
    // a fallback and for a number that cannot be read. Otherwise they write `out` first, and then return whether
    // it passes the check.

    /// Checks that minimum < *out < maximum: both bounds are exclusive.
    virtual bool getInt(const std::string& key, int32_t* out, int32_t minimum, int32_t maximum,
                        const int32_t* fallback);
    virtual bool getUInt(const std::string& key, uint32_t* out, const std::list<uint32_t>* allowed,
                         const uint32_t* fallback);
    /// For callers in another module. Whatever it returns, `*out` is a new string that goes back to freeString.
    virtual bool getStringAlloc(const std::string& key, std::string** out, const std::list<std::string>* allowed,
                                const std::string* fallback);
    virtual bool getString(const std::string& key, std::string& out, const std::list<std::string>* allowed,
                           const std::string* fallback);
    virtual void freeString(std::string* text);

private:
    class FileStore;

    void registerKeys();
    bool getRawValue(const std::string& key, std::string& out);
    FileStore* fileStore();
    template <class Number>
    bool getNumber(const std::string& key, Number& out, const Number* fallback);

    std::list<std::string> m_knownKeys;
    std::map<std::string, std::string> m_overrides;
    std::map<std::string, std::string> m_defaults;
    std::unique_ptr<FileStore> m_fileStore;
    std::mutex m_mutex; // Guards the overrides and the file store: every export reads the log level unserialised.
};

} // namespace ravoUtils
