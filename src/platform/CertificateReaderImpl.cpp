#include "platform/CertificateReaderImpl.h"

#include "SupportCore/File.h"
#include "SupportCore/LogItem.h"
#include "support/Values.h"

#include <openssl/x509.h>

namespace brem {
namespace {

struct LegacyCertificate {
    uint8_t unread1[4];
    uint8_t bigEndianGroupId[4];
    uint8_t unread2[384];

    uint32_t groupId() const
    {
        uint32_t id = 0;
        for (const uint8_t byte : bigEndianGroupId)
            id = id << 8 | byte;
        return id;
    }
};
static_assert(sizeof(LegacyCertificate) == LEGACY_CERTIFICATE_SIZE);

struct FreeCertificate {
    void operator()(X509* certificate) const noexcept { X509_free(certificate); }
};

Buffer contentsOf(File& file)
{
    Buffer contents;
    ReadWholeFile(file, contents);
    return contents;
}

void handOut(const void* bytes, size_t size, Buffer& out)
{
    out.Alloc(static_cast<uint32_t>(size));
    BufferWriter(out).write(bytes, out.size());
}

/// No value for a serial number outside the signed 32-bit range.
std::optional<uint32_t> serialOf(X509& certificate)
{
    // The result is -1 also for a number that does not fit a long, whose width differs between systems.
    const ASN1_INTEGER* serial = X509_get_serialNumber(&certificate);
    const long number = ASN1_INTEGER_get(serial);
    const bool overflowed = number == -1 && (serial->type != V_ASN1_NEG_INTEGER || serial->length != 1);
    if (overflowed || !std::in_range<int32_t>(number))
        return std::nullopt;
    return static_cast<uint32_t>(number);
}

/// Empty when the certificates end, or give way to something else, before the one with the number.
Bytes findCertificate(Bytes rest, uint32_t serialNumber)
{
    while (!rest.empty()) {
        const uint8_t* end = rest.data();
        const auto room = static_cast<long>(std::min<size_t>(rest.size(), INT32_MAX));
        const std::unique_ptr<X509, FreeCertificate> certificate(d2i_X509(nullptr, &end, room));
        if (!certificate)
            break;

        const Bytes encoding(rest.data(), end);
        if (serialOf(*certificate) == serialNumber)
            return encoding;
        rest = rest.subspan(encoding.size());
    }
    return {};
}

} // namespace

bool CertificateReaderImpl::readLegacyCertificate(const std::wstring& path, uint32_t groupId, Buffer& out)
{
    LogItem("brem::CertificateReaderImpl::readLegacyCertificate") << "Trying to read file." << WithoutCredential(path);
    File file(path);
    const Buffer contents = contentsOf(file);

    for (BufferReader reader(contents); reader.remaining() != 0;) {
        const auto* certificate = reader.cast<LegacyCertificate>();
        if (certificate->groupId() == groupId) {
            handOut(certificate, sizeof *certificate, out);
            return true;
        }
    }
    return false;
}

bool CertificateReaderImpl::ReadCertFromDerFile(const std::wstring& path, uint32_t serialNumber, Buffer& out)
{
    File file(path);
    if (!file.exists()) {
        TaggedLog(LogLevel::Error) << "ReadCertFromDerFile: Cannot find file: " << WithoutCredential(path) << ".";
        return false;
    }

    const Buffer contents = contentsOf(file);
    const Bytes certificate = findCertificate(contents.bytes(), serialNumber);
    TaggedLog(LogLevel::Info) << "ReadCertFromDerFile: Certificate with serial number " << serialNumber
                              << (certificate.empty() ? " was not found in " : " was found in ")
                              << WithoutCredential(path) << ".";
    if (certificate.empty())
        return false;
    handOut(certificate.data(), certificate.size(), out);
    return true;
}

} // namespace brem
