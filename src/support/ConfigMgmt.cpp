#include "support/ConfigMgmt.h"

#include "SupportCore/FileSystem.h"
#include "SupportCore/LogItem.h"
#include "SupportCore/ResourceException.h"
#include "support/Values.h"

#include <fstream>

namespace {

constexpr size_t NONE = std::string_view::npos;

std::string_view trim(std::string_view text)
{
    constexpr const char* BLANKS = "\t\n\r ";

    const size_t first = text.find_first_not_of(BLANKS);
    return first == NONE ? std::string_view() : text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

std::string_view unquote(std::string_view text)
{
    if (text.starts_with('"'))
        text.remove_prefix(1);
    return text.substr(0, text.find('"'));
}

bool isBlankOrComment(std::string_view line)
{
    return line.empty() || line.starts_with('#');
}

struct Assignment {
    std::string key;
    std::string value;
};

std::optional<Assignment> parseAssignment(std::string_view line)
{
    const size_t equals = line.find('=');
    if (isBlankOrComment(line) || equals == NONE)
        return std::nullopt;
    return Assignment{std::string(trim(line.substr(0, equals))), std::string(unquote(trim(line.substr(equals + 1))))};
}

bool readsBack(std::string_view line, const std::string& key, const std::string& value)
{
    constexpr const char* ENDS_LINE_OR_FILE = "\r\n\x1A"; // Ctrl+Z ends a file that Windows reads as text.

    line = trim(line);
    const auto read = parseAssignment(line);
    return read && !key.empty() && read->key == key && read->value == value &&
           line.find_first_of(ENDS_LINE_OR_FILE) == NONE;
}

std::string forLog(const std::string& key, const std::string& value)
{
    const std::string pair = key + '=' + value;
    const std::string shown = WithoutCredential(pair);
    return shown == pair ? pair : shown + "=***";
}

/// As much of a bad line as an error may show.
std::string quotableStart(std::string_view line)
{
    constexpr size_t LENGTH = 20;
    return WithoutCredential(line.substr(0, LENGTH));
}

/// A stream on which a failed read throws, and so cannot pass for the end of the file.
std::ifstream openForReading(const std::string& name)
{
    std::ifstream file(os::nativePath(name));
    file.exceptions(std::ios::badbit);
    return file;
}

/// A file that does not exist counts as removed.
bool removeFile(const std::string& name)
{
    std::error_code error;
    std::filesystem::remove(os::nativePath(name), error);
    return !error;
}

bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to) noexcept
{
    std::error_code error;
    std::filesystem::rename(from, to, error);
    return !error;
}

} // namespace

ConfigMgmt::ConfigMgmt(std::string fileName) : m_fileName(std::move(fileName))
{
    LogItem(LogLevel::Debug) << "ConfigMgmt constructor entry";
    ConfigMgmt::Load();
}

void ConfigMgmt::Load()
{
    LogItem(LogLevel::Debug) << "Starting reading config file: " << m_fileName;
    m_values.clear();

    std::ifstream file = openForReading(m_fileName);
    if (!file) {
        TaggedLog(LogLevel::Error, this) << "Could not open config file: " << m_fileName;
        throw MissingFileError() << m_fileName;
    }
    for (std::string line; std::getline(file, line);)
        loadLine(trim(line));
    LogItem(LogLevel::Debug) << "Closing config file";
}

void ConfigMgmt::loadLine(std::string_view line)
{
    if (isBlankOrComment(line))
        return;
    const auto assignment = parseAssignment(line);
    if (!assignment) {
        throw Exception() << "Check config file. Error while parsing line beginning with: " << quotableStart(line);
    }

    const auto& [key, value] = *assignment;
    if (key.empty())
        return;
    if (m_values.contains(key))
        throw Exception() << "Check config file. Key already exist: " << WithoutCredential(key);
    TaggedLog(LogLevel::Debug, this) << forLog(key, value);
    m_values.emplace(key, value);
}

bool ConfigMgmt::Save()
{
    if (m_fileName.empty())
        throw AssertException("configFileName must not be empty");

    const std::string newName = m_fileName + ".new";
    if (writeNewFile(newName) && replaceFile(newName, m_fileName + ".bak"))
        return true;

    if (!removeFile(newName))
        TaggedLog(LogLevel::Error, this) << "Error occured when trying to remove temporary config file: " << newName;
    return false;
}

std::string ConfigMgmt::FormatLine(std::string key, std::string value)
{
    return std::move(key) + " = \"" + std::move(value) + "\"\n";
}

bool ConfigMgmt::writeNewFile(const std::string& newName)
{
    try {
        std::ifstream input = openForReading(m_fileName);
        if (!input)
            throw Exception("ConfigMgmt::ConfigMgmt") << "Could not open " << m_fileName;
        std::ofstream output(os::nativePath(newName));
        if (!output)
            throw Exception("ConfigMgmt::ConfigMgmt") << "Could not open " << newName;

        rewrite(input, output);
        output.close();
        if (!output)
            throw Exception("ConfigMgmt::Save") << "Could not write " << newName;
        return true;
    } catch (const Exception& e) {
        TaggedLog(LogLevel::Error, this) << "Error occured when trying to update config file: " << e.what();
    } catch (...) {
        TaggedLog(LogLevel::Error, this) << "Internal error occured when trying to update config file.";
    }
    return false;
}

void ConfigMgmt::rewrite(std::istream& input, std::ostream& output)
{
    Values pending = m_values;
    for (std::string text; std::getline(input, text);) {
        const std::string_view line = trim(text);
        const auto assignment = parseAssignment(line);
        if (!assignment) {
            output << line << '\n';
        } else if (const auto pair = pending.find(assignment->key); pair != pending.end()) {
            writePair(output, "Updated line: ", *pair);
            pending.erase(pair);
        }
    }
    for (const auto& pair : pending)
        writePair(output, "New line: ", pair);
}

void ConfigMgmt::writePair(std::ostream& output, const char* label, const Values::value_type& pair)
{
    const auto& [key, value] = pair;
    const std::string line = FormatLine(key, value);
    if (!readsBack(line, key, value))
        throw Exception("ConfigMgmt::Save") << "The file format cannot hold the setting " << WithoutCredential(key);

    TaggedLog(LogLevel::Debug, this) << label << forLog(key, value);
    output << line;
}

bool ConfigMgmt::replaceFile(const std::string& newName, const std::string& backupName)
{
    // Converted ahead, so that nothing can throw while the file is away from its place.
    const auto file = os::nativePath(m_fileName);
    const auto newFile = os::nativePath(newName);
    const auto backup = os::nativePath(backupName);

    if (!removeFile(backupName)) {
        TaggedLog(LogLevel::Error, this) << "Error occured when trying to remove old backup config file: "
                                         << backupName;
        return false;
    }
    if (!renameFile(file, backup)) {
        logFailedRename(m_fileName, backupName);
        return false;
    }
    if (renameFile(newFile, file))
        return true;

    const bool restored = renameFile(backup, file);
    logFailedRename(newName, m_fileName);
    if (!restored)
        logFailedRename(backupName, m_fileName);
    return false;
}

void ConfigMgmt::logFailedRename(const std::string& from, const std::string& to) const
{
    TaggedLog(LogLevel::Error, this) << "Error occured when trying to rename file: " << from << " to: " << to;
}
