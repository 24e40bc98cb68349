// System services: last-error value, tick count, sleeping, the temporary folder, the module's
// own file and folder, and named mutexes.
//
// Module handles: an HMODULE/HINSTANCE is the load address of a library image (as on the original
// platform). platform::ModuleFromAddress() turns any address inside a loaded library (a function
// or a static object of it) into that handle; GetModuleFileName() accepts the handle or any such
// address, and NULL for the program itself.
//
// The temporary folder is private to the user: $KWR5170_TEMP_DIR when set (tests; missing
// parents are made), else $XDG_RUNTIME_DIR/kwr5170/, else ${TMPDIR:-/tmp}/kwr5170-<uid>/; it is
// created with mode 0700 on first use and refused when it exists but belongs to someone else or
// is a symbolic link.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

PLATFORM_API DWORD GetLastError();
PLATFORM_API void SetLastError(DWORD dwErrCode);

// Milliseconds since an arbitrary start, from the message loop's clock (platform/msg_loop.h):
// the monotonic clock, or the manual clock a test installed. Wraps after 49.7 days.
PLATFORM_API DWORD GetTickCount();
PLATFORM_API ULONGLONG GetTickCount64();
// Blocks the thread without handling messages. Under a manual clock it costs no real time: the
// clock moves on by the duration instead.
PLATFORM_API void Sleep(DWORD dwMilliseconds);

// Copies the temporary folder (ending in "/") and returns its length without the terminator.
// When the buffer is too small it copies nothing and returns the size needed including the
// terminator; 0 when the folder cannot be made private.
PLATFORM_API DWORD GetTempPath(DWORD nBufferLength, LPTSTR lpBuffer);

// The full path of the library (or, for NULL, the program). A too small buffer receives the
// first nSize - 1 characters and a terminator, the result is nSize and GetLastError is
// ERROR_INSUFFICIENT_BUFFER. 0 when the handle names no loaded library.
PLATFORM_API DWORD GetModuleFileName(HMODULE hModule, LPTSTR lpFilename, DWORD nSize);
// The program's handle for NULL; else the handle of the loaded library whose file name ends with
// lpModuleName (NULL when there is none).
PLATFORM_API HMODULE GetModuleHandle(LPCTSTR lpModuleName);

PLATFORM_API DWORD GetCurrentProcessId();
// GetCurrentThreadId is declared with the message loop (platform/msg_loop.h).

// Named mutex. A second CreateMutex with the same name (in this process, or in another process of
// the same user through a lock file "<name>.mutex" in the temporary folder, held with flock while
// a handle is open and left in place afterwards) succeeds and sets ERROR_ALREADY_EXISTS; otherwise
// GetLastError is 0 after it. Characters of the name other than letters, digits, "-", "_" and "."
// become "_" in the lock file's name. Unnamed mutexes are private objects.
PLATFORM_API HANDLE CreateMutex(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner,
                                LPCTSTR lpName);
PLATFORM_API HANDLE OpenMutex(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCTSTR lpName);
PLATFORM_API BOOL ReleaseMutex(HANDLE hMutex);
// Waits for a mutex handle (ms or INFINITE): WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
PLATFORM_API DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
// Closes a handle made here (mutexes); FALSE with ERROR_INVALID_HANDLE for anything else.
PLATFORM_API BOOL CloseHandle(HANDLE hObject);

#define MUTEX_ALL_ACCESS 0x001F0001u
#define SYNCHRONIZE 0x00100000u

namespace platform {

// The temporary folder as GetTempPath reports it; empty when it cannot be made private.
PLATFORM_API CString TempFolder();
// The handle (image base) of the loaded library containing the address; NULL when none does.
PLATFORM_API HMODULE ModuleFromAddress(const void* address);
// The full path of the library containing the address (the program for NULL); empty when none.
PLATFORM_API CString ModulePath(const void* address);
// The folder of that library, ending in "/".
PLATFORM_API CString ModuleFolder(const void* address);

} // namespace platform
