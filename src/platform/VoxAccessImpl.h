#pragma once

#include "firmware/commands/ICertificateReader.h"
#include "firmware/transport/QuelCaller.h"
#include "platform/VoxAccess.h"

namespace brem {

/// The facade. Its first use detects the chipset family and makes that family's platform object, to which it then
/// forwards everything. When that fails nothing is kept, and the next use starts afresh.
class VoxAccessImpl : public VoxAccess {
public:
    explicit VoxAccessImpl(std::unique_ptr<ICertificateReader> certificateReader);

    void GetPlatformInfo(PlatformInfo& info) override;
    uint32_t GetMessageVersion() override;
    void GetPermitInfo(std::vector<PermitInfo>& permits) override;
    void GetPermitInfoEx(std::vector<PermitInfoEx>& permits) override;
    bool IsPermitDisabled(const std::vector<PermitInfo>& permits) override;
    bool GetSystemIntegratorID(uint16_t slot, uint16_t& id) override;
    void SetSystemIntegratorID(uint16_t id, uint16_t& slot) override;
    std::unique_ptr<PermitDescriptor> PreparePermitDescriptor(const PermitRequest& request,
                                                              const PlatformInfo& platform, bool create) override;
    VOX_STATUS CreatePermit(M1Record m1, BufferReader& capability, BufferWriter& m2, bool* keyExchange) override;
    VOX_STATUS CreatePermit(const PermitDescriptor& permit, BufferWriter& m2, bool* keyExchange) override;
    VOX_STATUS ExchangePermit(M1Record m1, BufferReader& capability, BufferWriter& m2, bool* keyExchange) override;
    VOX_STATUS ExchangePermit(const PermitDescriptor& permit, BufferWriter& m2, bool* keyExchange) override;
    VOX_STATUS ExchangeMosa(uint16_t classId, const Buffer& m2_1, BufferWriter& m2_2) override;
    VOX_STATUS ExchangeMosa(const PermitDescriptor& permit, const Buffer& m2_1, BufferWriter& m2_2) override;
    VOX_STATUS InstallCreatedPermit(uint16_t classId, uint32_t capabilitySize, const Buffer& m3, BufferWriter& m4,
                                    bool* isShort) override;
    VOX_STATUS InstallCreatedPermit(const PermitDescriptor& permit, const Buffer& m3, BufferWriter& m4,
                                    bool* isShort) override;
    VOX_STATUS InstallExchangedPermit(uint16_t classId, uint32_t capabilitySize, const Buffer& m3, BufferWriter& m4,
                                      bool* isShort) override;
    VOX_STATUS InstallExchangedPermit(const PermitDescriptor& permit, const Buffer& m3, BufferWriter& m4,
                                      bool* isShort) override;
    VOX_STATUS RecoverPermit(uint16_t classId, uint32_t capabilitySize, BufferWriter& m4) override;
    VOX_STATUS RecoverPermit(const PermitDescriptor& permit, BufferWriter& m4) override;
    VOX_STATUS ConfirmPermit(uint16_t classId, const Buffer& m5) override;
    VOX_STATUS IsPermitPendingApproval(const PlatformInfo& platform) override;
    VOX_STATUS ApproveActivePermit(const PlatformInfo& platform) override;
    VOX_STATUS PassThrough(const ravoClassInfo& plugin, const Buffer& request, BufferWriter& response) override;
    VOX_STATUS GetProvisioningState() override;
    VOX_STATUS GetRavoProvisioningState() override;
    uint32_t GetMosaRekeyCapabilitySize() override;

private:
    VoxAccess& platformObject();
    void EnsureVoxAccess();
    static std::unique_ptr<QuelCaller> CreateQuelCaller();

    // Only lent to the platform object, so that it outlives one whose initialisation fails.
    std::unique_ptr<ICertificateReader> m_certificateReader;
    std::unique_ptr<VoxAccess> m_platformObject;
};

} // namespace brem
