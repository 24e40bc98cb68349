/*
 * Runs the port list tab: FillList copies each row of the hidden port table (port name, tag VIDs,
 * untag VIDs) into the visible list and adds, from the page's PVID values group, the PVID at the
 * same position. The hidden and visible column orders differ, so each cell is mapped explicitly;
 * rows past the 18th, or with no PVID item, get an empty PVID cell.
 */
#include "pages/network/vlan_port_list_dlg.h"

#include "pages/network/vlan_dlg.h"

namespace {

constexpr COLORREF kListBackColour = 0xF0F0F0;

struct Column {
    LPCTSTR pszTitle;
    int nWidth;
};
const Column kColumns[] = {{"Port Name", 160}, {"Tag VID", 160}, {"Untag VID", 160}, {"PVID", 80}};
enum { kNameCol, kTagCol, kUntagCol, kPvidCol };
// Columns of the hidden port table (item n in column n).
constexpr int kTagColumn = 1;
constexpr int kUntagColumn = 2;
constexpr int kNameColumn = 3;

} // namespace

BEGIN_MESSAGE_MAP(CVlanPortListDlg, CDialog)
END_MESSAGE_MAP()

CVlanPortListDlg::CVlanPortListDlg(CVlanDlg& vlan) : CDialog(IDD, nullptr), m_vlan(vlan) {}

CVlanPortListDlg::~CVlanPortListDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CVlanPortListDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kTableListId, m_lstTable);
    DDX_Control(pDX, kRefreshComboId, m_cbRefresh);
    DDX_Control(pDX, kListId, m_lstPorts);
}

BOOL CVlanPortListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_lstPorts.SetBkColor(kListBackColour);
    m_lstPorts.SetExtendedStyle(LVS_EX_GRIDLINES);
    int nColumn = 0;
    for (const Column& column : kColumns) {
        m_lstPorts.InsertColumn(nColumn, column.pszTitle, LVCFMT_LEFT, column.nWidth);
        ++nColumn;
    }
    return TRUE;
}

void CVlanPortListDlg::FillList() {
    m_lstPorts.DeleteAllItems();
    // The device lists the ports in the order of the PVID objects.
    const CSnmpVarList* pPvids =
        m_vlan.m_pPvidValuesGroup ? &m_vlan.m_pPvidValuesGroup->m_session.m_varList : nullptr;
    for (int i = 0; i < m_lstTable.GetItemCount(); ++i) {
        const int nRow = m_lstPorts.InsertItem(m_lstPorts.GetItemCount(),
                                               m_lstTable.GetItemText(i, kNameColumn));
        m_lstPorts.SetItemText(nRow, kTagCol, m_lstTable.GetItemText(i, kTagColumn));
        m_lstPorts.SetItemText(nRow, kUntagCol, m_lstTable.GetItemText(i, kUntagColumn));
        const SnmpVarItem* pPvid =
            pPvids && i < CVlanDlg::kPortCount ? pPvids->GetItem(i) : nullptr;
        m_lstPorts.SetItemText(nRow, kPvidCol, pPvid ? pPvid->strValue : CString());
    }
}
