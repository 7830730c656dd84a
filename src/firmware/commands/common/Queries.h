#pragma once

#include "SupportCore/HexText.h"
#include "firmware/commands/FirmwareApiCommon.h"
#include "firmware/commands/Replies.h"

namespace brem {

/// Throws REASON_COMMAND_FAILED unless the reply's status is 0.
template <class P>
void requireSuccess(const Reply& reply, const Operation& operation, const char* label)
{
    if (reply.status() != 0)
        operation.fail(REASON_COMMAND_FAILED, label, P::statusText(reply.status()));
}

template <class P>
Reply queryVersion(QuelCaller& caller)
{
    constexpr uint32_t ROOM = Reply::HEAD_SIZE + sizeof(PLATFORM_VERSION);
    return execute(caller, command<P>(CommandCode::PlatformVersion), ROOM);
}

template <class P>
Reply queryClasses(QuelCaller& caller, const ClassesQuery& query, const Operation& operation, const char* errorLabel)
{
    auto reply = tryExecute(caller, command<P>(query.code), query.room);
    if (!reply) {
        if (P::excusesClassesFailure)
            operation.log("ZibCommand failed (this may be OK).");
        throw VoxException(QUEL_COMM_FAILED);
    }
    if (const uint32_t status = reply->status(); status != 0 && P::excusesClassesFailure) {
        operation.fail(REASON_COMMAND_FAILED,
                       "ZibCommand successful. Firmware returned error (this may be OK). Status=0x", Hex{status},
                       ", error: ", P::statusText(status));
    }
    requireSuccess<P>(*reply, operation, errorLabel);
    return std::move(*reply);
}

template <class P>
void readClasses(QuelCaller& caller, const ClassesQuery& query, ClassList& classes)
{
    const Operation operation(P::className, "getClasses");
    operation.log("Called with command = 0x", Hex{query.code});
    extractClasses(P::className, queryClasses<P>(caller, query, operation, P::classesError), query, classes);
}

template <class P>
void readDetails(QuelCaller& caller, const ClassesQuery& query, PlatformType type, PlatformInfo& info)
{
    const Operation operation(P::className, "getPlatformDetails");
    operation.log("Called with command = 0x", Hex{query.code});
    const Reply version = queryVersion<P>(caller);
    requireSuccess<P>(version, operation, P::versionError);
    extractDetails(P::className, queryClasses<P>(caller, query, operation, "Error: "), query,
                   version.as<PLATFORM_VERSION>().Major, type, info);
}

template <class P>
ClassesQuery extendedQuery()
{
    constexpr auto QUERY = P::classesExt;
    if (!QUERY)
        throw VoxException(REASON_GENERIC_EXCEPTION);
    return *QUERY;
}

template <class P>
bool FirmwareApiCommon<P>::decodePermitAuthId(Buffer& out, const std::string& text)
{
    constexpr uint32_t SIZE = sizeof P::CpuCapability::FeatureID;

    // Checked here because the decoder is lenient, and would make another identifier of "1G" or "-1".
    const bool isHex = text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    Buffer id(SIZE);
    if (!isHex || (!text.empty() && text.size() / 2 != SIZE) || text.size() % 2 != 0 ||
        !HexEncodedToByteArray(text, id.data(), SIZE))
        return false;
    out = std::move(id);
    return true;
}

template <class P>
uint16_t FirmwareApiCommon<P>::getPermitJEV(uint16_t deviceId, uint16_t replacement)
{
    if (replacement == 0)
        return deviceId;
    Operation(P::commonName, "getPermitJEV").log("Using productNewJEV=", Hex{replacement});
    return replacement;
}

template <class P>
uint32_t FirmwareApiCommon<P>::getMessageVersion()
{
    return P::messageVersion;
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::getPlatformVersion(QuelCaller& caller, uint8_t& major)
{
    const Reply reply = queryVersion<P>(caller);
    if (reply.status() != 0)
        return VOX_STATUS_NOT_SUPPORTED;

    const auto& version = reply.as<PLATFORM_VERSION>();
    major = version.Major;
    PLAIN.log("GetPlatformVersion: major version = ", version.Major, ", minor version = ", version.Minor);
    return VOX_STATUS_SUCCESS;
}

template <class P>
void FirmwareApiCommon<P>::getClassesExt(QuelCaller& caller, ClassList& classes)
{
    readClasses<P>(caller, extendedQuery<P>(), classes);
}

template <class P>
void FirmwareApiCommon<P>::getClasses(QuelCaller& caller, ClassList& classes)
{
    readClasses<P>(caller, P::classes, classes);
}

template <class P>
void FirmwareApiCommon<P>::getPlatformDetailsExt(QuelCaller& caller, PlatformInfo& info)
{
    readDetails<P>(caller, extendedQuery<P>(), m_platformType, info);
}

template <class P>
void FirmwareApiCommon<P>::getPlatformDetails(QuelCaller& caller, PlatformInfo& info)
{
    readDetails<P>(caller, P::details, m_platformType, info);
}

template <class P>
void FirmwareApiCommon<P>::getClassPermitIDs(QuelCaller& caller, const ravoClassInfo& plugin,
                                             std::vector<uint32_t>& ids)
{
    const Operation operation(P::permitIdsOwner, "getClassPermitIDs");
    const Reply reply = execute(caller, command<P>(CommandCode::PermitIds, plugin), P::permitIdsRoom);
    requireSuccess<P>(reply, operation, P::permitIdsError);

    BufferReader body = reply.body();
    const auto& list = *body.cast<PERMIT_ID_LIST>();
    if (list.NotInstalled) {
        operation.fail(REASON_GENERIC_EXCEPTION,
                       "This class is not supported (Ravo plugin is not installed). ClassID=", plugin.classId,
                       ", SubClassID=", plugin.subClassId);
    }
    appendEntries(body, list.Count, ids);
}

template <class P>
void FirmwareApiCommon<P>::getPermitInfo(QuelCaller& caller, uint32_t permitId, uint16_t classId, Buffer& capability,
                                         ravoPermitInfo& record)
{
    const Operation operation(P::commonName, "getPermitInfo");
    const Reply reply =
        execute(caller, command<P>(CommandCode::PermitInfo, ofClass(classId), permitId), QuelClientType::KRX);
    requireSuccess<P>(reply, operation, "getPermitInfo error: ");

    BufferReader body = reply.body();
    record.permitId = permitId;
    record.classId = classId;
    record.permitType = *body.cast<uint32_t>();
    if (const uint32_t status = *body.cast<uint32_t>(); status != 0)
        operation.fail(REASON_COMMAND_FAILED, "getPermitInfo error: permitInfoStatus=", status);
    capability = readRecord(body);
    readPermitTimes(body, record);
    record.permitAttribute = *body.cast<uint32_t>();
}

template <class P>
void FirmwareApiCommon<P>::getChipsetPermitInfo(QuelCaller& caller, uint32_t permitId, PermitInfo& info)
{
    PermitInfoEx permit;
    getPermitInfo(caller, permitId, CHIPSET_CLASS, permit.capability, permit.record);
    const auto& capability = *BufferReader(permit.capability).cast<ZEL_CAPABILITY_CS_PLOV_FEATURE>();

    describePermit(permit.record, info);
    info.FeatureID = capability.FeatureID;
    info.DeviceID_JEV = capability.DeviceIdJev;
}

template <class P>
void FirmwareApiCommon<P>::getCpuPermitInfo(QuelCaller& caller, uint32_t permitId, PermitInfo& info)
{
    PermitInfoEx permit;
    getPermitInfo(caller, permitId, CPU_CLASS, permit.capability, permit.record);
    const auto& capability = *BufferReader(permit.capability).cast<typename P::CpuCapability>();

    describePermit(permit.record, info);
    info.ComplexFeatureID = Buffer(capability.FeatureID);
    info.CPUComplexID = capability.cpuComplexId();
}

} // namespace brem
