#pragma once

#include "SupportCore/HexText.h"
#include "firmware/commands/FirmwareApiCommon.h"
#include "firmware/commands/LicensingStep.h"

namespace brem {

enum class PluginRequest : uint32_t { ActivePermit = 2, IsPendingApproval = 3, Approve = 4 };

#pragma pack(push, 1)
/// Starts a request to a plug-in, and its answer.
struct PLUGIN_REQUEST_HEADER {
    PluginRequest Request;
    uint32_t Length; ///< The bytes after this header.
    uint32_t Status; ///< The plug-in's answer; its values are those of VOX_STATUS.
};
static_assert(sizeof(PLUGIN_REQUEST_HEADER) == 12);

struct ACTIVE_PERMIT : PLUGIN_REQUEST_HEADER {
    uint32_t PermitId;
};
#pragma pack(pop)

/// The CPU plug-in's answer; none when the firmware refused the request.
template <class P>
std::optional<uint32_t> askAboutApproval(QuelCaller& caller, const Operation& operation, const char* opening,
                                         PluginRequest request, uint32_t cpuComplexId)
{
    constexpr uint32_t ROOM = Reply::HEAD_SIZE + sizeof(PLUGIN_REQUEST_HEADER);

    operation.log(opening, " CPU complex ID = <0x", Hex{cpuComplexId}, ">.");
    const PLUGIN_REQUEST_HEADER header{request, sizeof cpuComplexId, 0};
    const Reply reply =
        execute(caller, command<P>(CommandCode::PluginRequest, ofClass(CPU_CLASS), header, cpuComplexId), ROOM);
    if (reply.status() != 0) {
        operation.log("Ravo error occured: <", P::statusText(reply.status()), ">.");
        return std::nullopt;
    }
    return uint32_t{reply.as<PLUGIN_REQUEST_HEADER>().Status};
}

template <class P>
ACTIVE_PERMIT askForActivePermit(QuelCaller& caller, const Operation& operation, const ravoClassInfo& plugin)
{
    constexpr uint32_t ROOM = Reply::HEAD_SIZE + sizeof(ACTIVE_PERMIT);

    const PLUGIN_REQUEST_HEADER header{PluginRequest::ActivePermit, 0, 0};
    const Reply reply = execute(caller, command<P>(CommandCode::PluginRequest, plugin, header), ROOM);
    if (const uint32_t status = reply.status(); status != 0) {
        operation.fail(REASON_COMMAND_FAILED, "Ravo error occurred: <", P::statusText(status),
                       P::showsPluginCodesInHex ? "> (0x" + ToHexNumber(status) + ")" : ">.");
    }
    return reply.as<ACTIVE_PERMIT>();
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::getActivePermit(QuelCaller& caller, const ravoClassInfo& plugin, uint32_t& permitId)
{
    const Operation operation(P::className, "getActivePermit");
    const std::string pair = "(" + std::to_string(plugin.classId) + "," + std::to_string(plugin.subClassId) + ")";
    operation.log("Retrieving active permit ID for class=", pair);
    if (P::onlyCpuHasActivePermit && plugin.classId != CPU_CLASS) {
        operation.log("Retrieving active permit is not supported for current permit class.");
        return VOX_STATUS_NOT_FOUND;
    }

    const ACTIVE_PERMIT answer = askForActivePermit<P>(caller, operation, plugin);
    switch (const uint32_t code = answer.Status) {
    case VOX_STATUS_SUCCESS:
        permitId = answer.PermitId;
        operation.log("Active permit ID for class ", pair, " is ", permitId);
        return VOX_STATUS_SUCCESS;
    case VOX_STATUS_NOT_FOUND: operation.log("No active permit of class ", pair, " found"); return VOX_STATUS_NOT_FOUND;
    default:
        operation.fail(REASON_UNRECOGNIZED_PLUGIN_STATUS,
                       "ZEL_GET_ACTIVE_PERMIT returned unrecognized status code: ", P::activePermitCodePrefix,
                       Hex{code}, " <", P::statusText(code), ">");
    }
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::isPermitPendingApproval(QuelCaller& caller, const PlatformInfo& platform)
{
    const Operation operation(P::className, "isPermitPendingApproval");
    const auto answer =
        askAboutApproval<P>(caller, operation, "Checking if there is a permit waiting for user approval.",
                            PluginRequest::IsPendingApproval, platform.CPUComplexID);
    if (!answer)
        return VOX_STATUS_NOT_SUPPORTED;

    switch (*answer) {
    case VOX_STATUS_NO_APPROVAL_PENDING:
        operation.log("There is no permit that is waiting for approval.");
        return VOX_STATUS_NO_APPROVAL_PENDING;
    case VOX_STATUS_APPROVAL_PENDING:
        operation.log("There is a permit that is waiting for approval.");
        return VOX_STATUS_APPROVAL_PENDING;
    default:
        operation.fail(P::unknownApprovalState, "Unknown Ravo plugin response. Response code = <",
                       P::showsPluginCodesInHex ? "0x" + ToHexNumber(*answer) : std::to_string(*answer), ">.");
    }
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::approveActivePermit(QuelCaller& caller, const PlatformInfo& platform)
{
    const Operation operation(P::className, "approveActivePermit");
    const auto answer = askAboutApproval<P>(caller, operation, "Approving active permit waiting for user approval.",
                                            PluginRequest::Approve, platform.CPUComplexID);
    if (!answer)
        return VOX_STATUS_NOT_SUPPORTED;
    if (*answer != VOX_STATUS_APPROVED)
        operation.fail(REASON_GENERIC_EXCEPTION, "Permit approval failed.");
    operation.log("Permit approved successfully");
    return VOX_STATUS_APPROVED;
}

template <class P>
VOX_STATUS FirmwareApiCommon<P>::passThrough(QuelCaller& caller, const ravoClassInfo& plugin, const Buffer& request,
                                             BufferWriter& response)
{
    const Reply reply = execute(caller, command<P>(CommandCode::PluginRequest, plugin, request), QuelClientType::KRX);
    if (reply.size() == 0) {
        Operation(P::commonName, "passThrough").logAt(LogLevel::Error, "VOX returned 0 bytes");
        return VOX_STATUS_MESSAGE_REFUSED;
    }

    const KRX_RSP_HEADER& header = reply.header();
    const uint32_t status = reply.status();
    TaggedLog(LogLevel::Debug) << "rspHeader.stHeader.byResponse:      0x" << Hex{header.byResponse};
    TaggedLog(LogLevel::Debug) << "rspHeader.stHeader.wResponseLength: " << header.wResponseLength;
    TaggedLog(LogLevel::Debug) << "rspHeader.byStatus:                 0x" << Hex{status};
    if (status != 0)
        return VOX_STATUS_MESSAGE_REFUSED;
    copyBody(reply, response);
    return VOX_STATUS_SUCCESS;
}

} // namespace brem
