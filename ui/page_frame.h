// CPageFrame: the configuration window's frame as the pages see it.
//
// The frame (CMainFrame, in the window shell above the pages) derives from this class; the pages
// reach it through theApp.g_pMainFrame without seeing the shell: the page on show, the shortcut
// bar (the end of "Save and Activate" selects its Home folder), the status bar (pane 0 holds the
// status line; pages normally write it through SendStatusText), the skip-refresh flag and the
// AP-mode text, and the one navigation service a page calls. The frame's window is the
// application's main window, which the pages disable during a wait (AfxGetMainWnd()).
#pragma once

#include "platform/frame.h"
#include "platform/kits/outbar.h"

class CPageFrame : public CFrameWnd {
public:
    // The device's AP-mode text, kept for the whole window ("Access Point", "Wireless Client",
    // ...); empty until the Information or Wireless page has read it.
    void SetApModeText(CString strText) { m_strApMode = strText; }
    CString GetApModeText() const { return m_strApMode; }

    // Removes the "DHCP Server" shortcut item and its menu command (the Information page calls it
    // when the device has no DHCP server).
    virtual void RemoveDhcpServerPage() = 0;

    CStatusBar m_wndStatusBar;
    // The skip-refresh flag: set by the LAN page's save when the device's address will change,
    // consumed by the end of "Save and Activate" (no refresh of the Information page then).
    int m_bAddressChanged = 0;
    // The page window on show; null until the first navigation.
    CWnd* m_pCurrentPage = nullptr;
    CXTOutBarCtrl m_wndOutBar;
    CString m_strApMode;
};
