#pragma once

#include "SupportCore/LogItem.h"
#include "ravo/ravoClient.h"

enum class LineForm {
    Tagged, ///< "[INF] [N/A] function: text"
    Named,  ///< "function: [INF] [N/A] text"
};

/// The lines of an export, or of a function that works for one.
class CallLog {
public:
    constexpr CallLog(const char* function, LineForm form) noexcept : m_function(function), m_form(form) {}

    void write(LogLevel level, const auto&... pieces) const
    {
        if (m_form == LineForm::Named)
            (TaggedLog(m_function, level) << ... << pieces);
        else
            ((TaggedLog(level) << m_function << ": ") << ... << pieces);
    }

    void info(const auto&... pieces) const { write(LogLevel::Info, pieces...); }

    /// Logs how the call ends and returns the result, which stands even when the line cannot be written.
    template <class Result>
    Result conclude(LogLevel level, Result result, const auto&... pieces) const noexcept
    {
        TryToLog([&] { write(level, pieces...); });
        return result;
    }

    auto succeed(auto result, const auto&... pieces) const noexcept
    {
        return conclude(LogLevel::Info, result, pieces...);
    }
    auto fail(auto result, const auto&... pieces) const noexcept
    {
        return conclude(LogLevel::Error, result, pieces...);
    }

    ravoStatus refuseNull(const char* argument) const noexcept
    {
        return fail(STATUS_INVALID_PARAM, argument, " is NULL. Status: STATUS_INVALID_PARAM.");
    }

private:
    const char* m_function;
    LineForm m_form;
};
