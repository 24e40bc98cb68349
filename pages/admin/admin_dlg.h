// CAdminDlg: the "Admin" page (template 160): who may manage the device and how. The addresses
// from which administration is allowed and an optional management VLAN, the login name and
// password, the console protocol and its time-out, the system name and location, and the trap
// receiver, all written by one "Save"; the allowed address ranges are added and deleted one at a
// time.
//
// The page works in one of two models, chosen by every refresh: a device that answers the
// management VLAN object keeps a list of up to four address ranges (list 1224, built from the
// hidden list 1181 of every row of the device's range table, free rows "0.0.0.0" left out); any
// other device takes two single addresses, written as the first row of that table. The two
// models lay the page out differently; each window moves its own blocks.
//
// NOTE: the password fields are filled with the device's current password (held in the hidden,
// secret-marked edit 1329) so that a save that does not touch them keeps it; they are password
// edits, and the password never reaches the status line.
#pragma once

#include "pages/page_support.h"
#include "platform/controls.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/filter_edits.h"
#include "ui/notify_controls.h"
#include "ui/scroll_dlg.h"

class CVRException;

class CAdminDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 160;
    static constexpr UINT kLimitIpId = 1609;
    static constexpr UINT kIpFromId = 1012;
    static constexpr UINT kIpToId = 1061;
    static constexpr UINT kLimitVidId = 1755;
    static constexpr UINT kVidId = 1037;
    static constexpr UINT kRangeListId = 1224;
    static constexpr UINT kRangeRowsId = 1181;
    static constexpr UINT kAddId = 2756;
    static constexpr UINT kDelId = 1200;
    static constexpr UINT kUserNameId = 2181;
    static constexpr UINT kOldPasswordId = 1132;
    static constexpr UINT kNewPasswordId = 1162;
    static constexpr UINT kConfirmId = 1168;
    static constexpr UINT kDevicePasswordId = 1329;
    static constexpr UINT kNoneId = 1289;
    static constexpr UINT kTelnetId = 1277;
    static constexpr UINT kSshId = 1098;
    static constexpr UINT kTimeoutId = 1398;
    static constexpr UINT kSystemNameId = 2183;
    static constexpr UINT kLocationId = 2186;
    static constexpr UINT kTrapId = 1688;
    static constexpr UINT kTrapIpId = 1062;
    static constexpr UINT kSaveId = 2117;
    static constexpr int kTextLimit = 64;
    static constexpr int kNameLimit = 32;
    // Console protocols (the radio group's order).
    static constexpr int kProtocolNone = 0;
    static constexpr int kProtocolTelnet = 1;
    static constexpr int kProtocolSsh = 2;

    explicit CAdminDlg(CWnd* pParent = nullptr);
    ~CAdminDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the page's objects from the device into its controls and lays the page out for the
    // device's model.
    void Refresh();
    // Nonzero while any group of the page has a request outstanding: the window does not close
    // under a request.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    afx_msg void OnSave();
    afx_msg void OnLimitIpCheck();
    afx_msg void OnLimitVidCheck();
    afx_msg void OnConsoleProtocol();
    afx_msg void OnTrapCheck();
    afx_msg void OnAddRange();
    afx_msg void OnDeleteRange();
    void OnRangeListClick();

    static void OnRangeListDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnRangeTableDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnRangeAddDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnRangeDeleteDone(const SnmpResult* pResult, CSnmpVarList* pList, void* pPage);
    static void OnSystemNameSetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);

    // Dialog data.
    CString m_strNewPassword;
    CString m_strOldPassword;
    CString m_strConfirm;
    int m_nConsoleProtocol = kProtocolNone;
    int m_bTrapEnabled = 0;
    BYTE m_bLimitAddress = 0;
    // 1 while the device answers the management VLAN object (range-list model).
    int m_bRangeList = 0;
    // Set by the range table's walk when the device's table has no free row.
    BYTE m_bTableFull = 0;
    // The text of a failed write while the page reads the device again after it; the range
    // table's walk puts it back into the status line.
    CHeldStatusText m_heldFailure;
    // This window's layout: the single-address layout moved the blocks below the addresses up by
    // m_nLayoutShift pixels.
    bool m_bSingleLayout = false;
    int m_nLayoutShift = 0;

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pApArrayGroup = nullptr;
    CSnmpCtrlBinding* m_pApModeGroup = nullptr;
    CSnmpCtrlBinding* m_pManagerGroup = nullptr;
    CSnmpCtrlBinding* m_pVlanStatusGroup = nullptr;
    CSnmpCtrlBinding* m_pProtectionGroup = nullptr;
    CSnmpCtrlBinding* m_pAddressGroup = nullptr;
    CSnmpCtrlBinding* m_pPingGroup = nullptr;
    CSnmpCtrlBinding* m_pWlanAdminGroup = nullptr;
    CSnmpCtrlBinding* m_pVlanTagGroup = nullptr;
    CSnmpNumberedListBinding* m_pRangeListGroup = nullptr;
    CSnmpCtrlBinding* m_pRangeTableGroup = nullptr;
    CSnmpCtrlBinding* m_pUsersGroup = nullptr;
    CSnmpCtrlBinding* m_pConsoleGroup = nullptr;
    CSnmpCtrlBinding* m_pSystemNameGroup = nullptr;
    CSnmpCtrlBinding* m_pTrapGroup = nullptr;
    CSnmpNumberedListBinding* m_pWebRedirectionGroup = nullptr;

    CButton m_chkLimitIp;
    CNotifyIPAddressCtrl m_ipFrom;
    CNotifyIPAddressCtrl m_ipTo;
    CButton m_chkLimitVid;
    CRangeEdit m_edVid;
    CNotifyListCtrl m_lstRanges;
    CNotifyListCtrl m_lstRangeRows;
    CButton m_chkWlanAdmin;
    CEdit m_edUserName;
    CEdit m_edOldPassword;
    CEdit m_edNewPassword;
    CEdit m_edConfirm;
    CEdit m_edDevicePassword;
    CNotifyComboBox m_cbTimeout;
    CButton m_chkPing;
    CEdit m_edSystemName;
    CEdit m_edLocation;
    CButton m_chkTrap;
    CNotifyIPAddressCtrl m_ipTrap;
    CNotifyComboBox m_cbTrapStatus;
    CNotifyComboBox m_cbTelnet;
    CNotifyComboBox m_cbSsh;
    CNotifyComboBox m_cbManagerStatus;
    CNotifyComboBox m_cbVlanStatus;
    CNotifyComboBox m_cbProtection;
    CNotifyComboBox m_cbApMode;
    CNotifyComboBox m_cbApArrayStatus;
    CNotifyComboBox m_cbPing;
    CNotifyComboBox m_cbWebRedirection;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void IniSnmpRequest();
    static void OnRangeClicked(NMHDR* pNotify, LRESULT* pResult, void* pPage);
    void ArrangeLayout();
    void MoveCtrls(const UINT* pIds, int nCount, int nDy);
    // Manager status combo 1768 from the two limit checks, and back.
    void ChecksFromManagerStatus();
    void ManagerStatusFromChecks();
    void BlankZeroAddresses();
    // Restarts the walks of the range list and the range table; throws CVRException*.
    void WalkRanges();
    // The save's checks in order; false after the failing check's message box.
    bool CheckSaveInput();
    bool CheckSingleAddresses();
    bool CheckRangeInput();
    // Ends a save whose writes have all been made: the success text and a fresh read.
    void EndSave();
    // The row of the hidden range list with this start and end, or -1.
    int FindRangeRow(const CString& strStart, const CString& strEnd) const;
    // The first free row of the device's range table (start "0.0.0.0"), or -1.
    int FirstFreeRangeRow() const;
    // After a failed write (its text already shown and the wait ended): reads again what the
    // write could have changed, the whole page or the manager status and the ranges, keeping the
    // failure in the status line. Nothing is read after a time-out.
    void ReadAgainAfterFailure(const CString& strFailure, int nCode, bool bWholePage);
    // A write threw: its text into the status line, the wait ended, then the read again.
    void FailWrite(CVRException* e, bool bWholePage);
};
