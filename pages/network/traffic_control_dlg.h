// CTrafficControlDlg: the "Traffic Control" page (template 216), which no shortcut item or menu
// command offers. Its tab sheet (a CPageTabCtrl) holds three tab pages, each with its own SNMP
// groups tied to its combos:
//
//     CUplinkDownlinkDlg  "Uplink and Downlink Setting" (210): the traffic direction of the
//                         Ethernet port, the primary SSID, Multi-SSID 1 to 7 and WDS 1 to 8
//     CTrafficQosDlg      "QoS" (212): the traffic QoS switch and the advanced priority
//     CTrafficManagerDlg  "Traffic Manager" (214): the traffic manager switch and what it does
//                         with clients it does not list
//
// Creating the page builds the tab pages, their controls and their groups and sends nothing.
// Refresh reads the three tabs' groups one after the other, synchronously, so nothing of the page
// is ever outstanding and its busy test finds it idle.
#pragma once

#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"
#include "ui/page_tab_ctrl.h"
#include "ui/scroll_dlg.h"

// A tab page of the Traffic Control page: its combos, each tied to one object of its one group.
class CTrafficTabDlg : public CScrollDlg {
public:
    static constexpr int kMaxCombos = 17;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the tab's group into its combos; a failure goes to the caller (a CVRException).
    void Refresh();

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pGroup = nullptr;
    CNotifyComboBox m_cbValues[kMaxCombos];

protected:
    // The group's objects, in the order of the combos' ids.
    CTrafficTabDlg(const SnmpVarItem* pTable, UINT nFirstComboId);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    const SnmpVarItem* m_pTable;
    UINT m_nFirstComboId;
    int m_nComboCount;
};

class CUplinkDownlinkDlg : public CTrafficTabDlg {
public:
    static constexpr UINT IDD = 210;
    // The seventeen direction combos: Ethernet, primary SSID, Multi-SSID 1 to 7, WDS 1 to 8.
    static constexpr UINT kFirstComboId = 3100;
    CUplinkDownlinkDlg();
};

class CTrafficQosDlg : public CTrafficTabDlg {
public:
    static constexpr UINT IDD = 212;
    static constexpr UINT kStateComboId = 3120;
    static constexpr UINT kPriorityComboId = 3121;
    CTrafficQosDlg();
};

class CTrafficManagerDlg : public CTrafficTabDlg {
public:
    static constexpr UINT IDD = 214;
    static constexpr UINT kStatusComboId = 3130;
    static constexpr UINT kUnlistedClientComboId = 3131;
    CTrafficManagerDlg();
};

class CTrafficControlDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 216;
    static constexpr UINT kTabId = 3099;

    explicit CTrafficControlDlg(CWnd* pParent = nullptr);
    ~CTrafficControlDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the three tabs; a failed read shows in the status line and ends the refresh.
    void Refresh();
    // Nonzero while any binding of the page has a request outstanding (the tabs read
    // synchronously, so never after Refresh has returned).
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    CPageBindings m_bindings;
    CPageTabCtrl m_tabSheet;
    CUplinkDownlinkDlg m_dlgUplinkDownlink;
    CTrafficQosDlg m_dlgQos;
    CTrafficManagerDlg m_dlgTrafficManager;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
