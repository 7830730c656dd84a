#pragma once

#include <memory>

namespace os::inline ravo {

bool closeHandle(void* handle) noexcept;

struct HandleCloser {
    void operator()(void* handle) const noexcept { closeHandle(handle); }
};

/// An owned kernel object. "None" is always null, never the system's invalid-handle value.
using Handle = std::unique_ptr<void, HandleCloser>;

} // namespace os::inline ravo
