#include "SupportCore/LogOutlets.h"
#include "common/Folder.h"
#include "common/Testing.h"

#include <regex>
#include <thread>

namespace {

TEST(LogItem, FormatsEveryKindOfValue)
{
    const LogCapture log;
    LogItem("ravoInit") << -1 << ' ' << Hex{-1} << ' ' << Hex{255U} << ' ' << uint16_t{65535} << ' ' << uint8_t{10}
                        << ' ' << int64_t{-1} << ' ' << Hex{int64_t{-1}} << ' ' << Hex{'\x80'} << ' ' << true;
    LogItem(LogLevel::Error) << static_cast<const char*>(nullptr) << L" wide " << "\u8a31" << std::string("\0cut", 4);
    TaggedLog("function", LogLevel::Info) << "a";
    TaggedLog(LogLevel::Fatal, reinterpret_cast<void*>(0xABC)) << 16;
    EXPECT_EQ(log.text, "0 ravoInit: -1 ffffffff ff 65535 0a -1 ffffffffffffffff ffffff80 true\n"
                        "2 NULL wide \u8a31\n"
                        "1 function: [INF] [N/A] a\n"
                        "3 [FTL] [0xabc] 16\n");
}

TEST(LogItem, ReportsAFailedWriteOnlyWhenThatIsSafe)
{
    LogCapture log;
    log.failOn = "";
    EXPECT_THROW(LogItem(LogLevel::Info) << "line", LoggerException);
    EXPECT_THROW(thrown<int>([] {
                     const LogItem item(LogLevel::Info);
                     throw AssertException("first");
                 }),
                 AssertException);

    const QuietDestructors loading;
    EXPECT_NO_THROW(LogItem(LogLevel::Info) << "line");
}

TEST(LogSink, StampsLinesForTheOutletsOfTheChannel)
{
    LogSink sink("ravoClient:");
    StreamLogOutlet stamped(true), bare(false), other(false);
    sink.AddOutlet(1, stamped);
    sink.AddOutlet(1, bare);
    sink.AddOutlet(2, other);
    sink.Log(L"one", LogLevel::Debug);
    sink.RemoveOutlet(stamped);
    sink.Log(L"two", LogLevel::Debug);

    const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3} [0-9a-f]{8} ravoClient:one\n)");
    EXPECT_TRUE(std::regex_match(ToNarrow(stamped.GetText()), line));
    EXPECT_EQ(bare.GetText(), L"one\ntwo\n");
    EXPECT_EQ(other.GetText(), L"");
    EXPECT_EQ(WHAT(Exception, sink.RemoveOutlet(stamped)), "RemoveOutlet:Not found");
}

TEST(LogSink, LosesNoLineWhileOutletsAreSwapped)
{
    LogSink sink("");
    auto outlet = std::make_unique<StreamLogOutlet>(false);
    sink.AddOutlet(1, *outlet);
    size_t characters = 0;
    {
        std::vector<std::jthread> writers;
        for (int i = 0; i < 4; ++i) {
            writers.emplace_back([&] {
                for (int line = 0; line < 5000; ++line)
                    sink.Log(L"x", LogLevel::Debug);
            });
        }
        for (int i = 0; i < 2000; ++i) {
            auto next = std::make_unique<StreamLogOutlet>(false);
            const auto pause = sink.Pause();
            characters += outlet->GetText().size();
            sink.AddOutlet(1, *next);
            sink.RemoveOutlet(*outlet);
            outlet = std::move(next);
        }
    }
    EXPECT_EQ(characters + outlet->GetText().size(), 2U * 4 * 5000);
}

TEST(FileLogOutlet, AppendsTheLinesThatPassItsThreshold)
{
    const Folder folder;
    folder.write("log", "earlier\n");
    FileLogOutlet outlet(folder.wide("log"));
    FileLogOutlet::threshold = FileLogOutlet::OFF;
    outlet.OpenIfEnabled();
    EXPECT_EQ(folder.text("log"), "earlier\n");

    FileLogOutlet::threshold = 2;
    outlet.Log(L"information", LogLevel::Info);
    outlet.Log(L"cut \u8a31 off\nnext", LogLevel::Error);
    EXPECT_EQ(folder.text("log"), "earlier\n\ncut \nnext\n");
    EXPECT_EQ(WHAT(AssertException, outlet.Open()), "File handle is already initialized");

    FileLogOutlet nowhere(folder.wide("missing/log"));
    EXPECT_EQ(WHAT(LoggerException, nowhere.WriteLine(L"x")), "Unable to open log file for writing:");
}

} // namespace
