// Loading modules (shared libraries) the way the original platform loads a framework library.
//
// LoadLibrary dlopen()s the file; while its static objects are built, the module's application
// object (its one CWinApp) registers itself. The loader then runs that object's InitInstance.
// When InitInstance returns FALSE or throws, the loader runs ExitInstance, unloads the library and
// fails (NULL, with the reason in platform::LastModuleError()); a module that throws from
// ExitInstance there is still unloaded. A library without an application object just loads.
// FreeLibrary runs ExitInstance first and then unloads. Loading the same file twice gives the same
// handle and counts references; only the last FreeLibrary runs ExitInstance.
//
// A module handle (HMODULE) is the library's load address (platform/system.h).
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

class CWinApp;

typedef INT_PTR(CALLBACK* FARPROC)();

PLATFORM_API HMODULE LoadLibrary(LPCTSTR lpLibFileName);
PLATFORM_API HMODULE LoadLibraryA(LPCSTR lpLibFileName);
PLATFORM_API BOOL FreeLibrary(HMODULE hLibModule);
// The address of an exported symbol, or NULL (GetLastError() ERROR_PROC_NOT_FOUND).
PLATFORM_API FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);

namespace platform {
// Why the last LoadLibrary on this thread failed; empty after a success.
PLATFORM_API CString LastModuleError();
// The application object of a loaded module, or NULL.
PLATFORM_API CWinApp* ModuleApp(HMODULE hModule);
// The raw symbol address, as a data pointer.
PLATFORM_API void* ModuleSymbol(HMODULE hModule, const char* name);
} // namespace platform
