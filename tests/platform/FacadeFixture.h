#pragma once

#include "Identifiers.h"
#include "common/Testing.h"
#include "firmware/ScriptedCaller.h"
#include "model/Machine.h"
#include "platform/CertificateReaderImpl.h"
#include "platform/VoxAccessImpl.h"

/// Room for a message of the firmware.
struct Outbox {
    brem::Buffer room{8192};
    brem::BufferWriter writer{room};

    sim::Bytes written() const { return ::bytesOf(room).slice(0, writer.position()); }
};

/// A facade that has not been used yet, on a machine that is switched on, with the default chipset lists.
struct Platform {
    explicit Platform(sim::Kind machineKind, bool useServer = false) : kind(machineKind)
    {
        settings.setValue("GroveChipsets", identifiers::GROVE_CHIPSETS);
        settings.setValue("HeathChipsets", identifiers::HEATH_CHIPSETS);
        settings.setValue("MarshChipsets", identifiers::MARSH_CHIPSETS);
        settings.setValue("MoorChipsets", identifiers::MOOR_CHIPSETS);
        settings.setValue("UseQuelServer", useServer ? "1" : "0");
    }

    PlatformInfo info()
    {
        PlatformInfo result;
        vox.GetPlatformInfo(result);
        return result;
    }

    std::vector<PermitInfo> permits()
    {
        std::vector<PermitInfo> result;
        vox.GetPermitInfo(result);
        return result;
    }

    bool isOldest() const { return kind == sim::Kind::Fenn; }

    const sim::Kind kind;
    LogCapture log;
    PublishedSettings settings;
    sim::Machine machine{kind};
    sim::Firmware& firmware = machine.firmware;
    sim::PowerOn power{machine};
    brem::VoxAccessImpl vox{std::make_unique<brem::CertificateReaderImpl>()};
};

/// Runs a test on each kind of machine from `first` on, through both callers.
inline void onMachinesFrom(sim::Kind first, const std::function<void(Platform&)>& test)
{
    constexpr const char* NAMES[] = {"Fenn", "Rook", "Tarn", "TarnV3", "TarnVo8", "Tarn2"};

    for (auto kind = static_cast<size_t>(first); kind < std::size(NAMES); ++kind) {
        for (const bool useServer : {false, true}) {
            SCOPED_TRACE(NAMES[kind] + std::string(useServer ? " through the COM server" : " through the driver"));
            Platform platform(static_cast<sim::Kind>(kind), useServer);
            EXPECT_NO_THROW(test(platform));
            EXPECT_EQ(platform.machine.deviceEvents().empty(), useServer);
        }
    }
}

inline void onEveryMachine(const std::function<void(Platform&)>& test)
{
    onMachinesFrom(sim::Kind::Fenn, test);
}

inline void onNewerMachines(const std::function<void(Platform&)>& test)
{
    onMachinesFrom(sim::Kind::Rook, test);
}
