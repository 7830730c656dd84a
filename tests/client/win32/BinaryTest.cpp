#include "common/Testing.h"
#include "common/win32/Process.h"

#include <span>

using testing::UnorderedElementsAre;

namespace {

/// The built file, mapped and not run.
class Binary : public testing::Test {
protected:
    template <class T>
    const T* at(ULONGLONG address) const
    {
        return reinterpret_cast<const T*>(reinterpret_cast<const char*>(module.get()) + address);
    }

    const IMAGE_OPTIONAL_HEADER64& header() const
    {
        return at<IMAGE_NT_HEADERS64>(static_cast<DWORD>(at<IMAGE_DOS_HEADER>(0)->e_lfanew))->OptionalHeader;
    }

    template <class T>
    const T* directory(int index) const
    {
        return at<T>(header().DataDirectory[index].VirtualAddress);
    }

    const os::Owned<HMODULE, FreeLibrary> module{
        LoadLibraryExW(binaryPath("ravoClient.dll").c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES)};
};

TEST_F(Binary, ExportsTheElevenNames)
{
    const auto& exports = *directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
    std::vector<std::string> names;
    for (const DWORD name : std::span(at<DWORD>(exports.AddressOfNames), exports.NumberOfNames))
        names.emplace_back(at<char>(name));

    EXPECT_EQ(exports.NumberOfFunctions, 11U);
    EXPECT_THAT(names, ElementsAre("ravoDestroyPermitInfo", "ravoDestroyPlatformInfo", "ravoGetClientVersion",
                                   "ravoGetPermitAttribute", "ravoGetPermitInfo", "ravoGetPermitInfoCapability",
                                   "ravoGetPlatformInfo", "ravoInit", "ravoPassThrough", "ravoPermitInstall",
                                   "ravoPermitInstallIndirect"));
}

TEST_F(Binary, ImportsOnlyWindowsTheProxyAndLibcrypto)
{
    std::map<std::string, std::vector<std::string>> imports;
    for (auto* dll = directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT); dll->Name; ++dll) {
        for (auto* entry = at<ULONGLONG>(dll->OriginalFirstThunk); *entry; ++entry)
            imports[at<char>(dll->Name)].emplace_back(IMAGE_SNAP_BY_ORDINAL(*entry) ? "" : at<char>(*entry + 2));
    }

    EXPECT_THAT(imports["ravoProxy.dll"], UnorderedElementsAre("ravoMessage", "ravoCaidProtect", "ravoCaidDestroy"));
    for (const char* allowed :
         {"ravoProxy.dll", "libcrypto-3-x64.dll", "ADVAPI32.dll", "KERNEL32.dll", "msvcrt.dll", "ole32.dll",
          "OLEAUT32.dll", "SETUPAPI.dll", "SHELL32.dll", "SHLWAPI.dll", "USER32.dll"})
        imports.erase(allowed);
    EXPECT_THAT(imports, IsEmpty());
}

TEST_F(Binary, IsHardenedAndCarriesItsVersion)
{
    constexpr WORD ASLR_AND_DEP = IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA | IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE |
                                  IMAGE_DLLCHARACTERISTICS_NX_COMPAT;
    EXPECT_EQ(header().DllCharacteristics & ASLR_AND_DEP, ASLR_AND_DEP);
    EXPECT_NE(std::string_view(at<char>(0), header().SizeOfImage).find("stack smashing detected"), std::string::npos);

    constexpr size_t FIXED_INFO_OFFSET = 40;
    const HRSRC resource = FindResourceW(module.get(), MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION);
    ASSERT_NE(resource, nullptr);
    const auto& version = *reinterpret_cast<const VS_FIXEDFILEINFO*>(
        static_cast<const char*>(LockResource(LoadResource(module.get(), resource))) + FIXED_INFO_OFFSET);
    EXPECT_EQ(version.dwFileVersionMS, 1U << 16 | 23);
    EXPECT_EQ(version.dwFileVersionLS, 216U << 16 | 0);
}

} // namespace
