// Stands in for the imports from ravoProxy.dll, and for the guard around them.

#include "client/Proxy.h"

#include "client/Foreign.h"
#include "host/Host.h"
#include "model/Proxy.h"

namespace {

auto outside(auto function, auto... arguments)
{
    const host::OutsideLibrary scope;
    return function(arguments...);
}

} // namespace

ravoStatus CallForeign(Work call)
{
    return call();
}

uint64_t ravoMessage(uint32_t protocol, void* caid, ravoMessageBuffer* buffer, const ravoBinary* payload,
                     ravoConfig* config)
{
    return outside(sim::proxyMessage, protocol, caid, buffer, payload, config);
}

uint32_t ravoCaidProtect(const uint8_t* blob, void** caid)
{
    return outside(sim::proxyCaidProtect, blob, caid);
}

uint32_t ravoCaidDestroy(void* caid)
{
    return outside(sim::proxyCaidDestroy, caid);
}
