#include "client/Foreign.h"

#include "SupportCore/win32/Api.h"

extern "C" {

[[gnu::used]] LONG ravoExceptionFilter(const EXCEPTION_POINTERS* exception)
{
    constexpr DWORD MICROSOFT_CPP_EXCEPTION = 0xE06D7363;
    return exception->ExceptionRecord->ExceptionCode == MICROSOFT_CPP_EXCEPTION ? EXCEPTION_EXECUTE_HANDLER
                                                                                : EXCEPTION_CONTINUE_SEARCH;
}

/// `__try { function(call, status); return true; } __except (ravoExceptionFilter) { return false; }`, which GCC
/// cannot compile.
bool ravoTryCall(const Work& call, ravoStatus& status, void (*function)(const Work&, ravoStatus&));
}

asm(R"(
    .text
    .globl ravoTryCall
    .seh_proc ravoTryCall
ravoTryCall:
    subq $40, %rsp              # The callee's home space, and alignment.
    .seh_stackalloc 40
    .seh_endprologue
.Ltry:
    call *%r8                   # The other two arguments are in place.
    movl $1, %eax               # Inside the scope, which must hold the return address.
.Lleave:
    addq $40, %rsp
    ret
.Lexcept:
    xorl %eax, %eax
    jmp .Lleave
    .seh_handler __C_specific_handler, @except
    .seh_handlerdata
    .long 1                     # One scope: its start, its end, its filter and where to land.
    .rva .Ltry, .Lleave, ravoExceptionFilter, .Lexcept
    .text
    .seh_endproc
)");

ravoStatus CallForeign(Work call)
{
    ravoStatus status = STATUS_ERROR;
    if (!ravoTryCall(call, status, [](const Work& work, ravoStatus& result) { result = work(); }))
        throw ForeignException();
    return status;
}
