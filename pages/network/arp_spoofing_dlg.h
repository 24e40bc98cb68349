// CArpSpoofingDlg: the "ARP Spoofing Prevention" page (template 223): the device's ARP spoofing
// prevention switch and its list of gateways, pairs of an IP address and the MAC address that
// belongs to it (at most 8).
//
// Entries are written one at a time as an address pair with an action ("add" or "del"); a change
// is a "del" of the old pair followed by an "add" of the new one, "Delete All" one "del" per
// entry. Every write is followed by a fresh read of the device's list, whose completion rebuilds
// the page's records (CArpSpoofing, one per row) and ends the save wait. "Save" writes the switch
// alone.
//
// NOTE: after a write that failed, the list is read again all the same, so the page shows what
// the device holds; the failure's text stays in the status line when that read ends.
#pragma once

#include <functional>

#include "pages/network/list_records.h"
#include "platform/controls.h"
#include "platform/kits/xlistctrl.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/filter_edits.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"
#include "ui/scroll_dlg.h"

class CVRException;

class CArpSpoofingDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 223;
    static constexpr UINT kStatusComboId = 1364;
    static constexpr UINT kIpAddressId = 1007;
    static constexpr UINT kMacAddressId = 2995;
    static constexpr UINT kAddId = 2882;
    static constexpr UINT kClearId = 2885;
    static constexpr UINT kDeleteAllId = 2890;
    static constexpr UINT kEditId = 2894;
    static constexpr UINT kDeleteId = 2896;
    static constexpr UINT kListId = 2998;
    static constexpr UINT kRawListId = 2997;
    static constexpr UINT kCountId = 2994;
    static constexpr UINT kActionComboId = 1306;
    static constexpr UINT kSaveId = 2996;
    // The most entries the device keeps.
    static constexpr int kMaxEntries = 8;
    // Edit modes.
    static constexpr int kNormalMode = 0;
    static constexpr int kChangingMode = 2;

    explicit CArpSpoofingDlg(CWnd* pParent = nullptr);
    ~CArpSpoofingDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the switch, then starts the read of the list.
    void Refresh();
    // Nonzero while a group has a request outstanding (the list read above all), so the window
    // is not closed under it.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }
    void UpdateScrollSize(const CRect& rcPage);

    static void OnListDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    void OnStatusChange();
    // TRUE when a record other than the edited one holds this IP (MAC) address.
    BOOL IpInList(const CString& strIp) const;
    BOOL MacInList(const CString& strMac) const;

    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnClear();
    afx_msg void OnSave();

    CPageBindings m_bindings;
    CSnmpNumberedListBinding* m_pStatusGroup = nullptr;
    CSnmpNumberedListBinding* m_pAddDeleteGroup = nullptr;
    CSnmpNumberedListBinding* m_pListGroup = nullptr;

    CRecordList<CArpSpoofing> m_records;
    int m_nEditMode = kNormalMode;
    CArpSpoofing* m_pEditedRecord = nullptr;
    // The text of a write that failed, shown again when the read that follows it ends.
    CString m_strWriteFailure;

    CNotifyComboBox m_cbStatus;
    CNotifyIPAddressCtrl m_ipGateway;
    CHexEdit m_edMac;
    CXListCtrl m_lcEntries;
    CNotifyListCtrl m_lcRawEntries;
    CStatic m_stCount;
    CNotifyComboBox m_cbAction;
    COwnerDrawButton m_btnAdd;
    COwnerDrawButton m_btnClear;
    COwnerDrawButton m_btnDeleteAll;
    COwnerDrawButton m_btnEdit;
    COwnerDrawButton m_btnDelete;
    COwnerDrawButton m_btnSave;

protected:
    afx_msg void OnListClick(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    static void OnStatusSelected(UINT nCtrlId, void* pPage);
    void EnableIds(std::initializer_list<UINT> ids, bool bEnable);
    bool IsPreventionOn() const;
    // The enabling after a read (bCountLimitsAdd) or a switch of the combo.
    void ApplyPreventionState(bool bCountLimitsAdd);
    void PutPair(const CString& strIp, const CString& strMac);
    CString FieldIp() const;
    CString FieldMac() const;
    void SelectAction(int nAction);
    void StartListRead();
    // Under the save wait: the writes, then the list read again and the fields emptied
    // (bResetButtons: "Delete" and "Edit" disabled, "Add" and "Clear" enabled), the wait ended.
    void RunWrite(const std::function<void()>& write, bool bResetButtons);
    // After a failed write: the failure in the status line, the wait ended, the list read again.
    void ReportWriteFailure(CVRException* e);
};
