#pragma once

#include "firmware/commands/FirmwareApi.h"
#include "firmware/commands/ICertificateReader.h"
#include "platform/VoxAccess.h"

#include <functional>

namespace brem {

/// The operations of a platform object that work for any class of permit, on top of a command set.
class CommonVoxAccess : public VoxAccess {
public:
    void GetPermitInfo(std::vector<PermitInfo>& permits) override;
    void GetPermitInfoEx(std::vector<PermitInfoEx>& permits) override;
    VOX_STATUS CreatePermit(M1Record m1, BufferReader& capability, BufferWriter& m2, bool* keyExchange) override;
    VOX_STATUS ExchangePermit(M1Record m1, BufferReader& capability, BufferWriter& m2, bool* keyExchange) override;
    VOX_STATUS ExchangeMosa(uint16_t classId, const Buffer& m2_1, BufferWriter& m2_2) override;
    VOX_STATUS InstallCreatedPermit(uint16_t classId, uint32_t capabilitySize, const Buffer& m3, BufferWriter& m4,
                                    bool* isShort) override;
    VOX_STATUS InstallExchangedPermit(uint16_t classId, uint32_t capabilitySize, const Buffer& m3, BufferWriter& m4,
                                      bool* isShort) override;
    VOX_STATUS RecoverPermit(uint16_t classId, uint32_t capabilitySize, BufferWriter& m4) override;
    VOX_STATUS ConfirmPermit(uint16_t classId, const Buffer& m5) override;
    uint32_t GetMosaRekeyCapabilitySize() override;

    // The descriptor forms are the derived class's.
    using VoxAccess::CreatePermit;
    using VoxAccess::ExchangeMosa;
    using VoxAccess::ExchangePermit;
    using VoxAccess::InstallCreatedPermit;
    using VoxAccess::InstallExchangedPermit;
    using VoxAccess::RecoverPermit;

    /// Returns false, and leaves `info` alone, for a class whose capability the library cannot take apart.
    virtual bool GetPermitInfoByClass(const ravoClassInfo& plugin, uint32_t permitId, PermitInfo& info) = 0;
    virtual void GetClasses(ClassList& classes) = 0;

protected:
    CommonVoxAccess(std::unique_ptr<QuelCaller> caller, std::unique_ptr<FirmwareApi> commands) noexcept
        : m_caller(std::move(caller)), m_commands(std::move(commands))
    {
    }

    /// The first line of a transaction step, in either form.
    struct Step {
        const char* name;
        const char* text;

        void log(const char* owner, uint16_t classId) const;
    };
    static constexpr Step CREATE{"CreatePermit", "Creating permit"};
    static constexpr Step EXCHANGE{"ExchangePermit", "Exchanging permit"};
    static constexpr Step INSTALL_CREATED{"InstallCreatedPermit", "Installing permit during create operation"};
    static constexpr Step INSTALL_EXCHANGED{"InstallExchangedPermit", "Installing permit during exchange operation"};
    static constexpr Step RECOVER{"RecoverPermit", "Recovering permit"};

    ClassList classes();
    std::vector<uint32_t> permitIdsOf(const ravoClassInfo& plugin);
    void IteratePermitIDsAllClasses(const std::function<void(const ravoClassInfo&, uint32_t permitId)>& visit);

    std::unique_ptr<QuelCaller> m_caller;
    std::unique_ptr<FirmwareApi> m_commands;
};

} // namespace brem
