// CStatsDlg: the "Stats" page (template 190): two radio buttons choose which of its two sheets,
// WLAN traffic (CWlanStatsDlg) or Ethernet traffic (CEthernetStatsDlg), the frame below them
// shows. Showing the page or choosing a sheet refreshes the sheet on show, so the Ethernet
// counters are read only once their sheet is chosen.
//
// The sheets share the page's two counter operations: a refresh and a clear (the device is told
// to clear its counters through the sheet's hidden clear combo).
#pragma once

#include "pages/admin/ethernet_stats_dlg.h"
#include "pages/admin/wlan_stats_dlg.h"
#include "ui/scroll_dlg.h"

class CStatsDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 190;
    static constexpr UINT kWlanRadioId = 2554;
    static constexpr UINT kEthernetRadioId = 2556;
    static constexpr UINT kFrameId = 1857;
    enum Sheet { kWlanSheet = 0, kEthernetSheet = 1 };

    explicit CStatsDlg(CWnd* pParent = nullptr);
    ~CStatsDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Refreshes the sheet the radio buttons choose.
    void Refresh() { OnSelectStats(); }
    // Nonzero while either sheet has a request outstanding.
    BOOL IsBusy() const { return m_dlgWlan.IsBusy() || m_dlgEthernet.IsBusy(); }
    afx_msg void OnSelectStats();

    // The sheets' counter operations, each reporting a failure to start in the status line:
    // "Refresh...", a synchronous read of pFirst (when given) and the asynchronous read of the
    // counters, whose completion reports; "Clear..." and a write of the clear command alone
    // (the counters are read-only), whose completion reads them again.
    static void ReadCounters(CSnmpCtrlBinding* pFirst, CSnmpCtrlBinding* pCounters);
    static void ClearCounters(CSnmpCtrlBinding* pCounters, CComboBox& clearCombo);

    // The sheet on show: 0 WLAN, 1 Ethernet (the radio group starting at 2554).
    int m_nSelected = kWlanSheet;
    CWlanStatsDlg m_dlgWlan;
    CEthernetStatsDlg m_dlgEthernet;

protected:
    DECLARE_MESSAGE_MAP()
};
