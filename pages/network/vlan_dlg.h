// CVlanDlg: the "VLAN" page (template 195).
//
// NOTE: the page's controls and SNMP groups come with the page's own work; until then it offers
// the page protocol the frame and the view rely on: Create(template, view), Refresh, IsBusy
// answering from the bindings it owns, and the bindings deleted when its window is destroyed.
#pragma once

#include "platform/dialog.h"
#include "snmp/snmp_ctrl_binding.h"

class CVlanDlg : public CDialog {
public:
    static constexpr UINT IDD = 195;

    explicit CVlanDlg(CWnd* pParent = nullptr);
    ~CVlanDlg() override;

    BOOL OnInitDialog() override;
    // Reads the page's objects from the device into its controls.
    void Refresh();
    // Reads the VLAN status alone (the Wireless page's refresh); failures are swallowed.
    void RefreshVlanStatus();
    // Nonzero while any binding of the page has a request outstanding.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    CPageBindings m_bindings;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
