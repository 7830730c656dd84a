#pragma once

#include "firmware/commands/PermitDescriptor.h"
#include "firmware/commands/PermitInfo.h"
#include "firmware/commands/VoxStatus.h"

namespace brem {

/// All that the library can ask of a platform. Lists are appended to. Not for concurrent use.
///
/// The steps of a transaction come in two forms: one takes the class and a ready capability record, as the exports
/// do; the other takes a descriptor from PreparePermitDescriptor.
class VoxAccess {
public:
    virtual ~VoxAccess() = default;

    virtual void GetPlatformInfo(PlatformInfo& info) = 0;
    virtual uint32_t GetMessageVersion() = 0;
    /// The chipset and CPU permits. A list that would stay empty gets one record of zeros.
    virtual void GetPermitInfo(std::vector<PermitInfo>& permits) = 0;
    /// Every permit of every class.
    virtual void GetPermitInfoEx(std::vector<PermitInfoEx>& permits) = 0;
    virtual bool IsPermitDisabled(const std::vector<PermitInfo>& permits) = 0;

    virtual bool GetSystemIntegratorID(uint16_t slot, uint16_t& id) = 0;
    virtual void SetSystemIntegratorID(uint16_t id, uint16_t& slot) = 0;

    virtual std::unique_ptr<PermitDescriptor> PreparePermitDescriptor(const PermitRequest& request,
                                                                      const PlatformInfo& platform, bool create) = 0;

    virtual VOX_STATUS CreatePermit(M1Record m1, BufferReader& capability, BufferWriter& m2, bool* keyExchange) = 0;
    virtual VOX_STATUS CreatePermit(const PermitDescriptor& permit, BufferWriter& m2, bool* keyExchange) = 0;
    virtual VOX_STATUS ExchangePermit(M1Record m1, BufferReader& capability, BufferWriter& m2, bool* keyExchange) = 0;
    virtual VOX_STATUS ExchangePermit(const PermitDescriptor& permit, BufferWriter& m2, bool* keyExchange) = 0;
    virtual VOX_STATUS ExchangeMosa(uint16_t classId, const Buffer& m2_1, BufferWriter& m2_2) = 0;
    virtual VOX_STATUS ExchangeMosa(const PermitDescriptor& permit, const Buffer& m2_1, BufferWriter& m2_2) = 0;
    virtual VOX_STATUS InstallCreatedPermit(uint16_t classId, uint32_t capabilitySize, const Buffer& m3,
                                            BufferWriter& m4, bool* isShort) = 0;
    virtual VOX_STATUS InstallCreatedPermit(const PermitDescriptor& permit, const Buffer& m3, BufferWriter& m4,
                                            bool* isShort) = 0;
    virtual VOX_STATUS InstallExchangedPermit(uint16_t classId, uint32_t capabilitySize, const Buffer& m3,
                                              BufferWriter& m4, bool* isShort) = 0;
    virtual VOX_STATUS InstallExchangedPermit(const PermitDescriptor& permit, const Buffer& m3, BufferWriter& m4,
                                              bool* isShort) = 0;
    virtual VOX_STATUS RecoverPermit(uint16_t classId, uint32_t capabilitySize, BufferWriter& m4) = 0;
    virtual VOX_STATUS RecoverPermit(const PermitDescriptor& permit, BufferWriter& m4) = 0;
    virtual VOX_STATUS ConfirmPermit(uint16_t classId, const Buffer& m5) = 0;

    virtual VOX_STATUS IsPermitPendingApproval(const PlatformInfo& platform) = 0;
    virtual VOX_STATUS ApproveActivePermit(const PlatformInfo& platform) = 0;
    virtual VOX_STATUS PassThrough(const ravoClassInfo& plugin, const Buffer& request, BufferWriter& response) = 0;

    /// Whether remote management or remote assistance is provisioned.
    virtual VOX_STATUS GetProvisioningState() = 0;
    /// Whether the firmware has its group key. It is sent the group certificates when it lacks them.
    virtual VOX_STATUS GetRavoProvisioningState() = 0;
    virtual uint32_t GetMosaRekeyCapabilitySize() = 0;
};

} // namespace brem
