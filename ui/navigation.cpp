// Navigation of the configuration window: the client area (splitter, shortcut bar, view), the
// menu adjustment at start, the bar's folders and items, the bar's notifications and the menu
// commands. Both roads end in the same page switch: hide the page on show, show the chosen one,
// set the caption strip and, for pages that show device data, refresh the page.

#include <functional>

#include "platform/msgbox.h"
#include "plugin/plugin_app.h"
#include "ui/about_dlg.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

// The shortcut bar's contents after start: folder texts and their items in insertion order.
struct BarFolder {
    // Folder text; the folder's index is its position in kBarFolders.
    LPCTSTR pszText;
    std::vector<LPCTSTR> items;
};
// Six folders in the order they are added. kAdvancedFolder and the nFolder numbers in kMenuTargets
// depend on this order. kBarTargets also names Grouping, Traffic Control and Misc, which no folder
// here inserts, so those entries match no item the bar starts with.
const BarFolder kBarFolders[] = {
    {"Home", {"Information"}},
    {"Basic", {"Wireless", "LAN"}},
    {"Advanced",
     {"Performance", "Filters", "DHCP Server", "Multi-SSID", "Intrusion", "VLAN", "QoS", "Schedule",
      "Ap Array", "ARP Spoofing Prevention"}},
    {"Maintenance", {"Admin", "Firmware and SSL", "Configuration File", "Date and Time"}},
    {"Status", {"Device Information", "Stats", "Client Information", "WDS Information", "Log"}},
    {"System", {"System"}},
};

// The icons of the bar, loaded in this order into both image lists.
const UINT kBarIcons[] = {111, 113, 114, 117, 118, 112, 121, 116, 119, 120, 115};

// Index of "Advanced" in kBarFolders; it must move together with that table.
constexpr int kAdvancedFolder = 2;
constexpr LPCTSTR kArpItem = "ARP Spoofing Prevention";
constexpr LPCTSTR kDhcpItem = "DHCP Server";
// Searched for as a substring of m_strApMode. When it is found, the ARP item in the bar and the
// ARP menu command are disabled.
constexpr LPCTSTR kClientMode = "Wireless Client";

enum class Page {
    Information,
    Wireless,
    Lan,
    Performance,
    Filters,
    Grouping,
    DhcpServer,
    MultiSsid,
    Intrusion,
    Qos,
    Schedule,
    ApArray,
    ArpSpoofing,
    TrafficControl,
    Admin,
    Firmware,
    System,
    ConfigFile,
    Misc,
    DeviceInfo,
    Stats,
    ClientInfo,
    WdsInfo,
    Log,
    DateTime,
    Vlan,
};

// One page as navigation handles it: its window and its refresh.
struct PageRef {
    // Null when Lookup got a value outside the switch; ShowWnd then does nothing.
    CWnd* pWnd = nullptr;
    // Empty for pages that are only shown and never refreshed.
    std::function<void()> refresh;
};

template <class T> PageRef Ref(CMainView& v, T& page) {
    // The lambda holds references to the view and the page, so a PageRef is used at once and is
    // never kept beyond the current call.
    return {&page, [&v, &page] { v.RefreshPage(page); }};
}
template <class T> PageRef RefShowOnly(T& page) {
    // Used for System and Configuration File, which change pages without refreshing.
    return {&page, nullptr};
}

