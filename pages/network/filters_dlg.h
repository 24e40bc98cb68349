// CFiltersDlg: the "Filters" page (template 176): a row of radio buttons chooses which sub-page
// fills the group box: 1 the wireless MAC access list (CWirelessMacAclDlg), 3 the WLAN partition
// (CWlanPartitionDlg). The Ethernet MAC and wireless IP access lists (0 and 2) are not offered
// by this model: their buttons stay hidden and choosing them changes nothing.
#pragma once

#include "pages/network/wireless_mac_acl_dlg.h"
#include "pages/network/wlan_partition_dlg.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/scroll_dlg.h"

class CFiltersDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 176;
    static constexpr UINT kFirstRadioId = 1278;
    static constexpr UINT kMacAclRadioId = 1290;
    static constexpr UINT kPartitionRadioId = 2554;
    static constexpr UINT kGroupBoxId = 1857;
    static constexpr int kWirelessMacAcl = 1;
    static constexpr int kWlanPartition = 3;

    explicit CFiltersDlg(CWnd* pParent = nullptr);
    ~CFiltersDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Shows the sub-page of the current index and refreshes it.
    void Refresh();
    BOOL IsBusy() const;

    // Exchanged with the radio group that starts at button 1278.
    int m_nSubPage = kWirelessMacAcl;
    CWirelessMacAclDlg m_dlgMacAcl;
    CWlanPartitionDlg m_dlgPartition;

    afx_msg void OnSelectSubPage();

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
