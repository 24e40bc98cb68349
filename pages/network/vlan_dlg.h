// CVlanDlg: the "VLAN" page (template 195): the VLAN function and mode, and four tab pages: the
// VLAN list (Edit, Del), the port list, the form that adds or edits a VLAN, and the PVIDs.
//
// The page owns every SNMP group; the tab pages hold the controls. The VLAN table has a fixed
// number of slots and a slot with VID 0 is free: the list tab shows the used slots only, so a
// row of the visible list is always taken back to its own slot (the key of the hidden row it
// came from) before anything is deleted, loaded or written.
//
// Enabling VLANs clashes with the client AP modes and with an administrator limit by VLAN ID: the
// page warns once per refresh about the AP mode, and the saves that write the administrator
// limit write it as "Disable" while VLANs are on.
#pragma once

#include "pages/network/page_requests.h"
#include "pages/network/pvid_setting_dlg.h"
#include "pages/network/vlan_edit_dlg.h"
#include "pages/network/vlan_list_dlg.h"
#include "pages/network/vlan_port_list_dlg.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"

class CVlanDlg : public CDialog {
public:
    static constexpr UINT IDD = 195;
    static constexpr UINT kEnableId = 1624;
    static constexpr UINT kModeId = 2833;
    static constexpr UINT kSaveId = 2961;
    static constexpr UINT kTabId = 2831;
    static constexpr UINT kAdminLimitId = 1424;
    static constexpr UINT kApModeId = 1420;
    // Tabs, in their order.
    static constexpr int kListTab = 0;
    static constexpr int kPortListTab = 1;
    static constexpr int kEditTab = 2;
    static constexpr int kPvidTab = 3;
    // What SaveSettings writes.
    static constexpr int kSaveVlan = 2;
    static constexpr int kSavePvid = 3;
    // Ports in the order of the VLAN table's membership columns and of the PVID objects.
    static constexpr int kPortCount = 18;
    static const char* const kPortNames[kPortCount];
    // The most VLANs the device holds.
    static constexpr int kMaxVlans = 18;

    explicit CVlanDlg(CWnd* pParent = nullptr);
    ~CVlanDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Reads the administrator limit, the AP mode and the VLAN status, then the tab on show.
    void Refresh();
    // The VLAN status alone (check 1624, mode 2833); failures are swallowed, so the Wireless
    // page's refresh is not disturbed.
    void RefreshVlanStatus();
    // Nonzero while any group of the page has a request outstanding.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    void ShowCurrentTab();
    // Shows the tab page nTab and hides the others (the tab control's selection stays).
    void ShowTabPage(int nTab);
    afx_msg void OnEnableVlan();
    afx_msg void OnSave();
    // Deletes the VLAN of that row of the visible list, after asking.
    void DeleteVlan(int nRow);
    // Selects the first free slot of the table and empties the form.
    void PrepareNewVlan();
    // nKind: kSaveVlan (the form, into the selected slot) or kSavePvid.
    void SaveSettings(int nKind, BOOL bWriteList);
    // The form's VID, name and memberships into the selected row of the hidden table list.
    void FormToListRow();
    // Writes "Disable" as the administrator limit (synchronous); throws CVRException*.
    void DisableAdminLimit();
    // After a failed write (nCode its code): the administrator limit, the VLAN function and the
    // tab on show (with bListTab, the VLAN list) read again, so the page shows what the device
    // holds, unless the device did not answer; the failure stays on the status line.
    void ShowDeviceAfterFailure(const CString& strError, int nCode, bool bListTab = false);

    // "untag" 0, "tag" 1, "none" 2, anything else 0; and back.
    static int MembershipToIndex(const CString& strText);
    static CString IndexToMembership(int nIndex);

    // Check 1624, and the mode text reading "Static": the form and the PVIDs may be edited.
    bool IsVlanChecked() const;
    bool IsEditable() const;

    static void OnListGetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnListSetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnPortRefreshDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnPortListDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnDeleteDone(const SnmpResult* pResult, CSnmpVarList* pList, void* pPage);

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pAdminLimitGroup = nullptr;
    CSnmpCtrlBinding* m_pApModeGroup = nullptr;
    CSnmpCtrlBinding* m_pStatusGroup = nullptr;
    CSnmpCtrlBinding* m_pListGroup = nullptr;
    CSnmpCtrlBinding* m_pPortRefreshGroup = nullptr;
    CSnmpCtrlBinding* m_pPortListGroup = nullptr;
    CSnmpCtrlBinding* m_pPvidAutoGroup = nullptr;
    CSnmpCtrlBinding* m_pPvidValuesGroup = nullptr;

    CButton m_chkEnable;
    CStatic m_stMode;
    CButton m_btnSave;
    CTabCtrl m_tab;
    CNotifyComboBox m_cbAdminLimit;
    CNotifyComboBox m_cbApMode;

    CVlanListDlg m_dlgList;
    CVlanPortListDlg m_dlgPortList;
    CVlanEditDlg m_dlgEdit;
    CPvidSettingDlg m_dlgPvid;

    // Set when the AP-mode warning was shown; cleared by every refresh.
    int m_nApModeWarned = 0;
    CHeldStatusText m_heldStatus;

protected:
    afx_msg void OnTabSelChange(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void IniSnmpRequest();
    void EnableTabCtrl(bool bEnable);
    // The warnings and the tab pages' enabling; what a click of check 1624 runs.
    void ApplyVlanState();
};
