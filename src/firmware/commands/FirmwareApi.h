#pragma once

#include "firmware/commands/PermitDescriptor.h"
#include "firmware/commands/PermitInfo.h"
#include "firmware/commands/VoxStatus.h"
#include "firmware/transport/QuelCaller.h"

namespace brem {

using ClassList = std::vector<ravoClassInfo>;

/// The commands of one of the newer chipset families. It keeps no state, and every operation is given the caller.
///
/// A licensing message that the firmware refuses is a result, VOX_STATUS_MESSAGE_REFUSED, and leaves the writer
/// untouched. Other failures throw VoxException, or BufferReaderException for a reply that is too short.
/// Lists are appended to.
class FirmwareApi {
public:
    explicit FirmwareApi(PlatformType platformType) noexcept : m_platformType(platformType) {}
    virtual ~FirmwareApi() = default;

    // Helpers for building a PermitDescriptor. They send nothing.

    /// The hub to name in a chipset permit request.
    virtual uint16_t getPermitJEV(uint16_t deviceId, uint16_t replacement) = 0;
    /// Takes the empty text, for 32 zeros, or exactly 64 hexadecimal digits. After false `out` is as it was.
    virtual bool decodePermitAuthId(Buffer& out, const std::string& text) = 0;

    // Queries.

    virtual void getPermitInfo(QuelCaller& caller, uint32_t permitId, uint16_t classId, Buffer& capability,
                               ravoPermitInfo& record) = 0;
    virtual void getChipsetPermitInfo(QuelCaller& caller, uint32_t permitId, PermitInfo& info) = 0;
    virtual void getCpuPermitInfo(QuelCaller& caller, uint32_t permitId, PermitInfo& info) = 0;
    virtual VOX_STATUS getActivePermit(QuelCaller& caller, const ravoClassInfo& plugin, uint32_t& permitId) = 0;
    virtual void getClassesExt(QuelCaller& caller, ClassList& classes) = 0;
    virtual void getClasses(QuelCaller& caller, ClassList& classes) = 0;
    virtual void getPlatformDetailsExt(QuelCaller& caller, PlatformInfo& info) = 0;
    virtual void getPlatformDetails(QuelCaller& caller, PlatformInfo& info) = 0;
    virtual VOX_STATUS getPlatformVersion(QuelCaller& caller, uint8_t& major) = 0;
    virtual uint32_t getMessageVersion() = 0;
    virtual void getClassPermitIDs(QuelCaller& caller, const ravoClassInfo& plugin, std::vector<uint32_t>& ids) = 0;

    // The system-integrator identifier.

    /// Slots count from 0. Returns whether the slot holds an identifier.
    virtual bool getSystemIntegratorID(QuelCaller& caller, uint16_t slot, uint16_t& id) = 0;
    /// The slot goes to the firmware as it is, and may come back changed.
    virtual void setSystemIntegratorID(QuelCaller& caller, uint16_t id, uint16_t& slot) = 0;

    // The transaction. Each step has a form that takes the class, and one each for chipset and CPU permits.

    /// M1 in, M2 out. `keyExchange` tells whether the server will answer with M2.1.
    virtual VOX_STATUS createPermit(QuelCaller& caller, const M1Record& m1, BufferReader& capability, BufferWriter& m2,
                                    bool& keyExchange) = 0;
    virtual VOX_STATUS createChipsetPermit(QuelCaller& caller, const PermitDescriptor& permit, BufferWriter& m2,
                                           bool& keyExchange) = 0;
    virtual VOX_STATUS createCpuPermit(QuelCaller& caller, const PermitDescriptor& permit, BufferWriter& m2,
                                       bool& keyExchange) = 0;
    virtual VOX_STATUS exchangePermit(QuelCaller& caller, const M1Record& m1, BufferReader& capability,
                                      BufferWriter& m2, bool& keyExchange) = 0;
    virtual VOX_STATUS exchangeChipsetPermit(QuelCaller& caller, const PermitDescriptor& permit, BufferWriter& m2,
                                             bool& keyExchange) = 0;
    virtual VOX_STATUS exchangeCpuPermit(QuelCaller& caller, const PermitDescriptor& permit, BufferWriter& m2,
                                         bool& keyExchange) = 0;

    /// M2.1 in, M2.2 out.
    virtual VOX_STATUS exchangeMosa(QuelCaller& caller, uint16_t classId, const Buffer& m2_1, BufferWriter& m2_2) = 0;
    virtual VOX_STATUS exchangeChipsetMosa(QuelCaller& caller, const Buffer& m2_1, BufferWriter& m2_2) = 0;
    virtual VOX_STATUS exchangeCpuMosa(QuelCaller& caller, const Buffer& m2_1, BufferWriter& m2_2) = 0;

    /// M3 in, M4 out. `isShort` tells that the transaction ends here.
    virtual VOX_STATUS installCreatedPermit(QuelCaller& caller, uint16_t classId, uint32_t capabilitySize,
                                            const Buffer& m3, BufferWriter& m4, bool& isShort) = 0;
    virtual VOX_STATUS installCreatedChipsetPermit(QuelCaller& caller, const Buffer& m3, BufferWriter& m4,
                                                   bool& isShort) = 0;
    virtual VOX_STATUS installCreatedCpuPermit(QuelCaller& caller, const Buffer& m3, BufferWriter& m4,
                                               bool& isShort) = 0;
    virtual VOX_STATUS installExchangedPermit(QuelCaller& caller, uint16_t classId, uint32_t capabilitySize,
                                              const Buffer& m3, BufferWriter& m4, bool& isShort) = 0;
    virtual VOX_STATUS installExchangedChipsetPermit(QuelCaller& caller, const Buffer& m3, BufferWriter& m4,
                                                     bool& isShort) = 0;
    virtual VOX_STATUS installExchangedCpuPermit(QuelCaller& caller, const Buffer& m3, BufferWriter& m4,
                                                 bool& isShort) = 0;

    /// The pending M4 out, or VOX_STATUS_NOT_FOUND.
    virtual VOX_STATUS recoverPermit(QuelCaller& caller, uint16_t classId, uint32_t capabilitySize,
                                     BufferWriter& m4) = 0;
    virtual VOX_STATUS recoverChipsetPermit(QuelCaller& caller, BufferWriter& m4) = 0;
    virtual VOX_STATUS recoverCpuPermit(QuelCaller& caller, BufferWriter& m4) = 0;

    virtual VOX_STATUS confirmPermit(QuelCaller& caller, uint16_t classId, const Buffer& m5) = 0;

    // Requests to the plug-ins.

    virtual VOX_STATUS isPermitPendingApproval(QuelCaller& caller, const PlatformInfo& platform) = 0;
    virtual VOX_STATUS approveActivePermit(QuelCaller& caller, const PlatformInfo& platform) = 0;
    virtual VOX_STATUS passThrough(QuelCaller& caller, const ravoClassInfo& plugin, const Buffer& request,
                                   BufferWriter& response) = 0;

    // Provisioning.

    virtual VOX_STATUS getZavProvisioningState(QuelCaller& caller) = 0;
    virtual VOX_STATUS getKoltProvisioningState(QuelCaller& caller) = 0;
    /// Sends the group certificates to firmware that lacks them, and then pauses for 15 seconds.
    virtual VOX_STATUS getRavoProvisioningState(QuelCaller& caller) = 0;
    virtual uint32_t getMosaRekeyCapabilitySize() = 0;

protected:
    const PlatformType m_platformType;
};

} // namespace brem
