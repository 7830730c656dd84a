// A ravoProxy.dll whose server answers on the spot. The floor has no server, and the way to one is not the library's
// cost. There is one caid, which is any pointer.

#include "model/Proxy.h"
#include "model/Server.h"

uint64_t sim::proxyMessage(uint32_t, void*, ravoMessageBuffer* buffer, const ravoBinary*, ravoUtils::Config*)
{
    const auto answer = Server::answer({buffer->data, buffer->data + buffer->length});
    if (!answer)
        return Server::BAD_MESSAGE;
    std::ranges::copy(*answer, &buffer->data[0]);
    buffer->length = static_cast<uint16_t>(answer->size());
    return 0;
}

uint32_t sim::proxyCaidProtect(const uint8_t*, void** caid)
{
    *caid = static_cast<void*>(caid);
    return 0;
}

uint32_t sim::proxyCaidDestroy(void*)
{
    return 0;
}
