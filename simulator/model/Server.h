#pragma once

#include "model/Bytes.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace sim {

/// A licensing server that grants every well-formed request, and what the proxy library keeps on the way to it.
class Server {
public:
    // What ravoMessage returns when it fails.
    static constexpr uint32_t INVALID_CAID = 13;
    static constexpr uint32_t BAD_MESSAGE = 40;

    struct Call {
        uint32_t protocol;
        uint32_t caid;
        std::optional<Bytes> payload;
        std::string harbName; ///< The setting, as the proxy read it from the configuration that it was handed.
        Bytes message;
    };

    struct Result {
        uint32_t status = 0;
        uint16_t error = 0;
        Bytes message = {};
        /// What a faulty proxy leaves in the buffer's header.
        std::optional<uint16_t> length = {};
        std::optional<uint16_t> capacity = {};
    };

    /// The answer to a message of the firmware; none when that is malformed.
    static std::optional<Bytes> answer(const Bytes& message);

    Result handle(const Call& call);

    /// The new caid, or 0 for a malformed blob.
    uint32_t protect(const Bytes& blob);

    /// The content of each live caid.
    std::map<uint32_t, Bytes> caids;
    uint32_t protectStatus = 0;
    /// May change the result of a call before the proxy gets it.
    std::function<void(const Call&, Result&)> tamper;

private:
    uint32_t m_lastCaid = 0;
};

// How the two travel between the proxy library and the machine.
Bytes encode(const Server::Call& call);
Bytes encode(const Server::Result& result);
Server::Call decodeCall(const Bytes& bytes);
Server::Result decodeResult(const Bytes& bytes);

} // namespace sim
