// CSystemSettingsDlg: the "System" page (template 161): restart, factory reset and clearing
// the language pack; also the restart that the frame's "Discard Changes" runs without asking.
//
// A restart shows the device wait, writes `deviceRestart` 2 s later (timer 2) and ends the wait
// 50 s after that write (timer 1). A factory reset writes `deviceFactoryDefault` at once, then
// runs the same reboot write 10 s later. Every write is synchronous; the wait box and the
// disabled main window keep the user out while the device reboots.
#pragma once

#include "pages/admin/ftp_transfer.h"
#include "platform/dialog.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"

class CSystemSettingsDlg : public CDialog {
public:
    static constexpr UINT IDD = 161;
    static constexpr UINT kRestartId = 2467;
    static constexpr UINT kRestoreId = 2352;
    static constexpr UINT kClearId = 2354;
    static constexpr UINT kRestartComboId = 1386;
    static constexpr UINT kFactoryComboId = 1317;
    static constexpr UINT kDiscardComboId = 1709;
    static constexpr UINT kLanguagePackComboId = 1388;
    static constexpr UINT_PTR kWaitEndTimer = 1;
    static constexpr UINT_PTR kRebootTimer = 2;
    static constexpr UINT kWaitEndMs = 50000;
    static constexpr UINT kRestartDelayMs = 2000;
    static constexpr UINT kResetDelayMs = 10000;

    explicit CSystemSettingsDlg(CWnd* pParent = nullptr);
    ~CSystemSettingsDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Nonzero while a group has a request outstanding (the writes are synchronous, so only
    // inside one of them).
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    // Shows the wait box, tells the device to restart 2 s later and ends the wait 50 s after
    // that.
    void RestartDevice();

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pRestartGroup = nullptr;
    CSnmpCtrlBinding* m_pDiscardGroup = nullptr;
    CSnmpCtrlBinding* m_pLanguagePackGroup = nullptr;
    CNotifyComboBox m_cbRestart;
    CNotifyComboBox m_cbFactory;
    CNotifyComboBox m_cbDiscard;
    CNotifyComboBox m_cbLanguagePack;
    COwnerDrawButton m_btnRestart;
    COwnerDrawButton m_btnRestore;
    COwnerDrawButton m_btnClear;
    CDeviceWait m_wait;

    afx_msg void OnRestart();
    afx_msg void OnRestore();
    afx_msg void OnClearLanguagePack();

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ArrangeControls();
    void OpenRebootWait();
    // Timer 2: the reboot write.
    void WriteReboot();
};
