#pragma once

namespace ravoUtils {

constexpr const wchar_t* MODULE_NAME = L"ravoClient.dll";

} // namespace ravoUtils
