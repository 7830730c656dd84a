#pragma once

#include "SupportCore/Languages.h"
#include "SupportCore/ModuleInfo.h"

inline namespace ravo {

/// Finds a string in the resource libraries of a language, else in those of the default language.
class ResourceLoader {
public:
    static constexpr int DEFAULT_CAPACITY = 2048;

    explicit ResourceLoader(ResourceLibraryMap libraries = BuildResourceLibraryMap())
        : m_libraries(std::move(libraries))
    {
    }
    virtual ~ResourceLoader() = default;

    /// Returns the number of characters copied. Throws ResourceMissingException when no library has the string.
    int LoadString(uint32_t id, wchar_t* buffer, LanguageIndex language, int capacity);
    /// The same in the user's language.
    int LoadString(uint32_t id, wchar_t* buffer, int capacity = DEFAULT_CAPACITY);

    /// 0 when none of the libraries has the string.
    int LoadStringFromList(const LibraryNames& names, uint32_t id, wchar_t* buffer, int capacity);
    /// Loads the library as data, so that no code of it runs; it stays loaded. Null when that failed.
    virtual ModuleHandle GetLibrary(const std::wstring& name);

private:
    ResourceLibraryMap m_libraries;
    std::map<std::wstring, ModuleHandle> m_loaded;
};

} // namespace ravo
