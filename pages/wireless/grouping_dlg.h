// CGroupingDlg: the "Grouping" page (template 152).
//
// NOTE: the page's controls and SNMP groups come with the page's own work; until then it offers
// the page protocol the frame and the view rely on: Create(template, view), Refresh, IsBusy
// answering from the bindings it owns, and the bindings deleted when its window is destroyed.
#pragma once

#include "snmp/snmp_ctrl_binding.h"
#include "ui/scroll_dlg.h"

class CGroupingDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 152;

    explicit CGroupingDlg(CWnd* pParent = nullptr);
    ~CGroupingDlg() override;

    BOOL OnInitDialog() override;
    // Reads the page's objects from the device into its controls.
    void Refresh();
    // Writes load balance "Disable" (the Wireless save, when a radio leaves Access Point).
    void ResetLoadBalance();
    // Nonzero while any binding of the page has a request outstanding.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    CPageBindings m_bindings;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
