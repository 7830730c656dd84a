// The C++ runtime reaches thread-local storage and one-time initialisation through MinGW's POSIX threads, which
// were made for executables: they keep two handles for every thread that calls in, two semaphores and a TLS index,
// and never give them back. An application that loads and unloads the DLL would run out of TLS indexes after a
// thousand rounds. These are the six functions concerned, on Win32 and with an end. Defining them keeps that part of
// the threads library out of the link; should other code ever pull it in, the link fails on the duplicates.

#include "client/win32/Runtime.h"

#include "SupportCore/win32/Api.h"

#include <atomic>
#include <cerrno>
#include <pthread.h>

namespace __gnu_cxx { // NOLINT(bugprone-reserved-identifier)
/// Frees the pool from which exceptions are allocated when memory is short.
void __freeres() noexcept; // NOLINT(bugprone-reserved-identifier)
} // namespace __gnu_cxx

namespace {

// The runtime keeps all thread-local variables behind one key.
std::atomic<DWORD> g_key = FLS_OUT_OF_INDEXES;

} // namespace

void ReleaseRuntime() noexcept
{
    // Also runs the key's destructor for every thread that has a value.
    if (g_key != FLS_OUT_OF_INDEXES)
        FlsFree(g_key);
    __gnu_cxx::__freeres();
}

int pthread_key_create(pthread_key_t* key, void (*dest)(void*))
{
    if (g_key != FLS_OUT_OF_INDEXES)
        return EAGAIN;
    *key = g_key = FlsAlloc(dest);
    return *key == FLS_OUT_OF_INDEXES ? EAGAIN : 0;
}

void* pthread_getspecific(pthread_key_t key)
{
    const DWORD lastError = GetLastError(); // FlsGetValue clears it.
    void* value = FlsGetValue(key);
    SetLastError(lastError);
    return value;
}

int pthread_setspecific(pthread_key_t key, const void* value)
{
    return FlsSetValue(key, const_cast<void*>(value)) ? 0 : ENOMEM;
}

int pthread_once(pthread_once_t* o, void (*func)())
{
    enum State : pthread_once_t { NEW = PTHREAD_ONCE_INIT, RUNNING, DONE };

    const std::atomic_ref<pthread_once_t> state(*o);
    if (pthread_once_t expected = NEW; state.compare_exchange_strong(expected, RUNNING)) {
        func();
        state = DONE;
    }
    while (state != DONE)
        Sleep(1);
    return 0;
}

// The only condition is that another thread has finished initialising a local static. A waiter must expect to be
// woken for nothing, so polling is a correct wait, and it needs no kernel object.
int pthread_cond_wait(pthread_cond_t*, pthread_mutex_t* external_mutex)
{
    pthread_mutex_unlock(external_mutex);
    Sleep(1);
    return pthread_mutex_lock(external_mutex);
}

int pthread_cond_broadcast(pthread_cond_t*)
{
    return 0;
}
