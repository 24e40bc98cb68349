// CFiltersDlg: the "Filters" page (template 176): a row of radio buttons chooses which sub-page
// fills the group box: 1 the wireless MAC access list, 3 the WLAN partition.
//
// NOTE: the sub-pages and their groups come with the page's own work; until then the page keeps
// the radio selection the frame sets and writes.
#pragma once

#include "snmp/snmp_ctrl_binding.h"
#include "ui/scroll_dlg.h"

class CFiltersDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 176;
    static constexpr UINT kFirstRadioId = 1278;
    static constexpr int kWirelessMacAcl = 1;
    static constexpr int kWlanPartition = 3;

    explicit CFiltersDlg(CWnd* pParent = nullptr);
    ~CFiltersDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void Refresh();
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    // Exchanged with the radio group that starts at button 1278.
    int m_nSubPage = kWirelessMacAcl;
    CPageBindings m_bindings;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
