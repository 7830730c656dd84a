#pragma once

#include "ravo/Config.h"
#include "ravo/ravoClient.h"

// The three functions of the simulated ravoProxy.dll, which carries each call to the machine's licensing server.
// A caid is a number.
namespace sim {
extern "C" {

uint64_t proxyMessage(uint32_t protocol, void* caid, ravoMessageBuffer* buffer, const ravoBinary* payload,
                      ravoUtils::Config* config);
uint32_t proxyCaidProtect(const uint8_t* blob, void** caid);
uint32_t proxyCaidDestroy(void* caid);
}
} // namespace sim