PageRef Lookup(CMainView& v, Page page) {
    switch (page) {
    case Page::Information:
        return Ref(v, v.m_dlgSystemInfo);
    case Page::Wireless:
        return Ref(v, g_dlgWireless);
    case Page::Lan:
        return Ref(v, v.m_dlgLan);
    case Page::Performance:
        return Ref(v, v.m_dlgPerformance);
    case Page::Filters:
        return Ref(v, v.m_dlgFilters);
    case Page::Grouping:
        return Ref(v, v.m_dlgGrouping);
    case Page::DhcpServer:
        return Ref(v, g_dlgDhcpServer);
    case Page::MultiSsid:
        return Ref(v, g_dlgMultiSsid);
    case Page::Intrusion:
        return Ref(v, v.m_dlgIntrusion);
    case Page::Qos:
        return Ref(v, v.m_dlgQos);
    case Page::Schedule:
        return Ref(v, v.m_dlgSchedule);
    case Page::ApArray:
        return Ref(v, v.m_dlgApArray);
    case Page::ArpSpoofing:
        return Ref(v, v.m_dlgArpSpoofing);
    case Page::TrafficControl:
        return Ref(v, v.m_dlgTrafficControl);
    case Page::Admin:
        return Ref(v, v.m_dlgAdmin);
    case Page::Firmware:
        return Ref(v, v.m_dlgFirmware);
    case Page::System:
        return RefShowOnly(v.m_dlgSystemSettings);
    case Page::ConfigFile:
        return RefShowOnly(v.m_dlgConfigFile);
    case Page::Misc:
        // Misc is served by the console page.
        return Ref(v, v.m_dlgConsole);
    case Page::DeviceInfo:
        return Ref(v, v.m_dlgDeviceInfo);
    case Page::Stats:
        return Ref(v, v.m_dlgStats);
    case Page::ClientInfo:
        return Ref(v, v.m_dlgClientInfo);
    case Page::WdsInfo:
        return Ref(v, v.m_dlgWdsInfo);
    case Page::Log:
        return Ref(v, v.m_dlgLog);
    case Page::DateTime:
        return Ref(v, v.m_dlgDateTime);
    case Page::Vlan:
        return Ref(v, v.m_dlgVlan);
    }
    return {};
}

// Bar item texts and their pages, compared in this order (Information is handled first).
struct BarTarget {
    // Compared whole and case-sensitively with the clicked item's text; the first match ends the
    // search.
    LPCTSTR pszText;
    Page page;
};
const BarTarget kBarTargets[] = {
    {"Wireless", Page::Wireless},
    {"LAN", Page::Lan},
    {"Performance", Page::Performance},
    {"Filters", Page::Filters},
    {"Grouping", Page::Grouping},
    {"DHCP Server", Page::DhcpServer},
    {"Multi-SSID", Page::MultiSsid},
    {"Intrusion", Page::Intrusion},
    {"QoS", Page::Qos},
    {"Schedule", Page::Schedule},
    {"Ap Array", Page::ApArray},
    {"ARP Spoofing Prevention", Page::ArpSpoofing},
    {"Traffic Control", Page::TrafficControl},
    {"Admin", Page::Admin},
    {"Firmware and SSL", Page::Firmware},
    {"System", Page::System},
    {"Configuration File", Page::ConfigFile},
    {"Misc", Page::Misc},
    {"Device Information", Page::DeviceInfo},
    {"Stats", Page::Stats},
    {"Client Information", Page::ClientInfo},
    {"WDS Information", Page::WdsInfo},
    {"Log", Page::Log},
    {"Date and Time", Page::DateTime},
    {"VLAN", Page::Vlan},
};

// Menu commands: folder to select, page, caption. The captions are shown as they stand, so a
// few differ from the bar's texts.
struct MenuTarget {
    UINT nCommand;
    // Index of the bar folder to select, counted in kBarFolders.
    int nFolder;
    Page page;
    LPCTSTR pszCaption;
    // Filter and WLAN Partition share the Filters page and differ only in this sub-page.
    int nFiltersSubPage; // -1: not the Filters page
};
const MenuTarget kMenuTargets[] = {
    {ID_MENU_INFORMATION, 0, Page::Information, "Information", -1},
    {ID_MENU_WIRELESS, 1, Page::Wireless, "Wireless", -1},
    {ID_MENU_LAN, 1, Page::Lan, "LAN", -1},
    {ID_MENU_PERFORMANCE, 2, Page::Performance, "Performance", -1},
    {ID_MENU_DHCP_SERVER, 2, Page::DhcpServer, "DHCP Server", -1},
    {ID_MENU_FILTER, 2, Page::Filters, "Filters", CFiltersDlg::kWirelessMacAcl},
    {ID_MENU_GROUPING, 2, Page::Grouping, "Grouping", -1},
    {ID_MENU_MULTI_SSID, 2, Page::MultiSsid, "Multi-SSID", -1},
    {ID_MENU_INTRUSION, 2, Page::Intrusion, "Intrusion", -1},
    {ID_MENU_WLAN_PARTITION, 2, Page::Filters, "WLAN Partition", CFiltersDlg::kWlanPartition},
    {ID_MENU_VLAN, 2, Page::Vlan, "VLAN", -1},
    {ID_MENU_QOS, 2, Page::Qos, "QoS", -1},
    {ID_MENU_SCHEDULE, 2, Page::Schedule, "Schedule", -1},
    {ID_MENU_AP_ARRAY, 2, Page::ApArray, "Ap Array", -1},
    {ID_MENU_ARP_SPOOFING, 2, Page::ArpSpoofing, "ARP Spoofing Prevention Settings", -1},
    {ID_MENU_ADMIN, 3, Page::Admin, "Admin", -1},
    {ID_MENU_FIRMWARE, 3, Page::Firmware, "Firmware and SSL", -1},
    {ID_MENU_CONFIG_FILE, 3, Page::ConfigFile, "Configuration File", -1},
    {ID_MENU_DATE_TIME, 3, Page::DateTime, "SNTP", -1},
    {ID_MENU_MISC, 3, Page::Misc, "Misc", -1},
    {ID_MENU_DEVICE_INFO, 4, Page::DeviceInfo, "Device Informatoin", -1},
    {ID_MENU_CLIENT_INFO, 4, Page::ClientInfo, "Client Information", -1},
    {ID_MENU_WDS_INFO, 4, Page::WdsInfo, "WDS Information", -1},
    {ID_MENU_STATS, 4, Page::Stats, "Stats", -1},
    {ID_MENU_LOG, 4, Page::Log, "Log", -1},
    {ID_MENU_SYSTEM, 5, Page::System, "System", -1},
};

