// CGroupingDlg: the "AP Grouping Settings" page (template 152): load balance, a user limit and a
// link-integrity indicator. The view creates it hidden and never offers it; what runs is its
// set-up, the frame's busy poll and ResetLoadBalance, which the Wireless save calls when a radio
// leaves the Access Point mode.
#pragma once

#include "snmp/snmp_ctrl_binding.h"
#include "ui/filter_edits.h"
#include "ui/notify_controls.h"
#include "ui/scroll_dlg.h"

class CGroupingDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 152;
    static constexpr UINT kLoadBalanceId = 2083;
    static constexpr UINT kUserLimitId = 2084;
    static constexpr UINT kLinkIntegrityId = 1396;
    static constexpr UINT kLinkStatusId = 2086;
    static constexpr UINT kSaveId = 1190;

    explicit CGroupingDlg(CWnd* pParent = nullptr);
    ~CGroupingDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The page is never shown, so there is nothing to read.
    void Refresh() {}
    // Writes load balance "Disable" alone; FALSE when the device did not take it. The failure's
    // text goes to the status line and, when asked for, to *pstrFailure, so the Wireless save
    // can report it.
    BOOL ResetLoadBalance(CString* pstrFailure = nullptr);
    // Nonzero while either group has a request outstanding (FALSE before the window exists).
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }
    // "Enable" enables the user-limit edit, "Disable" disables it.
    static void OnLoadBalanceSelected(UINT nCtrlId, void* pPage);

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pLoadBalanceGroup = nullptr;
    CSnmpCtrlBinding* m_pLinkIntegrityGroup = nullptr;
    CNotifyComboBox m_cbLoadBalance;
    CRangeEdit m_edUserLimit;
    CComboBox m_cbLinkIntegrity;
    CEdit m_edLinkStatus;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
