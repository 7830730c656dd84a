#include "model/Proxy.h"

#include "model/Machine.h"

using sim::link::Operation;
using sim::link::Verdict;

namespace {

constexpr uint32_t NO_CONNECTION = 30;

uint32_t numberOf(const void* caid)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(caid));
}

/// As a real proxy reads its settings: through the virtual functions of an object from another module.
std::string harbNameIn(ravoUtils::Config& config)
{
    const auto giveBack = [&config](std::string* text) { config.freeString(text); };
    std::string* name = nullptr;
    config.getStringAlloc("HarbName", &name, nullptr, nullptr);
    return *std::unique_ptr<std::string, decltype(giveBack)>(name, giveBack);
}

} // namespace

namespace sim {

uint64_t proxyMessage(uint32_t protocol, void* caid, ravoMessageBuffer* buffer, const ravoBinary* payload,
                      ravoUtils::Config* config)
{
    Server::Call call{protocol, numberOf(caid), {}, harbNameIn(*config), {buffer->data, buffer->data + buffer->length}};
    if (payload)
        call.payload.emplace(payload->data, payload->data + payload->size);

    const Answer answer = ask(Operation::Message, 0, encode(call));
    if (answer.verdict != Verdict::Done)
        return NO_CONNECTION;
    const Server::Result result = decodeResult(answer.data);
    if (result.status == 0) {
        const auto length = static_cast<uint16_t>(std::min<size_t>(result.message.size(), buffer->capacity));
        std::copy_n(result.message.data(), length, buffer->data);
        buffer->length = result.length.value_or(length);
        buffer->capacity = result.capacity.value_or(buffer->capacity);
    }

    constexpr uint64_t MEANINGLESS_BITS = 0xA5A5ULL << 48;
    return MEANINGLESS_BITS | uint64_t{result.error} << 32 | result.status;
}

uint32_t proxyCaidProtect(const uint8_t* blob, void** caid)
{
    const size_t size = 8 + size_t{Bytes(blob, blob + 6).u16(4)};
    const Answer answer = ask(Operation::ProtectCaid, 0, {blob, blob + size});
    if (answer.verdict != Verdict::Done)
        return answer.value != 0 ? answer.value : NO_CONNECTION;
    *caid = reinterpret_cast<void*>(uintptr_t{answer.value}); // NOLINT(performance-no-int-to-ptr)
    return 0;
}

uint32_t proxyCaidDestroy(void* caid)
{
    return ask(Operation::DestroyCaid, numberOf(caid)).verdict == Verdict::Done ? 0 : NO_CONNECTION;
}

} // namespace sim
