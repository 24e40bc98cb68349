// CLogSettingsDlg: the "Log Settings" sub-page of the Log page (template 220): which activities
// the device logs, the remote log server, and the e-mail notification of the log (sender and
// recipient, one of three SMTP servers, port, login, authentication, SSL/TLS, schedule).
//
// Every group is synchronous. The page reads the device each time the Log page selects it, and a
// save writes the mail-server index, the log group and the e-mail group in that order inside the
// save-and-wait protocol, then reads everything again. With notification off the e-mail write
// carries only the status (0) and the schedule.
//
// Choosing another mail server makes the device show that server's settings: the page writes the
// new index, reads the e-mail group and writes the index it read last back, so the device keeps
// its stored index until the user saves. That restore runs on every road, also after a failed
// write or read, and a failure shows its text in the status line.
#pragma once

#include "platform/controls.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/filter_edits.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"
#include "ui/scroll_dlg.h"

class CLogSettingsDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 220;
    static constexpr UINT kLogServerId = 1006;
    static constexpr UINT kSystemActivityId = 1593;
    static constexpr UINT kWirelessActivityId = 1597;
    static constexpr UINT kNoticeId = 1601;
    static constexpr UINT kEmailEnableId = 1604;
    static constexpr UINT kMailServerId = 1377;
    static constexpr UINT kAuthenticationId = 1608;
    static constexpr UINT kSslId = 1611;
    static constexpr UINT kFromId = 1134;
    static constexpr UINT kToId = 1141;
    static constexpr UINT kEmailServerId = 1011;
    static constexpr UINT kSmtpPortId = 1128;
    static constexpr UINT kUserNameId = 1131;
    static constexpr UINT kPasswordId = 2881;
    static constexpr UINT kConfirmId = 1138;
    static constexpr UINT kScheduleId = 1362;
    static constexpr UINT kSaveId = 2961;
    // Entries of the mail-server combo (the value map's order).
    static constexpr int kInternal = 0;

    explicit CLogSettingsDlg(CWnd* pParent = nullptr);
    ~CLogSettingsDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the device into the page; a failure shows its text in the status line.
    void Refresh();
    // True when the save may go on; otherwise the failing check's box has been shown.
    bool ValidateInput();
    // Enables or disables the e-mail fields, the mail-server combo, Authentication and SSL/TLS.
    void EnableEmailCtrls(BOOL bEnable);
    // Nonzero while the log group or the e-mail group has a request outstanding.
    BOOL IsBusy() const;

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pLogGroup = nullptr;
    CSnmpCtrlBinding* m_pEmailGroup = nullptr;
    CSnmpCtrlBinding* m_pMailServerGroup = nullptr;
    CSnmpCtrlBinding* m_pRestoreGroup = nullptr;

    // Taken when the page reads the device.
    int m_nMailServer = -1;
    BOOL m_bAuthentication = FALSE;
    BOOL m_bSsl = FALSE;
    CString m_strEmailServer;
    CString m_strSmtpPort;

    CNotifyIPAddressCtrl m_ipLogServer;
    CButton m_chkSystemActivity;
    CButton m_chkWirelessActivity;
    CButton m_chkNotice;
    CButton m_chkEmailEnable;
    CNotifyComboBox m_cbMailServer;
    CButton m_chkAuthentication;
    CButton m_chkSsl;
    CAlnumEdit m_edFrom;
    CAlnumEdit m_edTo;
    CNotifyIPAddressCtrl m_ipEmailServer;
    CEdit m_edSmtpPort;
    CAlnumEdit m_edUserName;
    CEdit m_edPassword;
    CEdit m_edConfirm;
    CComboBox m_cbSchedule;
    COwnerDrawButton m_btnSave;
    CComboBox m_cbSystemLevel;
    CComboBox m_cbWirelessLevel;
    CComboBox m_cbNoticeLevel;
    CComboBox m_cbEmailStatus;
    CComboBox m_cbRemoteLogState;
    CEdit m_edScheduleText;
    CComboBox m_cbRestore;

    afx_msg void OnSave();
    afx_msg void OnEmailEnable();
    void OnMailServerChanged();

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The reads of Refresh; throws CVRException*.
    void ReadDevice();
    // The log and e-mail groups carry every item again.
    void ResetAccess();
    // Authentication and SSL/TLS by the mail-server entry: the internal server leaves them to the
    // user (enabled when bEnable), the others need both, checked and fixed.
    void ApplyMailServerChecks(int nMailServer, BOOL bEnable, BOOL bAuthentication, BOOL bSsl);
    static void OnMailServerSelected(UINT nCtrlId, void* pPage);
};