bool ViewExists() {
    // Both the pointer and its window are required; after OnDestroy the pointer is null anyway.
    return g_pMainView && g_pMainView->GetSafeHwnd();
}

void ShowWnd(CWnd* pWnd, int nCmd) {
    // Tolerates a null pointer or a window that does not exist, so callers can hide m_pCurrentPage
    // before any page has been chosen.
    if (pWnd && pWnd->GetSafeHwnd())
        pWnd->ShowWindow(nCmd);
}

void SetCaption(LPCTSTR pszText) {
    if (g_pMainView && g_pMainView->m_wndCaption.GetSafeHwnd())
        g_pMainView->m_wndCaption.SetCaption(pszText);
}

} // namespace

// ---- client area and menu --------------------------------------------------------------------

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    // Adjusts the menu before the panes are built.
    AdjustMenu();
    if (!m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    // The shortcut bar becomes the splitter's pane (0,0).
    if (!m_wndOutBar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                            &m_wndSplitter, m_wndSplitter.IdFromRowCol(0, 0), 0xFC))
        return FALSE;
    if (!pContext ||
        !m_wndSplitter.CreateView(0, 1, pContext->m_pNewViewClass, CSize(100, 100), pContext)) {
        m_wndSplitter.DestroyWindow();
        return FALSE;
    }
    m_wndOutBar.SetBackColor(kBarBackColour);
    m_wndOutBar.SetTextColor(kBarTextColour);
    CRect rcClient;
    GetClientRect(&rcClient);
    // The bar column gets a seventh of the client width; a client 812 pixels wide gives 116.
    m_wndSplitter.SetColumnInfo(0, rcClient.Width() / 7, 0);
    m_wndSplitter.RecalcLayout();
    BuildShortcutBar();
    return TRUE;
}

int CMainFrame::FindMenuItem(CMenu* pMenu, LPCTSTR pszText) {
    if (!pMenu)
        return -1;
    // Texts are compared exactly, mnemonic ampersands included, so "&Advanced" does not match
    // "Advanced". Returns the first matching position, or -1 when there is no match or the menu is
    // null.
    const int nCount = static_cast<int>(pMenu->GetMenuItemCount());
    for (int i = 0; i < nCount; ++i) {
        CString strItem;
        pMenu->GetMenuString(static_cast<UINT>(i), strItem, MF_BYPOSITION);
        if (strItem == pszText)
            return i;
    }
    return -1;
}

namespace {
void RemoveByText(CMenu* pMenu, LPCTSTR pszText) {
    const int nPos = CMainFrame::FindMenuItem(pMenu, pszText);
    // An absent item is left alone, so the call can be repeated.
    if (nPos >= 0)
        pMenu->RemoveMenu(static_cast<UINT>(nPos), MF_BYPOSITION);
}

void RenameByText(CMenu* pMenu, LPCTSTR pszText, LPCTSTR pszNewText) {
    const int nPos = CMainFrame::FindMenuItem(pMenu, pszText);
    if (nPos < 0)
        return;
    // Keeps the item's command id and changes only its text.
    const UINT nId = pMenu->GetMenuItemID(nPos);
    pMenu->ModifyMenu(static_cast<UINT>(nPos), MF_BYPOSITION | MF_STRING, nId, pszNewText);
}
} // namespace

