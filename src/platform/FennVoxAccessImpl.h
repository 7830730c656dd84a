#pragma once

#include "firmware/commands/Command.h"
#include "platform/VoxAccess.h"

namespace brem {

/// The platform object of the oldest family. It has no command set: it builds its own requests. Of the transaction it
/// knows the descriptor forms only, so the exports can neither install nor list permits here.
class FennVoxAccessImpl : public VoxAccess {
public:
    explicit FennVoxAccessImpl(std::unique_ptr<QuelCaller> caller) noexcept : m_caller(std::move(caller)) {}

    void GetPlatformInfo(PlatformInfo& info) override;
    uint32_t GetMessageVersion() override;
    void GetPermitInfo(std::vector<PermitInfo>& permits) override;
    bool IsPermitDisabled(const std::vector<PermitInfo>& permits) override;
    bool GetSystemIntegratorID(uint16_t slot, uint16_t& id) override;
    void SetSystemIntegratorID(uint16_t id, uint16_t& slot) override;
    std::unique_ptr<PermitDescriptor> PreparePermitDescriptor(const PermitRequest& request,
                                                              const PlatformInfo& platform, bool create) override;
    VOX_STATUS CreatePermit(const PermitDescriptor& permit, BufferWriter& m2, bool* keyExchange) override;
    VOX_STATUS ExchangePermit(const PermitDescriptor& permit, BufferWriter& m2, bool* keyExchange) override;
    VOX_STATUS ExchangeMosa(const PermitDescriptor& permit, const Buffer& m2_1, BufferWriter& m2_2) override;
    VOX_STATUS InstallCreatedPermit(const PermitDescriptor& permit, const Buffer& m3, BufferWriter& m4,
                                    bool* isShort) override;
    VOX_STATUS InstallExchangedPermit(const PermitDescriptor& permit, const Buffer& m3, BufferWriter& m4,
                                      bool* isShort) override;
    VOX_STATUS RecoverPermit(const PermitDescriptor& permit, BufferWriter& m4) override;
    VOX_STATUS ConfirmPermit(uint16_t classId, const Buffer& m5) override;
    VOX_STATUS IsPermitPendingApproval(const PlatformInfo& platform) override;
    VOX_STATUS ApproveActivePermit(const PlatformInfo& platform) override;
    VOX_STATUS PassThrough(const ravoClassInfo& plugin, const Buffer& request, BufferWriter& response) override;
    VOX_STATUS GetProvisioningState() override;
    VOX_STATUS GetRavoProvisioningState() override;
    uint32_t GetMosaRekeyCapabilitySize() override;

    VOX_STATUS CreatePermit(M1Record, BufferReader&, BufferWriter&, bool*) override { notImplemented(); }
    VOX_STATUS ExchangePermit(M1Record, BufferReader&, BufferWriter&, bool*) override { notImplemented(); }
    VOX_STATUS ExchangeMosa(uint16_t, const Buffer&, BufferWriter&) override { notImplemented(); }
    VOX_STATUS InstallCreatedPermit(uint16_t, uint32_t, const Buffer&, BufferWriter&, bool*) override
    {
        notImplemented();
    }
    VOX_STATUS InstallExchangedPermit(uint16_t, uint32_t, const Buffer&, BufferWriter&, bool*) override
    {
        notImplemented();
    }
    VOX_STATUS RecoverPermit(uint16_t, uint32_t, BufferWriter&) override { notImplemented(); }
    void GetPermitInfoEx(std::vector<PermitInfoEx>&) override { notImplemented(); }

private:
    [[noreturn]] static void notImplemented() { throw Exception("Not implemented yet."); }

    std::unique_ptr<QuelCaller> m_caller;
};

} // namespace brem
