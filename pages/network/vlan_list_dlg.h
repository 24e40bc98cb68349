// CVlanListDlg: the "VLAN List" tab of the VLAN page (template 201).
//
// The hidden list 2834 holds every slot of the device's VLAN table, as the VLAN list group reads
// it; the visible list 2837 shows the used slots only (VID not 0), each row remembering the
// hidden row it shows, so "Edit" and "Del" reach the VLAN's own slot whatever free slots come
// before it.
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/kits/xlistctrl.h"
#include "ui/notify_controls.h"

class CVlanDlg;

class CVlanListDlg : public CDialog {
public:
    static constexpr UINT IDD = 201;
    static constexpr UINT kTableListId = 2834;
    static constexpr UINT kListId = 2837;
    static constexpr UINT kEditId = 2870;
    static constexpr UINT kDelId = 2145;
    // Columns of the hidden table list (item n in column n).
    static constexpr int kSlotColumn = 0;
    static constexpr int kVidColumn = 1;
    static constexpr int kNameColumn = 2;
    static constexpr int kFirstPortColumn = 3;

    explicit CVlanListDlg(CVlanDlg& vlan);
    ~CVlanListDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Rebuilds the visible list from the hidden one; nothing is selected afterwards.
    void FillList();
    // The hidden row that row nRow of the visible list shows; -1 when there is no such row.
    int TableRowOf(int nRow) const;
    // The hidden row whose slot (key column) reads strSlot; -1 when none does.
    int FindSlotRow(const CString& strSlot) const;

    afx_msg void OnEdit();
    afx_msg void OnDel();

    CVlanDlg& m_vlan;
    CNotifyListCtrl m_lstTable;
    CXListCtrl m_lstVlans;
    CButton m_btnEdit;
    CButton m_btnDel;
    // The visible row last clicked; -1 while none is.
    int m_nSelectedRow = -1;

protected:
    afx_msg void OnListClick(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void SetRowButtons(bool bEnable);
};
