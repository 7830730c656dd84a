#include "firmware/commands/CommandSets.h"
#include "firmware/commands/LicensingStep.h"
#include "firmware/commands/common/Queries.h"
#include "firmware/messages/Printers.h"

namespace brem {

using P = Tarn2Macros;

void Tarn2FirmwareApi::getPermitInfo(QuelCaller& caller, uint32_t permitId, uint16_t classId, Buffer& capability,
                                     ravoPermitInfo& record)
{
    const Reply reply =
        execute(caller, command<P>(CommandCode::PermitInfo, ofClass(classId), permitId), QuelClientType::KRX);
    requireSuccess<P>(reply, {P::className, "getPermitInfo"}, "GetPermitInfo error: ");

    BufferReader body = reply.body();
    record.permitId = permitId;
    record.classId = classId;
    record.permitType = *body.cast<uint32_t>();
    record.permitAttribute = *body.cast<uint32_t>();
    readPermitTimes(body, record);
    capability = readRecord(body);
}

bool Tarn2FirmwareApi::isSigmaSessionRequired(uint16_t classId)
{
    PLAIN.log("Tarn2FirmwareApi::isSigmaSessionRequired called. PermiClass: ", classId, ".");
    if (classId > GROUP_KEY_CLASS)
        throw Exception("isSigmaSessionRequired") << "Unsupported permit class: " << classId;

    const bool isRequired = classId != CPU_CLASS;
    PLAIN.log("Tarn2FirmwareApi::isSigmaSessionRequired: Result: ", isRequired, ".");
    return isRequired;
}

VOX_STATUS Tarn2FirmwareApi::exchangeMosa(QuelCaller& caller, uint16_t classId, const Buffer& m2_1, BufferWriter& m2_2)
{
    const Buffer request = command<P>(CommandCode::Message, ofClass(classId), m2_1);
    logMessage(tarn2::SEND_ZEL_VO_EXCHANGE_MOSA_REQUEST, BufferReader(request));
    const Reply reply = execute(caller, request, QuelClientType::KRX);

    const auto inform = [this](const std::string& text) { TaggedLog(LogLevel::Info, this) << text; };
    inform(ToString(*reply.reader().cast<ZEL_RSP_HEADER>()));
    inform("byStatus: 0x" + ToHexNumber(reply.status()));
    inform(ToString(reply.as<ZEL_MESSAGE_HEADER_T>()));
    logMessage(tarn2::RECEIVE_ZEL_VO_EXCHANGE_MOSA_REQUEST, reply.reader());

    if (P::isRefusal(reply.status()))
        return LicensingStep<P>("exchangeMosa", caller).refusal(reply);
    copyBody(reply, m2_2);
    return VOX_STATUS_SUCCESS;
}

uint32_t Tarn2FirmwareApi::getMosaRekeyCapabilitySize()
{
    constexpr uint32_t SIZE_WITHOUT_HEADER = 644;
    return SIZE_WITHOUT_HEADER;
}

} // namespace brem
