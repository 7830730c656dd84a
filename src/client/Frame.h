#pragma once

#include <string>

namespace ravoUtils {

/// Publishes the module information on the first call. Returns whether it knows the module's directory.
bool InitializeModuleInfoSingleton(const std::wstring& moduleName);

} // namespace ravoUtils
