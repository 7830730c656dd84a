#pragma once

#include "SupportCore/LogItem.h"
#include "SupportCore/ResourceException.h"
#include "firmware/messages/Framing.h"
#include "firmware/transport/QuelCaller.h"
#include "ravo/ravoClient.h"

#include <optional>

// What every firmware command does: put a request together, execute it, look at the reply.

namespace brem {

template <WireValue T>
Bytes bytesOf(const T& value)
{
    return {reinterpret_cast<const uint8_t*>(&value), sizeof value};
}

inline Bytes bytesOf(const Buffer& buffer)
{
    return buffer.bytes();
}

/// The bytes of structures, numbers and buffers, one after the other.
Buffer pack(std::initializer_list<Bytes> parts);

template <class... Parts>
Buffer pack(const Parts&... parts)
{
    return pack({bytesOf(parts)...});
}

/// Copies bytes into a field of zeros. More than fit throw BufferWriterException.
void fillField(std::span<uint8_t> field, const Buffer& bytes);

/// A request to the licensing client in the dialect of the policy P: its command header, then the data.
template <class P, class... Data>
Buffer command(CommandCode code, ravoClassInfo target = {}, const Data&... data)
{
    typename P::CommandHeader header{};
    header.Version = P::commandVersion;
    header.byCommand = code;
    header.wCommandLength = static_cast<uint32_t>((bytesOf(data).size() + ... + 0));
    if constexpr (requires { header.Class; }) {
        header.Class = target.classId;
        header.SubClass = target.subClassId;
    }
    return pack(header, data...);
}

/// The target of a command that is for a whole class.
constexpr ravoClassInfo ofClass(uint16_t classId)
{
    return {classId, 0};
}

/// A firmware client's reply. Reading more than it holds throws BufferReaderException.
class Reply {
public:
    /// The response header and the status.
    static constexpr uint32_t HEAD_SIZE = 16;

    explicit Reply(Buffer bytes) noexcept : m_bytes(std::move(bytes)) {}

    uint32_t size() const noexcept { return m_bytes.size(); }
    BufferReader reader() const noexcept { return BufferReader(m_bytes); }
    const KRX_RSP_HEADER& header() const { return *reader().cast<KRX_RSP_HEADER>(); }
    uint32_t status() const;
    /// Stands after the status.
    BufferReader body() const;

    /// What follows the status.
    template <class T>
    const InPlace<T>& as() const
    {
        return *body().cast<T>();
    }

private:
    Buffer m_bytes;
};

/// For the licensing client. The reply is as long as the room: what the firmware did not fill is zeros.
std::optional<Reply> tryExecute(QuelCaller& caller, const Buffer& request, uint32_t room);
/// The reply is exactly what the firmware sent.
std::optional<Reply> tryExecute(QuelCaller& caller, const Buffer& request, QuelClientType client);

/// The same, with a failure of the caller thrown as QUEL_COMM_FAILED.
template <class RoomOrClient>
Reply execute(QuelCaller& caller, const Buffer& request, RoomOrClient where)
{
    auto reply = tryExecute(caller, request, where);
    if (!reply)
        throw VoxException(QUEL_COMM_FAILED);
    return std::move(*reply);
}

/// Throws REASON_GENERIC_EXCEPTION unless the reply has just this size.
void requireSize(const Reply& reply, uint32_t size);

/// The log of one operation of a command set or a platform object.
class Operation {
public:
    /// Without an owner, the lines are plain.
    constexpr Operation(const char* owner, const char* name) noexcept : m_owner(owner), m_name(name) {}

    /// A debug line that starts with "owner::name: ".
    void log(const auto&... pieces) const { logAt(LogLevel::Debug, pieces...); }

    void logAt(LogLevel level, const auto&... pieces) const
    {
        LogItem item(level);
        if (m_owner)
            item << m_owner << "::" << m_name << ": ";
        (item << ... << pieces);
    }

    /// Logs, then throws VoxException.
    [[noreturn]] void fail(VoxReason reason, const auto&... pieces) const
    {
        log(pieces...);
        throw VoxException(reason);
    }

private:
    const char* m_owner;
    const char* m_name;
};

/// For the lines that carry no function's name.
constexpr Operation PLAIN{nullptr, nullptr};

} // namespace brem
