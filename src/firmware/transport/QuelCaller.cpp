#include "firmware/transport/QuelCaller.h"

#include "SupportCore/LogItem.h"

namespace brem {

bool QuelCaller::ZibCommand(const uint8_t* request, uint32_t length, uint8_t* response, size_t capacity)
{
    // The response header and the status. Without them the zeros of the caller's room would read as success.
    constexpr uint32_t SHORTEST_REPLY = 16;

    if (!response)
        throw AssertException("Response buffer is NULL");

    Buffer reply;
    const bool executed = ZibCommand(QuelClientType::KRX, request, length, reply);
    LogItem(LogLevel::Debug) << "ZibCommand: VOX response expected size: " << capacity
                             << ", actual size: " << (executed ? reply.size() : 0) << ".";
    if (!executed)
        return false;

    if (reply.size() > capacity) {
        LogItem(LogLevel::Debug) << "VOX Error: Response too big. Received: " << reply.size()
                                 << " but expected at most " << capacity << ".";
        return false;
    }
    if (reply.size() < SHORTEST_REPLY) {
        LogItem(LogLevel::Debug) << "VOX Error: Response too small. Received: " << reply.size()
                                 << " but expected at least " << SHORTEST_REPLY << ".";
        return false;
    }
    std::copy_n(reply.data(), reply.size(), response);
    return true;
}

} // namespace brem
