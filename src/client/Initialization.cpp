#include "SupportCore/ResourceException.h"
#include "client/Foreign.h"
#include "client/Library.h"
#include "client/Workers.h"
#include "client/utils/Block.h"
#include "client/utils/CallLog.h"
#include "firmware/messages/Framing.h"
#include "support/ConfigReads.h"
#include "support/Settings.h"

namespace {

constexpr CallLog LOG{"ravoInit", LineForm::Tagged};

/// Asks for the renewal. It never leaves the library.
constexpr ravoStatus STATUS_NEED_MOSA_REKEY = 16;

/// Owns what a successful ravoCaidProtect gave, even if that is null.
struct Caid {
    explicit Caid(void* made) noexcept : handle(made) {}
    ~Caid()
    {
        try {
            CallForeign([this] { return ravoCaidDestroy(handle); });
        } catch (...) { // NOLINT(bugprone-empty-catch): the call's status is decided, and it stands.
        }
    }
    Caid(const Caid&) = delete;
    Caid& operator=(const Caid&) = delete;

    void* const handle;
};

ravoStatus ravoInitInternal(brem::VoxAccess& platform)
{
    constexpr CallLog CHECK{"ravoInitInternal()", LineForm::Tagged};

    PlatformInfo info;
    platform.GetPlatformInfo(info);
    if (info.Type == PlatformType::FENN || info.Type == PlatformType::ROOK || info.Type == PlatformType::TARN) {
        TryToLog(
            [&] { TaggedLog(LogLevel::Info) << "Platform does not require further processing. Type=" << info.Type; });
        return STATUS_OK;
    }

    switch (const VOX_STATUS state = platform.GetRavoProvisioningState()) {
    case VOX_STATUS_RAVO_PROVISIONED: return STATUS_OK;
    case VOX_STATUS_RAVO_NOT_PROVISIONED_NEED_PRIVATE_KEY:
        CHECK.write(LogLevel::Debug, "Ravo not provisioned, platform requires private key");
        return STATUS_NEED_MOSA_REKEY;
    default: return CHECK.fail(STATUS_ERROR, "retrieving provisioning state returned unexpected status: ", state);
    }
}

/// The credential in the form that ravoCaidProtect takes.
brem::SecureBuffer caidBlob()
{
    const std::string license = FindConfigString(setting::MosaRekeyLicense).value_or("");
    if (license.empty())
        throw ConfigError(CONFIG_SETTING_MISSING, CONFIG_REASON_MISSING_ITEM) << setting::MosaRekeyLicense;
    if (license.size() > UINT16_MAX)
        throw ConfigError(CONFIG_SETTING_TOO_LARGE, CONFIG_REASON_INVALID_VALUE) << setting::MosaRekeyLicense;

    constexpr uint32_t FRAME_SIZE = 8;
    const auto length = static_cast<uint16_t>(license.size());
    brem::SecureBuffer blob(FRAME_SIZE + length);
    brem::BufferWriter(blob).write(uint32_t{0}).write(length).write(license.data(), length);
    return blob;
}

/// A new group key is a permit of its own class, with an empty capability.
ravoStatus ravoMosaRekeyInternal(ravoConfig* config, brem::VoxAccess& platform, decltype(&ravoPermitInstall) install,
                                 void* caid)
{
    if (!install || !caid) {
        LogItem(LogLevel::Info) << "Mosa rekey: nothing to do because " << (install ? "caid" : "PermitInstallFunction")
                                << " pointer is NULL";
        return STATUS_ERROR;
    }

    const ravoPermitInfoDescriptor permit{{GROUP_KEY_CLASS, 0}, RAVO_NEW_PERMIT, 0, 0, 0};
    const auto length = static_cast<uint16_t>(sizeof(ZEL_VLR_HEADER_T) + platform.GetMosaRekeyCapabilitySize());
    const auto capability = MakeBlock<ravoBinary>(length);
    capability->size = length;
    brem::BufferWriter(capability->data, length).write(ZEL_VLR_HEADER_T{VlrId::Capability, 0, length});

    // The whole export, frame included: it takes the function lock again and finds the settings published.
    return install(caid, &permit, capability.get(), nullptr, nullptr, nullptr, config, 0);
}

ravoStatus renewGroupKey(brem::VoxAccess& platform, ravoConfig* config, void* caid)
{
    constexpr int MOST_INSTALLS = 2;

    // With a message pending, an install only finishes the old transaction; it takes a second one to renew the key.
    // Only the install knows which it did: another process may leave or clear a message at any time before it.
    for (int installs = 0; installs < MOST_INSTALLS; ++installs) {
        const ravoStatus status = ravoMosaRekeyInternal(config, platform, ravoPermitInstall, caid);
        if (status != STATUS_OK || !Library::get().lastInstallWasRecovery)
            return status;
    }
    return LOG.fail(STATUS_ERROR, "A message is still pending after its recovery.");
}

ravoStatus concludeRenewal(ravoStatus status) noexcept
{
    constexpr ravoStatus FIRST_PASSED_ON = STATUS_MISSING_VOX, LAST_PASSED_ON = 8;

    if (status == STATUS_OK)
        return LOG.succeed(status, "ravoMosaRekeyInternal ended successfully. Status: STATUS_OK.");
    if (status >= FIRST_PASSED_ON && status <= LAST_PASSED_ON)
        return LOG.fail(status, "ravoMosaRekeyInternal returned error. Status: ", status, ".");
    return LOG.fail(STATUS_ERROR, "ravoMosaRekeyInternal returned unexpected error, mosaRekeyStatus=", status,
                    ". Status: STATUS_ERROR.");
}

} // namespace

ravoStatus initializePlatform(brem::VoxAccess& platform, ravoConfig* config)
{
    if (const ravoStatus status = ravoInitInternal(platform); status != STATUS_NEED_MOSA_REKEY)
        return status;

    // Declared first, so that it outlives the caid: the proxy may keep a pointer into it.
    const brem::SecureBuffer blob = caidBlob();
    void* handle = nullptr;
    if (const ravoStatus status = CallForeign([&] { return ravoCaidProtect(blob.data(), &handle); }))
        return LOG.fail(status, "Error while protecting caid: ", status);
    const Caid caid(handle);

    return concludeRenewal(renewGroupKey(platform, config, caid.handle));
}
