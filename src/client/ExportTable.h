#pragma once

#include "Version.h"
#include "client/Frame.h"

// The frame of each export, as data. Applications and log readers know these texts and statuses; that they are not
// alike from one export to the next is no reason to change them.

namespace exports {

using enum LineForm;

constexpr auto GENERIC_ERROR = static_cast<ravoStatus>(STATUS_GENERIC_ERROR);
constexpr const char* CHECKING_VOX = "Checking if another function utilizing vox is in progress.";
constexpr const char* BUSY = "Another call to function has not completed yet. Status: STATUS_IN_PROGRESS.";

constexpr Handler BUSY_TAGGED[] = {{Caught::Locked, STATUS_IN_PROGRESS, Tagged, BUSY}};
constexpr Handler BUSY_NAMED[] = {{Caught::Locked, STATUS_IN_PROGRESS, Named, BUSY}};

constexpr Handler INIT_HANDLERS[] = {
    {Caught::VoxUnreachable, STATUS_MISSING_VOX, Tagged, "QUEL_COMM_FAILED"},
    {Caught::VoxUnknownPlatform, STATUS_UNSUPPORTED_PLATFORM, Tagged, "Unknown platform"},
    {Caught::Vox, STATUS_ERROR, Tagged, "Unexpected VOX exception", nullptr, LogLevel::Fatal},
    {Caught::Config, STATUS_CONFIG_ERROR, Tagged, "ErrorReason={}"},
    {Caught::Exception, STATUS_ERROR, Tagged, "ErrorReason={}"},
    {Caught::Anything, STATUS_ERROR, Tagged, "Unexpected exception", nullptr, LogLevel::Fatal},
};
constexpr Export INIT{
    .name = "ravoInit",
    .access = Access::Platform,
    .openingLine = "RavoClient - Version: " RAVO_VERSION_TEXT,
    .callLine = CallLine::CalledWithConfig,
    .lockLine = "Checking if another function utilizing VOX is in progress.",
    .handlers = {BUSY_TAGGED, INIT_HANDLERS},
};

constexpr Export install(const char* name)
{
    return {
        .name = name,
        .access = Access::PlatformInstall,
        .callLine = CallLine::Called,
        .lockLine = CHECKING_VOX,
        .handlers = {BUSY_TAGGED, STANDARD_HANDLERS},
    };
}
constexpr Export PERMIT_INSTALL = install("ravoPermitInstall");
constexpr Export PERMIT_INSTALL_INDIRECT = install("ravoPermitInstallIndirect");

constexpr Handler GET_PERMIT_INFO_HANDLERS[] = {
    {Caught::Exception, STATUS_ERROR, Named, "Exception occurred: {}. Status: STATUS_ERROR."},
    {Caught::Anything, STATUS_ERROR, Named, "Unknown exception occurred. Status: STATUS_ERROR."},
};
constexpr Handler GET_PERMIT_INFO_INNER_HANDLERS[] = {
    {Caught::VoxUnreachable, STATUS_MISSING_VOX, Named, "VOX exception occurred with reason={}",
     "ravoGetPermitInfo: Status: STATUS_MISSING_VOX"},
    {Caught::VoxUnknownPlatform, STATUS_UNSUPPORTED_PLATFORM, Named, "VOX exception occurred with reason={}",
     "ravoGetPermitInfo: Status: STATUS_UNSUPPORTED_PLATFORM."},
    {Caught::Vox, STATUS_ERROR, Named, "VOX exception occurred with reason={}",
     "ravoGetPermitInfo: Status: STATUS_ERROR."},
    {Caught::Exception, STATUS_ERROR, Named,
     "An error occurred when processing PermitInfos: {}. Status: STATUS_ERROR."},
    {Caught::Anything, STATUS_ERROR, Named, "An error occurred when processing PermitInfos. Status: STATUS_ERROR."},
};
constexpr Export GET_PERMIT_INFO{
    .name = "ravoGetPermitInfo",
    .access = Access::Platform,
    .lockLine = CHECKING_VOX,
    .handlers = {BUSY_NAMED, GET_PERMIT_INFO_HANDLERS},
    .innerHandlers = {GET_PERMIT_INFO_INNER_HANDLERS},
};

constexpr Handler GET_PERMIT_ATTRIBUTE_HANDLERS[] = {
    {Caught::Exception, GENERIC_ERROR, Named,
     "An exception occurred while getting permit attribute: {}  Status: STATUS_GENERIC_ERROR"},
    {Caught::Anything, GENERIC_ERROR, Named,
     "An unknown exception occurred while getting permit attribute. Status: STATUS_GENERIC_ERROR"},
};
constexpr Export GET_PERMIT_ATTRIBUTE{
    .name = "ravoGetPermitAttribute",
    .access = Access::Records,
    .generalError = GENERIC_ERROR,
    .generalErrorText = " Status: STATUS_GENERIC_ERROR.",
    .handlers = {GET_PERMIT_ATTRIBUTE_HANDLERS},
};

constexpr Handler GET_CAPABILITY_HANDLERS[] = {
    {Caught::Exception, STATUS_ERROR, Named, "An exception occurred while getting permit info capability: {}"},
    {Caught::Anything, STATUS_ERROR, Named, "An unknown error occurred while searching for permit info descriptor."},
};
constexpr Export GET_CAPABILITY{
    .name = "ravoGetPermitInfoCapability",
    .access = Access::Records,
    .generalErrorText = "",
    .handlers = {GET_CAPABILITY_HANDLERS},
};

constexpr Handler DESTROY_PERMIT_INFO_HANDLERS[] = {
    {Caught::Exception, STATUS_ERROR, Named, "An exception occurred while releasing resources: {}"},
    {Caught::Anything, STATUS_ERROR, Named, "An unknown exception occurred while releasing resources"},
};
constexpr Export DESTROY_PERMIT_INFO{
    .name = "ravoDestroyPermitInfo",
    .access = Access::Records,
    .handlers = {DESTROY_PERMIT_INFO_HANDLERS},
};

constexpr Handler GET_PLATFORM_INFO_HANDLERS[] = {
    {Caught::Exception, STATUS_ERROR, Named, "An unknown exception occurred while getting platformInfo: {}"},
    {Caught::Anything, STATUS_ERROR, Named, "An unknown exception occurred while getting platformInfo"},
};
constexpr Export GET_PLATFORM_INFO{
    .name = "ravoGetPlatformInfo",
    .access = Access::Platform,
    .handlers = {BUSY_NAMED, GET_PLATFORM_INFO_HANDLERS},
};

constexpr Handler DESTROY_PLATFORM_INFO_HANDLERS[] = {
    {Caught::Locked, STATUS_ERROR, Named, "Error while acquiring lock to execute function."},
    {Caught::Anything, STATUS_ERROR, Named, "An unknown exception occurred while releasing platformInfo"},
};
constexpr Export DESTROY_PLATFORM_INFO{
    .name = "ravoDestroyPlatformInfo",
    .access = Access::Records,
    .handlers = {DESTROY_PLATFORM_INFO_HANDLERS},
};

constexpr Export PASS_THROUGH{
    .name = "ravoPassThrough",
    .access = Access::Platform,
    .openingLine = "ravoPassThrough: called",
    .lockLine = CHECKING_VOX,
    .handlers = {BUSY_NAMED, STANDARD_HANDLERS},
};

} // namespace exports
