// The group certificates, which the firmware's session manager needs before it can sign for its group.

#include "SupportCore/Clock.h"
#include "SupportCore/File.h"
#include "SupportCore/ModuleInfo.h"
#include "SupportCore/Singleton.h"
#include "SupportCore/Text.h"
#include "firmware/commands/CommandSets.h"
#include "support/ConfigReads.h"
#include "support/Settings.h"
#include "support/Values.h"

namespace brem {

enum class Tarn2FirmwareApi::Sigma : uint32_t { V1_0 = 0x00010005, V1_1 = 0x00030000 };

struct Tarn2FirmwareApi::GroupCertificates {
    Buffer parameters;
    Buffer legacy;
    Buffer x509;
};

namespace {

enum SessionManagerCommand : uint32_t { CERTIFICATE_STATUS = 0, CERTIFICATE_DELIVERY = 1 };
enum CertificateState : uint32_t { CERTIFICATES_PRESENT = 0, CERTIFICATES_MISSING = 2 };

#pragma pack(push, 1)
struct SESSION_MANAGER_HEADER {
    uint32_t Protocol;
    uint32_t Command;
    uint32_t Status;
    uint32_t Length; ///< The bytes after this header.
};
static_assert(sizeof(SESSION_MANAGER_HEADER) == 16);

struct CERTIFICATE_STATUS_REPLY : SESSION_MANAGER_HEADER {
    uint32_t CertificateStatus;
    uint32_t GID;
};
static_assert(sizeof(CERTIFICATE_STATUS_REPLY) == 24);

struct LEGACY_DELIVERY {
    uint8_t Parameters[876];
    uint8_t Certificate[LEGACY_CERTIFICATE_SIZE];
};
static_assert(sizeof(LEGACY_DELIVERY) == 1268);
#pragma pack(pop)

constexpr Operation PROVISIONING{Tarn2Macros::className, "getRavoProvisioningState"};

LEGACY_DELIVERY legacyDelivery(const Buffer& parameters, const Buffer& certificate)
{
    LEGACY_DELIVERY delivery{};
    fillField(delivery.Parameters, parameters);
    fillField(delivery.Certificate, certificate);
    return delivery;
}

std::wstring pathOf(const setting::File& file, const char* description)
{
    std::wstring path = Utf8ToWide(GetConfigString(file.key, file.defaultName));
    if (const auto* module = Singleton<IModuleInfo>::find()) {
        path = module->GetAbsolutePath(path);
        PLAIN.log("Absoulte path to ", description, ": ", WithoutCredential(path));
    }
    return path;
}

[[noreturn]] void failToRead(const char* what, uint32_t groupId, const std::wstring& path)
{
    PLAIN.logAt(LogLevel::Error, "Error while reading ", what, " for group: <", groupId,
                "> from file: ", WithoutCredential(path));
    throw VoxException(REASON_GROUP_CERTIFICATE_UNREADABLE);
}

Buffer readParameters(uint32_t groupId)
{
    const std::wstring path = pathOf(setting::MOSAGroupParamsFilePath, "mosa group params file");
    try {
        File file(path);
        Buffer parameters;
        ReadWholeFile(file, parameters);
        return parameters;
    } catch (...) {
        failToRead("mosa params", groupId, path);
    }
}

} // namespace

VOX_STATUS Tarn2FirmwareApi::getRavoProvisioningState(QuelCaller& caller)
{
    PROVISIONING.log("Checking Ravo certificate status.");
    uint32_t groupId = 0;
    switch (const VOX_STATUS state = checkRavoCertificateStatusByPlatform(caller, groupId)) {
    case VOX_STATUS_RAVO_PROVISIONED:
        PROVISIONING.log("Ravo provisioned. Status: VOX_STATUS_RAVO_PROVISIONED.");
        return state;
    case VOX_STATUS_RAVO_NOT_PROVISIONED_NEED_PRIVATE_KEY:
        PROVISIONING.log("Ravo not provisioned. Status: VOX_STATUS_RAVO_NOT_PROVISIONED_NEED_PRIVATE_KEY.");
        return state;
    case VOX_STATUS_RAVO_NOT_PROVISIONED_NEED_PUBLIC_KEY:
        PROVISIONING.log("Ravo not provisioned, trying to send Ravo certificate.");
        return deliverCertificates(caller, groupId);
    default:
        PROVISIONING.fail(REASON_GENERIC_EXCEPTION, "Error: Unexpected response status when checking ravo certificate");
    }
}

VOX_STATUS Tarn2FirmwareApi::deliverCertificates(QuelCaller& caller, uint32_t groupId) const
{
    constexpr std::chrono::seconds PROPAGATION_TIME(15);

    if (m_platformType != PlatformType::TARN_VO8 && m_platformType != PlatformType::TARN2) {
        PROVISIONING.fail(REASON_GENERIC_EXCEPTION,
                          "VOX_STATUS_RAVO_NOT_PROVISIONED_NEED_PUBLIC_KEY on not supported platform");
    }
    const bool isLegacy = m_platformType == PlatformType::TARN_VO8;
    TaggedLog(LogLevel::Debug, this) << (isLegacy ? "Sending legacy certificate for Sigma 1.0"
                                                  : "Sending certificates for Sigma 1.1");
    if ((isLegacy ? sendLegacyRavoCertificate(caller, groupId) : sendRavoCertificates(caller, groupId)) != 0) {
        PROVISIONING.log("Ravo not provisioned and failed to send Ravo certificate. "
                         "Status: VOX_STATUS_RAVO_NOT_PROVISIONED_NEED_PUBLIC_KEY.");
        return VOX_STATUS_RAVO_NOT_PROVISIONED_NEED_PUBLIC_KEY;
    }

    PROVISIONING.log("Ravo provisioned successfully, waiting ", PROPAGATION_TIME.count(),
                     "s for the changes to propagate. ");
    os::sleep(PROPAGATION_TIME);
    return checkRavoCertificateStatusByPlatform(caller, groupId);
}

VOX_STATUS Tarn2FirmwareApi::checkRavoCertificateStatusByPlatform(QuelCaller& caller, uint32_t& groupId) const
{
    switch (m_platformType) {
    case PlatformType::TARN2:
        TaggedLog(LogLevel::Debug, this) << "Checking certificate status for Sigma 1.1";
        return checkRavoCertificateStatus(caller, Sigma::V1_1, groupId);
    case PlatformType::TARN_VO8:
        TaggedLog(LogLevel::Debug, this) << "Checking certificate status for Sigma 1.0";
        return checkRavoCertificateStatus(caller, Sigma::V1_0, groupId);
    default:
        Operation(Tarn2Macros::className, "checkRavoCertificateStatusByPlatform")
            .fail(REASON_GENERIC_EXCEPTION, "Do not know how to check Ravo certificate status");
    }
}

VOX_STATUS Tarn2FirmwareApi::checkRavoCertificateStatus(QuelCaller& caller, Sigma protocol, uint32_t& groupId) const
{
    const Reply reply = askSessionManager(caller, protocol, CERTIFICATE_STATUS, {});
    const auto& answer = reply.as<CERTIFICATE_STATUS_REPLY>();
    if (answer.Status != 0) {
        TaggedLog(LogLevel::Error, this) << "Session Manager error occured: " << static_cast<int32_t>(answer.Status);
        throw VoxException(REASON_SESSION_MANAGER_ERROR);
    }

    groupId = answer.GID;
    TaggedLog(LogLevel::Info, this) << "Tarn2FirmwareApi::checkRavoCertificateStatus: GID=0x" << Hex{groupId}
                                    << " (GID=" << groupId << ")";
    return protocol == Sigma::V1_0 ? decodeCertificateStatusSigma10(answer.CertificateStatus)
                                   : decodeCertificateStatusSigma11(answer.CertificateStatus);
}

VOX_STATUS Tarn2FirmwareApi::decodeCertificateStatusSigma10(uint32_t status) const
{
    TaggedLog(LogLevel::Debug, this) << "Checking certificate status for Sigma 1.0 - processing response";
    switch (status) {
    case CERTIFICATES_PRESENT: return VOX_STATUS_RAVO_PROVISIONED;
    case CERTIFICATES_MISSING: return VOX_STATUS_RAVO_NOT_PROVISIONED_NEED_PUBLIC_KEY;
    default: refuseCertificateStatus(status);
    }
}

VOX_STATUS Tarn2FirmwareApi::decodeCertificateStatusSigma11(uint32_t status) const
{
    constexpr uint32_t STATE_SHIFT = 3, STATE_MASK = 0b111, NEEDS_KEY = 1 << 6;

    TaggedLog(LogLevel::Debug, this) << "Checking certificate status for Sigma 1.1 - processing response";
    switch (const uint32_t state = status >> STATE_SHIFT & STATE_MASK) {
    case CERTIFICATES_PRESENT:
        return status & NEEDS_KEY ? VOX_STATUS_RAVO_NOT_PROVISIONED_NEED_PRIVATE_KEY : VOX_STATUS_RAVO_PROVISIONED;
    case CERTIFICATES_MISSING: return VOX_STATUS_RAVO_NOT_PROVISIONED_NEED_PUBLIC_KEY;
    default: refuseCertificateStatus(state);
    }
}

void Tarn2FirmwareApi::refuseCertificateStatus(uint32_t status) const
{
    TaggedLog(LogLevel::Error, this) << "Unexpected response status: " << static_cast<int32_t>(status);
    throw VoxException(REASON_UNEXPECTED_CERTIFICATE_STATUS);
}

/// This and the next return the session manager's status.
uint32_t Tarn2FirmwareApi::sendLegacyRavoCertificate(QuelCaller& caller, uint32_t groupId) const
{
    const GroupCertificates files = loadGroupCertificates(groupId, Sigma::V1_0);
    const Buffer delivery = pack(legacyDelivery(files.parameters, files.legacy));
    return askSessionManager(caller, Sigma::V1_0, CERTIFICATE_DELIVERY, delivery).as<SESSION_MANAGER_HEADER>().Status;
}

uint32_t Tarn2FirmwareApi::sendRavoCertificates(QuelCaller& caller, uint32_t groupId) const
{
    const GroupCertificates files = loadGroupCertificates(groupId, Sigma::V1_1);
    const LEGACY_DELIVERY legacy = legacyDelivery(files.parameters, files.legacy);
    ZEL_VLR_HEADER_T header{};
    fillX509VlrHeader(header, files.x509);
    const Buffer delivery = pack(legacy, header, files.x509, Buffer(header.Padding));
    return askSessionManager(caller, Sigma::V1_1, CERTIFICATE_DELIVERY, delivery).as<SESSION_MANAGER_HEADER>().Status;
}

void Tarn2FirmwareApi::fillX509VlrHeader(ZEL_VLR_HEADER_T& header, const Buffer& certificate) const
{
    constexpr uint32_t ALIGNMENT = 4;

    TaggedLog(LogLevel::Debug, this) << "Filling in X509 VlrHeader";
    const uint32_t padding = (ALIGNMENT - certificate.size() % ALIGNMENT) % ALIGNMENT;
    const uint64_t length = uint64_t{sizeof header} + certificate.size() + padding;
    if (length > UINT16_MAX) {
        throw BufferWriterException(Here())
            << "Unable to write data (space required:" << length << ", space available:" << UINT16_MAX << ")";
    }
    header = {VlrId::X509Certificate, static_cast<uint8_t>(padding), static_cast<uint16_t>(length)};
}

Tarn2FirmwareApi::GroupCertificates Tarn2FirmwareApi::loadGroupCertificates(uint32_t groupId, Sigma protocol) const
{
    if (!m_certificateReader)
        throw AssertException("Certificate reader not initialized");

    GroupCertificates files;
    files.parameters = readParameters(groupId);

    const std::wstring legacyPath = pathOf(setting::MOSAGroupLegacyFilePath, "legacy cert");
    if (!m_certificateReader->readLegacyCertificate(legacyPath, groupId, files.legacy))
        failToRead("legacy certificate", groupId, legacyPath);

    if (protocol == Sigma::V1_1) {
        const std::wstring x509Path = pathOf(setting::MOSAGroupX509FilePath, "mosa group X509 cert");
        if (!m_certificateReader->ReadCertFromDerFile(x509Path, groupId, files.x509))
            failToRead("X509 certificate", groupId, x509Path);
    }
    return files;
}

Reply Tarn2FirmwareApi::askSessionManager(QuelCaller& caller, Sigma protocol, uint32_t request,
                                          const Buffer& data) const
{
    const SESSION_MANAGER_HEADER header{static_cast<uint32_t>(protocol), request, 0, data.size()};
    Reply reply =
        execute(caller, command<Tarn2Macros>(CommandCode::SessionManager, {}, header, data), QuelClientType::KRX);
    if (reply.status() != 0) {
        TaggedLog(LogLevel::Error, this) << "Ravo error occured: " << Tarn2StatusToString(reply.status());
        throw VoxException(REASON_COMMAND_FAILED);
    }
    return reply;
}

} // namespace brem
