// CSystemSettingsDlg: the "System" page (template 161), and the device restart that the frame's
// "Discard Changes" runs.
//
// NOTE: the page's own controls and groups come with the page's own work; the restart group
// and its hidden combo 1386 are here because the frame's command needs them.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"
#include "snmp/snmp_ctrl_binding.h"

class CWaitDlg;

class CSystemSettingsDlg : public CDialog {
public:
    static constexpr UINT IDD = 161;
    static constexpr UINT kRestartComboId = 1386;
    static constexpr UINT_PTR kWaitEndTimer = 1;
    static constexpr UINT_PTR kRestartTimer = 2;
    static constexpr UINT kWaitEndMs = 50000;
    static constexpr UINT kRestartMs = 2000;

    explicit CSystemSettingsDlg(CWnd* pParent = nullptr);
    ~CSystemSettingsDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    // Shows the wait box, tells the device to restart 2 s later and ends the wait after 50 s.
    void RestartDevice();

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pRestartGroup = nullptr;
    CComboBox m_cbRestart;
    CWaitDlg* m_pWaitDlg = nullptr;
    CString m_strAnimationPath;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
