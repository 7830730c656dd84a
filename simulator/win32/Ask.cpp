#include "SupportCore/win32/Api.h"
#include "model/Machine.h"
#include "win32/Pipes.h"

namespace sim {

// A connection for each question, so that the module that asks holds no handle between calls.
Answer ask(link::Operation operation, uint32_t argument, const Bytes& data)
{
    constexpr DWORD PATIENCE = 30'000;

    Bytes question = Bytes().u32(0, static_cast<uint32_t>(operation)).u32(4, argument).append(data);
    const auto room = std::make_unique_for_overwrite<uint8_t[]>(link::LONGEST_MESSAGE);
    DWORD size = 0;
    if (!CallNamedPipeW(L"\\\\.\\" SIM_SERVICE_PIPE, question.data(), static_cast<DWORD>(question.size()), room.get(),
                        link::LONGEST_MESSAGE, &size, PATIENCE))
        return {link::Verdict::Failed};

    const Bytes answer(room.get(), room.get() + size);
    const link::Verdict verdict{answer.u32(0)};
    const uint32_t value = answer.u32(4);
    if (verdict == link::Verdict::Throws && value == 0)
        throw std::runtime_error("the proxy's own");
    if (verdict == link::Verdict::Throws)
        RaiseException(value, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    return {verdict, value, answer.from(sizeof(link::AnswerHeader))};
}

} // namespace sim
