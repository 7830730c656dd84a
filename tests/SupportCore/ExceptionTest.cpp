#include "common/Testing.h"

namespace {

// The exports' handlers rely on these.
static_assert(!std::is_base_of_v<Exception, AssertException> && !std::is_base_of_v<Exception, ResourceException>);

TEST(Exception, IsItsSourceAndTheStreamedValues)
{
    EXPECT_STREQ(Exception().what(), "");
    EXPECT_STREQ(Exception("ScopedLock").what(), "ScopedLock:");
    EXPECT_STREQ((Exception("A") << "b" << -5 << std::hex << 255U).what(), "A:b-5255");
    EXPECT_EQ(Here(), "tests/SupportCore/ExceptionTest.cpp:" + std::to_string(__LINE__));
}

TEST(Exception, KeepsItsTypeAndTextThroughStreaming)
{
    EXPECT_EQ(WHAT(LoggerException, throw LoggerException("Log") << 1), "Log:1");
    const LoggerException derived("Log");
    EXPECT_STREQ(static_cast<const Exception&>(derived).what(), "Log:");
}

TEST(ResourceException, CarriesParametersApartFromItsText)
{
    const auto error =
        THROWN(ConfigError, throw ConfigError(CONFIG_SETTING_MISSING, CONFIG_REASON_MISSING_ITEM) << "" << "b" << 3);
    EXPECT_STREQ(error.what(), "Resource exception of type 256 was thrown");
    EXPECT_EQ(error.JoinParameters(", "), ", b, 3");
    EXPECT_EQ(error.GetReasonText(), "Missing config item");

    const ConfigError placed("File:7", CONFIG_SETTING_UNREADABLE, CONFIG_REASON_GENERIC);
    EXPECT_STREQ(placed.what(), "Resource exception of type 257 was thrown from File:7");
    EXPECT_STREQ(placed.GetSecondaryText(), "File:7");

    EXPECT_EQ(brem::VoxException(brem::QUEL_COMM_FAILED).GetReasonText(), "QUEL Command Failed");
    EXPECT_EQ(brem::VoxException(brem::REASON_NOT_SUPPORTED).GetReasonText(), "");
}

TEST(Singleton, PublishesOneInstanceAtATime)
{
    int first = 1;
    int second = 2;
    EXPECT_EQ(WHAT(Exception, Singleton<int>(nullptr)), "Singleton:NULL instance");
    {
        const Singleton<int> registration(&first);
        EXPECT_EQ(WHAT(Exception, Singleton<int>{&second}), "Singleton:instance already set");
        EXPECT_EQ(Singleton<int>::getInstance(), 1);
    }
    EXPECT_EQ(WHAT(Exception, Singleton<int>::getInstance()), "Singleton::getInstance():NULL instance");
}

} // namespace
