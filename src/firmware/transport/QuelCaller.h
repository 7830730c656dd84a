#pragma once

#include "SupportCore/Buffer.h"
#include "firmware/transport/Quel.h"

namespace brem {

/// Executes one firmware command. A failure is logged and returned as false.
class QuelCaller {
public:
    virtual ~QuelCaller() = default;

    /// On success `response`, which must be empty, holds exactly the reply.
    virtual bool ZibCommand(QuelClientType client, const uint8_t* request, uint32_t length, Buffer& response) = 0;

    /// For the licensing client. The reply goes to the start of `response`, whose other bytes stay as they are.
    /// A reply that does not fit, or that is too short to hold a status, is a failure.
    bool ZibCommand(const uint8_t* request, uint32_t length, uint8_t* response, size_t capacity);
};

} // namespace brem
