// CPageView: the configuration window's view as the pages see it.
//
// The view (CMainView, in the window shell above the pages) holds most pages by value, and the
// pages reach one another through it: every page's save runs the save-and-wait protocol of the
// Information page, the Wireless page refreshes the VLAN and Performance pages, and so on. This
// header is the whole of the view that a page may include: the caption strip, the page rectangle
// and one accessor per page the view holds, with the page classes only declared. A page that
// uses another page includes that page's own header as well. The pages held as module-wide
// objects instead (g_dlgWireless, g_dlgDhcpServer, g_dlgMultiSsid) are reached directly.
//
// Layering: this header belongs to the window shell, and the pages including it is the one
// accepted loop between the layers (pages <-> the view). It is kept to this header: it declares
// the page classes without including them, and it needs no code of the shell (the accessors are
// virtual and g_pPageView is an inline variable), so the pages still link below the shell.
#pragma once

#include "platform/frame.h"
#include "ui/caption_label.h"

class CAdminDlg;
class CApArrayDlg;
class CArpSpoofingDlg;
class CClientInfoDlg;
class CConfigFileDlg;
class CConsoleDlg;
class CConvertDlg;
class CDateTimeDlg;
class CDeviceInfoDlg;
class CFiltersDlg;
class CFirmwareDlg;
class CGroupingDlg;
class CIntrusionDlg;
class CLanDlg;
class CLogDlg;
class CPerformanceDlg;
class CQosDlg;
class CRogueApDlg;
class CScheduleDlg;
class CStatsDlg;
class CSystemInfoDlg;
class CSystemSettingsDlg;
class CTemperatureRssiDlg;
class CTrafficControlDlg;
class CVlanDlg;
class CWdsInfoDlg;
class CWebRedirectionDlg;
class CWlanRateStatsDlg;

class CPageView : public CView {
public:
    // The Information page, which also carries the save-and-wait protocol every save runs.
    virtual CSystemInfoDlg& GetSystemInfoDlg() = 0;
    virtual CLanDlg& GetLanDlg() = 0;
    virtual CPerformanceDlg& GetPerformanceDlg() = 0;
    virtual CFiltersDlg& GetFiltersDlg() = 0;
    virtual CGroupingDlg& GetGroupingDlg() = 0;
    virtual CRogueApDlg& GetRogueApDlg() = 0;
    virtual CAdminDlg& GetAdminDlg() = 0;
    virtual CFirmwareDlg& GetFirmwareDlg() = 0;
    virtual CSystemSettingsDlg& GetSystemSettingsDlg() = 0;
    virtual CConfigFileDlg& GetConfigFileDlg() = 0;
    virtual CConsoleDlg& GetConsoleDlg() = 0;
    virtual CApArrayDlg& GetApArrayDlg() = 0;
    virtual CWebRedirectionDlg& GetWebRedirectionDlg() = 0;
    virtual CArpSpoofingDlg& GetArpSpoofingDlg() = 0;
    virtual CTrafficControlDlg& GetTrafficControlDlg() = 0;
    virtual CDeviceInfoDlg& GetDeviceInfoDlg() = 0;
    virtual CTemperatureRssiDlg& GetTemperatureRssiDlg() = 0;
    virtual CWlanRateStatsDlg& GetWlanRateStatsDlg() = 0;
    virtual CClientInfoDlg& GetClientInfoDlg() = 0;
    virtual CWdsInfoDlg& GetWdsInfoDlg() = 0;
    virtual CLogDlg& GetLogDlg() = 0;
    virtual CDateTimeDlg& GetDateTimeDlg() = 0;
    virtual CStatsDlg& GetStatsDlg() = 0;
    virtual CVlanDlg& GetVlanDlg() = 0;
    virtual CIntrusionDlg& GetIntrusionDlg() = 0;
    virtual CQosDlg& GetQosDlg() = 0;
    virtual CScheduleDlg& GetScheduleDlg() = 0;
    virtual CConvertDlg& GetConvertDlg() = 0;

    // The strip above the pages that names the page on show (SetCaption).
    CCaptionLabel m_wndCaption;
    // The area below the caption strip; the Wireless page writes its own client rectangle here
    // when it is created, and the other pages take their scroll width from it.
    CRect m_rcPage;
};

// The view while its window exists, null otherwise (the view sets it on its first update and
// clears it when its window is destroyed). A page's wait dialog takes it as its parent.
inline CPageView* g_pPageView = nullptr;
