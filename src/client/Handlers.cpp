#include "client/Handlers.h"

#include "SupportCore/Buffer.h"
#include "SupportCore/ResourceException.h"
#include "support/Values.h"

namespace {

// Below, a null exception is one that does not derive from BaseException.

bool catches(Caught caught, const BaseException* e) noexcept
{
    const auto* vox = dynamic_cast<const brem::VoxException*>(e);
    switch (caught) {
    case Caught::Locked: return dynamic_cast<const brem::LockedException*>(e);
    case Caught::VoxUnreachable: return vox && vox->reason == brem::QUEL_COMM_FAILED;
    case Caught::VoxUnknownPlatform: return vox && vox->reason == brem::REASON_UNKNOWN_PLATFORM;
    case Caught::Vox: return vox;
    case Caught::BufferWriter: return dynamic_cast<const brem::BufferWriterException*>(e);
    case Caught::Config: return dynamic_cast<const ConfigError*>(e);
    case Caught::Exception: return dynamic_cast<const Exception*>(e);
    default: return true;
    }
}

std::string detailsOf(const BaseException& e)
{
    if (const auto* vox = dynamic_cast<const brem::VoxException*>(&e))
        return std::to_string(vox->reason);
    if (const auto* config = dynamic_cast<const ConfigError*>(&e))
        return config->GetReasonText() + ", Missing or invalid parameter(s): " + config->JoinParameters(", ");
    return e.what();
}

void report(const char* function, const Handler& handler, const BaseException* e)
{
    constexpr std::string_view PLACEHOLDER = "{}";

    std::string text = handler.text;
    if (const size_t place = text.find(PLACEHOLDER); e && place != std::string::npos)
        text.replace(place, PLACEHOLDER.size(), WithoutCredential(detailsOf(*e)));

    const CallLog log(function, handler.form);
    log.write(handler.level, text);
    if (handler.secondLine)
        log.write(handler.level, handler.secondLine);
}

ravoStatus handle(const char* function, const Handlers& handlers, const BaseException* e) noexcept
{
    for (const auto group : {handlers.first, handlers.then}) {
        for (const Handler& handler : group) {
            if (catches(handler.caught, e)) {
                TryToLog([&] { report(function, handler, e); });
                return handler.status;
            }
        }
    }
    return STATUS_ERROR;
}

} // namespace

ravoStatus Guarded(const char* function, Handlers handlers, Work work) noexcept
{
    try {
        return work();
    } catch (const BaseException& e) {
        return handle(function, handlers, &e);
    } catch (...) {
        return handle(function, handlers, nullptr);
    }
}
