// CApArrayDlg: the "Ap Array" page (template 206): the device's membership of an AP array (a
// group of access points that share settings), its role, the array's name and password, a scan
// for the arrays around the device, the array's current members, and the 33 switches that choose
// which groups of settings the array keeps in step.
//
// The page works only while the device is an Access Point: in any other AP mode a refresh reads
// nothing more and leaves every control disabled. A save writes the array settings and the
// switches, the password only when the user changed or retyped it, inside the save-and-wait
// protocol. A scan makes the device look for arrays (the trigger dot11ApArrayScan) and then
// walks the list it built; clicking a scanned array takes its name.
#pragma once

#include "platform/controls.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/filter_edits.h"
#include "ui/notify_controls.h"
#include "ui/scroll_dlg.h"

class CApArrayDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 206;
    static constexpr UINT kEnableId = 1628;
    static constexpr UINT kMasterId = 1282;
    static constexpr UINT kBackupMasterId = 1292;
    static constexpr UINT kSlaveId = 1299;
    static constexpr UINT kNameId = 1047;
    static constexpr UINT kPasswordId = 1071;
    static constexpr UINT kScanId = 2871;
    static constexpr UINT kStatusId = 2977;
    static constexpr UINT kScanListId = 1187;
    static constexpr UINT kMemberListId = 1207;
    static constexpr UINT kClearAllId = 2983;
    static constexpr UINT kSaveId = 2961;
    static constexpr int kSyncCount = 33;
    // The sync switches' check boxes, in the order of the device's objects.
    static const UINT kSyncIds[kSyncCount];
    static constexpr int kTextLimit = 32;

    explicit CApArrayDlg(CWnd* pParent = nullptr);
    ~CApArrayDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the AP mode and, for an Access Point, the array, its members and the switches.
    void Refresh();
    // Nonzero while any group of the page has a request outstanding.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }
    // Enables or disables the controls of an array member (the scan also needs the device's
    // scan function).
    void EnableArrayControls(BOOL bEnable);

    afx_msg void OnEnableApArray();
    afx_msg void OnScan();
    afx_msg void OnListClick(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnClearAll();
    afx_msg void OnSave();

    static void OnScanSetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnScanListGetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnMemberListGetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);

    // Index of the checked role radio (0 Master, 1 Backup Master, 2 Slave), -1 for none.
    int m_nRole = -1;
    // "Enable AP Array".
    int m_bEnabled = 0;
    // The array password as the last refresh read it.
    // NOTE: a secret; it is never shown, traced or put into the status line.
    CString m_strReadPassword;
    // The role and the membership as the last refresh showed them, and whether the device's
    // values were among the page's entries (a value the map lacks is kept unless changed).
    int m_nReadRole = -1;
    int m_bReadEnabled = 0;
    bool m_bRoleMapped = false;
    bool m_bStateMapped = false;
    // The last refresh read the array and the switches: a save may write them.
    bool m_bArrayRead = false;
    // A failed save's or read's error, kept on the status line over the member list's result.
    CString m_strKeptError;

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pApModeGroup = nullptr;
    CSnmpCtrlBinding* m_pScanStatusGroup = nullptr;
    CSnmpCtrlBinding* m_pArrayGroup = nullptr;
    CSnmpNumberedListBinding* m_pScanGroup = nullptr;
    CSnmpNumberedListBinding* m_pScanListGroup = nullptr;
    CSnmpNumberedListBinding* m_pMemberListGroup = nullptr;
    CSnmpCtrlBinding* m_pSyncGroup = nullptr;

    CButton m_chkEnable;
    CAlnumEdit m_edName;
    CNotifyEdit m_edPassword;
    CStatic m_stStatus;
    CListCtrl m_lstScan;
    CListCtrl m_lstMembers;
    CButton m_chkSync[kSyncCount];
    CNotifyComboBox m_cbApMode;
    CNotifyComboBox m_cbScanStatus;
    CNotifyComboBox m_cbArrayState;
    CNotifyComboBox m_cbRole;
    CNotifyComboBox m_cbScan;
    CListCtrl m_lstScanRows;
    CListCtrl m_lstMemberRows;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void SetupLists();
    void IniSnmpRequest();
    // The refresh's reads after the AP mode; false when one failed (its text is in the status
    // line).
    bool ReadArray();
    void ShowRole();
    // Refresh without forgetting a failed save's error.
    void ReadPage();
};
