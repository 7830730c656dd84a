#pragma once

#include "SupportCore/UnwindWatch.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

inline namespace ravo {

enum class LogLevel : uint32_t { Debug = 0, Info = 1, Error = 2, Fatal = 3 };

/// One number or address in hexadecimal: `item << Hex{status}`.
template <class T>
struct Hex {
    explicit Hex(T number) noexcept : value(number) {}

    T value;
};

/// One log entry. It goes to the published LogSink when the item is destroyed, which is also when a failed
/// write reaches the writer, as LoggerException.
class LogItem {
public:
    explicit LogItem(LogLevel itemLevel) noexcept : level(itemLevel) {}
    /// Starts with the function's name and ": ".
    explicit LogItem(std::string_view function, LogLevel itemLevel = LogLevel::Debug);
    virtual ~LogItem() noexcept(false);
    LogItem(const LogItem&) = delete;
    LogItem& operator=(const LogItem&) = delete;

    LogItem& operator<<(std::string_view utf8);
    LogItem& operator<<(std::wstring_view text);
    LogItem& operator<<(const char* utf8) { return *this << std::string_view(utf8 ? utf8 : "NULL"); }
    LogItem& operator<<(const wchar_t* text) { return *this << std::wstring_view(text ? text : L"NULL"); }
    LogItem& operator<<(const void* address) { return *this << reinterpret_cast<intptr_t>(address); }
    LogItem& operator<<(bool value) { return *this << (value ? "true" : "false"); }
    LogItem& operator<<(char character);
    /// Always two hexadecimal digits.
    LogItem& operator<<(uint8_t byte);

    template <std::integral T>
    LogItem& operator<<(T number)
    {
        return decimal ? *this << std::to_string(number) : appendHex(static_cast<std::make_unsigned_t<T>>(number));
    }

    template <class T>
        requires std::is_enum_v<T>
    LogItem& operator<<(T value)
    {
        return *this << static_cast<std::underlying_type_t<T>>(value);
    }

    template <class T>
    LogItem& operator<<(Hex<T> number)
    {
        const bool wasDecimal = decimal;
        decimal = false;
        *this << number.value;
        decimal = wasDecimal;
        return *this;
    }

    bool decimal = true;
    LogLevel level;

private:
    LogItem& appendHex(uint64_t number, size_t width = 0);

    std::wstring m_text;
    UnwindWatch m_unwind;
};

/// An item that shows its level in its text.
class TaggedLog : public LogItem {
public:
    /// "[INF] [N/A] "
    explicit TaggedLog(LogLevel itemLevel);
    /// "[INF] [0x22fe40] "
    TaggedLog(LogLevel itemLevel, const void* writer);
    /// "function: [INF] [N/A] "
    TaggedLog(std::string_view function, LogLevel itemLevel);
};

/// Writes lines where their failure must not change the outcome: in a destructor, or once a result is decided.
template <std::invocable F>
void TryToLog(F writeLines) noexcept
{
    try {
        writeLines();
    } catch (...) { // NOLINT(bugprone-empty-catch): there is nowhere left to report it.
    }
}

} // namespace ravo
