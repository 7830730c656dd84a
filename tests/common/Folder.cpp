#include "common/Folder.h"

#include "SupportCore/Text.h"

#include <fstream>
#include <random>

namespace fs = std::filesystem;

Folder::Folder() : m_path(fs::temp_directory_path() / u8"ravo-\u8a31\u53ef-")
{
    m_path += std::to_string(std::random_device()());
    fs::create_directory(m_path);
}

Folder::~Folder()
{
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string Folder::utf8(const std::string& name) const
{
    const std::u8string text = path(name).u8string();
    return {text.begin(), text.end()};
}

std::wstring Folder::wide(const std::string& name) const
{
    return Utf8ToWide(utf8(name));
}

void Folder::write(const std::string& name, std::string_view bytes) const
{
    std::ofstream(path(name), std::ios::binary) << bytes;
}

std::string Folder::text(const std::string& name) const
{
    std::ifstream file(path(name), std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(file), {});
    std::erase(text, '\r');
    return text;
}
