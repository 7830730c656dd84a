#pragma once

#include "support/ConfigMemory.h"

#include <iosfwd>

inline namespace ravo {

/// Settings from a file of `key = value` lines and `#` comments. Double quotes around a value keep its blanks.
class ConfigMgmt : public ConfigMemory {
public:
    /// Loads the file, whose path is UTF-8.
    explicit ConfigMgmt(std::string fileName);

    /// Throws MissingFileError when the file cannot be opened, Exception when it does not parse.
    void Load() override;
    /// Rewrites the file around its comments and keeps the old one as ".bak". After false the file is as it was.
    bool Save() override;
    virtual std::string FormatLine(std::string key, std::string value);

private:
    void loadLine(std::string_view line);
    bool writeNewFile(const std::string& newName);
    void rewrite(std::istream& input, std::ostream& output);
    void writePair(std::ostream& output, const char* label, const Values::value_type& pair);
    bool replaceFile(const std::string& newName, const std::string& backupName);
    void logFailedRename(const std::string& from, const std::string& to) const;

    std::string m_fileName;
};

} // namespace ravo