void CMainFrame::AdjustMenu() {
    CMenu* pMenu = GetMenu();
    if (!pMenu)
        return;
    // Within Advanced, WLAN Partition and Grouping are removed and Rogue AP is renamed Intrusion.
    // Each step does nothing if its item is absent.
    const int nAdvanced = FindMenuItem(pMenu, "&Advanced");
    if (nAdvanced >= 0) {
        CMenu* pAdvanced = pMenu->GetSubMenu(nAdvanced);
        if (pAdvanced) {
            RemoveByText(pAdvanced, "&WLAN Partition");
            RemoveByText(pAdvanced, "&Grouping");
            RenameByText(pAdvanced, "&Rogue AP", "&Intrusion");
        }
    }
    const int nTools = FindMenuItem(pMenu, "&Tools");
    if (nTools < 0)
        return;
    CMenu* pTools = pMenu->GetSubMenu(nTools);
    // MF_POPUP with the existing submenu handle renames the top-level Tools entry to Maintenance
    // and keeps its submenu.
    pMenu->ModifyMenu(static_cast<UINT>(nTools), MF_BYPOSITION | MF_POPUP,
                      reinterpret_cast<UINT_PTR>(pTools ? pTools->GetSafeHmenu() : nullptr),
                      "&Maintenance");
    if (!pTools)
        return;
    RemoveByText(pTools, "&Misc");
    RenameByText(pTools, "&SNTP", "&Date and Time");
}

void CMainFrame::BuildShortcutBar() {
    // Both lists start with room for 2 images and grow by 1. Each icon is added to both, so the
    // indices match in the two lists.
    m_imgLarge.Create(32, 32, ILC_COLOR16 | ILC_MASK, 2, 1);
    m_imgSmall.Create(16, 16, ILC_COLOR16 | ILC_MASK, 2, 1);
    for (UINT nIcon : kBarIcons) {
        HICON hIcon = platform::LoadIconResource(nIcon);
        m_imgLarge.Add(hIcon);
        m_imgSmall.Add(hIcon);
    }
    m_wndOutBar.SetImageList(&m_imgLarge, OBS_XT_LARGEICON);
    m_wndOutBar.SetImageList(&m_imgSmall, OBS_XT_SMALLICON);
    int nFolderIndex = 0;
    for (const BarFolder& folder : kBarFolders) {
        const int nFolder = m_wndOutBar.AddFolder(folder.pszText, nFolderIndex++);
        int nPos = 0;
        for (LPCTSTR pszItem : folder.items)
            m_wndOutBar.InsertItem(nFolder, nPos++, pszItem, 0, 0);
    }
    // Makes the frame the owner so the bar's notifications reach OnOutBarNotify.
    m_wndOutBar.SetOwner(this);
    m_wndOutBar.SetSelFolder(0);
}

// The bar and the menu are handled independently, so the menu command is removed even when the bar
// has no window. Only the first DHCP Server item in Advanced is removed.
void CMainFrame::RemoveDhcpServerPage() {
    if (m_wndOutBar.GetSafeHwnd()) {
        const int nCount = m_wndOutBar.GetItemCount(kAdvancedFolder);
        for (int i = 0; i < nCount; ++i) {
            if (m_wndOutBar.GetItemText(kAdvancedFolder, i) != kDhcpItem)
                continue;
            // Removal by the window itself asks no question of the user.
            m_bRemovingByCode = true;
            // RemoveItem raises OBN_XT_DELETEITEM while the flag is set, and OnOutBarNotify
            // answers it without a question.
            m_wndOutBar.RemoveItem(kAdvancedFolder, i);
            m_bRemovingByCode = false;
            break;
        }
    }
    CMenu* pMenu = GetMenu();
    CMenu* pHolder = nullptr;
    int nPos = -1;
    if (pMenu && platform::FindMenuCommand(pMenu, ID_MENU_DHCP_SERVER, &pHolder, &nPos))
        pHolder->RemoveMenu(static_cast<UINT>(nPos), MF_BYPOSITION);
}

// ---- the bar's notifications -----------------------------------------------------------------

