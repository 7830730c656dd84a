#pragma once

#include <filesystem>
#include <string>

/// A temporary folder. Its name is outside the code page, so every test that uses one proves that paths stay whole.
class Folder {
public:
    Folder();
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    std::filesystem::path path(const std::string& name = {}) const { return m_path / name; }
    std::string utf8(const std::string& name = {}) const;
    std::wstring wide(const std::string& name = {}) const;

    bool has(const std::string& name) const { return std::filesystem::exists(path(name)); }
    void write(const std::string& name, std::string_view bytes) const;
    /// Without carriage returns, so that a text reads the same on both systems.
    std::string text(const std::string& name) const;

private:
    std::filesystem::path m_path;
};
