#include "platform/CommonVoxAccess.h"

#include "firmware/commands/Command.h"

namespace brem {

constexpr const char* OWNER = "brem::CommonVoxAccess";

void CommonVoxAccess::GetPermitInfo(std::vector<PermitInfo>& permits)
{
    IteratePermitIDsAllClasses([&](const ravoClassInfo& plugin, uint32_t permitId) {
        if (PermitInfo info; GetPermitInfoByClass(plugin, permitId, info))
            permits.push_back(std::move(info));
    });
    if (permits.empty())
        permits.emplace_back();
}

void CommonVoxAccess::GetPermitInfoEx(std::vector<PermitInfoEx>& permits)
{
    std::vector<PermitInfoEx> found;
    IteratePermitIDsAllClasses([&](const ravoClassInfo& plugin, uint32_t permitId) {
        PermitInfoEx& permit = found.emplace_back();
        m_commands->getPermitInfo(*m_caller, permitId, plugin.classId, permit.capability, permit.record);
    });
    permits.insert(permits.end(), std::move_iterator(found.begin()), std::move_iterator(found.end()));
}

VOX_STATUS CommonVoxAccess::CreatePermit(M1Record m1, BufferReader& capability, BufferWriter& m2, bool* keyExchange)
{
    CREATE.log(OWNER, m1.classId);
    return m_commands->createPermit(*m_caller, m1, capability, m2, *keyExchange);
}

VOX_STATUS CommonVoxAccess::ExchangePermit(M1Record m1, BufferReader& capability, BufferWriter& m2, bool* keyExchange)
{
    EXCHANGE.log(OWNER, m1.classId);
    return m_commands->exchangePermit(*m_caller, m1, capability, m2, *keyExchange);
}

VOX_STATUS CommonVoxAccess::ExchangeMosa(uint16_t classId, const Buffer& m2_1, BufferWriter& m2_2)
{
    Step{"ExchangeMosa", EXCHANGE.text}.log(OWNER, classId);
    return m_commands->exchangeMosa(*m_caller, classId, m2_1, m2_2);
}

VOX_STATUS CommonVoxAccess::InstallCreatedPermit(uint16_t classId, uint32_t capabilitySize, const Buffer& m3,
                                                 BufferWriter& m4, bool* isShort)
{
    INSTALL_CREATED.log(OWNER, classId);
    return m_commands->installCreatedPermit(*m_caller, classId, capabilitySize, m3, m4, *isShort);
}

VOX_STATUS CommonVoxAccess::InstallExchangedPermit(uint16_t classId, uint32_t capabilitySize, const Buffer& m3,
                                                   BufferWriter& m4, bool* isShort)
{
    INSTALL_EXCHANGED.log(OWNER, classId);
    return m_commands->installExchangedPermit(*m_caller, classId, capabilitySize, m3, m4, *isShort);
}

VOX_STATUS CommonVoxAccess::RecoverPermit(uint16_t classId, uint32_t capabilitySize, BufferWriter& m4)
{
    RECOVER.log(OWNER, classId);
    return m_commands->recoverPermit(*m_caller, classId, capabilitySize, m4);
}

VOX_STATUS CommonVoxAccess::ConfirmPermit(uint16_t classId, const Buffer& m5)
{
    return m_commands->confirmPermit(*m_caller, classId, m5);
}

uint32_t CommonVoxAccess::GetMosaRekeyCapabilitySize()
{
    return m_commands->getMosaRekeyCapabilitySize();
}

void CommonVoxAccess::Step::log(const char* owner, uint16_t classId) const
{
    Operation(owner, name).log(text, " for class ID = <", classId, ">.");
}

ClassList CommonVoxAccess::classes()
{
    ClassList list;
    GetClasses(list);
    return list;
}

std::vector<uint32_t> CommonVoxAccess::permitIdsOf(const ravoClassInfo& plugin)
{
    std::vector<uint32_t> ids;
    m_commands->getClassPermitIDs(*m_caller, plugin, ids);
    return ids;
}

void CommonVoxAccess::IteratePermitIDsAllClasses(const std::function<void(const ravoClassInfo&, uint32_t)>& visit)
{
    Operation(OWNER, "IteratePermitIDsAllClasses").log("Iterating over permit IDs all classes");
    for (const ravoClassInfo& plugin : classes()) {
        for (const uint32_t permitId : permitIdsOf(plugin))
            visit(plugin, permitId);
    }
}

} // namespace brem
