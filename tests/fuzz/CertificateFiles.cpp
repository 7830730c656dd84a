// The two certificate files, through ravoInit.

#include "common/Application.h"
#include "fuzz/Fuzzer.h"

#include <fstream>

namespace {

constexpr const char* FILES[] = {"MOSAGroupCertLegacy.cer", "MOSAGroupCertX509.cer"};

struct Unprovisioned : Application {
    Unprovisioned() : Application(sim::Kind::Tarn2, Caller::Com, "ClientFileLogLevel = 4")
    {
        machine.firmware.hasCertificates = false;
        supplyCertificates();
    }
};

} // namespace

void fuzz(const sim::Bytes& input)
{
    if (input.empty())
        return;
    Unprovisioned app;
    app.folder.write(FILES[input[0] % std::size(FILES)], std::string(input.begin() + 1, input.end()));
    require((app.client.init(nullptr) == STATUS_OK) == app.machine.firmware.hasCertificates, "the status is honest");

    app.supplyCertificates();
    require(app.client.init(nullptr) == STATUS_OK, "the next call works");
}

std::vector<sim::Bytes> seeds()
{
    const Unprovisioned app;
    std::vector<sim::Bytes> inputs;
    for (size_t which = 0; which < std::size(FILES); ++which) {
        std::ifstream file(app.folder.path(FILES[which]), std::ios::binary);
        const sim::Bytes valid(std::istreambuf_iterator<char>(file), {});
        inputs.push_back(sim::Bytes().u8(0, which).append(valid).append(valid));
    }
    return inputs;
}
