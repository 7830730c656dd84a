#include "SupportCore/Exception.h"
#include "SupportCore/Locks.h"
#include "SupportCore/win32/Api.h"

#include <aclapi.h>

namespace brem {
namespace {

using Sid = os::Owned<PSID, FreeSid>;
using Acl = os::Owned<PACL, LocalFree>;

[[noreturn]] void fail(const char* step, DWORD error = GetLastError())
{
    throw Exception("GlobalMutex::GlobalMutex()") << step << " failed: err: " << error;
}

Sid makeSid(const char* step, SID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD first, DWORD second = 0)
{
    Sid sid;
    if (!AllocateAndInitializeSid(&authority, count, first, second, 0, 0, 0, 0, 0, 0, os::Out(sid)))
        fail(step);
    return sid;
}

EXPLICIT_ACCESS_W grant(DWORD rights, TRUSTEE_TYPE type, const Sid& sid)
{
    return {rights,
            SET_ACCESS,
            NO_INHERITANCE,
            {nullptr, NO_MULTIPLE_TRUSTEE, TRUSTEE_IS_SID, type, static_cast<LPWSTR>(sid.get())}};
}

Acl makeAccessList()
{
    const Sid everyone =
        makeSid("AllocateAndInitializeSid for everyone", {SECURITY_WORLD_SID_AUTHORITY}, 1, SECURITY_WORLD_RID);
    const Sid administrators = makeSid("AllocateAndInitializeSid for administrator", {SECURITY_NT_AUTHORITY}, 2,
                                       SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS);
    EXPLICIT_ACCESS_W entries[] = {grant(SYNCHRONIZE, TRUSTEE_IS_WELL_KNOWN_GROUP, everyone),
                                   grant(STANDARD_RIGHTS_ALL, TRUSTEE_IS_GROUP, administrators)};
    Acl list;
    const DWORD error = SetEntriesInAclW(std::size(entries), entries, nullptr, os::Out(list));
    if (error != ERROR_SUCCESS)
        fail("SetEntriesInAcl", error);
    return list;
}

// Whoever creates the mutex, every other user's process must be able to wait for it.
void shareWithEveryone(const os::Handle& mutex)
{
    SECURITY_DESCRIPTOR descriptor;
    if (!InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION))
        fail("InitializeSecurityDescriptor");
    const Acl list = makeAccessList();
    if (!SetSecurityDescriptorDacl(&descriptor, TRUE, list.get(), FALSE))
        fail("SetSecurityDescriptorDacl");
    if (!SetKernelObjectSecurity(mutex.get(), DACL_SECURITY_INFORMATION, &descriptor))
        fail("SetKernelObjectSecurity");
}

// Bounded, because a process that may not create the mutex at all meets the same two errors for ever.
constexpr int MOST_RETRIES = 100;

os::Handle createOrOpen(const std::wstring& name, int retries = MOST_RETRIES)
{
    os::Handle mutex(CreateMutexW(nullptr, FALSE, name.c_str()));
    const DWORD error = GetLastError();

    if (mutex) {
        if (error != ERROR_ALREADY_EXISTS)
            shareWithEveryone(mutex);
    } else if (error == ERROR_ACCESS_DENIED) {
        // CreateMutexW asks for all rights; the creator's access list leaves us just the one that we need.
        mutex.reset(OpenMutexW(SYNCHRONIZE, FALSE, name.c_str()));
        if (!mutex && GetLastError() == ERROR_FILE_NOT_FOUND && retries > 0)
            return createOrOpen(name, retries - 1); // Its last user closed it between the two calls.
        if (!mutex)
            fail("OpenMutex");
    } else {
        fail("CreateMutex", error);
    }
    return mutex;
}

} // namespace

Mutex::Mutex() : m_handle(CreateMutexW(nullptr, FALSE, nullptr))
{
    if (!m_handle) {
        const DWORD error = GetLastError();
        throw Exception("Mutex::Mutex()") << "CreateMutex failed: err: " << error;
    }
}

LockResult Mutex::Lock(uint32_t timeout)
{
    if (timeout != NO_WAIT && timeout != WAIT_FOREVER)
        throw Exception("Mutex") << "Invalid timeout";

    switch (WaitForSingleObject(m_handle.get(), timeout)) {
    case WAIT_OBJECT_0: return LockResult::Ok;
    case WAIT_TIMEOUT: return LockResult::TimedOut;
    default: return LockResult::Failed;
    }
}

LockResult Mutex::Unlock()
{
    return ReleaseMutex(m_handle.get()) ? LockResult::Ok : LockResult::Failed;
}

GlobalMutex::GlobalMutex(const std::wstring& name) : Mutex(createOrOpen(name)) {}

LockResult GlobalMutex::Lock(uint32_t timeout)
{
    if (timeout != WAIT_FOREVER)
        throw Exception("GlobalMutex") << "Invalid timeout";

    const DWORD result = WaitForSingleObject(m_handle.get(), INFINITE);
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED ? LockResult::Ok : LockResult::Failed;
}

} // namespace brem
