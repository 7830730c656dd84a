// The configuration file: its text, then a key and a value to save in it.

#include "SupportCore/Exception.h"
#include "SupportCore/HexText.h"
#include "common/Application.h"
#include "fuzz/Fuzzer.h"
#include "support/ConfigMgmt.h"

namespace {

std::string textOf(const sim::Bytes& bytes)
{
    return {bytes.begin(), bytes.end()};
}

IConfig::Pairs pairsOf(ConfigMgmt store)
{
    IConfig::Pairs pairs;
    store.getByPrefix("", pairs);
    return pairs;
}

void saveAndReadBack(const std::string& text, const std::string& key, const std::string& value)
{
    const Folder folder;
    folder.write("conf", text);
    std::optional<ConfigMgmt> store;
    try {
        store.emplace(folder.utf8("conf"));
    } catch (const Exception&) {
        return;
    }

    const std::string before = folder.text("conf");
    store->setValue(key, value);
    if (store->Save())
        require(pairsOf(ConfigMgmt(folder.utf8("conf"))) == pairsOf(*store), "what was saved reads back");
    else
        require(folder.text("conf") == before, "a refused save leaves the file alone");
}

void useInExports(const std::string& text)
{
    // The fixture's own lines come first, so no input can send the log out of its folder.
    Application app(sim::Kind::Tarn2, Application::Caller::Device, text);
    app.machine.firmware.hasGroupKey = false;
    app.client.init(nullptr);

    app.folder.write("ravoProxy.conf", "MosaRekeyLicense = x\nClientFileLogName = client.log");
    // A list that claims this machine's hub for an older family holds until unloading.
    const auto lowerCase = [](unsigned char letter) { return std::tolower(letter); };
    const bool namesTheHub =
        !std::ranges::search(text, ToHexNumber(app.machine.firmware.hub, 4), {}, lowerCase).empty();
    require(app.client.init(nullptr) == STATUS_OK || namesTheHub, "the next call works");
}

} // namespace

void fuzz(const sim::Bytes& input)
{
    Script script(input, 0);
    const std::string text = textOf(script.next());
    const std::string key = textOf(script.next());
    saveAndReadBack(text, key, textOf(script.next()));
    useInExports(text);
}

std::vector<sim::Bytes> seeds()
{
    Script script(sim::Bytes{});
    for (const std::string piece : {"# Comment\r\n\nClientFileLogLevel = 2\nMosaRekeyLicense = \" a b \"\n"
                                    "FirmwareCallTimeout=10\nGroveChipsets = 1234:ABCD 0001:0002\nHeathChipsets =\n",
                                    "ProxyServer", "a value"})
        script.pieces.emplace_back(piece.begin(), piece.end());
    return {script.encode()};
}
