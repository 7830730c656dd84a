#pragma once

#include "firmware/commands/Dialects.h"
#include "firmware/commands/FirmwareApiCommon.h"
#include "firmware/commands/ICertificateReader.h"

namespace brem {

extern template class FirmwareApiCommon<RookMacros>;
extern template class FirmwareApiCommon<TarnDataSize>;
extern template class FirmwareApiCommon<Tarn2Macros>;

/// The second family.
class RookFirmwareApi final : public FirmwareApiCommon<RookMacros> {
public:
    using FirmwareApiCommon::FirmwareApiCommon;

    uint16_t getPermitJEV(uint16_t deviceId, uint16_t replacement) override;
    void getPlatformDetailsExt(QuelCaller& caller, PlatformInfo& info) override;
};

/// The third family, where its firmware speaks the second's commands. It has no use for certificates.
class TarnFirmwareApi final : public FirmwareApiCommon<TarnDataSize> {
public:
    TarnFirmwareApi(PlatformType platformType, ICertificateReader*) noexcept : FirmwareApiCommon(platformType) {}
};

/// The fourth family, and the third where its firmware speaks the fourth's commands.
class Tarn2FirmwareApi final : public FirmwareApiCommon<Tarn2Macros> {
public:
    /// The reader is borrowed. Without one, certificates cannot be delivered.
    Tarn2FirmwareApi(PlatformType platformType, ICertificateReader* certificateReader) noexcept
        : FirmwareApiCommon(platformType), m_certificateReader(certificateReader)
    {
    }

    // Tarn2FirmwareApi.cpp
    void getPermitInfo(QuelCaller& caller, uint32_t permitId, uint16_t classId, Buffer& capability,
                       ravoPermitInfo& record) override;
    bool isSigmaSessionRequired(uint16_t classId) override;
    VOX_STATUS exchangeMosa(QuelCaller& caller, uint16_t classId, const Buffer& m2_1, BufferWriter& m2_2) override;
    uint32_t getMosaRekeyCapabilitySize() override;

    // Tarn2SystemIntegrator.cpp
    bool getSystemIntegratorID(QuelCaller& caller, uint16_t slot, uint16_t& id) override;
    void setSystemIntegratorID(QuelCaller& caller, uint16_t id, uint16_t& slot) override;

    // Tarn2Provisioning.cpp
    VOX_STATUS getRavoProvisioningState(QuelCaller& caller) override;

private:
    enum class Sigma : uint32_t;
    struct GroupCertificates;

    VOX_STATUS deliverCertificates(QuelCaller& caller, uint32_t groupId) const;
    VOX_STATUS checkRavoCertificateStatusByPlatform(QuelCaller& caller, uint32_t& groupId) const;
    VOX_STATUS checkRavoCertificateStatus(QuelCaller& caller, Sigma protocol, uint32_t& groupId) const;
    VOX_STATUS decodeCertificateStatusSigma10(uint32_t status) const;
    VOX_STATUS decodeCertificateStatusSigma11(uint32_t status) const;
    [[noreturn]] void refuseCertificateStatus(uint32_t status) const;
    uint32_t sendLegacyRavoCertificate(QuelCaller& caller, uint32_t groupId) const;
    uint32_t sendRavoCertificates(QuelCaller& caller, uint32_t groupId) const;
    void fillX509VlrHeader(ZEL_VLR_HEADER_T& header, const Buffer& certificate) const;
    GroupCertificates loadGroupCertificates(uint32_t groupId, Sigma protocol) const;
    Reply askSessionManager(QuelCaller& caller, Sigma protocol, uint32_t request, const Buffer& data) const;

    ICertificateReader* m_certificateReader;
};

} // namespace brem
