#include "SupportCore/LogItem.h"

#include "SupportCore/HexText.h"
#include "SupportCore/LogSink.h"
#include "SupportCore/Singleton.h"
#include "SupportCore/Text.h"

#include <algorithm>
#include <bit>

namespace {

bool isAscii(std::string_view text)
{
    unsigned bits = 0;
    for (const char character : text)
        bits |= static_cast<unsigned char>(character);
    return bits < 0x80;
}

const char* tagOf(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "[DBG]";
    case LogLevel::Info: return "[INF]";
    case LogLevel::Error: return "[ERR]";
    default: return "[FTL]";
    }
}

} // namespace

LogItem::LogItem(std::string_view function, LogLevel itemLevel) : level(itemLevel)
{
    *this << function << ": ";
}

LogItem::~LogItem() noexcept(false)
{
    // An application's own copy of this code, linked for its Config, has no sink.
    LogSink* sink = Singleton<LogSink>::find();
    if (!sink)
        return;

    try {
        sink->Log(std::wstring_view(m_text).substr(0, m_text.find(L'\0')), level);
    } catch (...) {
        if (m_unwind.mayThrow())
            throw;
    }
}

LogItem& LogItem::operator<<(std::string_view utf8)
{
    if (!isAscii(utf8))
        return *this << Utf8ToWide(utf8);

    const size_t start = m_text.size();
    m_text.resize(start + utf8.size());
    std::ranges::copy(utf8, m_text.data() + start);
    return *this;
}

LogItem& LogItem::operator<<(std::wstring_view text)
{
    m_text += text;
    return *this;
}

LogItem& LogItem::operator<<(char character)
{
    if (decimal)
        return *this << std::string_view(&character, 1);
    return appendHex(std::bit_cast<uint32_t>(int32_t{character}), 2);
}

LogItem& LogItem::operator<<(uint8_t byte)
{
    return appendHex(byte, 2);
}

LogItem& LogItem::appendHex(uint64_t number, size_t width)
{
    return *this << ToHexNumber(number, width);
}

TaggedLog::TaggedLog(LogLevel itemLevel) : LogItem(itemLevel)
{
    *this << tagOf(level) << " [N/A] ";
}

TaggedLog::TaggedLog(LogLevel itemLevel, const void* writer) : LogItem(itemLevel)
{
    *this << tagOf(level) << " [0x" << Hex{writer} << "] ";
}

TaggedLog::TaggedLog(std::string_view function, LogLevel itemLevel) : LogItem(function, itemLevel)
{
    *this << tagOf(level) << " [N/A] ";
}
