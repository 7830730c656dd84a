#pragma once

#include "common/Testing.h"
#include "firmware/ScriptedCaller.h"
#include "firmware/commands/CommandSets.h"

using brem::Buffer;
using brem::BufferReaderException;
using brem::BufferWriterException;
using sim::Bytes;
using sim::record;

/// Numbered like their platform types. LITE is a third-family chipset with the fourth family's commands.
enum Family { ROOK = 2, TARN = 3, TARN2 = 4, LITE = 5 };
constexpr Family FAMILIES[] = {ROOK, TARN, TARN2};

/// A command set in front of a scripted firmware.
class CommandSetTest : public testing::Test {
protected:
    /// Starts afresh, with the replies that the firmware will give.
    brem::FirmwareApi& use(Family family, std::deque<Bytes> replies = {})
    {
        m_family = family;
        caller.replies = std::move(replies);
        caller.requests.clear();
        caller.clients.clear();
        log.text.clear();
        out = brem::BufferWriter(m_written);

        const auto type = static_cast<PlatformType>(family);
        if (family == ROOK)
            m_api = std::make_unique<brem::RookFirmwareApi>(type);
        else if (family == TARN)
            m_api = std::make_unique<brem::TarnFirmwareApi>(type, certificateReader);
        else
            m_api = std::make_unique<brem::Tarn2FirmwareApi>(type, certificateReader);
        return *m_api;
    }

    template <class T>
    T byFamily(T rook, T tarn, T tarn2) const
    {
        return m_family == ROOK ? rook : m_family == TARN ? tarn : tarn2;
    }

    /// A request to the licensing client. The code is the top byte of the command.
    Bytes request(uint8_t code, uint16_t classId = 0, uint16_t subClass = 0, const Bytes& data = {}) const
    {
        return Bytes()
            .u16(0, byFamily(0x200U, 0x200U, 0x300U))
            .u8(7, code)
            .u32(8, data.size())
            .u16(12, classId)
            .u16(14, subClass)
            .append(data);
    }

    /// The start of a debug line of one of the command set's own functions.
    std::string own(const std::string& function) const
    {
        return "0 brem::" + byFamily<std::string>("Rook", "Tarn", "Tarn2") + "FirmwareApi::" + function + ": ";
    }

    /// A status text as the family shows it.
    std::string status(const std::string& text, const std::string& code) const
    {
        return m_family >= TARN2 ? text + " (0x" + code + ")" : text;
    }

    /// The room that each fixed-size call offered.
    std::vector<size_t> rooms() const
    {
        const std::string label = "expected size: ";
        std::vector<size_t> sizes;
        for (size_t at = 0; (at = log.text.find(label, at)) != std::string::npos;)
            sizes.push_back(std::stoul(log.text.substr(at += label.size(), 10)));
        return sizes;
    }

    bool logged(const std::string& text) const { return log.text.find(text) != std::string::npos; }
    Bytes written() const { return ::bytesOf(m_written).slice(0, out.position()); }

    LogCapture log;
    ScriptedCaller caller;
    brem::BufferWriter out{nullptr, 0};
    brem::ICertificateReader* certificateReader = nullptr;

private:
    Family m_family = ROOK;
    Buffer m_written{8192};
    std::unique_ptr<brem::FirmwareApi> m_api;
};
