#include "SupportCore/ResourceLoader.h"

#include "SupportCore/Exception.h"
#include "SupportCore/win32/Api.h"

inline namespace ravo {

LanguageIndex GetLanguageIndex()
{
    return GetLanguageIndex(GetUserDefaultLangID());
}

int ResourceLoader::LoadString(uint32_t id, wchar_t* buffer, LanguageIndex language, int capacity)
{
    if (!m_libraries.contains(DEFAULT_LANGUAGE)) {
        throw ResourceMissingException()
            << "Error during loading resource library. Could not find mapping for default language";
    }

    int length = 0;
    if (language != DEFAULT_LANGUAGE && m_libraries.contains(language))
        length = LoadStringFromList(m_libraries.at(language), id, buffer, capacity);
    if (length == 0)
        length = LoadStringFromList(m_libraries.at(DEFAULT_LANGUAGE), id, buffer, capacity);
    if (length == 0) {
        throw ResourceMissingException()
            << "Error during loading a string resource. Following string resource id could not be found: " << id << ".";
    }
    return length;
}

int ResourceLoader::LoadString(uint32_t id, wchar_t* buffer, int capacity)
{
    return LoadString(id, buffer, GetLanguageIndex(), capacity);
}

int ResourceLoader::LoadStringFromList(const LibraryNames& names, uint32_t id, wchar_t* buffer, int capacity)
{
    for (const auto& name : names) {
        auto* library = static_cast<HMODULE>(GetLibrary(name));
        if (const int length = library ? LoadStringW(library, id, buffer, capacity) : 0)
            return length;
    }
    return 0;
}

ModuleHandle ResourceLoader::GetLibrary(const std::wstring& name)
{
    const auto [entry, isNew] = m_loaded.try_emplace(name);
    if (isNew)
        entry->second = LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    return entry->second;
}

} // namespace ravo
