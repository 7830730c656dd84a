// The simulated host-to-firmware driver: it relays every request to the machine and does what the answer says.
// Wine calls a driver on one thread, which is why the buffers here need no lock. It is not meant for real Windows.

#include "model/Link.h"
#include "win32/Pipes.h"

#include <ddk/wdm.h>

using namespace sim::link;

namespace {

template <class Header>
struct Packet {
    Header header;
    UCHAR data[LONGEST_MESSAGE - sizeof(Header)];
};

HANDLE g_pipe;
Packet<QuestionHeader> g_question;
Packet<AnswerHeader> g_answer;
ULONG g_answerSize;

UNICODE_STRING unicode(const wchar_t* text)
{
    UNICODE_STRING string;
    RtlInitUnicodeString(&string, text);
    return string;
}

void connect()
{
    UNICODE_STRING name = unicode(L"\\??\\" SIM_DRIVER_PIPE);
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &name, OBJ_CASE_INSENSITIVE, nullptr, nullptr);

    if (g_pipe)
        ZwClose(g_pipe);
    IO_STATUS_BLOCK io;
    if (!NT_SUCCESS(ZwOpenFile(&g_pipe, GENERIC_READ | GENERIC_WRITE | SYNCHRONIZE, &attributes, &io,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_SYNCHRONOUS_IO_NONALERT)))
        g_pipe = nullptr;
}

bool exchange(ULONG dataSize)
{
    const auto size = static_cast<ULONG>(sizeof g_question.header + dataSize);
    IO_STATUS_BLOCK io;
    if (!NT_SUCCESS(ZwWriteFile(g_pipe, nullptr, nullptr, nullptr, &io, &g_question, size, nullptr, nullptr)) ||
        !NT_SUCCESS(ZwReadFile(g_pipe, nullptr, nullptr, nullptr, &io, &g_answer, sizeof g_answer, nullptr, nullptr)))
        return false;
    g_answerSize = static_cast<ULONG>(io.Information - sizeof g_answer.header);
    return true;
}

Verdict ask(Operation operation, ULONG argument = 0, const void* data = nullptr, ULONG size = 0)
{
    if (size > sizeof g_question.data)
        return Verdict::Failed;
    g_question.header = {operation, argument};
    if (size != 0)
        RtlCopyMemory(g_question.data, data, size);

    // The driver outlives the machines: a dead pipe means that another one may have been switched on.
    if (!exchange(size)) {
        connect();
        if (!exchange(size))
            return Verdict::Failed;
    }
    return g_answer.header.verdict;
}

NTSTATUS complete(IRP* irp, NTSTATUS status, ULONG information = 0)
{
    irp->IoStatus.Status = status;
    irp->IoStatus.Information = information;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return status;
}

void NTAPI cancel(DEVICE_OBJECT*, IRP* irp)
{
    IoReleaseCancelSpinLock(irp->CancelIrql);
    ask(Operation::Cancel);
    complete(irp, STATUS_CANCELLED);
}

NTSTATUS obey(IRP* irp, Verdict verdict, ULONG room = 0)
{
    if (verdict == Verdict::Silent) {
        IoMarkIrpPending(irp);
        irp->CancelRoutine = cancel;
        return STATUS_PENDING;
    }
    if (verdict == Verdict::Failed || g_answerSize > room)
        return complete(irp, STATUS_UNSUCCESSFUL);
    if (g_answerSize == 0)
        return complete(irp, STATUS_SUCCESS, g_answer.header.value);

    RtlCopyMemory(irp->AssociatedIrp.SystemBuffer, g_answer.data, g_answerSize);
    return complete(irp, STATUS_SUCCESS, g_answerSize);
}

NTSTATUS NTAPI dispatch(DEVICE_OBJECT*, IRP* irp)
{
    const IO_STACK_LOCATION& request = *IoGetCurrentIrpStackLocation(irp);
    const auto& parameters = request.Parameters;
    const void* buffer = irp->AssociatedIrp.SystemBuffer;

    switch (request.MajorFunction) {
    case IRP_MJ_CREATE: return obey(irp, ask(Operation::Open));
    case IRP_MJ_CLOSE: return obey(irp, ask(Operation::Close));
    case IRP_MJ_WRITE: return obey(irp, ask(Operation::Write, 0, buffer, parameters.Write.Length));
    case IRP_MJ_READ: return obey(irp, ask(Operation::Read, parameters.Read.Length), parameters.Read.Length);
    case IRP_MJ_DEVICE_CONTROL: {
        const auto& control = parameters.DeviceIoControl;
        return obey(irp, ask(Operation::Control, control.IoControlCode, buffer, control.InputBufferLength),
                    control.OutputBufferLength);
    }
    default: return complete(irp, STATUS_SUCCESS);
    }
}

} // namespace

extern "C" NTSTATUS NTAPI DriverEntry(DRIVER_OBJECT* driver, UNICODE_STRING*)
{
    UNICODE_STRING name = unicode(L"\\Device\\Quel");
    DEVICE_OBJECT* device = nullptr;
    const NTSTATUS status = IoCreateDevice(driver, 0, &name, FILE_DEVICE_UNKNOWN, 0, FALSE, &device);
    if (!NT_SUCCESS(status))
        return status;

    device->Flags |= DO_BUFFERED_IO;
    for (auto& function : driver->MajorFunction)
        function = dispatch;

    UNICODE_STRING link = unicode(L"\\??\\root#quel#0000#{" SIM_DEVICE_INTERFACE "}");
    return IoCreateSymbolicLink(&link, &name);
}
