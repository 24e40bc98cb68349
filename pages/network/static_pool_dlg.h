// CStaticPoolDlg: "Static Pool Settings" of the DHCP Server page (template 155), with its entry
// editor CStaticPoolEditDlg (template 157, a captioned pop-up owned by the sub-page).
//
// The device keeps the static pool in fixed slots; a free slot holds 0.0.0.0 and
// "000000000000". The hidden list 2107 holds every slot as the pool group reads it (its selected
// row is the row the group writes); list 2103 shows the used entries with a running number.
// Edit and Del reach the entry's own slot (its Index) through its address, whatever free slots
// come before it. An editor save is a chain of writes (a clearing write, then the on/off state
// and the entry); the chain ends after its last write, or at the first one that fails, and
// reports that result; both lists are read again either way, so they show what the device holds.
#pragma once

#include <vector>

#include "pages/network/page_requests.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/filter_edits.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"

class CStaticPoolDlg;

class CStaticPoolEditDlg : public CDialog {
public:
    static constexpr UINT IDD = 157;
    static constexpr UINT kHostNameId = 1039;
    static constexpr UINT kIpId = 1008;
    static constexpr UINT kMacId = 2106;
    static constexpr UINT kMaskId = 1056;
    static constexpr UINT kGatewayId = 1077;
    static constexpr UINT kDnsId = 1097;
    static constexpr UINT kWinsId = 1089;
    static constexpr UINT kDomainId = 2109;
    static constexpr UINT kStatusId = 2110;
    static constexpr UINT kIndexId = 2475;
    static constexpr UINT kSaveId = 1190;

    explicit CStaticPoolEditDlg(CStaticPoolDlg& pool);
    ~CStaticPoolEditDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The address fields 0.0.0.0, the MAC "000000000000", no domain, status "OFF"; the host name
    // stays.
    void ClearFields();
    afx_msg void OnSave();

    // What the fields hold, kept across the writes of one save.
    struct Texts {
        CString strHostName, strIp, strMac, strMask, strGateway, strDns, strWins, strDomain;
    };
    Texts ReadTexts() const;
    void WriteTexts(const Texts& texts);

    CStaticPoolDlg& m_pool;
    // The hidden row of the entry being edited; -1 while adding.
    int m_nEditRow = -1;
    // The Index of the slot the editor was opened for (the free slot Add chose, or the edited
    // entry's), kept across a new read of the lists.
    CString m_strSlotIndex;

    CAsciiEdit m_edHostName;
    CNotifyIPAddressCtrl m_ipAddress;
    CHexEdit m_edMac;
    CNotifyIPAddressCtrl m_ipMask;
    CNotifyIPAddressCtrl m_ipGateway;
    CNotifyIPAddressCtrl m_ipDns;
    CNotifyIPAddressCtrl m_ipWins;
    CAsciiEdit m_edDomain;
    CNotifyComboBox m_cbStatus;
    CStatic m_stIndex;
    COwnerDrawButton m_btnSave;

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The checks in order; false after the failing check's message box.
    bool CheckFields();
    // No other used slot holds the address or the MAC; false after the refusal.
    bool CheckDuplicates(const CString& strIp, const CString& strMac);
    // The hidden row the save writes, found again by the slot's Index (m_nEditRow follows it);
    // -1 after telling the person that there is none.
    int FindSlotRow();
};

class CStaticPoolDlg : public CDialog {
public:
    static constexpr UINT IDD = 155;
    static constexpr UINT kListId = 2103;
    static constexpr UINT kTableListId = 2107;
    static constexpr UINT kAddId = 2033;
    static constexpr UINT kEditId = 2474;
    static constexpr UINT kDelId = 2145;
    static constexpr UINT kSaveId = 1190;
    // Columns of the hidden list (item n in column n) and of list 2103.
    enum { kIndexColumn = 0, kHostColumn, kIpColumn, kMacColumn };
    static constexpr int kDomainItem = 8;

    CStaticPoolDlg();
    ~CStaticPoolDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void Refresh();
    BOOL IsBusy() const;
    void EnableByFunction(int nFunction);
    void UpdateButtons();
    void DisableButtons();

    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDel();
    afx_msg void OnSave();

    static void OnPoolGetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnPoolSetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnDeleteDone(const SnmpResult* pResult, CSnmpVarList* pList, void* pPage);

    // The hidden row of the used slot whose address reads strIp; -1 when none does.
    int FindSlotRow(const CString& strIp) const;
    // The hidden row of the slot with this Index; -1 when the lists hold none.
    int FindIndexRow(const CString& strIndex) const;
    int FirstFreeRow() const;
    // The hidden row that the selected row of list 2103 shows; -1 without a selection.
    int SelectedSlotRow() const;
    bool IsFreeRow(int nTableRow) const;
    // The domain is written exactly while the editor's domain field is open.
    void SetDomainAccess(bool bWritten);

    // One write of an editor save: the slot written and what the editor holds for it.
    struct Write {
        int nTableRow;
        bool bClearing;      // the slot emptied, keeping the host name given
        CString strHostName; // for a clearing write
    };
    // Starts the editor's chain of writes (the editor's kept texts go into each).
    void StartWrites(std::vector<Write> writes, const CStaticPoolEditDlg::Texts& texts);

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pPoolGroup = nullptr;
    CSnmpNumberedListBinding* m_pListGroup = nullptr;

    CNotifyListCtrl m_lstEntries;
    CNotifyListCtrl m_lstTable;
    COwnerDrawButton m_btnAdd;
    COwnerDrawButton m_btnEdit;
    COwnerDrawButton m_btnDel;
    COwnerDrawButton m_btnSave;
    CStaticPoolEditDlg m_dlgEdit;

protected:
    afx_msg void OnListDblClk(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void IniSnmpRequest();
    // Empties both lists and reads them again.
    void RereadLists();
    // Runs the next write of the chain; false when it could not be started.
    bool RunNextWrite();
    // Ends the chain with the result of its last write (nCode 0: success): both lists are read
    // again unless the device did not answer, the wait ends, and a failure's text stays on the
    // status line.
    void FinishWrites(const CString& strResult, int nCode);
    static void OnListClick(NMHDR* pNotify, LRESULT* pResult, void* pPage);

    std::vector<Write> m_writes;
    size_t m_nNextWrite = 0;
    CStaticPoolEditDlg::Texts m_texts;
    // An editor save is writing.
    bool m_bSavePending = false;
    CHeldStatusText m_heldStatus;
};

// The module-wide static pool sub-page.
extern CStaticPoolDlg g_dlgStaticPool;
