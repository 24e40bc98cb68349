// CWinThread and CWinApp: the application object of a program or of a loaded module.
//
// An application object registers itself when it is constructed (for a module: while the
// library's static objects are built inside LoadLibrary) and unregisters when destroyed.
// AfxGetApp() answers the most recently registered application that is still alive, which inside
// a loaded module is the module's own object, as the framework's per-module state gives it.
// The module loader (platform/module_loader.h) then runs InitInstance and, at unload,
// ExitInstance; a program calls them itself or runs AfxWinMain-style through Run().
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"
#include "platform/wnd.h"

#include <vector>

class CDocTemplate;
class CDocManager;
class CDocument;
class CCommandLineInfo;

class PLATFORM_API CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread() = default;
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr;
    CWnd* m_pActiveWnd = nullptr;
    BOOL m_bAutoDelete = FALSE;

    virtual BOOL InitInstance();
    // Returns the exit code.
    virtual int ExitInstance();
    // Pumps messages until WM_QUIT, then returns ExitInstance().
    virtual int Run();
    // One message: wait, pre-translate, dispatch. FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual CWnd* GetMainWnd();

    // The WM_QUIT code Run() saw.
    int m_nExitCode = 0;
};

class PLATFORM_API CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // The application's name: the constructor's argument, else set by the loader from the file
    // name. Owned by the object (freed with free()); code may replace it with a strdup'ed text.
    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    LPCTSTR m_pszProfileName = nullptr;
    LPCTSTR m_pszRegistryKey = nullptr;
    LPCTSTR m_pszHelpFilePath = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    int ExitInstance() override;

    // Document templates go to the document manager (made on first use); deleting the manager
    // deletes its templates. The document layer (platform/frame.h) defines the manager and the
    // new-document path below.
    void AddDocTemplate(CDocTemplate* pTemplate);
    std::vector<CDocTemplate*> DocTemplates() const;
    CDocManager* m_pDocManager = nullptr;
    // Creates a new document (with its frame and view) from the first template.
    void OnFileNew();
    // NULL: a new untitled document; otherwise opening files is not supported (NULL).
    CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const { return nullptr; }
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const { return nullptr; }
    HCURSOR LoadCursor(UINT nIDResource) const { return nullptr; }
    void Enable3dControls() {}
    void Enable3dControlsStatic() {}
    void LoadStdProfileSettings(UINT nMaxMRU = 4) {}

protected:
    DECLARE_MESSAGE_MAP()
};

namespace platform {
// Deletes a document manager and its templates (defined by the document layer).
PLATFORM_API void DeleteDocManager(CDocManager* manager);
} // namespace platform

PLATFORM_API CWinApp* AfxGetApp();
PLATFORM_API CWinThread* AfxGetThread();
PLATFORM_API CWnd* AfxGetMainWnd();
PLATFORM_API HINSTANCE AfxGetInstanceHandle();
PLATFORM_API HINSTANCE AfxGetResourceHandle();
PLATFORM_API void AfxSetResourceHandle(HINSTANCE hInstResource);
PLATFORM_API LPCTSTR AfxGetAppName();

// Per-module state of the framework: one process-wide record here, so switching is a no-op.
struct AFX_MODULE_STATE {
    int unused = 0;
};
PLATFORM_API AFX_MODULE_STATE* AfxGetStaticModuleState();
PLATFORM_API AFX_MODULE_STATE* AfxGetModuleState();
PLATFORM_API AFX_MODULE_STATE* AfxGetAppModuleState();
#define AFX_MANAGE_STATE(p) ((void)(p))

namespace platform {
// Every live application object, oldest first.
PLATFORM_API std::vector<CWinApp*> RegisteredApps();
// Takes an application object out of the registry without destroying it (the loader does this
// at unload, as the library may stay mapped).
PLATFORM_API void UnregisterApp(CWinApp* app);
} // namespace platform
