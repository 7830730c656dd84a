#pragma once

#include <chrono>
#include <string>
#include <vector>

/// What the stand-ins for the Windows code answer, and what they have seen.
namespace host {

/// Where the library is loaded from, with a trailing separator; empty while it is not. Also the data directory.
inline std::wstring moduleDirectory;

/// The pauses that were asked for. None is waited for.
inline std::vector<std::chrono::milliseconds> pauses;

/// Lives while the machine or the proxy library is at work, whose allocations are not the library's.
struct OutsideLibrary {
    OutsideLibrary() { ++depth; }
    ~OutsideLibrary() { --depth; }

    static inline thread_local int depth = 0;
};

} // namespace host
