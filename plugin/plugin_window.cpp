/*
 * Opens, shows and closes the module's one configuration window for the host's exported entry
 * points. PlugInit keeps the host's FTP server pointer, reads the host FTP settings when that
 * pointer is null, and builds the window through a single-document template. PlugShow brings an
 * existing window forward and refreshes its start pages, and PlugExit closes the window unless a
 * page is busy. All three switch to the module's MFC state first. They stop MFC exceptions from
 * reaching the host; the one exception is the CVRException that PlugInit rethrows.
 */
#include "plugin/plugin_window.h"

#include <cstdlib>
#include <cstring>

#include "common/exception.h"
#include "platform/controls.h"
#include "platform/frame.h"
#include "platform/msg_loop.h"
#include "platform/msgbox.h"
#include "plugin/plugin_app.h"
#include "ui/about_dlg.h"
#include "ui/main_doc.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

// A stored FTP password that cannot be decrypted leaves as the thrown CVRException* for the host
// to catch: the settings read before it stay, and no window is opened. Any other failure is caught
// here.
PLUG_EXPORT int PlugInit(void*, void*, void*, CFTPServer* pFtpServer) {
    // Switches MFC to this module's state for the length of the call, so theApp and the resource
    // lookups refer to the module and not to the host.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    theApp.m_pFtpServer = pFtpServer;
    theApp.BeginWaitCursor();
    try {
        // The host settings are read only when the host passed no FTP server object.
        if (pFtpServer == nullptr)
            theApp.ReadHostFtpSettings();
    } catch (CVRException*) {
        // The cursor is restored before the rethrow, because once the exception leaves, nothing
        // here runs to restore it.
        theApp.EndWaitCursor();
        throw;
    }
    try {
        theApp.CreateMainWindow();
    } catch (CException* e) {
        // MFC exceptions are allocated on the heap, and the catcher must free them with Delete.
        e->Delete();
    } catch (...) {
    }
    // CreateMainWindow's result is not passed on, so the host gets 0 from every call that returns.
    return 0;
}

PLUG_EXPORT int PlugExit() {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    try {
        // Returns 1 when there was no window or it was destroyed, and 0 when a busy page kept it
        // open.
        return theApp.CloseMainWindow();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return 0;
}

PLUG_EXPORT void PlugShow() {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    try {
        CWnd* pMain = theApp.m_pMainWnd;
        // Returns quietly when there is no window object or the object has no window handle.
        if (!pMain || !pMain->GetSafeHwnd())
            return;
        pMain->ShowWindow(SW_SHOW);
        pMain->UpdateWindow();
        pMain->SetWindowText(g_strModelName);
        if (g_pMainView)
            g_pMainView->RefreshStartPages();
    } catch (...) {
        // What a page's refresh lets escape is shown as the window's own handlers show it.
        platform::ReportCurrentException(nullptr, WM_NULL);
    }
}

int CPlugApp::CreateMainWindow() {
    if (m_pMainWnd) {
        // A second call leaves the existing window and template untouched and returns 0.
        AfxMessageBox("already run", MB_OK);
        return 0;
    }
    // Deleting the old manager makes AddDocTemplate create a new one, so only this template is
    // registered and opening a new document offers no choice of templates.
    if (m_pDocManager) {
        platform::DeleteDocManager(m_pDocManager);
        m_pDocManager = nullptr;
    }
    m_pDocTemplate = new CSingleDocTemplate(CMainFrame::kMenuId, RUNTIME_CLASS(CMainDoc),
                                            RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CMainView));
    AddDocTemplate(m_pDocTemplate);

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // The default command line opens a new document, which creates the frame and sets m_pMainWnd;
    // a missing window after that counts as failure.
    if (!ProcessShellCommand(cmdInfo) || !m_pMainWnd)
        return 0;

    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    m_pMainWnd->SetWindowText(g_strModelName);
    // The old name is released with free and replaced by a strdup copy, the C-heap allocation MFC
    // expects when it frees the name at exit.
    std::free(const_cast<char*>(m_pszAppName));
    m_pszAppName = strdup(g_strModelName);
    HICON hIcon = platform::LoadIconResource(kModuleIconId);
    // WM_SETICON with ICON_BIG sets the window's large icon.
    m_pMainWnd->SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
    return 1;
}

int CPlugApp::CloseMainWindow() {
    CWnd* pMain = m_pMainWnd;
    if (!pMain)
        return 1;
    // While any page is busy the window stays open and 0 is returned, so PlugExit reports to the
    // host that no close took place.
    if (IsAnyPageBusy()) {
        pMain->MessageBox("Packet transmiting, Please close window later.", "", MB_OK);
        return 0;
    }
    // An open About box is closed through its own OK handler before the main window is destroyed.
    if (g_pAboutDlg)
        g_pAboutDlg->OnOkButton();
    pMain->DestroyWindow();
    return 1;
}
