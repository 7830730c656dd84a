#include "firmware/commands/Replies.h"

namespace brem {
namespace {

BufferReader readerAt(const Reply& reply, uint32_t offset)
{
    BufferReader reader = reply.reader();
    reader.skip(offset);
    return reader;
}

} // namespace

void extractClasses(const char* owner, const Reply& reply, const ClassesQuery& query, ClassList& classes)
{
    const Operation operation(owner, "extractClasses");
    const uint8_t count = reply.as<PLATFORM_DETAILS>().PluginCount;
    operation.log("Number of Ravo plugins: ", count);

    ClassList found;
    appendEntries(readerAt(reply, query.listOffset), count, found);
    for (uint8_t i = 0; i < count; ++i)
        operation.log("Ravo plugin ", i, ": class=", found[i].classId, ", subclass=", found[i].subClassId);
    classes.insert(classes.end(), found.begin(), found.end());
}

void extractDetails(const char* owner, const Reply& reply, const ClassesQuery& query, uint8_t version,
                    PlatformType type, PlatformInfo& info)
{
    const auto& details = reply.as<PLATFORM_DETAILS>();
    PlatformInfo filled{
        .Version = version,
        .VendorID = details.VendorID,
        .DeviceID_JEV = details.DeviceID_JEV,
        .CPUComplexID = details.CPUComplexID,
        .PendingMessage = (*readerAt(reply, query.flagsOffset).cast<uint8_t>() & FLAG_PENDING_MESSAGE) != 0,
        .Type = type,
        .Plugins = info.Plugins,
    };
    extractClasses(owner, reply, query, filled.Plugins);
    LogPlatformInfo(filled);
    info = std::move(filled);
}

Buffer readRecord(BufferReader& reader)
{
    const uint32_t length = reader.peekCast<ZEL_VLR_HEADER_T>()->Length;
    return Buffer(Bytes(reader.read(length), length));
}

void readPermitTimes(BufferReader& reader, ravoPermitInfo& record)
{
    const auto& times = *reader.cast<PERMIT_TIMES>();
    record.serverSeconds = times.PsPermitTimeStamp.Seconds;
    record.serverFraction = times.PsPermitTimeStamp.FractionOfSeconds;
    record.activationSeconds = times.VoActivationTimeStamp.Seconds;
    record.activationFraction = times.VoActivationTimeStamp.FractionOfSeconds;
    record.executionTimeOption = times.MtpExecutionTimeOption;
    record.expirationOption = times.ExpirationOption;
}

void describePermit(const ravoPermitInfo& record, PermitInfo& info)
{
    info = {
        .PermitType = record.permitType,
        .ComplexFeatureID = {},
        .PsPermitTimeStamp = {record.serverSeconds, record.serverFraction},
        .VoActivationTimeStamp = {record.activationSeconds, record.activationFraction},
        .NumFeatureIds = 1,
        .MtpExecutionTimeOption = record.executionTimeOption,
        .ExpirationOption = record.expirationOption,
        .ClassID = record.classId,
        .PermitAttribute = record.permitAttribute,
        .IsActive = info.IsActive,
    };
}

} // namespace brem
