#include "firmware/transport/win32/CallerFixture.h"

#include "firmware/transport/ZibCommandRemote.h"

#include <objbase.h>

using sim::link::ArrayShape;
using sim::link::Operation;

namespace {

using ComCaller = CallerFixture<brem::ZibCommandRemote>;

bool isInApartment()
{
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    return CoGetApartmentType(&type, &qualifier) != CO_E_NOTINITIALIZED;
}

TEST_F(ComCaller, ReachesEveryClientAndLeavesTheApartment)
{
    machine.faults.arrayShape = ArrayShape::StartingAtFive;
    EXPECT_EQ(call(), hex("00 01 80 FF"));
    machine.faults = {};
    expectEveryClientAnswers();
    EXPECT_FALSE(isInApartment());
    EXPECT_EQ(machine.deviceEvents(), "");
}

TEST_F(ComCaller, SurvivesEveryFaultOfTheServer)
{
    const std::string error = "2 brem::ZibCommandRemote::ZibCommand: ";
    expectFailure({.failing = Operation::CreateServer}, "Failed to connect to Quel COM server. hr=0x80080005");
    expectFailure({.failing = Operation::ServerCommand}, error + "Remote ZibCommand failed. hr=0x80004005");
    expectFailure({.arrayShape = ArrayShape::Missing}, error + "Quel COM server did not return a proper array");
    expectFailure({.arrayShape = ArrayShape::TwoDimensions}, error + "Error: Response SafeArray must have 1 dimension");
    expectFailure({.arrayShape = ArrayShape::OfWords}, error + "Error: Response SafeArray has wrong data type");
    expectFailure({.arrayShape = ArrayShape::NegativeSize}, error + "Error: Response SafeArray has invalid bounds");
    expectFailure({.arrayShape = ArrayShape::Overflowing}, error + "Error: Response SafeArray has invalid bounds");

    log.failOn = "Calling remote";
    EXPECT_THROW(call(), LoggerException);
    EXPECT_FALSE(isInApartment());
}

TEST_F(ComCaller, SharesASingleThreadedApartmentButNotTheMultithreadedOne)
{
    for (const COINIT model : {COINIT_APARTMENTTHREADED, COINIT_MULTITHREADED}) {
        CoInitializeEx(nullptr, model);
        EXPECT_EQ(call().has_value(), model == COINIT_APARTMENTTHREADED);
        EXPECT_TRUE(isInApartment());
        CoUninitialize();
        EXPECT_FALSE(isInApartment());
    }
    EXPECT_THAT(log.text, HasSubstr("Failed to initialize COM. hr=0x80010106"));
}

} // namespace
