#pragma once

#include "SupportCore/HexText.h"
#include "firmware/transport/QuelCaller.h"
#include "model/Bytes.h"

#include <deque>
#include <sstream>

/// Bytes from hexadecimal text. Blanks are ignored.
inline sim::Bytes hex(std::string text)
{
    std::erase(text, ' ');
    sim::Bytes bytes;
    for (size_t i = 0; i < text.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

inline sim::Bytes bytesOf(const brem::Buffer& buffer)
{
    return {buffer.bytes().begin(), buffer.bytes().end()};
}

/// A reply of the licensing client, of the given size, with only its status set.
inline sim::Bytes reply(uint32_t status = 0, size_t size = 16)
{
    return sim::Bytes(size).u32(12, status);
}

/// Answers with the replies that it was given, and fails once they are used up.
struct ScriptedCaller : brem::QuelCaller {
    using QuelCaller::ZibCommand;

    bool ZibCommand(QuelClientType client, const uint8_t* request, uint32_t length, brem::Buffer& response) override
    {
        clients.push_back(client);
        requests.emplace_back(request, request + length);
        if (replies.empty())
            return false;
        response = brem::Buffer(replies.front());
        replies.pop_front();
        return true;
    }

    std::deque<sim::Bytes> replies;
    std::vector<sim::Bytes> requests;
    std::vector<QuelClientType> clients;
};
