#include "firmware/transport/ZibCommandRemote.h"

#include "SupportCore/HexText.h"
#include "SupportCore/LogItem.h"
#include "firmware/transport/win32/QuelServer.h"

namespace brem {
namespace {

constexpr const char* FUNCTION = "brem::ZibCommandRemote::ZibCommand";

using SafeArray = os::Owned<SAFEARRAY*, SafeArrayDestroy>;

bool fail(const auto&... pieces)
{
    (LogItem(FUNCTION, LogLevel::Error) << ... << pieces);
    return false;
}

bool check(HRESULT result, const char* failure)
{
    return SUCCEEDED(result) || fail(failure, Hex{result});
}

bool toArray(Bytes request, SafeArray& array)
{
    if (request.size() > INT32_MAX)
        return fail("Remote ZibCommand failed. Command size is too big: ", request.size());
    array.reset(SafeArrayCreateVector(VT_I1, 0, static_cast<ULONG>(request.size())));
    if (!array)
        return fail("SafeArrayCreateVector failed.");

    LONG index = 0;
    for (uint8_t byte : request) {
        if (!check(SafeArrayPutElement(array.get(), &index, &byte), "SafeArrayPutElement failed. hr=0x"))
            return false;
        ++index;
    }
    return true;
}

/// The array comes from another program: nothing about it is taken on trust.
bool measure(SAFEARRAY* array, LONG& first, uint32_t& count)
{
    if (!array)
        return fail("Quel COM server did not return a proper array");
    if (SafeArrayGetDim(array) != 1)
        return fail("Error: Response SafeArray must have 1 dimension");

    LONG last = 0;
    VARTYPE type = VT_EMPTY;
    if (!check(SafeArrayGetLBound(array, 1, &first), "SafeArrayGetLBound failed. HRESULT=0x") ||
        !check(SafeArrayGetUBound(array, 1, &last), "SafeArrayGetUBound failed. HRESULT=0x") ||
        !check(SafeArrayGetVartype(array, &type), "SafeArrayGetVartype failed. HRESULT=0x"))
        return false;

    const int64_t size = int64_t{last} - first + 1;
    LogItem(FUNCTION) << "Response SafeArray size=" << size;
    if (type != VT_I1 || SafeArrayGetElemsize(array) != 1)
        return fail("Error: Response SafeArray has wrong data type");
    if (size < 0 || size > INT32_MAX)
        return fail("Error: Response SafeArray has invalid bounds");
    count = static_cast<uint32_t>(size);
    return true;
}

bool fromArray(SAFEARRAY* array, Buffer& response)
{
    LONG first = 0;
    uint32_t count = 0;
    if (!measure(array, first, count))
        return false;

    response.Alloc(count);
    for (uint32_t i = 0; i < count; ++i) {
        LONG index = first + static_cast<LONG>(i);
        if (!check(SafeArrayGetElement(array, &index, response.data() + i), "SafeArrayGetElement failed. HRESULT=0x"))
            return false;
    }
    LogItem(FUNCTION) << "Finishing with success. Response:";
    LogItem(FUNCTION) << ToHexString(response.bytes());
    return true;
}

bool execute(const QuelServer& server, QuelClientType client, Bytes request, Buffer& response)
{
    SafeArray requestArray;
    if (!toArray(request, requestArray))
        return false;

    LogItem(FUNCTION) << "Entering. Command:";
    LogItem(FUNCTION) << "inBuffSize = " << request.size();
    LogItem(FUNCTION) << ToHexString(request);
    LogItem(FUNCTION) << "Calling remote ZibCommand...";
    SafeArray responseArray;
    const HRESULT result = server->ZibCommand(static_cast<ULONG>(client), requestArray.get(), os::Out(responseArray));
    if (!check(result, "Remote ZibCommand failed. hr=0x"))
        return false;
    LogItem(FUNCTION) << "Remote ZibCommand finished ok.";
    return fromArray(responseArray.get(), response);
}

} // namespace

bool ZibCommandRemote::ZibCommand(QuelClientType client, const uint8_t* request, uint32_t length, Buffer& response)
{
    QuelServer server;
    if (!server.InitializeCOM())
        return fail("ZibCommand failed: unable to initialize COM.");

    const bool executed = execute(server, client, {request, length}, response);
    if (!server.UninitializeCOM(this))
        return fail("Unable to Uninitialize COM.");
    return executed;
}

} // namespace brem
