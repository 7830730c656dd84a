#pragma once

#include "SupportCore/LogSink.h"
#include "SupportCore/ResourceException.h"
#include "SupportCore/Singleton.h"
#include "SupportCore/Text.h"
#include "support/ConfigMemory.h"

#include <gmock/gmock.h>

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

/// The exception of type E that `action` throws. Anything else fails the test.
template <class E>
E thrown(auto action)
{
    try {
        action();
    } catch (const E& e) {
        return e;
    }
    throw std::logic_error("nothing was thrown");
}

#define THROWN(E, ...) thrown<E>([&] { __VA_ARGS__; })
#define WHAT(E, ...) std::string(THROWN(E, __VA_ARGS__).what())
#define VOX_REASON(...) THROWN(brem::VoxException, __VA_ARGS__).reason

/// Collects what the code under test logs.
class LogCapture : LogOutlet {
public:
    LogCapture() { sink.AddOutlet(LogSink::MAIN_CHANNEL, *this); }

    /// Every entry as its level's digit, a blank, the text and a line feed: "2 Something failed\n".
    std::string text;
    /// A line that holds this text is refused, as a full disk would.
    std::optional<std::string> failOn;
    /// Called with each line, at the moment when it is written.
    std::function<void(const std::string&)> onLine;
    LogSink sink{"ravoClient:"};

private:
    bool WantsHeader() const override { return false; }

    void Log(std::wstring_view wide, LogLevel level) override
    {
        const std::string line = WideToUtf8(wide);
        if (failOn && line.find(*failOn) != std::string::npos)
            throw LoggerException("refused");
        if (onLine)
            onLine(line);
        text += std::to_string(static_cast<int>(level)) + ' ' + line + '\n';
    }

    Singleton<LogSink> m_registration{&sink};
};

/// Settings that are published, as during an exported call.
class PublishedSettings : public ConfigMemory {
    Singleton<IConfig> m_registration{this};
};
