#pragma once

#include "firmware/transport/QuelCaller.h"

namespace brem {

/// Executes commands through the firmware-command COM server. It holds nothing between commands: each one enters a
/// single-threaded apartment on the calling thread, and so fails on a thread of the multithreaded apartment.
class ZibCommandRemote : public QuelCaller {
public:
    using QuelCaller::ZibCommand;
    bool ZibCommand(QuelClientType client, const uint8_t* request, uint32_t length, Buffer& response) override;
};

} // namespace brem
