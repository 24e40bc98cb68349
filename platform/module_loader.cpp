/*
 * Maps shared libraries into the process with dlopen and keeps a registry of each loaded library,
 * keyed by module handle: its dl handle, its application object and a reference count. LoadLibrary
 * snapshots the registered applications before dlopen, so afterwards it can pick out the one the
 * library's static construction added. It then runs that application's InitInstance under
 * RunGuarded; a failed start goes through StopApp and dlclose before the registry is touched.
 * FreeLibrary decrements the count, and only the last release erases the entry, stops the
 * application and closes the library. GetProcAddress and ModuleSymbol resolve symbols through the
 * stored dl handle, so only handles in the registry resolve.
 */
#include "platform/module_loader.h"

#include "platform/msg_loop.h"
#include "platform/system.h"
#include "platform/winapp.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace {

// One registry entry: dl is the dlopen handle closed on the last release, app is the module's
// application object or null, and refs counts the successful LoadLibrary calls not yet given back.
struct LoadedModule {
    void* dl = nullptr;
    CWinApp* app = nullptr;
    int refs = 0;
    std::string path;
};

// Never destroyed: modules may be freed from static destructors.
std::map<HMODULE, LoadedModule>& Modules() {
    static auto* modules = new std::map<HMODULE, LoadedModule>;
    return *modules;
}

// Kept per thread, so the text LastModuleError reads belongs to this thread's last LoadLibrary;
// each call clears it first.
thread_local std::string t_lastError;

// Derives the module handle from the link map: the platform's module lookup of the dynamic
// section's address, falling back to the load base l_addr; null when dlinfo fails.
HMODULE HandleOf(void* dl) {
    link_map* map = nullptr;
    if (::dlinfo(dl, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return nullptr;
    HMODULE h = platform::ModuleFromAddress(reinterpret_cast<const void*>(map->l_ld));
    return h ? h : reinterpret_cast<HMODULE>(map->l_addr);
}

std::string BaseName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = name.find('.');
    if (name.compare(0, 3, "lib") == 0)
        name = name.substr(3, dot == std::string::npos ? std::string::npos : dot - 3);
    else if (dot != std::string::npos)
        name = name.substr(0, dot);
    return name;
}

// Runs a start or stop entry of the module, turning an exception into a failure text.
template <typename Fn> bool RunGuarded(Fn fn, std::string& error) {
    try {
        return fn();
    } catch (CException* e) {
        char text[512] = "";
        if (e && !e->GetErrorMessage(text, sizeof text))
            std::strcpy(text, "framework exception");
        error = text;
        if (e)
            e->Delete();
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown exception";
    }
    return false;
}

// Ends a module's application (its own failure ignored) before its library is closed. The library
// may stay mapped (dlclose need not unload it); its application object must not stay the current
// application either way.
void StopApp(CWinApp* app) {
    std::string ignored;
    RunGuarded(
        [app] {
            app->ExitInstance();
            return true;
        },
        ignored);
    // Unregistered even when ExitInstance threw, so a later LoadLibrary's before-and-after
    // comparison no longer sees it.
    platform::UnregisterApp(app);
}

} // namespace

HMODULE LoadLibrary(LPCTSTR lpLibFileName) {
    t_lastError.clear();
    if (!lpLibFileName || !*lpLibFileName) {
        t_lastError = "no file name";
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Taken before dlopen because the library's static constructors run inside dlopen and register
    // its application, which the comparison below picks out.
    std::vector<CWinApp*> before = platform::RegisteredApps();
    // RTLD_NOW resolves every symbol at load, so a missing one fails here; RTLD_LOCAL keeps the
    // module's symbols out of other libraries' lookups.
    void* dl = ::dlopen(lpLibFileName, RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
        const char* why = ::dlerror();
        t_lastError = why ? why : "cannot load";
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    HMODULE h = HandleOf(dl);
    auto& modules = Modules();
    auto it = modules.find(h);
    if (it != modules.end()) {
        // Already loaded: dlopen counted a reference that FreeLibrary gives back.
        ++it->second.refs;
        return h;
    }
    // The module's application object is the one its static construction registered.
    CWinApp* app = nullptr;
    // If more than one application appeared, the last new one in registration order is taken.
    for (CWinApp* a : platform::RegisteredApps()) {
        if (std::find(before.begin(), before.end(), a) == before.end())
            app = a;
    }
    if (app) {
        // Only a module that set no name gets one: the file's base name, e.g. foo for libfoo.so.
        if (!app->m_pszAppName)
            app->m_pszAppName = ::strdup(BaseName(lpLibFileName).c_str());
        // Set before InitInstance so the start code already sees its own module handle.
        app->m_hInstance = h;
        std::string error;
        bool started = RunGuarded([app] { return app->InitInstance() != FALSE; }, error);
        // The registry has no entry yet, so only the application and the dl handle need undoing.
        if (!started) {
            StopApp(app);
            ::dlclose(dl);
            t_lastError = error.empty() ? "the module's start refused to load it" : error;
            SetLastError(ERROR_INVALID_FUNCTION);
            return nullptr;
        }
    }
    LoadedModule m;
    m.dl = dl;
    m.app = app;
    m.refs = 1;
    m.path = lpLibFileName;
    // Added only after a successful start, so a module whose start failed is never found by
    // ModuleApp or ModuleSymbol.
    modules.emplace(h, m);
    return h;
}

HMODULE LoadLibraryA(LPCSTR lpLibFileName) {
    return LoadLibrary(lpLibFileName);
}

BOOL FreeLibrary(HMODULE hLibModule) {
    auto& modules = Modules();
    auto it = modules.find(hLibModule);
    if (it == modules.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    void* dl = it->second.dl;
    // Each repeated load's dlopen took its own reference on the library; this dlclose returns it
    // while the entry stays.
    if (--it->second.refs > 0) {
        ::dlclose(dl);
        return TRUE;
    }
    CWinApp* app = it->second.app;
    // Erased before the application stops, so code run by ExitInstance no longer finds the module
    // in the registry.
    modules.erase(it);
    if (app) {
        StopApp(app);
    }
    ::dlclose(dl);
    return TRUE;
}

// A handle this file did not load fails too, since ModuleSymbol looks only in the registry.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
    void* p = platform::ModuleSymbol(hModule, lpProcName);
    if (!p)
        SetLastError(ERROR_PROC_NOT_FOUND);
    return reinterpret_cast<FARPROC>(p);
}

namespace platform {

CString LastModuleError() {
    return CString(t_lastError.c_str());
}

CWinApp* ModuleApp(HMODULE hModule) {
    auto& modules = Modules();
    auto it = modules.find(hModule);
    return it == modules.end() ? nullptr : it->second.app;
}

void* ModuleSymbol(HMODULE hModule, const char* name) {
    auto& modules = Modules();
    auto it = modules.find(hModule);
    if (it == modules.end() || !name)
        return nullptr;
    return ::dlsym(it->second.dl, name);
}

} // namespace platform
