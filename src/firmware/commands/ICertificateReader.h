#pragma once

#include "SupportCore/Buffer.h"

namespace brem {

constexpr uint32_t LEGACY_CERTIFICATE_SIZE = 392;

/// Picks one group's certificate out of a file. Returns whether it is there; `out` must be empty.
class ICertificateReader {
public:
    /// From a file of fixed-size records. A file that cannot be read, or that ends inside a record, throws.
    virtual bool readLegacyCertificate(const std::wstring& path, uint32_t groupId, Buffer& out) = 0;
    /// From a file of DER-encoded X.509 certificates, by serial number. A missing file holds none.
    virtual bool ReadCertFromDerFile(const std::wstring& path, uint32_t serialNumber, Buffer& out) = 0;
    virtual ~ICertificateReader() = default;
};

} // namespace brem
