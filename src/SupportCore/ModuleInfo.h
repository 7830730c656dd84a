#pragma once

#include <string>

inline namespace ravo {

using ModuleHandle = void*;

/// The directory, with its trailing separator, of a module that is loaded already. These throw SysException.
std::wstring getModuleDirectory(const std::wstring& moduleName);
std::wstring getModulePath(ModuleHandle module);
/// The last component of the module's path.
std::wstring getModuleFileName(ModuleHandle module);

} // namespace ravo

namespace brem {

class IModuleInfo {
public:
    virtual ~IModuleInfo() = default;
    /// The module's directory joined with the path.
    virtual std::wstring GetAbsolutePath(const std::wstring& relativePath) const = 0;
    /// Finds the directory. After a failure, which is logged, a later call tries again.
    virtual bool InitializeModuleInfo() = 0;
};

class ModuleInfo : public IModuleInfo {
public:
    explicit ModuleInfo(std::wstring moduleName) : m_moduleName(std::move(moduleName)) {}

    std::wstring GetAbsolutePath(const std::wstring& relativePath) const override;
    bool InitializeModuleInfo() override;

private:
    std::wstring m_moduleName;
    std::wstring m_directory;
    bool m_initialized = false;
};

} // namespace brem