LRESULT CMainFrame::OnOutBarNotify(WPARAM wParam, LPARAM lParam) {
    // pInfo can be null; only the item-click case reads it, and it treats a null pointer as an
    // empty text.
    const auto* pInfo = reinterpret_cast<const XT_OUTBAR_INFO*>(lParam);
    switch (static_cast<int>(wParam)) {
    case OBN_XT_ITEMCLICK: {
        const CString strText = pInfo && pInfo->lpszText ? pInfo->lpszText : "";
        // The page on show is hidden before the text is matched. When the text matches no target,
        // m_pCurrentPage keeps naming that hidden page and only the caption changes.
        ShowWnd(m_pCurrentPage, SW_HIDE);
        // Information is not in kBarTargets, so it is handled here and the loop below finds no
        // match for it.
        if (strText == "Information" && ViewExists()) {
            m_pCurrentPage = &g_pMainView->m_dlgSystemInfo;
            ShowWnd(m_pCurrentPage, SW_SHOW);
            g_pMainView->RefreshPage(g_pMainView->m_dlgSystemInfo);
        }
        if (ViewExists()) {
            for (const BarTarget& target : kBarTargets) {
                if (strText != target.pszText)
                    continue;
                const PageRef ref = Lookup(*g_pMainView, target.page);
                ShowWnd(ref.pWnd, SW_SHOW);
                // Hides the Information page shown at start even when m_pCurrentPage does not name
                // it.
                ShowWnd(&g_pMainView->m_dlgSystemInfo, SW_HIDE);
                m_pCurrentPage = ref.pWnd;
                if (ref.refresh)
                    ref.refresh();
                break;
            }
        }
        SetCaption(strText);
        return 1;
    }
    case OBN_XT_FOLDERCHANGE: {
        // Worked out again at each folder change, so an AP-mode change takes effect the next time
        // a folder is opened.
        const bool bClient = m_strApMode.Find(kClientMode) >= 0;
        const int nCount = m_wndOutBar.GetItemCount(kAdvancedFolder);
        for (int i = 0; i < nCount; ++i) {
            if (m_wndOutBar.GetItemText(kAdvancedFolder, i) != kArpItem)
                continue;
            if (CXTBarItem* pItem = m_wndOutBar.GetBarFolderListItem(kAdvancedFolder, i))
                pItem->SetEnabled(!bClient);
            break;
        }
        return 1;
    }
    case OBN_XT_DELETEITEM:
    case OBN_XT_DELETEFOLDER: {
        // While the frame is closing or removing items itself, removal is allowed without a
        // question.
        if (m_bClosing || m_bRemovingByCode)
            return 1;
        LPCTSTR pszText = wParam == OBN_XT_DELETEITEM
                              ? "Are you sure you want to remove this folder shortcut?"
                              : "Are you sure you want to remove the specified folder?";
        // IDNO returns 0; any other answer returns 1.
        return AfxMessageBox(pszText, MB_YESNO | MB_ICONWARNING) == IDNO ? 0 : 1;
    }
    default:
        return 1;
    }
}

// ---- menu commands ---------------------------------------------------------------------------

void CMainFrame::ShowPageByMenu(UINT nCommand) {
    // The whole table is scanned and the last match is kept; the command ids in it are distinct.
    const MenuTarget* pTarget = nullptr;
    for (const MenuTarget& target : kMenuTargets) {
        if (target.nCommand == nCommand)
            pTarget = &target;
    }
    // An unknown command, or a missing view, leaves the page on show unchanged.
    if (!pTarget || !ViewExists())
        return;
    CMainView& view = *g_pMainView;
    // The sub-page is set and pushed into the page's controls before the page is shown and
    // refreshed.
    if (pTarget->nFiltersSubPage >= 0) {
        view.m_dlgFilters.m_nSubPage = pTarget->nFiltersSubPage;
        if (view.m_dlgFilters.GetSafeHwnd())
            view.m_dlgFilters.UpdateData(FALSE);
    }
    if (m_wndOutBar.GetSafeHwnd())
        m_wndOutBar.SetSelFolder(pTarget->nFolder);
    ShowWnd(m_pCurrentPage, SW_HIDE);
    const PageRef ref = Lookup(view, pTarget->page);
    ShowWnd(ref.pWnd, SW_SHOW);
    // When Information is the target it was just shown, so it must not be hidden again.
    if (pTarget->page != Page::Information)
        ShowWnd(&view.m_dlgSystemInfo, SW_HIDE);
    m_pCurrentPage = ref.pWnd;
    SetCaption(pTarget->pszCaption);
    if (ref.refresh)
        ref.refresh();
}

