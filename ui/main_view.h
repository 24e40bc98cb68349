// CMainView: the right-hand pane of the configuration window.
//
// Pages never include this header: what they use of the view is its base CPageView
// (ui/page_view.h). The shell, the exports and the tests see the whole view here.
//
// The view owns most pages by value and, on its first update, creates every page window once as
// a hidden modeless child below a 20-pixel caption strip; navigation only shows and hides them.
// Three pages are module-wide objects instead (Wireless, DHCP Server, Multi-SSID): their windows
// are created and destroyed with the view's like the members', on the same objects each time the
// window opens.
#pragma once

#include <functional>
#include <vector>

#include "pages/admin/admin_dlg.h"
#include "pages/admin/client_info_dlg.h"
#include "pages/admin/config_file_dlg.h"
#include "pages/admin/console_dlg.h"
#include "pages/admin/convert_dlg.h"
#include "pages/admin/date_time_dlg.h"
#include "pages/admin/device_info_dlg.h"
#include "pages/admin/firmware_dlg.h"
#include "pages/admin/log_dlg.h"
#include "pages/admin/stats_dlg.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/admin/system_settings_dlg.h"
#include "pages/admin/temperature_rssi_dlg.h"
#include "pages/admin/wds_info_dlg.h"
#include "pages/admin/wlan_rate_stats_dlg.h"
#include "pages/network/arp_spoofing_dlg.h"
#include "pages/network/dhcp_server_dlg.h"
#include "pages/network/filters_dlg.h"
#include "pages/network/intrusion_dlg.h"
#include "pages/network/lan_dlg.h"
#include "pages/network/qos_dlg.h"
#include "pages/network/rogue_ap_dlg.h"
#include "pages/network/schedule_dlg.h"
#include "pages/network/traffic_control_dlg.h"
#include "pages/network/vlan_dlg.h"
#include "pages/network/web_redirection_dlg.h"
#include "pages/wireless/ap_array_dlg.h"
#include "pages/wireless/grouping_dlg.h"
#include "pages/wireless/multi_ssid_dlg.h"
#include "pages/wireless/performance_dlg.h"
#include "pages/wireless/wireless_dlg.h"
#include "platform/frame.h"
#include "ui/caption_label.h"
#include "ui/page_view.h"

class CMainView : public CPageView {
    DECLARE_DYNCREATE(CMainView)
public:
    static constexpr int kCaptionHeight = 20;
    static constexpr UINT kCaptionId = 0xFFFF;

    CMainView();
    ~CMainView() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override {}

    // Refreshes the Information page, then the LAN page (the host showed the window again).
    void RefreshStartPages();
    // Refreshes one of the pages (navigation and RefreshStartPages come through here); an
    // exception goes on to the caller.
    template <class Page> void RefreshPage(Page& page) {
        if (m_onPageRefresh)
            m_onPageRefresh(&page);
        page.Refresh();
    }
    void LoadErrorCatalogues();
    // Every page window the view creates, in creation order (whether or not it exists).
    std::vector<CDialog*> PagesInCreationOrder();

    CSystemInfoDlg& GetSystemInfoDlg() override { return m_dlgSystemInfo; }
    CLanDlg& GetLanDlg() override { return m_dlgLan; }
    CPerformanceDlg& GetPerformanceDlg() override { return m_dlgPerformance; }
    CFiltersDlg& GetFiltersDlg() override { return m_dlgFilters; }
    CGroupingDlg& GetGroupingDlg() override { return m_dlgGrouping; }
    CRogueApDlg& GetRogueApDlg() override { return m_dlgRogueAp; }
    CAdminDlg& GetAdminDlg() override { return m_dlgAdmin; }
    CFirmwareDlg& GetFirmwareDlg() override { return m_dlgFirmware; }
    CSystemSettingsDlg& GetSystemSettingsDlg() override { return m_dlgSystemSettings; }
    CConfigFileDlg& GetConfigFileDlg() override { return m_dlgConfigFile; }
    CConsoleDlg& GetConsoleDlg() override { return m_dlgConsole; }
    CApArrayDlg& GetApArrayDlg() override { return m_dlgApArray; }
    CWebRedirectionDlg& GetWebRedirectionDlg() override { return m_dlgWebRedirection; }
    CArpSpoofingDlg& GetArpSpoofingDlg() override { return m_dlgArpSpoofing; }
    CTrafficControlDlg& GetTrafficControlDlg() override { return m_dlgTrafficControl; }
    CDeviceInfoDlg& GetDeviceInfoDlg() override { return m_dlgDeviceInfo; }
    CTemperatureRssiDlg& GetTemperatureRssiDlg() override { return m_dlgTemperatureRssi; }
    CWlanRateStatsDlg& GetWlanRateStatsDlg() override { return m_dlgWlanRateStats; }
    CClientInfoDlg& GetClientInfoDlg() override { return m_dlgClientInfo; }
    CWdsInfoDlg& GetWdsInfoDlg() override { return m_dlgWdsInfo; }
    CLogDlg& GetLogDlg() override { return m_dlgLog; }
    CDateTimeDlg& GetDateTimeDlg() override { return m_dlgDateTime; }
    CStatsDlg& GetStatsDlg() override { return m_dlgStats; }
    CVlanDlg& GetVlanDlg() override { return m_dlgVlan; }
    CIntrusionDlg& GetIntrusionDlg() override { return m_dlgIntrusion; }
    CQosDlg& GetQosDlg() override { return m_dlgQos; }
    CScheduleDlg& GetScheduleDlg() override { return m_dlgSchedule; }
    CConvertDlg& GetConvertDlg() override { return m_dlgConvert; }

    // Hears of each page refresh just before it runs; empty unless someone watches which pages
    // are refreshed (the tests do).
    std::function<void(CWnd* pPage)> m_onPageRefresh;

    CRect m_rcCaption;
    CSystemInfoDlg m_dlgSystemInfo;
    CLanDlg m_dlgLan;
    CPerformanceDlg m_dlgPerformance;
    CFiltersDlg m_dlgFilters;
    CGroupingDlg m_dlgGrouping;
    CRogueApDlg m_dlgRogueAp;
    CAdminDlg m_dlgAdmin;
    CFirmwareDlg m_dlgFirmware;
    CSystemSettingsDlg m_dlgSystemSettings;
    CConfigFileDlg m_dlgConfigFile;
    CConsoleDlg m_dlgConsole;
    CApArrayDlg m_dlgApArray;
    CWebRedirectionDlg m_dlgWebRedirection;
    CArpSpoofingDlg m_dlgArpSpoofing;
    CTrafficControlDlg m_dlgTrafficControl;
    CDeviceInfoDlg m_dlgDeviceInfo;
    CTemperatureRssiDlg m_dlgTemperatureRssi;
    CWlanRateStatsDlg m_dlgWlanRateStats;
    CClientInfoDlg m_dlgClientInfo;
    CWdsInfoDlg m_dlgWdsInfo;
    CLogDlg m_dlgLog;
    CDateTimeDlg m_dlgDateTime;
    CStatsDlg m_dlgStats;
    CVlanDlg m_dlgVlan;
    CIntrusionDlg m_dlgIntrusion;
    CQosDlg m_dlgQos;
    CScheduleDlg m_dlgSchedule;
    CConvertDlg m_dlgConvert;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

private:
    // Set while a wheel message is being handed to the page on show.
    bool m_bForwardingWheel = false;
};

// The view while its window exists, null otherwise (g_pPageView as the shell sees it; the two are
// set and cleared together).
extern CMainView* g_pMainView;
