#pragma once

#include "firmware/commands/ICertificateReader.h"

namespace brem {

class CertificateReaderImpl : public ICertificateReader {
public:
    bool readLegacyCertificate(const std::wstring& path, uint32_t groupId, Buffer& out) override;
    bool ReadCertFromDerFile(const std::wstring& path, uint32_t serialNumber, Buffer& out) override;
};

} // namespace brem