void CMainFrame::OnMenuInformation() {
    ShowPageByMenu(ID_MENU_INFORMATION);
}
void CMainFrame::OnMenuWireless() {
    ShowPageByMenu(ID_MENU_WIRELESS);
}
void CMainFrame::OnMenuLan() {
    ShowPageByMenu(ID_MENU_LAN);
}
void CMainFrame::OnMenuPerformance() {
    ShowPageByMenu(ID_MENU_PERFORMANCE);
}
void CMainFrame::OnMenuDhcpServer() {
    ShowPageByMenu(ID_MENU_DHCP_SERVER);
}
void CMainFrame::OnMenuFilter() {
    ShowPageByMenu(ID_MENU_FILTER);
}
void CMainFrame::OnMenuGrouping() {
    ShowPageByMenu(ID_MENU_GROUPING);
}
void CMainFrame::OnMenuMultiSsid() {
    ShowPageByMenu(ID_MENU_MULTI_SSID);
}
void CMainFrame::OnMenuIntrusion() {
    ShowPageByMenu(ID_MENU_INTRUSION);
}
void CMainFrame::OnMenuWlanPartition() {
    ShowPageByMenu(ID_MENU_WLAN_PARTITION);
}
void CMainFrame::OnMenuVlan() {
    ShowPageByMenu(ID_MENU_VLAN);
}
void CMainFrame::OnMenuQos() {
    ShowPageByMenu(ID_MENU_QOS);
}
void CMainFrame::OnMenuSchedule() {
    ShowPageByMenu(ID_MENU_SCHEDULE);
}
void CMainFrame::OnMenuApArray() {
    ShowPageByMenu(ID_MENU_AP_ARRAY);
}
void CMainFrame::OnMenuArpSpoofing() {
    ShowPageByMenu(ID_MENU_ARP_SPOOFING);
}
void CMainFrame::OnMenuAdmin() {
    ShowPageByMenu(ID_MENU_ADMIN);
}
void CMainFrame::OnMenuFirmware() {
    ShowPageByMenu(ID_MENU_FIRMWARE);
}
void CMainFrame::OnMenuConfigFile() {
    ShowPageByMenu(ID_MENU_CONFIG_FILE);
}
void CMainFrame::OnMenuDateTime() {
    ShowPageByMenu(ID_MENU_DATE_TIME);
}
void CMainFrame::OnMenuMisc() {
    ShowPageByMenu(ID_MENU_MISC);
}
void CMainFrame::OnMenuDeviceInfo() {
    ShowPageByMenu(ID_MENU_DEVICE_INFO);
}
void CMainFrame::OnMenuClientInfo() {
    ShowPageByMenu(ID_MENU_CLIENT_INFO);
}
void CMainFrame::OnMenuWdsInfo() {
    ShowPageByMenu(ID_MENU_WDS_INFO);
}
void CMainFrame::OnMenuStats() {
    ShowPageByMenu(ID_MENU_STATS);
}
void CMainFrame::OnMenuLog() {
    ShowPageByMenu(ID_MENU_LOG);
}
void CMainFrame::OnMenuSystem() {
    ShowPageByMenu(ID_MENU_SYSTEM);
}

void CMainFrame::OnUpdateMenuArpSpoofing(CCmdUI* pCmdUI) {
    // Uses the same AP-mode test as the bar's folder change, so the menu and the bar agree.
    pCmdUI->Enable(m_strApMode.Find(kClientMode) >= 0 ? FALSE : TRUE);
}

void CMainFrame::OnMenuSaveAndActivate() {
    if (!ViewExists())
        return;
    // Both calls take 1; nothing happens when the view has no window.
    g_pMainView->m_dlgSystemInfo.ShowSaveWait(1);
    g_pMainView->m_dlgSystemInfo.FinishSave(1);
}

void CMainFrame::OnMenuDiscardChanges() {
    // Discard Changes calls RestartDevice on the system settings page.
    if (ViewExists())
        g_pMainView->m_dlgSystemSettings.RestartDevice();
}

void CMainFrame::OnMenuAbout() {
    // g_pAboutDlg is non-null only while the About box is open, because it is reset after the
    // delete.
    g_pAboutDlg = new CAboutDlg(nullptr);
    g_pAboutDlg->DoModal();
    delete g_pAboutDlg;
    g_pAboutDlg = nullptr;
}
