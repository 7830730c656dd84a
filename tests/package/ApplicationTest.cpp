// A Config of the application's own, with nothing set up for it.

#include <ravo/Config.h>
#include <ravo/ravoClient.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#define EXPECT(condition) ((condition) ? (void)0 : (std::puts("failed: " #condition), std::exit(EXIT_FAILURE)))

namespace {

void writeSettings(const char* text)
{
    // The library lies in another folder than this program.
    std::ofstream("prefix/bin/ravoProxy.conf") << text;
}

} // namespace

int main()
{
    writeSettings("a line that does not parse\n");
    ravoUtils::Config config;
    EXPECT(ravoInit(&config) == STATUS_ERROR);
    EXPECT(ravoInit(&config) == STATUS_ERROR);

    writeSettings("HarbName = beside the library\nMoorChipsets = FFFF\n");
    std::string name;
    EXPECT(config.getString("HarbName", name, nullptr, nullptr) && name == "beside the library");
    EXPECT(ravoInit(&config) == STATUS_UNSUPPORTED_PLATFORM);

    writeSettings("");
    ravoUtils::Config defaults;
    EXPECT(ravoInit(&defaults) == STATUS_OK);
}
