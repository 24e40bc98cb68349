/*
 * Runs the configuration window's frame: it sizes itself, creates a status bar, registers itself
 * as theApp.g_pMainFrame and as the status text target, and shows text received through
 * WM_COPYDATA in the bar. Closing is refused while any page reports work in progress; otherwise it
 * re-enables the parent of a window found by title and destroys the frame. PostNcDestroy and the
 * destructor clear the shared pointer and the status target, so neither keeps naming a destroyed
 * frame.
 */
#include "ui/main_frame.h"

#include <cstring>

#include "common/status_text.h"
#include "platform/msgbox.h"
#include "plugin/plugin_app.h"
#include "ui/about_dlg.h"
#include "ui/main_view.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CPageFrame)
ON_WM_CREATE()
ON_WM_COPYDATA()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_SETFOCUS()
ON_WM_SIZE()
ON_WM_ACTIVATE()
ON_WM_TIMER()
ON_MESSAGE(WM_OUTBAR_NOTIFY, OnOutBarNotify)
ON_COMMAND(ID_MENU_INFORMATION, OnMenuInformation)
ON_COMMAND(ID_MENU_WIRELESS, OnMenuWireless)
ON_COMMAND(ID_MENU_LAN, OnMenuLan)
ON_COMMAND(ID_MENU_PERFORMANCE, OnMenuPerformance)
ON_COMMAND(ID_MENU_DHCP_SERVER, OnMenuDhcpServer)
ON_COMMAND(ID_MENU_FILTER, OnMenuFilter)
ON_COMMAND(ID_MENU_GROUPING, OnMenuGrouping)
ON_COMMAND(ID_MENU_MULTI_SSID, OnMenuMultiSsid)
ON_COMMAND(ID_MENU_INTRUSION, OnMenuIntrusion)
ON_COMMAND(ID_MENU_WLAN_PARTITION, OnMenuWlanPartition)
ON_COMMAND(ID_MENU_VLAN, OnMenuVlan)
ON_COMMAND(ID_MENU_QOS, OnMenuQos)
ON_COMMAND(ID_MENU_SCHEDULE, OnMenuSchedule)
ON_COMMAND(ID_MENU_AP_ARRAY, OnMenuApArray)
ON_COMMAND(ID_MENU_ARP_SPOOFING, OnMenuArpSpoofing)
ON_UPDATE_COMMAND_UI(ID_MENU_ARP_SPOOFING, OnUpdateMenuArpSpoofing)
ON_COMMAND(ID_MENU_ADMIN, OnMenuAdmin)
ON_COMMAND(ID_MENU_FIRMWARE, OnMenuFirmware)
ON_COMMAND(ID_MENU_CONFIG_FILE, OnMenuConfigFile)
ON_COMMAND(ID_MENU_DATE_TIME, OnMenuDateTime)
ON_COMMAND(ID_MENU_MISC, OnMenuMisc)
ON_COMMAND(ID_MENU_DEVICE_INFO, OnMenuDeviceInfo)
ON_COMMAND(ID_MENU_CLIENT_INFO, OnMenuClientInfo)
ON_COMMAND(ID_MENU_WDS_INFO, OnMenuWdsInfo)
ON_COMMAND(ID_MENU_STATS, OnMenuStats)
ON_COMMAND(ID_MENU_LOG, OnMenuLog)
ON_COMMAND(ID_MENU_SYSTEM, OnMenuSystem)
ON_COMMAND(ID_MENU_SAVE_AND_ACTIVATE, OnMenuSaveAndActivate)
ON_COMMAND(ID_MENU_DISCARD_CHANGES, OnMenuDiscardChanges)
ON_COMMAND(ID_MENU_ABOUT, OnMenuAbout)
ON_COMMAND(ID_MENU_CLOSE, OnClose)
END_MESSAGE_MAP()

CMainFrame::CMainFrame() {
    // Each new frame starts with no About box recorded.
    g_pAboutDlg = nullptr;
}

CMainFrame::~CMainFrame() {
    if (theApp.g_pMainFrame == this)
        theApp.g_pMainFrame = nullptr;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style = kFrameStyle;
    cs.cx = kWidth;
    cs.cy = kHeight;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    CenterWindow();
    // Both registrations happen before the base OnCreate and stay in place even when it fails.
    theApp.g_pMainFrame = this;
    SetStatusTextTarget(m_hWnd);
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // A single stretching pane holds all status text.
    static const UINT kIndicators[] = {ID_SEPARATOR};
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, kStatusBarId) ||
        !m_wndStatusBar.SetIndicators(kIndicators, 1))
        return -1;
    m_wndStatusBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    m_wndStatusBar.SetPaneStyle(0, SBPS_STRETCH);
    return 0;
}

