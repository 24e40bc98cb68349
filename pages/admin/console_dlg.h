// CConsoleDlg: the "Misc" page (template 163), created with the other pages and never offered:
// no shortcut-bar item leads to it and its menu item is removed at start. Its one group ties the
// device's console objects to its three combos; creating it sends nothing.
#pragma once

#include "platform/dialog.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"

class CConsoleDlg : public CDialog {
public:
    static constexpr UINT IDD = 163;
    static constexpr UINT kTelnetId = 1312;
    static constexpr UINT kSshId = 1704;
    static constexpr UINT kTimeoutId = 1398;

    explicit CConsoleDlg(CWnd* pParent = nullptr);
    ~CConsoleDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the console settings (synchronously) into the combos.
    void Refresh();
    // Nonzero while the group has a request outstanding.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pConsoleGroup = nullptr;
    CNotifyComboBox m_cbTelnet;
    CNotifyComboBox m_cbSsh;
    CNotifyComboBox m_cbTimeout;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
