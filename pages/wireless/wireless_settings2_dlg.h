// CWirelessSettings2Dlg: the second radio's settings (template 143), a holder that is created
// hidden inside the Wireless page's group box and never shown.
//
// On this single-band model only the root AP MAC of the second instance is tied to the device;
// the page otherwise keeps copies of the first radio's RADIUS and accounting settings, which the
// first sub-page mirrors into it.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"
#include "ui/filter_edits.h"
#include "ui/notify_controls.h"

class CWirelessSettings2Dlg : public CDialog {
public:
    static constexpr UINT IDD = 143;
    static constexpr UINT kApModeId = 2443;
    static constexpr UINT kRootApMacId = 1734;
    static constexpr UINT kKeyTypeId = 1799;
    static constexpr UINT kKeyIndexId = 1815;
    static constexpr UINT kRadiusServerId = 1054;
    static constexpr UINT kRadiusPortId = 1851;
    static constexpr UINT kRadiusSecretId = 1853;
    static constexpr UINT kGroupKeyId = 1847;
    static constexpr UINT kCopyRadiusServerId = 2016;
    static constexpr UINT kCopyRadiusPortId = 2024;
    static constexpr UINT kCopyRadiusSecretId = 2031;
    static constexpr UINT kAccountingModeId = 1728;
    static constexpr UINT kCopyAccountingModeId = 1778;
    // The four WEP key fields and their "802.1x Settings" copies, and the remote AP MAC edits.
    static const UINT kKeyIds[4];
    static const UINT kCopyKeyIds[4];
    static const UINT kRemoteMacIds[8];

    CWirelessSettings2Dlg();
    ~CWirelessSettings2Dlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // After a Wireless page refresh: the key fields and their copies, by the refresh flag.
    void OnRefreshDone();
    void ClearZeroRemoteMacs();

    // 1 at creation and after every Wireless page refresh; the post-refresh step clears it.
    BYTE m_bRefreshed = 1;
    CRect m_rcCreate;
    int m_nScrollPos = 0;

    CNotifyComboBox m_cbApMode;
    CHexEdit m_edRootApMac;
    CComboBox m_cbKeyType;
    CComboBox m_cbKeyIndex;
    CNotifyEdit m_edKey[4];
    CEdit m_edCopyKey[4];
    CHexEdit m_edRemoteMac[8];
    CNotifyIPAddressCtrl m_ipRadiusServer;
    CRangeEdit m_edRadiusPort;
    CNotifyEdit m_edRadiusSecret;
    CRangeEdit m_edGroupKey;
    CNotifyIPAddressCtrl m_ipCopyRadiusServer;
    CEdit m_edCopyRadiusPort;
    CEdit m_edCopyRadiusSecret;
    CComboBox m_cbAccountingMode;
    CComboBox m_cbCopyAccountingMode;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

// The module-wide sub-page: built when the module loads, its window made by the Wireless page.
extern CWirelessSettings2Dlg g_dlgWirelessSettings2;
