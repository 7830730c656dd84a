#include "client/Transaction.h"

#include "SupportCore/Clock.h"
#include "client/Foreign.h"
#include "client/utils/CallLog.h"

/// The room for a message of the firmware.
class Transaction::Answer {
    static constexpr uint32_t ROOM = 8192;

    brem::Buffer m_bytes{ROOM};

public:
    brem::BufferWriter writer{m_bytes};

    brem::BufferReader reader() const { return {m_bytes, writer.position()}; }
};

namespace {

M1Record requestFor(const ravoPermitInfoDescriptor& permit)
{
    using namespace std::chrono;
    constexpr seconds FROM_1900_TO_1970(2'208'988'800);

    const auto now = os::timeSince1970() + FROM_1900_TO_1970;
    return {
        .seconds = static_cast<uint32_t>(now / 1s),
        .microseconds = static_cast<uint32_t>(now % 1s / 1us),
        .permitId = permit.permitId,
        .classId = permit.permitClassInfo.classId,
        .deletionPeriod = permit.deletionPeriod,
        .featureFlags = permit.featureFlags,
        .period = permit.period,
    };
}

ravoStatus refused(const char* step, const char* text, VOX_STATUS status) noexcept
{
    return CallLog(step, LineForm::Tagged).fail(STATUS_ERROR, text, Hex{status}, ". Status: STATUS_ERROR.");
}

} // namespace

ravoStatus Transaction::PrepareM2(MessageType type, bool& keyExchange) const
{
    TaggedLog(LogLevel::Info) << "PrepareM2 called.";
    const M1Record m1 = requestFor(permit);
    const brem::Buffer record(brem::Bytes(capability.data, capability.size));
    brem::BufferReader reader(record);
    Answer m2;

    report(RAVO_STAGE_SENDING_M1);
    const VOX_STATUS status = type == MessageType::Create
                                  ? platform.CreatePermit(m1, reader, m2.writer, &keyExchange)
                                  : platform.ExchangePermit(m1, reader, m2.writer, &keyExchange);
    if (status != VOX_STATUS_SUCCESS)
        return refused("PrepareM2", "Permit install failure: M1 VOX error ", status);
    report(RAVO_STAGE_M2_PRODUCED);
    return deliver(m2, RAVO_STAGE_M2_READY);
}

ravoStatus Transaction::HandleM2_1() const
{
    TaggedLog(LogLevel::Info) << "HandleM2_1 called.";
    report(RAVO_STAGE_M2_1_RECEIVED);
    Answer m2_2;
    if (const VOX_STATUS status = platform.ExchangeMosa(classId(), serverMessage(), m2_2.writer))
        return refused("HandleM2_1", "Permit install failure: M2.1 VOX error, voxStatus=", status);
    return deliver(m2_2, RAVO_STAGE_M2_2_READY);
}

ravoStatus Transaction::HandleM3(MessageType type, bool& isShort) const
{
    TaggedLog(LogLevel::Info) << "HandleM3 called. reqType=" << type;
    report(RAVO_STAGE_M3_RECEIVED);
    const brem::Buffer m3 = serverMessage();
    Answer m4;

    report(RAVO_STAGE_SENDING_M3);
    const VOX_STATUS status =
        type == MessageType::Create
            ? platform.InstallCreatedPermit(classId(), capability.size, m3, m4.writer, &isShort)
            : platform.InstallExchangedPermit(classId(), capability.size, m3, m4.writer, &isShort);
    if (status != VOX_STATUS_SUCCESS)
        return refused("HandleM3", "Permit install failure: M3 VOX error, voxStatus=", status);
    if (isShort) {
        return CallLog("HandleM3", LineForm::Tagged)
            .conclude(LogLevel::Debug, STATUS_OK,
                      "Permit successfully installed. This was a short transaction - returning STATUS_OK");
    }
    report(RAVO_STAGE_M4_PRODUCED);
    return deliver(m4, RAVO_STAGE_M4_READY);
}

ravoStatus Transaction::HandleRecovery() const
{
    TaggedLog(LogLevel::Info) << "HandleRecovery called.";
    Answer m4;
    if (const VOX_STATUS status = platform.RecoverPermit(classId(), capability.size, m4.writer))
        return refused("HandleRecovery", "Permit recovery failure: M3 VOX error, voxStatus=", status);
    return deliver(m4, RAVO_STAGE_M4_READY);
}

VOX_STATUS Transaction::HandleM5() const
{
    TaggedLog(LogLevel::Info) << "HandleM5 called.";
    report(RAVO_STAGE_M5_RECEIVED);
    const brem::Buffer m5 = serverMessage();
    report(RAVO_STAGE_SENDING_M5);
    return platform.ConfirmPermit(classId(), m5);
}

void Transaction::report(ravoStage stage) const
{
    if (!callback)
        return;
    CallForeign([&] {
        callback(stage);
        return STATUS_OK;
    });
}

ravoStatus Transaction::deliver(const Answer& answer, ravoStage stage) const
{
    brem::BufferReader bytes = answer.reader();
    message.length = static_cast<uint16_t>(brem::BufferWriter(message.data, message.capacity).write(bytes).position());
    report(stage);
    return STATUS_OK;
}
