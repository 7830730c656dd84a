#pragma once

#include "SupportCore/HexText.h"

#include <string_view>

/// Builds the text of a printer, a line a call. A field is two blanks, its label and its value.
class Dump {
public:
    Dump() = default;
    explicit Dump(std::string_view title) { line(title, {}); }

    Dump& text(std::string_view label, std::string_view value) { return block("  ").line(label, value); }
    Dump& decimal(std::string_view label, uint64_t value) { return text(label, std::to_string(value)); }
    Dump& hex(std::string_view label, uint64_t value, size_t width = 0)
    {
        return text(label, ToHexNumber(value, width));
    }
    Dump& bytes(std::string_view label, std::span<const uint8_t> value) { return text(label, ToHexString(value)); }

    /// Lines that another printer made.
    Dump& block(std::string_view lines)
    {
        m_text += lines;
        return *this;
    }

    /// Ends the dump.
    operator std::string() { return std::move(m_text); }

private:
    Dump& line(std::string_view label, std::string_view value) { return block(label).block(value).block("\n"); }

    std::string m_text;
};
