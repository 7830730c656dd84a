#pragma once

#include "SupportCore/win32/Api.h"

#include <oleauto.h>
#include <optional>

/// The interface of the firmware-command server. Both arrays are one-dimensional, of VT_I1, and the caller's.
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): COM objects are released, not deleted.
struct IQuelServer : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE ZibCommand(ULONG clientType, SAFEARRAY* request, SAFEARRAY** response) = 0;
};

/// The server object, and the apartment in which it lives, for one command.
class QuelServer {
public:
    bool InitializeCOM();
    /// The orderly end, which logs. Without it the destructor gives both back in silence.
    bool UninitializeCOM(const void* caller);

    IQuelServer* operator->() const noexcept { return m_object.get(); }

private:
    struct Apartment {
        Apartment() = default;
        ~Apartment() { CoUninitialize(); }
        Apartment(const Apartment&) = delete;
        Apartment& operator=(const Apartment&) = delete;
    };

    static void release(IQuelServer* object) noexcept { object->Release(); }
    bool releaseAndLeave();

    std::optional<Apartment> m_apartment;
    os::Owned<IQuelServer*, release> m_object;
};
