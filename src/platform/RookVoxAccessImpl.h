#pragma once

#include "platform/CommonVoxAccess.h"

#include <optional>

namespace brem {

/// The platform object of the second, third and fourth families.
class RookVoxAccessImpl : public CommonVoxAccess {
public:
    /// The reader is borrowed, and may be null.
    RookVoxAccessImpl(std::unique_ptr<QuelCaller> caller, ICertificateReader* certificateReader);

    /// Chooses the command set. On the third family that takes a look at the firmware.
    void Initialize(PlatformType family);
    VOX_STATUS GetPlatformVersion(uint8_t& major);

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
    VOX_STATUS IsPermitPendingApproval(const PlatformInfo& platform) override;
    VOX_STATUS ApproveActivePermit(const PlatformInfo& platform) override;
    VOX_STATUS PassThrough(const ravoClassInfo& plugin, const Buffer& request, BufferWriter& response) override;
    VOX_STATUS GetProvisioningState() override;
    VOX_STATUS GetRavoProvisioningState() override;
    bool GetPermitInfoByClass(const ravoClassInfo& plugin, uint32_t permitId, PermitInfo& info) override;
    void GetClasses(ClassList& classes) override;

    using CommonVoxAccess::CreatePermit;
    using CommonVoxAccess::ExchangeMosa;
    using CommonVoxAccess::ExchangePermit;
    using CommonVoxAccess::InstallCreatedPermit;
    using CommonVoxAccess::InstallExchangedPermit;
    using CommonVoxAccess::RecoverPermit;

private:
    void chooseTarnCommandSet();
    void confirmLite(bool queryWasLost);
    bool answersTarnQuery();
    std::optional<uint32_t> activePermitOf(const ravoClassInfo& plugin);
    void describeFeature(const PermitRequest& request, PermitDescriptor& permit);
    [[noreturn]] void refuseFeature(const char* upgrade, const PermitRequest& request) const;
    static bool isChipsetStep(const Step& step, const PermitDescriptor& permit);

    ICertificateReader* m_certificateReader;
};

} // namespace brem
