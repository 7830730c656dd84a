#include "firmware/transport/win32/QuelServer.h"

#include "Guids.h"
#include "SupportCore/LogItem.h"

namespace {

constexpr const char* INITIALIZE = "brem::ZibCommandRemote::InitializeCOM";
constexpr const char* UNINITIALIZE = "brem::ZibCommandRemote::UninitializeCOM";

} // namespace

bool QuelServer::InitializeCOM()
{
    LogItem(INITIALIZE) << "CoInitializeEx STA (ZibCommandRemote)";
    if (const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); FAILED(result)) {
        LogItem(INITIALIZE, LogLevel::Error) << "Failed to initialize COM. hr=0x" << Hex{result};
        return false;
    }
    m_apartment.emplace();
    LogItem(INITIALIZE) << "COM initialized.";

    void* object = nullptr;
    const HRESULT result =
        CoCreateInstance(identifiers::COM_CLASS, nullptr, CLSCTX_ALL, identifiers::COM_INTERFACE, &object);
    if (FAILED(result) || !object) {
        LogItem(INITIALIZE, LogLevel::Error) << "Failed to connect to Quel COM server. hr=0x" << Hex{result};
        return false;
    }
    m_object.reset(static_cast<IQuelServer*>(object));
    LogItem(INITIALIZE) << "Quel COM object instance created.";
    return true;
}

bool QuelServer::UninitializeCOM(const void* caller)
{
    try {
        return releaseAndLeave();
    } catch (...) {
        TaggedLog(LogLevel::Error, caller) << "Unknown exception when uninitializing COM.";
        return false;
    }
}

bool QuelServer::releaseAndLeave()
{
    LogItem(UNINITIALIZE) << "Deinitialize COM.";
    if (!m_object) {
        LogItem(UNINITIALIZE) << "COM component is NULL.";
        return true;
    }

    LogItem(UNINITIALIZE) << "Releasing COM object.";
    if (static_cast<int32_t>(m_object.release()->Release()) < 0) {
        LogItem(UNINITIALIZE) << "Release COM object failed.";
        return false;
    }
    LogItem(UNINITIALIZE) << "Closing the COM library on the current thread.";
    m_apartment.reset();
    return true;
}
