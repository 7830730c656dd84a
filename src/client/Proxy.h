#pragma once

#include "ravo/ravoClient.h"

// What the library imports from ravoProxy.dll, which talks to the licensing server. Call it through CallForeign.
extern "C" {

/// Sends the buffer's message and puts the server's answer in its place. `payload` may be null.
/// Bits 0 to 31 of the result are a status, 0 for success; bits 32 to 47 are an error code.
/// `config` is never null: where the application passed none, it is the library's own. A proxy that reads it must be
/// built with the DLL's compiler.
uint64_t ravoMessage(uint32_t protocol, void* caid, ravoMessageBuffer* buffer, const ravoBinary* payload,
                     ravoConfig* config);

/// Makes a caid from a blob: 4 zeros, the 16-bit length of the content, the content, 2 zeros. Returns a status.
uint32_t ravoCaidProtect(const uint8_t* blob, void** caid);
uint32_t ravoCaidDestroy(void* caid);
}
