#pragma once

#include "platform/VoxAccess.h"

enum class MessageType : uint32_t { Create = 0, Exchange = 1, Recovery = 3 };

/// The firmware's side of a permit install. Each step takes the server's message from the buffer, if it needs one,
/// and leaves the next message for the server there; a step that fails leaves the buffer as it was. The direct and
/// the indirect install differ only in who carries the messages.
///
/// The buffer's length must not exceed its capacity.
struct Transaction {
    brem::VoxAccess& platform;
    ravoMessageBuffer& message;
    const ravoPermitInfoDescriptor& permit;
    const ravoBinary& capability;
    ravoCallback callback;

    // These return STATUS_OK, or STATUS_ERROR when the firmware refuses.
    ravoStatus PrepareM2(MessageType type, bool& keyExchange) const;
    ravoStatus HandleM2_1() const;
    /// After a short transaction M3 stays in the buffer.
    ravoStatus HandleM3(MessageType type, bool& isShort) const;
    ravoStatus HandleRecovery() const;

    /// Returns the firmware's own status.
    VOX_STATUS HandleM5() const;

    brem::Buffer serverMessage() const { return brem::Buffer(brem::Bytes(message.data, message.length)); }

private:
    class Answer;

    uint16_t classId() const noexcept { return permit.permitClassInfo.classId; }
    void report(ravoStage stage) const;
    ravoStatus deliver(const Answer& answer, ravoStage stage) const;
};
