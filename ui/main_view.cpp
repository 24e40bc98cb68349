/*
 * Builds the pages of the right-hand pane on the view's first update and keeps them laid out under
 * the caption strip. OnInitialUpdate runs its steps in a fixed order: it loads the error
 * catalogues, registers the view in both globals, points the SNMP session defaults at the host's
 * device, and only then creates the page windows, placing them all in one rectangle below the
 * caption. OnSize repeats that layout on each resize. The mouse wheel is handed to the page the
 * frame has on show, with a flag that stops the page from sending it back up.
 */
#include "ui/main_view.h"

#include "platform/system.h"
#include "plugin/plugin_app.h"
#include "snmp/catalogue_loader.h"
#include "snmp/snmp_event_pump.h"
#include "ui/page_frame.h"

CMainView* g_pMainView = nullptr;

namespace {
// Sets both globals in one place, so the shell's g_pMainView and the pages' g_pPageView never name
// different views.
void SetCurrentView(CMainView* pView) {
    g_pMainView = pView;
    g_pPageView = pView;
}
} // namespace

IMPLEMENT_DYNCREATE(CMainView, CView)

BEGIN_MESSAGE_MAP(CMainView, CPageView)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CMainView::CMainView() = default;

CMainView::~CMainView() {
    // Clears the globals only while they still name this view, so destroying an older view does
    // not unregister a newer one.
    if (g_pMainView == this)
        SetCurrentView(nullptr);
}

BOOL CMainView::PreCreateWindow(CREATESTRUCT& cs) {
    return CView::PreCreateWindow(cs);
}

void CMainView::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
    CView::CalcWindowRect(lpClientRect, nAdjustType);
}

// m_dlgRogueAp, m_dlgTemperatureRssi and m_dlgWlanRateStats are members but are not in this list,
// so OnInitialUpdate does not create them and OnSize does not position them.
std::vector<CDialog*> CMainView::PagesInCreationOrder() {
    return {&g_dlgWireless,
            &m_dlgSystemInfo,
            &m_dlgLan,
            &m_dlgPerformance,
            &m_dlgFilters,
            &m_dlgGrouping,
            &g_dlgDhcpServer,
            &g_dlgMultiSsid,
            &m_dlgIntrusion,
            &m_dlgVlan,
            &m_dlgQos,
            &m_dlgSchedule,
            &m_dlgApArray,
            &m_dlgWebRedirection,
            &m_dlgArpSpoofing,
            &m_dlgTrafficControl,
            &m_dlgAdmin,
            &m_dlgFirmware,
            &m_dlgSystemSettings,
            &m_dlgConfigFile,
            &m_dlgConsole,
            &m_dlgDeviceInfo,
            &m_dlgStats,
            &m_dlgClientInfo,
            &m_dlgWdsInfo,
            &m_dlgLog,
            &m_dlgDateTime,
            &m_dlgConvert};
}

void CMainView::LoadErrorCatalogues() {
    // platform::ModuleFolder is given the address of GetPathFolder to find the module's folder,
    // and the model name then picks the catalogue folder under it.
    const CString strModuleFolder =
        platform::ModuleFolder(reinterpret_cast<const void*>(&GetPathFolder));
    LoadAllErrorCatalogues(BuildCatalogueFolder(strModuleFolder, g_strModelName));
}

