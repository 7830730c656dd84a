#include "SupportCore/win32/Api.h"
#include "common/Application.h"
#include "common/Testing.h"

#include <thread>

using sim::link::Operation;

namespace {

/// What a throw is to the system when Microsoft's compiler built it.
constexpr DWORD MICROSOFT_EXCEPTION = 0xE06D7363;

class ForeignCode : public testing::Test {
protected:
    void expectAnotherThreadCanInstall()
    {
        app.onStage = nullptr;
        app.machine.faults = {};
        std::jthread([&] { EXPECT_EQ(app.install(), STATUS_OK); });
    }

    Application app{sim::Kind::Tarn2, Application::Caller::Device, "MosaRekeyLicense = x"};
};

TEST_F(ForeignCode, AnExceptionOfMicrosoftsCompilerFromTheCallbackEndsTheCall)
{
    app.onStage = [](int32_t) { RaiseException(MICROSOFT_EXCEPTION, EXCEPTION_NONCONTINUABLE, 0, nullptr); };
    EXPECT_EQ(app.install(), STATUS_ERROR);
    EXPECT_THAT(app.log(), EndsWith("ravoPermitInstallInternal: Unknown exception occurred. Status: STATUS_ERROR.\n"));
    expectAnotherThreadCanInstall();
}

TEST_F(ForeignCode, AnExceptionFromTheProxyFailsTheCallUnlessItsWorkIsDone)
{
    const std::pair<Operation, ravoStatus> cases[] = {{Operation::ProtectCaid, STATUS_ERROR},
                                                      {Operation::Message, STATUS_ERROR},
                                                      {Operation::DestroyCaid, STATUS_OK}};
    for (const DWORD code : {MICROSOFT_EXCEPTION, DWORD{0}}) {
        for (const auto& [operation, status] : cases) {
            SCOPED_TRACE(testing::Message() << "code " << code << ", operation " << int(operation));
            app.machine.firmware.hasGroupKey = false;
            app.machine.faults = {.throwing = operation, .exceptionCode = code};
            const size_t caids = app.machine.server.caids.size();
            EXPECT_EQ(app.client.init(nullptr), status);
            EXPECT_EQ(app.machine.server.caids.size(), caids + (operation == Operation::DestroyCaid));
            expectAnotherThreadCanInstall();
        }
    }
}

TEST_F(ForeignCode, AnAccessViolationIsLeftToTheApplication)
{
    // Only an exception that no frame has taken gets to this filter, which lets the install go on.
    const auto previous =
        SetUnhandledExceptionFilter([](EXCEPTION_POINTERS*) -> LONG { return EXCEPTION_CONTINUE_EXECUTION; });
    app.onStage = [](int32_t) { RaiseException(EXCEPTION_ACCESS_VIOLATION, 0, 0, nullptr); };
    std::jthread([&] { EXPECT_EQ(app.install(), STATUS_OK); }); // Away from GoogleTest's own handlers.
    SetUnhandledExceptionFilter(previous);
}

} // namespace