BOOL CMainFrame::OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct) {
    CString strText;
    if (pCopyDataStruct && pCopyDataStruct->lpData && pCopyDataStruct->cbData > 0) {
        const char* pData = static_cast<const char*>(pCopyDataStruct->lpData);
        // The text ends at the first NUL within cbData, or at cbData when there is none, so the
        // buffer is never read past its size: "abc\0xyz" with cbData 7 shows "abc".
        const size_t nMax = pCopyDataStruct->cbData;
        const void* pNul = std::memchr(pData, '\0', nMax);
        const size_t nLength =
            pNul ? static_cast<size_t>(static_cast<const char*>(pNul) - pData) : nMax;
        strText = CString(pData, static_cast<int>(nLength));
    }
    // Before the bar exists the text is dropped.
    if (m_wndStatusBar.GetSafeHwnd())
        m_wndStatusBar.SetPaneText(0, strText, TRUE);
    return static_cast<BOOL>(Default());
}

// Ors IsBusy over every page without stopping early. Pages held by the main view are asked only
// while g_pMainView exists; the wireless, DHCP server and multi-SSID pages are globals and are
// always asked.
BOOL IsAnyPageBusy() {
    // Every page is asked, also those whose work the close used to overlook (Misc, WDS
    // Information, Stats, ARP Spoofing Prevention, web redirection): closing under a request
    // still in flight would let its completion reach a destroyed page.
    BOOL bBusy = FALSE;
    CMainView* pView = g_pMainView;
    if (pView) {
        bBusy |= pView->m_dlgSystemInfo.IsBusy();
    }
    bBusy |= g_dlgWireless.IsBusy();
    if (pView) {
        bBusy |= pView->m_dlgLan.IsBusy();
        bBusy |= pView->m_dlgPerformance.IsBusy();
        bBusy |= pView->m_dlgFilters.IsBusy();
        bBusy |= pView->m_dlgGrouping.IsBusy();
    }
    bBusy |= g_dlgDhcpServer.IsBusy();
    bBusy |= g_dlgMultiSsid.IsBusy();
    if (pView) {
        bBusy |= pView->m_dlgRogueAp.IsBusy();
        bBusy |= pView->m_dlgAdmin.IsBusy();
        bBusy |= pView->m_dlgFirmware.IsBusy();
        bBusy |= pView->m_dlgConfigFile.IsBusy();
        bBusy |= pView->m_dlgDateTime.IsBusy();
        bBusy |= pView->m_dlgDeviceInfo.IsBusy();
        bBusy |= pView->m_dlgWlanRateStats.IsBusy();
        bBusy |= pView->m_dlgClientInfo.IsBusy();
        bBusy |= pView->m_dlgLog.IsBusy();
        bBusy |= pView->m_dlgSystemSettings.IsBusy();
        bBusy |= pView->m_dlgIntrusion.IsBusy();
        bBusy |= pView->m_dlgSchedule.IsBusy();
        bBusy |= pView->m_dlgQos.IsBusy();
        bBusy |= pView->m_dlgVlan.IsBusy();
        bBusy |= pView->m_dlgTrafficControl.IsBusy();
        bBusy |= pView->m_dlgApArray.IsBusy();
        bBusy |= pView->m_dlgConsole.IsBusy();
        bBusy |= pView->m_dlgWdsInfo.IsBusy();
        bBusy |= pView->m_dlgStats.IsBusy();
        bBusy |= pView->m_dlgArpSpoofing.IsBusy();
        bBusy |= pView->m_dlgWebRedirection.IsBusy();
    }
    return bBusy ? TRUE : FALSE;
}

void CMainFrame::OnClose() {
    if (IsAnyPageBusy()) {
        AfxMessageBox("Packet transmiting, Please close window later.", MB_OK);
        return;
    }
    // The window is looked up by its exact title; when none is found the frame closes anyway.
    CWnd* pHost = CWnd::FindWindow(nullptr, "Tarsella2");
    if (pHost) {
        if (CWnd* pHostParent = pHost->GetParent())
            pHostParent->EnableWindow(TRUE);
    }
    DestroyWindow();
}

void CMainFrame::OnDestroy() {
    // The flag is set before the base class destroys the children.
    m_bClosing = 1;
    CFrameWnd::OnDestroy();
}

void CMainFrame::PostNcDestroy() {
    // The pointer is cleared only while it names this frame, so a newer frame's registration
    // survives.
    if (theApp.g_pMainFrame == this)
        theApp.g_pMainFrame = nullptr;
    // The status target is kept only when another live window has taken it.
    if (GetStatusTextTarget() == m_hWnd || !::IsWindow(GetStatusTextTarget()))
        SetStatusTextTarget(nullptr);
    CFrameWnd::PostNcDestroy();
}

void CMainFrame::OnSetFocus(CWnd* pOldWnd) {
    CFrameWnd::OnSetFocus(pOldWnd);
    // Once the splitter exists, the focus goes to its pane at row 0, column 1.
    if (m_wndSplitter.GetSafeHwnd())
        m_wndSplitter.SetActivePane(0, 1);
}

// OnSize, OnActivate and OnTimer only forward to the base frame.
void CMainFrame::OnSize(UINT nType, int cx, int cy) {
    CFrameWnd::OnSize(nType, cx, cy);
}

void CMainFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CFrameWnd::OnActivate(nState, pWndOther, bMinimized);
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent) {
    CFrameWnd::OnTimer(nIDEvent);
}
