#pragma once

#include "firmware/commands/Command.h"
#include "firmware/commands/FirmwareApi.h"
#include "firmware/commands/RemoteManagement.h"

namespace brem {

/// The steps of the three command sets, written once. P is one of the policies of Dialects.h, and holds all in
/// which the families differ; a command set overrides only the commands that are its family's alone.
///
/// The members are defined in common/, by subject, and compiled in CommandSets.cpp.
template <class P>
class FirmwareApiCommon : public FirmwareApi {
public:
    using FirmwareApi::FirmwareApi;

    // common/Queries.h
    bool decodePermitAuthId(Buffer& out, const std::string& text) override;
    uint16_t getPermitJEV(uint16_t deviceId, uint16_t replacement) override;
    uint32_t getMessageVersion() override;
    VOX_STATUS getPlatformVersion(QuelCaller& caller, uint8_t& major) override;
    void getClassesExt(QuelCaller& caller, ClassList& classes) override;
    void getClasses(QuelCaller& caller, ClassList& classes) override;
    void getPlatformDetailsExt(QuelCaller& caller, PlatformInfo& info) override;
    void getPlatformDetails(QuelCaller& caller, PlatformInfo& info) override;
    void getClassPermitIDs(QuelCaller& caller, const ravoClassInfo& plugin, std::vector<uint32_t>& ids) override;
    void getPermitInfo(QuelCaller& caller, uint32_t permitId, uint16_t classId, Buffer& capability,
                       ravoPermitInfo& record) override;
    void getChipsetPermitInfo(QuelCaller& caller, uint32_t permitId, PermitInfo& info) override;
    void getCpuPermitInfo(QuelCaller& caller, uint32_t permitId, PermitInfo& info) override;

    // common/PluginRequests.h
    VOX_STATUS getActivePermit(QuelCaller& caller, const ravoClassInfo& plugin, uint32_t& permitId) override;
    VOX_STATUS isPermitPendingApproval(QuelCaller& caller, const PlatformInfo& platform) override;
    VOX_STATUS approveActivePermit(QuelCaller& caller, const PlatformInfo& platform) override;
    VOX_STATUS passThrough(QuelCaller& caller, const ravoClassInfo& plugin, const Buffer& request,
                           BufferWriter& response) override;

    // common/SystemIntegrator.h
    bool getSystemIntegratorID(QuelCaller& caller, uint16_t slot, uint16_t& id) override;
    void setSystemIntegratorID(QuelCaller& caller, uint16_t id, uint16_t& slot) override;

    // common/PermitMessages.h
    VOX_STATUS createPermit(QuelCaller& caller, const M1Record& m1, BufferReader& capability, BufferWriter& m2,
                            bool& keyExchange) override;
    VOX_STATUS createChipsetPermit(QuelCaller& caller, const PermitDescriptor& permit, BufferWriter& m2,
                                   bool& keyExchange) override;
    VOX_STATUS createCpuPermit(QuelCaller& caller, const PermitDescriptor& permit, BufferWriter& m2,
                               bool& keyExchange) override;
    VOX_STATUS exchangePermit(QuelCaller& caller, const M1Record& m1, BufferReader& capability, BufferWriter& m2,
                              bool& keyExchange) override;
    VOX_STATUS exchangeChipsetPermit(QuelCaller& caller, const PermitDescriptor& permit, BufferWriter& m2,
                                     bool& keyExchange) override;
    VOX_STATUS exchangeCpuPermit(QuelCaller& caller, const PermitDescriptor& permit, BufferWriter& m2,
                                 bool& keyExchange) override;
    VOX_STATUS exchangeChipsetMosa(QuelCaller& caller, const Buffer& m2_1, BufferWriter& m2_2) override;
    VOX_STATUS exchangeCpuMosa(QuelCaller& caller, const Buffer& m2_1, BufferWriter& m2_2) override;
    VOX_STATUS installCreatedPermit(QuelCaller& caller, uint16_t classId, uint32_t capabilitySize, const Buffer& m3,
                                    BufferWriter& m4, bool& isShort) override;
    VOX_STATUS installCreatedChipsetPermit(QuelCaller& caller, const Buffer& m3, BufferWriter& m4,
                                           bool& isShort) override;
    VOX_STATUS installCreatedCpuPermit(QuelCaller& caller, const Buffer& m3, BufferWriter& m4, bool& isShort) override;
    VOX_STATUS installExchangedPermit(QuelCaller& caller, uint16_t classId, uint32_t capabilitySize, const Buffer& m3,
                                      BufferWriter& m4, bool& isShort) override;
    VOX_STATUS installExchangedChipsetPermit(QuelCaller& caller, const Buffer& m3, BufferWriter& m4,
                                             bool& isShort) override;
    VOX_STATUS installExchangedCpuPermit(QuelCaller& caller, const Buffer& m3, BufferWriter& m4,
                                         bool& isShort) override;
    VOX_STATUS recoverPermit(QuelCaller& caller, uint16_t classId, uint32_t capabilitySize, BufferWriter& m4) override;
    VOX_STATUS recoverChipsetPermit(QuelCaller& caller, BufferWriter& m4) override;
    VOX_STATUS recoverCpuPermit(QuelCaller& caller, BufferWriter& m4) override;
    VOX_STATUS confirmPermit(QuelCaller& caller, uint16_t classId, const Buffer& m5) override;

    VOX_STATUS getZavProvisioningState(QuelCaller& caller) override { return queryZavState(caller); }
    VOX_STATUS getKoltProvisioningState(QuelCaller& caller) override
    {
        return queryKoltState(caller, {P::commonName, "getKoltProvisioningState"});
    }

    // Only the fourth family has group keys.
    VOX_STATUS exchangeMosa(QuelCaller&, uint16_t, const Buffer&, BufferWriter&) override
    {
        throw VoxException(REASON_NOT_SUPPORTED);
    }
    VOX_STATUS getRavoProvisioningState(QuelCaller&) override { throw VoxException(REASON_NOT_SUPPORTED); }
    uint32_t getMosaRekeyCapabilitySize() override { throw VoxException(REASON_NOT_SUPPORTED); }

protected:
    /// Whether the server will start a key exchange for a permit of the class.
    virtual bool isSigmaSessionRequired(uint16_t) { return false; }
};

} // namespace brem
