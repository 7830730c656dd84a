#include "SupportCore/Exception.h"
#include "SupportCore/HexText.h"
#include "SupportCore/LogItem.h"
#include "SupportCore/ResourceLoader.h"
#include "SupportCore/Text.h"
#include "SupportCore/win32/Api.h"
#include "SupportCore/win32/StringIds.h"

#include <cstdlib>

namespace {

void checkConversion(errno_t error)
{
    if (error != 0) {
        LogItem("SysException::What") << "error: " << error;
        throw Exception("Function returned error: %s") << error;
    }
}

std::string toMultiByte(const wchar_t* text)
{
    size_t size = 0;
    checkConversion(wcstombs_s(&size, nullptr, 0, text, 0));
    std::string bytes(size, '\0');
    checkConversion(wcstombs_s(&size, bytes.data(), bytes.size(), text, bytes.size()));
    bytes.pop_back();
    return bytes;
}

std::string describeUnknown(DWORD error)
{
    wchar_t text[ResourceLoader::DEFAULT_CAPACITY];
    ResourceLoader().LoadString(IDS_UNKNOWN_SYSTEM_ERROR, text);
    return ToNarrow(text) + "0x" + ToHexNumber(error);
}

std::string describe(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, LANG_USER_DEFAULT, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const os::Owned<wchar_t*, LocalFree> owner(text);
    return length != 0 ? toMultiByte(text) : describeUnknown(error);
}

} // namespace

SysException::SysException() : SysException(GetLastError()) {}

const std::string& SysException::What()
{
    return m_text += (m_text.empty() ? "" : ":") + describe(m_lastError);
}
