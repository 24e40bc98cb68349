// CVlanPortListDlg: the "Port List" tab of the VLAN page (template 202): for each port of the
// device's port table, the VLAN IDs it carries tagged and untagged and its PVID.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/kits/xlistctrl.h"
#include "ui/notify_controls.h"

class CVlanDlg;

class CVlanPortListDlg : public CDialog {
public:
    static constexpr UINT IDD = 202;
    static constexpr UINT kTableListId = 2835;
    static constexpr UINT kRefreshComboId = 1432;
    static constexpr UINT kListId = 2832;

    explicit CVlanPortListDlg(CVlanDlg& vlan);
    ~CVlanPortListDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // One visible row per row of the hidden list; the first 18 take the PVIDs in port order.
    void FillList();

    CVlanDlg& m_vlan;
    CNotifyListCtrl m_lstTable;
    CNotifyComboBox m_cbRefresh;
    CXListCtrl m_lstPorts;

protected:
    DECLARE_MESSAGE_MAP()
};
