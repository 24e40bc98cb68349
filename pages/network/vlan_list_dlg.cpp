/*
 * Runs the VLAN List tab: FillList turns the hidden table list, one row per device slot, into the
 * visible list of VLANs in use, joining each VLAN's untagged and tagged port names into two
 * columns and storing the hidden row index as item data. A click records the selected visible row
 * and enables Edit and Del. Edit maps that row back through TableRowOf, switches the page to the
 * form tab and loads the row there; Del passes the visible row to CVlanDlg::DeleteVlan.
 * FindSlotRow lets the form find its slot again by key.
 */
#include "pages/network/vlan_list_dlg.h"

#include "common/validators.h"
#include "pages/network/vlan_dlg.h"

namespace {

constexpr COLORREF kListBackColour = 0xF0F0F0;
// Room below the list for the buttons.
constexpr int kButtonStrip = 30;

struct Column {
    LPCTSTR pszTitle;
    int nWidth;
};
const Column kColumns[] = {
    {"VID", 60}, {"VLAN Name", 160}, {"Untag VLAN Ports", 200}, {"Tag VLAN Ports", 200}};
// Visible column indices, in the order of kColumns.
enum { kVidCol, kNameCol, kUntagCol, kTagCol };

} // namespace

BEGIN_MESSAGE_MAP(CVlanListDlg, CDialog)
ON_NOTIFY(NM_CLICK, CVlanListDlg::kListId, OnListClick)
ON_BN_CLICKED(CVlanListDlg::kEditId, OnEdit)
ON_BN_CLICKED(CVlanListDlg::kDelId, OnDel)
ON_WM_SIZE()
END_MESSAGE_MAP()

CVlanListDlg::CVlanListDlg(CVlanDlg& vlan) : CDialog(IDD, nullptr), m_vlan(vlan) {}

CVlanListDlg::~CVlanListDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CVlanListDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kTableListId, m_lstTable);
    DDX_Control(pDX, kListId, m_lstVlans);
    DDX_Control(pDX, kEditId, m_btnEdit);
    DDX_Control(pDX, kDelId, m_btnDel);
}

BOOL CVlanListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_lstVlans.SetBkColor(kListBackColour);
    m_lstVlans.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE);
    int nColumn = 0;
    for (const Column& column : kColumns) {
        m_lstVlans.InsertColumn(nColumn, column.pszTitle, LVCFMT_LEFT, column.nWidth);
        ++nColumn;
    }
    m_nSelectedRow = -1;
    SetRowButtons(false);
    return TRUE;
}

void CVlanListDlg::FillList() {
    m_lstVlans.DeleteAllItems();
    for (int i = 0; i < m_lstTable.GetItemCount(); ++i) {
        const CString strVid = m_lstTable.GetItemText(i, kVidColumn);
        // VID 0 marks a free slot, which gets no visible row.
        if (ParseNumberText(strVid, 0) == 0)
            continue;
        CString strUntagged;
        CString strTagged;
        for (int nPort = 0; nPort < CVlanDlg::kPortCount; ++nPort) {
            const CString strMember = m_lstTable.GetItemText(i, kFirstPortColumn + nPort);
            CString* pPorts = nullptr;
            if (strMember == "untag")
                pPorts = &strUntagged;
            else if (strMember == "tag")
                pPorts = &strTagged;
            // "none" and any other text put the port in neither column.
            if (!pPorts)
                continue;
            // Two untagged ports give their names joined by ", " in port order.
            if (!pPorts->IsEmpty())
                *pPorts += ", ";
            *pPorts += CVlanDlg::kPortNames[nPort];
        }
        const int nRow = m_lstVlans.InsertItem(m_lstVlans.GetItemCount(), strVid);
        m_lstVlans.SetItemText(nRow, kNameCol, m_lstTable.GetItemText(i, kNameColumn));
        m_lstVlans.SetItemText(nRow, kUntagCol, strUntagged);
        m_lstVlans.SetItemText(nRow, kTagCol, strTagged);
        // TableRowOf reads this index back to reach the VLAN's own slot.
        m_lstVlans.SetItemData(nRow, static_cast<DWORD_PTR>(i));
    }
    // The rows are new: a row clicked before stood for whatever VLAN was there then.
    m_nSelectedRow = -1;
    SetRowButtons(false);
}

int CVlanListDlg::TableRowOf(int nRow) const {
    if (nRow < 0 || nRow >= m_lstVlans.GetItemCount())
        return -1;
    const int nTableRow = static_cast<int>(m_lstVlans.GetItemData(nRow));
    // The stored index is also checked against the hidden list, whose row count can change when it
    // is read again.
    return nTableRow < m_lstTable.GetItemCount() ? nTableRow : -1;
}

int CVlanListDlg::FindSlotRow(const CString& strSlot) const {
    for (int i = 0; i < m_lstTable.GetItemCount(); ++i) {
        if (m_lstTable.GetItemText(i, kSlotColumn) == strSlot)
            return i;
    }
    return -1;
}

void CVlanListDlg::SetRowButtons(bool bEnable) {
    for (CButton* pButton : {&m_btnEdit, &m_btnDel}) {
        // Buttons without a window are skipped.
        if (pButton->GetSafeHwnd())
            pButton->EnableWindow(bEnable ? TRUE : FALSE);
    }
}

void CVlanListDlg::OnListClick(NMHDR*, LRESULT* pResult) {
    m_nSelectedRow = m_lstVlans.GetNextItem(-1, LVNI_SELECTED);
    SetRowButtons(m_nSelectedRow >= 0);
    if (pResult)
        *pResult = 0;
}

void CVlanListDlg::OnEdit() {
    const int nTableRow = TableRowOf(m_nSelectedRow);
    if (nTableRow < 0)
        return;
    CVlanEditDlg& form = m_vlan.m_dlgEdit;
    // Editing needs VLANs on, so the check is ticked before the form's enabling is worked out.
    m_vlan.m_chkEnable.SetCheck(BST_CHECKED);
    m_vlan.m_tab.SetCurSel(CVlanDlg::kEditTab);
    form.m_bEditMode = true;
    // The slot key is stored before the form loads, so OnSave can find this slot even after the
    // hidden list is read again.
    form.m_strEditSlot = m_lstTable.GetItemText(nTableRow, kSlotColumn);
    m_vlan.ShowTabPage(CVlanDlg::kEditTab);
    // The form shows a table row from now on, so its VID stays fixed.
    form.LoadRow(nTableRow);
    form.UpdateEnabling();
    m_vlan.m_dlgPvid.UpdateEnabling();
}

void CVlanListDlg::OnDel() {
    // Passes -1 when no row is selected.
    m_vlan.DeleteVlan(m_nSelectedRow);
}

void CVlanListDlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    if (m_lstVlans.GetSafeHwnd())
        m_lstVlans.MoveWindow(0, 0, cx, cy - kButtonStrip);
}
