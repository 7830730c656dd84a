#pragma once

#include "firmware/commands/Dialects.h"
#include "firmware/commands/VoxStatus.h"

namespace brem {

/// Dumps a message to the log. The printers run at every log level, so that no result depends on the level.
void logMessage(const MessageForm& form, BufferReader message, bool hasPayload = true);
/// Does nothing for a null line.
void logIfAny(const char* line);

/// The short-transaction flag of the message header at which the reader stands.
bool wasShortTransaction(const BufferReader& message);
/// Passes on exactly the message that the reply's header announces.
void copyResponseMessage(const Reply& reply, BufferWriter& out);
/// Passes on all that follows the status.
void copyBody(const Reply& reply, BufferWriter& out);

/// One step of a transaction in the dialect of the policy P: a message to the firmware, and its answer for the
/// server. All four families take these steps.
template <class P>
class LicensingStep {
public:
    LicensingStep(const char* name, QuelCaller& caller, StepLines lines = {})
        : m_operation(P::refusalOwner, name), m_caller(caller), m_statusLabel(lines.statusLabel)
    {
        logIfAny(lines.opening);
    }

    VOX_STATUS request(const Buffer& m1, uint32_t room, const MessageForm& m2Form, BufferWriter& m2) const
    {
        const Reply reply = send(m1, room);
        if (isRefused(reply, m2Form))
            return refusal(reply);
        copyBody(reply, m2);
        return VOX_STATUS_SUCCESS;
    }

    VOX_STATUS install(uint16_t classId, const MessageForm& m3Form, const Buffer& m3, uint32_t room, BufferWriter& m4,
                       bool& isShort) const
    {
        isShort = false;
        const Reply reply = send(m3Form, command<P>(CommandCode::Message, ofClass(classId), m3), room);
        if (P::hasShortTransactions)
            isShort = wasShortTransaction(reply.body());
        if (isRefused(reply, P::forms.m4, !isShort))
            return refusal(reply);
        return passOnM4(reply, m4);
    }

    VOX_STATUS recover(uint16_t classId, uint32_t room, BufferWriter& m4) const
    {
        const Reply reply = send(P::forms.recover, command<P>(CommandCode::Recover, ofClass(classId)), room);
        if (isRefused(reply, P::forms.m4))
            return refusal(reply);
        if (reply.as<ZEL_MESSAGE_HEADER_T>().Status != 0) {
            PLAIN.log("RecoverPermit() - no pending message found");
            return VOX_STATUS_NOT_FOUND;
        }
        PLAIN.log("RecoverPermit() - Pending message found!");
        return passOnM4(reply, m4);
    }

    /// Here every status but 0 is a refusal, in all families.
    VOX_STATUS confirm(uint16_t classId, const Buffer& m5) const
    {
        constexpr uint32_t ROOM = Reply::HEAD_SIZE + sizeof(ZEL_MESSAGE_HEADER_T);

        if (m5.size() != M5_SIZE)
            throw AssertException("Wrong request size");
        const Reply reply = send(P::forms.m5, command<P>(CommandCode::Message, ofClass(classId), m5), ROOM);
        logMessage(P::forms.m5Answer, reply.reader());
        if (reply.status() != 0)
            return refusal(reply);
        PLAIN.log("Permit installation was successful");
        return VOX_STATUS_SUCCESS;
    }

    /// The reply's status only marks a refusal; the cause is in the message header.
    VOX_STATUS refusal(const Reply& reply) const
    {
        m_operation.log("ZEL Error: ", P::statusText(reply.as<ZEL_MESSAGE_HEADER_T>().Status));
        return VOX_STATUS_MESSAGE_REFUSED;
    }

private:
    Reply send(const MessageForm& form, const Buffer& request, uint32_t room) const
    {
        logMessage(form, BufferReader(request));
        return send(request, room);
    }

    Reply send(const Buffer& request, uint32_t room) const
    {
        Reply reply = execute(m_caller, request, room);
        if (m_statusLabel)
            PLAIN.log(m_statusLabel, reply.status());
        return reply;
    }

    /// Also logs the reply.
    static bool isRefused(const Reply& reply, const MessageForm& form, bool hasPayload = true)
    {
        const bool refused = P::isRefusal(reply.status());
        logMessage(form, reply.reader(), hasPayload && !refused);
        return refused;
    }

    static VOX_STATUS passOnM4(const Reply& reply, BufferWriter& m4)
    {
        if (P::hasShortTransactions)
            copyResponseMessage(reply, m4);
        else
            copyBody(reply, m4);
        return VOX_STATUS_SUCCESS;
    }

    Operation m_operation;
    QuelCaller& m_caller;
    const char* m_statusLabel;
};

} // namespace brem
