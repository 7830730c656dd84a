#pragma once

/// The keys that this library reads; docs/settings.md tells what they mean.
namespace setting {

constexpr const char* ConfigFilePath = "ConfigFilePath";
constexpr const char* ClientFileLogName = "ClientFileLogName";
constexpr const char* ClientFileLogLevel = "ClientFileLogLevel";

constexpr const char* GroveChipsets = "GroveChipsets";
constexpr const char* HeathChipsets = "HeathChipsets";
constexpr const char* MarshChipsets = "MarshChipsets";
constexpr const char* MoorChipsets = "MoorChipsets";

constexpr const char* UseQuelServer = "UseQuelServer";
constexpr const char* FirmwareCallTimeout = "FirmwareCallTimeout";
constexpr const char* FirmwareCallAttempts = "FirmwareCallAttempts";
constexpr const char* FirmwareSendCommandTimeout = "FirmwareSendCommandTimeout";
constexpr const char* FirmwareReceiveResponseTimeout = "FirmwareReceiveResponseTimeout";

/// A credential: its value never goes to the log.
constexpr const char* MosaRekeyLicense = "MosaRekeyLicense";

/// A setting that names a file; a relative path starts at the library's directory.
struct File {
    const char* key;
    const char* defaultName;
};

constexpr File MOSAGroupLegacyFilePath{"MOSAGroupLegacyFilePath", "MOSAGroupCertLegacy.cer"};
constexpr File MOSAGroupX509FilePath{"MOSAGroupX509FilePath", "MOSAGroupCertX509.cer"};
constexpr File MOSAGroupParamsFilePath{"MOSAGroupParamsFilePath", "mosa_paramcert.dat"};

} // namespace setting