void CMainView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    LoadErrorCatalogues();
    // Registered before any page window is created, so g_pMainView and g_pPageView already name
    // this view while the pages are being built.
    SetCurrentView(this);

    // Every page builds its bindings while its window is created, so the pages talk to the
    // device the host named last.
    if (!theApp.m_strDeviceIp.IsEmpty()) {
        // When the host has named no device, the defaults stay as they were.
        SnmpSessionDefaults& defaults = GetSnmpSessionDefaults();
        defaults.strAgentAddress = theApp.m_strDeviceIp;
        defaults.nAgentPort = theApp.GetSnmpPort();
        defaults.strReadCommunity = theApp.m_strReadCommunity;
        defaults.strWriteCommunity = theApp.m_strWriteCommunity;
    }

    CRect rcClient;
    GetClientRect(&rcClient);
    // The caption takes the top 20 pixels and the pages take the rest. For example, a 600 x 400
    // client area gives a caption of (0,0,600,20) and pages of (0,20,600,400).
    m_rcCaption = rcClient;
    m_rcCaption.bottom = m_rcCaption.top + kCaptionHeight;
    m_wndCaption.Create("my", WS_CHILD | WS_VISIBLE | SS_CENTER, m_rcCaption, this, kCaptionId);

    m_rcPage = rcClient;
    m_rcPage.top = m_rcCaption.bottom;

    g_dlgWireless.Create(CWirelessDlg::IDD, this);
    // The Wireless page is the only one that is handed the view explicitly.
    g_dlgWireless.SetMainView(this);
    m_dlgSystemInfo.Create(CSystemInfoDlg::IDD, this);
    m_dlgLan.Create(CLanDlg::IDD, this);
    m_dlgPerformance.Create(CPerformanceDlg::IDD, this);
    m_dlgFilters.Create(CFiltersDlg::IDD, this);
    m_dlgGrouping.Create(CGroupingDlg::IDD, this);
    g_dlgDhcpServer.Create(CDhcpServerDlg::IDD, this);
    g_dlgMultiSsid.Create(CMultiSsidDlg::IDD, this);
    m_dlgIntrusion.Create(CIntrusionDlg::IDD, this);
    m_dlgVlan.Create(CVlanDlg::IDD, this);
    m_dlgQos.Create(CQosDlg::IDD, this);
    m_dlgSchedule.Create(CScheduleDlg::IDD, this);
    m_dlgApArray.Create(CApArrayDlg::IDD, this);
    m_dlgWebRedirection.Create(CWebRedirectionDlg::IDD, this);
    m_dlgArpSpoofing.Create(CArpSpoofingDlg::IDD, this);
    m_dlgTrafficControl.Create(CTrafficControlDlg::IDD, this);
    m_dlgAdmin.Create(CAdminDlg::IDD, this);
    m_dlgFirmware.Create(CFirmwareDlg::IDD, this);
    m_dlgSystemSettings.Create(CSystemSettingsDlg::IDD, this);
    m_dlgConfigFile.Create(CConfigFileDlg::IDD, this);
    m_dlgConsole.Create(CConsoleDlg::IDD, this);
    m_dlgDeviceInfo.Create(CDeviceInfoDlg::IDD, this);
    m_dlgStats.Create(CStatsDlg::IDD, this);
    m_dlgClientInfo.Create(CClientInfoDlg::IDD, this);
    m_dlgWdsInfo.Create(CWdsInfoDlg::IDD, this);
    m_dlgLog.Create(CLogDlg::IDD, this);
    m_dlgDateTime.Create(CDateTimeDlg::IDD, this);
    m_dlgConvert.Create(CConvertDlg::IDD, this);

    CRect rcPages = rcClient;
    rcPages.top = m_rcCaption.bottom;
    for (CDialog* pPage : PagesInCreationOrder()) {
        // A page whose Create failed has no window and is skipped. Of the pages that do exist,
        // only Information is shown, which matches the caption set below.
        if (!pPage->GetSafeHwnd())
            continue;
        pPage->MoveWindow(&rcPages, TRUE);
        pPage->ShowWindow(pPage == &m_dlgSystemInfo ? SW_SHOW : SW_HIDE);
    }
    m_wndCaption.SetCaption("Information");
    theApp.EndWaitCursor();
}

void CMainView::OnSize(UINT nType, int cx, int cy) {
    // Lets the default handling run first. WM_SIZE can arrive before OnInitialUpdate, when neither
    // the caption nor the pages exist yet, which is why each window is checked before it is moved.
    Default();
    CRect rcClient;
    GetClientRect(&rcClient);
    m_rcCaption = rcClient;
    m_rcCaption.bottom = m_rcCaption.top + kCaptionHeight;
    if (m_wndCaption.GetSafeHwnd())
        m_wndCaption.MoveWindow(&m_rcCaption, TRUE);
    CRect rcPages = rcClient;
    rcPages.top = m_rcCaption.bottom;
    for (CDialog* pPage : PagesInCreationOrder()) {
        if (pPage->GetSafeHwnd())
            pPage->MoveWindow(&rcPages, TRUE);
    }
}

void CMainView::OnDestroy() {
    CView::OnDestroy();
    // Clears the globals after the base destroy, and only if this view still holds them.
    if (g_pMainView == this)
        SetCurrentView(nullptr);
}

BOOL CMainView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    CPageFrame* pFrame = theApp.g_pMainFrame;
    CWnd* pPage = pFrame ? pFrame->m_pCurrentPage : nullptr;
    // With no page on show, or no window for it, the wheel is reported as not handled.
    if (!pPage || !pPage->GetSafeHwnd())
        return 0;
    // A page that does not handle the wheel passes it up to its parent, this view; handing it
    // back down again would never end.
    if (m_bForwardingWheel)
        return 0;
    m_bForwardingWheel = true;
    const LRESULT nResult = pPage->SendMessage(
        WM_MOUSEWHEEL, MAKEWPARAM(nFlags, static_cast<WORD>(zDelta)), MAKELPARAM(pt.x, pt.y));
    m_bForwardingWheel = false;
    return static_cast<BOOL>(nResult);
}

// Information is refreshed before LAN; an exception from the first refresh means LAN is not
// refreshed.
void CMainView::RefreshStartPages() {
    RefreshPage(m_dlgSystemInfo);
    RefreshPage(m_dlgLan);
}
