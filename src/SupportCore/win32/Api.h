#pragma once

#include "SupportCore/Handle.h"

#include <windows.h>

// Member functions of ours have these names; the Win32 functions are always called with their W suffix.
#undef LoadString
#undef SendMessage

namespace os::inline ravo {

template <auto Release>
struct Releaser {
    void operator()(auto* resource) const noexcept { Release(resource); }
};

/// Owns a resource of the pointer type P, which the function `Release` gives back.
template <class P, auto Release>
using Owned = std::unique_ptr<std::remove_pointer_t<P>, Releaser<Release>>;

/// For the calls that report a failure as INVALID_HANDLE_VALUE, which an owner must not hold.
inline HANDLE nullIfInvalid(HANDLE handle) noexcept
{
    return handle == INVALID_HANDLE_VALUE ? nullptr : handle;
}

/// Lets a call fill an owner through an out-parameter: `OpenProcessToken(process, access, Out(token))`.
template <class Owner>
class Out {
public:
    explicit Out(Owner& owner) noexcept : m_owner(owner) {}
    ~Out() { m_owner.reset(m_resource); }
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;

    operator typename Owner::pointer *() noexcept { return &m_resource; }

private:
    Owner& m_owner;
    typename Owner::pointer m_resource = nullptr;
};

} // namespace os::inline ravo
