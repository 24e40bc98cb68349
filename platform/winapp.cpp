/*
 * Keeps a process-wide list of live application objects and runs a basic message pump. Each
 * CWinApp adds itself to the list when constructed and takes itself out when destroyed. AfxGetApp
 * and the Afx helpers built on it read the newest entry, so inside a loaded module they answer
 * that module's object. CWinThread::Run calls PumpMessage until GetMessage reports WM_QUIT, then
 * returns ExitInstance with the quit code. The first application object also gives the message box
 * two callbacks that look up the current name and main window each time they run.
 */
#include "platform/winapp.h"

#include "platform/controls.h"
#include "platform/msg_loop.h"
#include "platform/msgbox.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Never destroyed: application objects of modules are destroyed at unload, in any order.
std::vector<CWinApp*>& Apps() {
    // Allocated on the heap and never freed, so the list outlives every static destructor. Entries
    // are in construction order, oldest first.
    static std::vector<CWinApp*>* apps = new std::vector<CWinApp*>;
    return *apps;
}

// Null means AfxGetResourceHandle falls back to the current application's instance handle.
HINSTANCE g_resourceHandle = nullptr;

} // namespace

// ---- CWinThread ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::~CWinThread() = default;

// A bare thread object has nothing to initialize and reports failure; CWinApp overrides this to
// return TRUE.
BOOL CWinThread::InitInstance() {
    return FALSE;
}

int CWinThread::ExitInstance() {
    return m_nExitCode;
}

// PumpMessage stores the quit code in m_nExitCode before it returns FALSE, so ExitInstance sees
// that code here.
int CWinThread::Run() {
    while (PumpMessage()) {
    }
    return ExitInstance();
}

BOOL CWinThread::PumpMessage() {
    MSG m;
    // GetMessage returns zero only for WM_QUIT. Its wParam carries the code given to
    // PostQuitMessage, e.g. PostQuitMessage(3) makes Run return 3.
    if (!GetMessage(&m, nullptr, 0, 0)) {
        m_nExitCode = static_cast<int>(m.wParam);
        return FALSE;
    }
    BOOL consumed = FALSE;
    // An exception from pre-translation is reported and the message counts as consumed, so it is
    // never dispatched and the loop keeps running.
    try {
        consumed = PreTranslateMessage(&m);
    } catch (...) {
        platform::ReportCurrentException(m.hwnd, m.message);
        consumed = TRUE;
    }
    if (!consumed) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
    return AfxPreTranslateMessage(pMsg);
}

BOOL CWinThread::OnIdle(LONG) {
    return FALSE;
}

// Every message except WM_TIMER counts as idle-worthy.
BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
    return pMsg->message != WM_TIMER;
}

CWnd* CWinThread::GetMainWnd() {
    return m_pMainWnd;
}

// ---- CWinApp ---------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName) {
    // The name is duplicated with strdup to match the free in the destructor; a null argument
    // leaves the loader to set the name.
    if (lpszAppName)
        m_pszAppName = ::strdup(lpszAppName);
    Apps().push_back(this);
    // Installed once per process by the first application object. The callbacks read AfxGetApp
    // each time they run, so they follow whichever application is current then.
    static bool contextInstalled = false;
    if (!contextInstalled) {
        contextInstalled = true;
        platform::SetAfxMessageBoxContext(
            [] {
                LPCTSTR name = AfxGetAppName();
                return CString(name ? name : "");
            },
            [] {
                CWnd* main = AfxGetMainWnd();
                return main ? main->GetSafeHwnd() : static_cast<HWND>(nullptr);
            });
    }
}

// Leaving the registry first means AfxGetApp stops answering this half-destroyed object. The
// strings are released with free to match strdup.
CWinApp::~CWinApp() {
    platform::UnregisterApp(this);
    platform::DeleteDocManager(m_pDocManager);
    m_pDocManager = nullptr;
    std::free(const_cast<char*>(m_pszAppName));
    std::free(const_cast<char*>(m_pszExeName));
    std::free(const_cast<char*>(m_pszRegistryKey));
}

BOOL CWinApp::InitApplication() {
    return TRUE;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return m_nExitCode;
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey) {
    std::free(const_cast<char*>(m_pszRegistryKey));
    m_pszRegistryKey = lpszRegistryKey ? ::strdup(lpszRegistryKey) : nullptr;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    // A registered icon resource answers its own handle (so image lists and dumps know it by
    // name); icons are never drawn, so any other id still gets a distinct non-null value.
    if (HICON icon = platform::LoadIconResource(nIDResource))
        return icon;
    return reinterpret_cast<HICON>(static_cast<uintptr_t>(0x1000000u + nIDResource));
}

// The newest live registration wins: with a program object and then a module object registered,
// the module's object is answered; once the module's object unregisters, the program's is answered
// again.
CWinApp* AfxGetApp() {
    auto& apps = Apps();
    return apps.empty() ? nullptr : apps.back();
}

CWinThread* AfxGetThread() {
    return AfxGetApp();
}

CWnd* AfxGetMainWnd() {
    CWinApp* app = AfxGetApp();
    return app ? app->GetMainWnd() : nullptr;
}

HINSTANCE AfxGetInstanceHandle() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_hInstance : nullptr;
}

HINSTANCE AfxGetResourceHandle() {
    return g_resourceHandle ? g_resourceHandle : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE hInstResource) {
    g_resourceHandle = hInstResource;
}

LPCTSTR AfxGetAppName() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pszAppName : nullptr;
}

// A single process-wide record, so the module-state getters below all answer the same pointer.
AFX_MODULE_STATE* AfxGetStaticModuleState() {
    static AFX_MODULE_STATE state;
    return &state;
}

AFX_MODULE_STATE* AfxGetModuleState() {
    return AfxGetStaticModuleState();
}

AFX_MODULE_STATE* AfxGetAppModuleState() {
    return AfxGetStaticModuleState();
}

namespace platform {

std::vector<CWinApp*> RegisteredApps() {
    return Apps();
}

void UnregisterApp(CWinApp* app) {
    auto& apps = Apps();
    // Removes every occurrence of the pointer; a pointer that is not listed leaves the list
    // unchanged.
    apps.erase(std::remove(apps.begin(), apps.end(), app), apps.end());
}

} // namespace platform
