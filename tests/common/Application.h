#pragma once

#include "common/LoadedClient.h"
#include "model/Machine.h"
#include "ravo/Config.h"

/// The bytes of one of the interface's records that end in an array, in a block of just their size.
template <class Record>
struct Sized {
    sim::Bytes bytes;

    Record* get() { return reinterpret_cast<Record*>(bytes.data()); }
    Record* operator->() { return get(); }
};

Sized<ravoBinary> binary(const sim::Bytes& data);
Sized<ravoMessageBuffer> messageBuffer(const sim::Bytes& message = {}, uint16_t capacity = 8188);

/// An application that has the library loaded, on a simulated machine of its own.
class Application {
public:
    enum class Caller { Device, Com };

    /// `settings` are further lines of the configuration file.
    explicit Application(sim::Kind kind, Caller caller = Caller::Device, const std::string& settings = {});

    /// The direct install of `permit`.
    ravoStatus install();
    /// One call of the indirect install.
    ravoStatus step(Sized<ravoMessageBuffer>& message);
    /// The indirect install, to its end.
    ravoStatus installIndirectly();
    ravoStatus passThrough(const sim::Bytes& request, Sized<ravoBinary>& response);

    /// Makes `permit` and `capability` those of a CPU permit.
    void wantCpuPermit();
    /// Puts the group's parameters and certificates beside the library.
    void supplyCertificates() const;
    std::string log() const { return folder.text("client.log"); }

    /// The progress of the last install, as "0 1 2 ".
    static inline std::string stages;
    static inline std::function<void(int32_t)> onStage;

    Folder folder;
    sim::Machine machine;
    sim::PowerOn power{machine};
    LoadedClient client{folder};

    void* caid;
    ravoConfig* config = nullptr;
    ravoPermitInfoDescriptor permit{{0, 0}, RAVO_NEW_PERMIT, 1, 2, 3};
    Sized<ravoBinary> capability = binary(sim::record(4, 20, 0xCA));
    Sized<ravoBinary> payload1 = binary({1});
    Sized<ravoBinary> payload2 = binary({2, 2});
};

/// The kinds of machine on which permits can be installed.
constexpr sim::Kind NEWER_KINDS[] = {sim::Kind::Rook, sim::Kind::Tarn, sim::Kind::TarnV3, sim::Kind::TarnVo8,
                                     sim::Kind::Tarn2};
