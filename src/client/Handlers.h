#pragma once

#include "SupportCore/Exception.h"
#include "client/utils/CallLog.h"
#include "ravo/ravoClient.h"

#include <span>

// The one place where exceptions become statuses.

enum class Caught {
    Locked,
    VoxUnreachable,
    VoxUnknownPlatform,
    Vox, ///< With any reason.
    BufferWriter,
    Config,
    Exception, ///< Any of its branch, to which Vox and Config do not belong.
    Anything,
};

/// A catch clause, as data. In the text, "{}" stands for what the exception has to tell.
struct Handler {
    Caught caught;
    ravoStatus status;
    LineForm form;
    const char* text;
    const char* secondLine = nullptr;
    LogLevel level = LogLevel::Error;
};

/// Tried in order. The last one catches Anything.
struct Handlers {
    std::span<const Handler> first;
    std::span<const Handler> then = {};
};

constexpr Handler STANDARD_HANDLERS[] = {
    {Caught::VoxUnreachable, STATUS_MISSING_VOX, LineForm::Tagged,
     "VOX exception occurred with reason={}. Status: STATUS_ERROR.", "Status: STATUS_MISSING_VOX"},
    {Caught::VoxUnknownPlatform, STATUS_UNSUPPORTED_PLATFORM, LineForm::Tagged,
     "VOX exception occurred with reason={}. Status: STATUS_ERROR.", "Status: STATUS_UNSUPPORTED_PLATFORM."},
    {Caught::Vox, STATUS_ERROR, LineForm::Tagged, "VOX exception occurred with reason={}. Status: STATUS_ERROR.",
     "Status: STATUS_ERROR."},
    {Caught::Config, STATUS_CONFIG_ERROR, LineForm::Tagged, "ErrorReason={}"},
    {Caught::Exception, STATUS_ERROR, LineForm::Tagged, "Exception occurred: {}. Status: STATUS_ERROR."},
    {Caught::Anything, STATUS_ERROR, LineForm::Tagged, "Unknown exception occurred. Status: STATUS_ERROR."},
};

/// A function to call at once, borrowed. Unlike std::function it never allocates, so making one cannot throw
/// outside the handlers.
class Work {
public:
    template <std::invocable F>
    Work(const F& function) noexcept
        : m_function(&function), m_call([](const void* f) -> ravoStatus { return (*static_cast<const F*>(f))(); })
    {
    }

    ravoStatus operator()() const { return m_call(m_function); }

private:
    const void* m_function;
    ravoStatus (*m_call)(const void*);
};

/// The result of the work, or that of the first handler that catches what it throws.
ravoStatus Guarded(const char* function, Handlers handlers, Work work) noexcept;
