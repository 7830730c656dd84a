// A second process for the tests: loads the given ravoClient.dll and asks for its version the given number of times.

#include "SupportCore/win32/Api.h"
#include "ravo/ravoClient.h"

#include <bit>
#include <string>

int wmain(int argc, wchar_t** argv)
{
    const HMODULE library = argc == 3 ? LoadLibraryW(argv[1]) : nullptr;
    if (!library)
        return 1;
    const auto ask = std::bit_cast<decltype(&ravoGetClientVersion)>(GetProcAddress(library, "ravoGetClientVersion"));
    for (int left = std::stoi(argv[2]); left > 0; --left)
        ask();
    return 0;
}
