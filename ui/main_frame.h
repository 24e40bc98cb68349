// CMainFrame: the configuration window's frame and the hub the rest of the module reaches.
//
// The frame shows the status-line texts that every part of the module sends (WM_COPYDATA), keeps
// the device's AP-mode text, remembers the page on show, and refuses to close while any page has
// an SNMP request outstanding. Its client area is a 1 x 2 splitter: the shortcut bar on the left
// and the view with the pages on the right. Navigation (bar, menus and the bar's notifications)
// lives in navigation.cpp. The members and services the pages use are those of its base
// CPageFrame (ui/page_frame.h): pages include that header, never this one.
#pragma once

#include "platform/frame.h"
#include "ui/page_frame.h"

class CMainView;

class CMainFrame : public CPageFrame {
    DECLARE_DYNCREATE(CMainFrame)
public:
    static constexpr UINT kMenuId = 109;
    static constexpr UINT kStatusBarId = 1;
    static constexpr int kWidth = 824;
    static constexpr int kHeight = 568;
    static constexpr DWORD kFrameStyle = 0x00CA8000;
    static constexpr COLORREF kBarBackColour = 0xA56E3A;
    static constexpr COLORREF kBarTextColour = 0xFFFFFF;

    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    void PostNcDestroy() override;

    // ---- navigation ----
    void AdjustMenu();
    static int FindMenuItem(CMenu* pMenu, LPCTSTR pszText);
    void BuildShortcutBar();
    void RemoveDhcpServerPage() override;
    // The common page switch of the menu commands.
    void ShowPageByMenu(UINT nCommand);

    CSplitterWnd m_wndSplitter;
    CImageList m_imgLarge;
    CImageList m_imgSmall;
    BYTE m_bClosing = 0;

    afx_msg void OnClose();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnOutBarNotify(WPARAM wParam, LPARAM lParam);

    afx_msg void OnMenuInformation();
    afx_msg void OnMenuWireless();
    afx_msg void OnMenuLan();
    afx_msg void OnMenuPerformance();
    afx_msg void OnMenuDhcpServer();
    afx_msg void OnMenuFilter();
    afx_msg void OnMenuGrouping();
    afx_msg void OnMenuMultiSsid();
    afx_msg void OnMenuIntrusion();
    afx_msg void OnMenuWlanPartition();
    afx_msg void OnMenuVlan();
    afx_msg void OnMenuQos();
    afx_msg void OnMenuSchedule();
    afx_msg void OnMenuApArray();
    afx_msg void OnMenuArpSpoofing();
    afx_msg void OnMenuAdmin();
    afx_msg void OnMenuFirmware();
    afx_msg void OnMenuConfigFile();
    afx_msg void OnMenuDateTime();
    afx_msg void OnMenuMisc();
    afx_msg void OnMenuDeviceInfo();
    afx_msg void OnMenuClientInfo();
    afx_msg void OnMenuWdsInfo();
    afx_msg void OnMenuStats();
    afx_msg void OnMenuLog();
    afx_msg void OnMenuSystem();
    afx_msg void OnMenuSaveAndActivate();
    afx_msg void OnMenuDiscardChanges();
    afx_msg void OnMenuAbout();
    afx_msg void OnUpdateMenuArpSpoofing(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    // Set while the frame itself removes bar items, so the bar's removal questions are answered
    // without asking the user.
    bool m_bRemovingByCode = false;
};

// Nonzero when any page has an SNMP request outstanding.
BOOL IsAnyPageBusy();

// Menu command ids of menu 109.
enum MainMenuCommand : UINT {
    ID_MENU_WIRELESS = 32771,
    ID_MENU_LAN = 32772,
    ID_MENU_PERFORMANCE = 32773,
    ID_MENU_FILTER = 32774,
    ID_MENU_GROUPING = 32775,
    ID_MENU_DHCP_SERVER = 32776,
    ID_MENU_MULTI_SSID = 32777,
    ID_MENU_INTRUSION = 32778,
    ID_MENU_ADMIN = 32779,
    ID_MENU_DEVICE_INFO = 32780,
    ID_MENU_STATS = 32781,
    ID_MENU_CLIENT_INFO = 32783,
    ID_MENU_LOG = 32785,
    ID_MENU_ABOUT = 32787,
    ID_MENU_CLOSE = 32789,
    ID_MENU_INFORMATION = 32792,
    ID_MENU_FIRMWARE = 32794,
    ID_MENU_CONFIG_FILE = 32796,
    ID_MENU_DATE_TIME = 32798,
    ID_MENU_WDS_INFO = 32800,
    ID_MENU_SYSTEM = 32802,
    ID_MENU_WLAN_PARTITION = 32804,
    ID_MENU_MISC = 32806,
    ID_MENU_VLAN = 32807,
    ID_MENU_QOS = 32808,
    ID_MENU_SCHEDULE = 32809,
    ID_MENU_AP_ARRAY = 32810,
    ID_MENU_SAVE_AND_ACTIVATE = 32814,
    ID_MENU_DISCARD_CHANGES = 32815,
    ID_MENU_ARP_SPOOFING = 32816,
};
