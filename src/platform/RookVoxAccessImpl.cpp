#include "platform/RookVoxAccessImpl.h"

#include "firmware/commands/CommandSets.h"

namespace brem {
namespace {

constexpr const char* OWNER = "brem::RookVoxAccessImpl";
constexpr Operation INITIALIZE{OWNER, "Initialize"};

/// Firmware of this major version speaks the fourth family's commands.
constexpr uint8_t VO8 = 3;

} // namespace

RookVoxAccessImpl::RookVoxAccessImpl(std::unique_ptr<QuelCaller> caller, ICertificateReader* certificateReader)
    : CommonVoxAccess(std::move(caller), std::make_unique<RookFirmwareApi>(PlatformType::ROOK)),
      m_certificateReader(certificateReader)
{
}

void RookVoxAccessImpl::Initialize(PlatformType family)
{
    INITIALIZE.log("Starting initialization.");
    if (family == PlatformType::TARN)
        chooseTarnCommandSet();
    else if (family == PlatformType::TARN2)
        m_commands = std::make_unique<Tarn2FirmwareApi>(PlatformType::TARN2, m_certificateReader);
    INITIALIZE.log("Finished initialization.");
}

void RookVoxAccessImpl::chooseTarnCommandSet()
{
    m_commands = std::make_unique<TarnFirmwareApi>(PlatformType::TARN, m_certificateReader);
    PlatformInfo info;
    try {
        GetPlatformInfo(info);
        INITIALIZE.log("GetPlatformInfo.Version: << ", info.Version, "; (2 -> VO7, 3 -> VO8)");
        if (info.Version == VO8)
            m_commands = std::make_unique<Tarn2FirmwareApi>(PlatformType::TARN, m_certificateReader);
    } catch (const VoxException& e) {
        confirmLite(/*queryWasLost=*/e.reason == QUEL_COMM_FAILED);
    } catch (...) {
        confirmLite(/*queryWasLost=*/false);
    }
}

void RookVoxAccessImpl::confirmLite(bool queryWasLost)
{
    INITIALIZE.log("GetPlatformInfo did not succeed - probably VO8-lite.");
    m_commands = std::make_unique<Tarn2FirmwareApi>(PlatformType::TARN_VO8, m_certificateReader);
    PlatformInfo info;
    GetPlatformInfo(info);
    if (info.Version != VO8)
        throw AssertException("Unexpected version number");

    // Lite firmware may refuse by silence, but full firmware is silent too while it is busy. It is not busy now.
    if (queryWasLost && answersTarnQuery())
        m_commands = std::make_unique<Tarn2FirmwareApi>(PlatformType::TARN, m_certificateReader);
    else
        INITIALIZE.log("VO8-lite confirmed");
}

bool RookVoxAccessImpl::answersTarnQuery()
{
    try {
        PlatformInfo info;
        TarnFirmwareApi(PlatformType::TARN, m_certificateReader).getPlatformDetails(*m_caller, info);
        return true;
    } catch (...) {
        return false;
    }
}

// Not all firmware knows the extended queries, and there is no telling how it will refuse them.
void RookVoxAccessImpl::GetPlatformInfo(PlatformInfo& info)
{
    try {
        m_commands->getPlatformDetailsExt(*m_caller, info);
    } catch (...) {
        m_commands->getPlatformDetails(*m_caller, info);
    }
}

void RookVoxAccessImpl::GetClasses(ClassList& classes)
{
    try {
        m_commands->getClassesExt(*m_caller, classes);
    } catch (...) {
        m_commands->getClasses(*m_caller, classes);
    }
}

VOX_STATUS RookVoxAccessImpl::GetPlatformVersion(uint8_t& major)
{
    return m_commands->getPlatformVersion(*m_caller, major);
}

uint32_t RookVoxAccessImpl::GetMessageVersion()
{
    return m_commands->getMessageVersion();
}

void RookVoxAccessImpl::GetPermitInfo(std::vector<PermitInfo>& permits)
{
    for (const ravoClassInfo& plugin : classes()) {
        const std::optional<uint32_t> active = activePermitOf(plugin);
        for (const uint32_t permitId : permitIdsOf(plugin)) {
            if (PermitInfo info; GetPermitInfoByClass(plugin, permitId, info)) {
                info.IsActive = permitId == active;
                PLAIN.log(PrintPermitInfo(info));
                permits.push_back(std::move(info));
            }
        }
    }
    if (permits.empty())
        permits.emplace_back();
}

std::optional<uint32_t> RookVoxAccessImpl::activePermitOf(const ravoClassInfo& plugin)
{
    uint32_t permitId = 0;
    if (IsPluginClassListed(plugin.classId) &&
        m_commands->getActivePermit(*m_caller, plugin, permitId) == VOX_STATUS_SUCCESS)
        return permitId;
    return std::nullopt;
}

bool RookVoxAccessImpl::GetPermitInfoByClass(const ravoClassInfo& plugin, uint32_t permitId, PermitInfo& info)
{
    switch (plugin.classId) {
    case CHIPSET_CLASS: m_commands->getChipsetPermitInfo(*m_caller, permitId, info); return true;
    case CPU_CLASS: m_commands->getCpuPermitInfo(*m_caller, permitId, info); return true;
    default: return false;
    }
}

bool RookVoxAccessImpl::IsPermitDisabled(const std::vector<PermitInfo>& permits)
{
    constexpr uint32_t DISABLED_BITS = 0x0C;

    return std::ranges::any_of(permits, [](const PermitInfo& permit) {
        const bool isDisabled = (permit.PermitAttribute & DISABLED_BITS) != 0;
        PLAIN.log("Run: Permit ClassID=", permit.ClassID, ", IsPermitDisabled=", isDisabled, ".");
        return isDisabled;
    });
}

bool RookVoxAccessImpl::GetSystemIntegratorID(uint16_t slot, uint16_t& id)
{
    return m_commands->getSystemIntegratorID(*m_caller, slot, id);
}

void RookVoxAccessImpl::SetSystemIntegratorID(uint16_t id, uint16_t& slot)
{
    m_commands->setSystemIntegratorID(*m_caller, id, slot);
}

VOX_STATUS RookVoxAccessImpl::IsPermitPendingApproval(const PlatformInfo& platform)
{
    return m_commands->isPermitPendingApproval(*m_caller, platform);
}

VOX_STATUS RookVoxAccessImpl::ApproveActivePermit(const PlatformInfo& platform)
{
    return m_commands->approveActivePermit(*m_caller, platform);
}

VOX_STATUS RookVoxAccessImpl::PassThrough(const ravoClassInfo& plugin, const Buffer& request, BufferWriter& response)
{
    return m_commands->passThrough(*m_caller, plugin, request, response);
}

VOX_STATUS RookVoxAccessImpl::GetProvisioningState()
{
    constexpr Operation OPERATION{OWNER, "GetProvisioningState"};

    OPERATION.log("RookVoxAccessImpl::GetProvisioningState");
    const VOX_STATUS management = m_commands->getZavProvisioningState(*m_caller);
    OPERATION.log("GetProvisioningState result= ", management);
    if (management == VOX_STATUS_ZAV_PROVISIONED)
        return management;
    if (management != VOX_STATUS_ZAV_NOT_PROVISIONED)
        PLAIN.fail(REASON_GENERIC_EXCEPTION, "Unexpected KOLT state returned from getZavProvisioningState.");

    const VOX_STATUS assistance = m_commands->getKoltProvisioningState(*m_caller);
    OPERATION.log("getKoltProvisioningState result= ", assistance);
    if (assistance == VOX_STATUS_KOLT_PROVISIONED)
        return assistance;
    if (assistance != VOX_STATUS_KOLT_NOT_PROVISIONED)
        PLAIN.fail(REASON_GENERIC_EXCEPTION, "Unexpected KOLT state returned from getKoltProvisioningState.");
    return VOX_STATUS_NOT_PROVISIONED;
}

VOX_STATUS RookVoxAccessImpl::GetRavoProvisioningState()
{
    constexpr Operation OPERATION{OWNER, "GetRavoProvisioningState"};

    OPERATION.log("RookVoxAccessImpl::GetRavoProvisioningState");
    const VOX_STATUS state = m_commands->getRavoProvisioningState(*m_caller);
    OPERATION.log("GetRavoProvisioningState result= ", state);

    // The command set has sent the certificates by now, so firmware that still lacks them is an error.
    if (state != VOX_STATUS_RAVO_PROVISIONED && state != VOX_STATUS_RAVO_NOT_PROVISIONED_NEED_PRIVATE_KEY)
        PLAIN.fail(REASON_GENERIC_EXCEPTION, "Unexpected state returned from getRavoProvisioningState: ", state);
    return state;
}

} // namespace brem
