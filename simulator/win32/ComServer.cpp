// The simulated firmware-command server: an in-process COM server that relays each command to the machine.

#include "Guids.h"
#include "SupportCore/win32/Api.h"
#include "model/Machine.h"

#include <oleauto.h>

using namespace sim;
using link::ArrayShape;

namespace {

std::optional<Bytes> bytesOf(SAFEARRAY* array)
{
    VARTYPE type = VT_EMPTY;
    if (!array || array->cDims != 1 || array->rgsabound[0].lLbound != 0 || FAILED(SafeArrayGetVartype(array, &type)) ||
        type != VT_I1)
        return std::nullopt;
    const auto* data = static_cast<const uint8_t*>(array->pvData);
    return Bytes(data, data + array->rgsabound[0].cElements);
}

SAFEARRAY* arrayOf(const Bytes& bytes, ArrayShape shape)
{
    if (shape == ArrayShape::Missing)
        return nullptr;

    SAFEARRAYBOUND bounds[] = {{static_cast<ULONG>(bytes.size()), shape == ArrayShape::StartingAtFive ? 5 : 0}, {1, 0}};
    SAFEARRAY* array = SafeArrayCreate(shape == ArrayShape::OfWords ? VT_I2 : VT_I1,
                                       shape == ArrayShape::TwoDimensions ? 2 : 1, bounds);
    std::ranges::copy(bytes, static_cast<uint8_t*>(array->pvData));

    if (shape == ArrayShape::NegativeSize)
        array->rgsabound[0] = {0xFFFFFFF0, 0};
    if (shape == ArrayShape::Overflowing)
        array->rgsabound[0] = {0xFFFFFFFF, INT32_MIN};
    return array;
}

/// The objects here hold no state, so one static instance of each serves, and references need no counting.
template <class Interface>
class StaticObject : public Interface { // NOLINT(cppcoreguidelines-virtual-class-destructor)
public:
    explicit constexpr StaticObject(const IID& id) : m_id(id) {}

    STDMETHODIMP QueryInterface(REFIID id, void** object) override
    {
        *object = id == m_id || id == IID_IUnknown ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

private:
    const IID& m_id;
};

class Server final : public StaticObject<IDispatch> {
public:
    using StaticObject::StaticObject;

    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // The first method after those of IDispatch.
    virtual STDMETHODIMP Execute(ULONG client, SAFEARRAY* request, SAFEARRAY** response)
    {
        const auto command = bytesOf(request);
        if (!command || *response)
            return E_INVALIDARG;
        const Answer answer = ask(link::Operation::ServerCommand, client, *command);
        if (answer.verdict != link::Verdict::Done)
            return E_FAIL;
        *response = arrayOf(answer.data, ArrayShape{answer.value});
        return S_OK;
    }
};

Server g_server(identifiers::COM_INTERFACE);

class Factory final : public StaticObject<IClassFactory> {
public:
    using StaticObject::StaticObject;

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** object) override
    {
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        if (ask(link::Operation::CreateServer).verdict != link::Verdict::Done)
            return CO_E_SERVER_EXEC_FAILURE;
        return g_server.QueryInterface(id, object);
    }

    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

Factory g_factory(IID_IClassFactory);

} // namespace

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, void** ppv)
{
    return rclsid == identifiers::COM_CLASS ? g_factory.QueryInterface(riid, ppv) : CLASS_E_CLASSNOTAVAILABLE;
}
