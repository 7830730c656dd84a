// A Config of the application's own, with nothing set up for it.

#include <ravo/Config.h>
#include <ravo/ravoClient.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#define EXPECT(condition) ((condition) ? (void)0 : (std::puts("failed: " #condition), std::exit(EXIT_FAILURE)))

// Everyday names, which the library uses too.
class Exception {
public:
    virtual ~Exception() = default;
    virtual const char* what() const;
};

const char* Exception::what() const
{
    return "the application's own";
}

struct ConfigMgmt {};
struct LogItem : Exception {};

namespace {

void writeSettings(const std::string& text)
{
    // The library lies in another folder than this program.
    std::ofstream("prefix/bin/ravoProxy.conf") << text;
}

} // namespace

int main()
{
    const Exception exception;
    const LogItem item;

    const std::string logName = std::filesystem::absolute("application.log").string();
    writeSettings("ClientFileLogName = " + logName);
    ravoGetClientVersion();

    writeSettings("a line that does not parse\n");
    ravoUtils::Config config;
    EXPECT(ravoInit(&config) == STATUS_ERROR);
    EXPECT(ravoInit(&config) == STATUS_ERROR);
    std::string log;
    std::getline(std::ifstream(logName), log, '\0');
    EXPECT(log.find("ErrorReason=Check config file. Error while parsing line") != std::string::npos);

    writeSettings("HarbName = beside the library\nMoorChipsets = FFFF\n");
    std::string name;
    EXPECT(config.getString("HarbName", name, nullptr, nullptr) && name == "beside the library");
    EXPECT(ravoInit(&config) == STATUS_UNSUPPORTED_PLATFORM);

    writeSettings("");
    ravoUtils::Config defaults;
    EXPECT(ravoInit(&defaults) == STATUS_OK);
}
