/*
 * Runs the Add/Edit VLAN tab: it moves one VLAN's VID, name and per-port membership between the
 * form's controls and the page's hidden table list, checks the input and hands the writes to the
 * owning CVlanDlg. LoadRow fills the form from a table row or empties it, UpdateEnabling follows
 * the page's editable state, and the section "ALL" buttons set many ports at once. OnAdd checks
 * and adds a new VLAN through SaveSettings; for a VLAN loaded by Edit it goes to OnSave, which
 * writes the status group, copies the form into the remembered slot's row and starts the list
 * write.
 */
#include "pages/network/vlan_edit_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "common/validators.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/network/page_requests.h"
#include "pages/network/vlan_dlg.h"
#include "platform/msgbox.h"

namespace {

constexpr int kMinVid = 1;
constexpr int kMaxVid = 4094;
// The Multi-SSID ports (Primary, S-1 to S-7) cannot be tagged members.
constexpr int kFirstMssidPort = 2;
// One past the last Multi-SSID port, so the blocked ports are indices 2 to 9, eight in all.
constexpr int kEndMssidPort = 10;
// The second entry of kSections covers exactly ports 2 to 9, so its tag "ALL" button is the one
// kept disabled.
constexpr int kMssidSection = 1;

constexpr char kMaxVlansText[] = "Maximum number of VLAN List is 18!";

bool IsMssidPort(int nPort) {
    return nPort >= kFirstMssidPort && nPort < kEndMssidPort;
}

} // namespace

// Column order matches kUntag, kTag and kNotMember; DDX_Radio is given only the first id of a row,
// so the three radios of a port must form one radio group in that order for the checked index to
// equal the membership index.
const UINT CVlanEditDlg::kPortRadios[kPortCount][3] = {
    {1281, 2842, 1298}, {1303, 1323, 1344}, {1357, 1433, 1453}, {1467, 1478, 1487},
    {1526, 1529, 1532}, {1535, 1538, 1541}, {1544, 1547, 1550}, {1553, 1556, 1559},
    {1562, 1565, 1568}, {1571, 1573, 1575}, {1497, 1505, 1511}, {1515, 1520, 1523},
    {1577, 1579, 1581}, {1583, 1585, 1587}, {1589, 1590, 1626}, {1690, 1699, 1714},
    {1725, 1743, 1756}, {1769, 1782, 1790},
};

// The three sections cover ports 0-1, 2-9 and 10-17, each of the 18 ports exactly once.
const CVlanEditDlg::Section CVlanEditDlg::kSections[3] = {
    {{2840, 1204, 2841}, 0, kFirstMssidPort},
    {{1219, 1228, 1232}, kFirstMssidPort, kEndMssidPort},
    {{1236, 1240, 1245}, kEndMssidPort, kPortCount},
};

// Each "ALL" button is mapped as a one-id range so that OnAllButton receives the id that was
// clicked.
BEGIN_MESSAGE_MAP(CVlanEditDlg, CDialog)
ON_BN_CLICKED(CVlanEditDlg::kAddId, OnAdd)
ON_BN_CLICKED(CVlanEditDlg::kSaveId, OnSave)
ON_EN_KILLFOCUS(CVlanEditDlg::kNameId, OnNameKillFocus)
ON_CONTROL_RANGE(BN_CLICKED, 2840, 2840, OnAllButton)
ON_CONTROL_RANGE(BN_CLICKED, 1204, 1204, OnAllButton)
ON_CONTROL_RANGE(BN_CLICKED, 2841, 2841, OnAllButton)
ON_CONTROL_RANGE(BN_CLICKED, 1219, 1219, OnAllButton)
ON_CONTROL_RANGE(BN_CLICKED, 1228, 1228, OnAllButton)
ON_CONTROL_RANGE(BN_CLICKED, 1232, 1232, OnAllButton)
ON_CONTROL_RANGE(BN_CLICKED, 1236, 1236, OnAllButton)
ON_CONTROL_RANGE(BN_CLICKED, 1240, 1240, OnAllButton)
ON_CONTROL_RANGE(BN_CLICKED, 1245, 1245, OnAllButton)
END_MESSAGE_MAP()

CVlanEditDlg::CVlanEditDlg(CVlanDlg& vlan) : CDialog(IDD, nullptr), m_vlan(vlan) {}

CVlanEditDlg::~CVlanEditDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CVlanEditDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kVidId, m_edVid);
    DDX_Control(pDX, kNameId, m_edName);
    DDX_Control(pDX, kAddId, m_btnAdd);
    DDX_Control(pDX, kSaveId, m_btnSave);
    int nButton = 0;
    for (const Section& section : kSections) {
        // Buttons are bound in section order, then membership order, so m_btnAll[s*3+k] is section
        // s's button for membership k; UpdateEnabling walks them in the same order.
        for (UINT nId : section.allIds)
            DDX_Control(pDX, static_cast<int>(nId), m_btnAll[nButton++]);
    }
    DDX_Text(pDX, kNameId, m_strName);
    for (int i = 0; i < kPortCount; ++i)
        DDX_Radio(pDX, static_cast<int>(kPortRadios[i][kUntag]), m_nMembership[i]);
}

BOOL CVlanEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_edVid.SetRange(kMinVid, kMaxVid, 1);
    m_edName.LimitText(kNameLimit);
    m_bLoaded = false;
    m_edName.SetFocus();
    // FALSE because focus was set to the name field explicitly.
    return FALSE;
}

void CVlanEditDlg::LoadRow(int nRow) {
    CString strVid;
    // For an empty form strVid stays empty, so the VID field is cleared, and m_bLoaded false lets
    // UpdateEnabling make it editable again.
    if (nRow < 0) {
        for (int& nMembership : m_nMembership)
            nMembership = kUntag;
        m_strName.Empty();
        m_bLoaded = false;
    } else {
        const CListCtrl& table = m_vlan.m_dlgList.m_lstTable;
        m_strName = table.GetItemText(nRow, CVlanListDlg::kNameColumn);
        strVid = table.GetItemText(nRow, CVlanListDlg::kVidColumn);
        for (int i = 0; i < kPortCount; ++i) {
            // Text such as "tag" becomes index 1; unrecognised text falls back to untagged.
            m_nMembership[i] = CVlanDlg::MembershipToIndex(
                table.GetItemText(nRow, CVlanListDlg::kFirstPortColumn + i));
        }
        m_bLoaded = true;
    }
    // The VID is not part of DoDataExchange, so it is set directly; UpdateData(FALSE) then pushes
    // the name and radios.
    m_edVid.SetWindowText(strVid);
    UpdateData(FALSE);
}

void CVlanEditDlg::UpdateEnabling() {
    const BOOL bOn = m_vlan.IsEditable() ? TRUE : FALSE;
    m_edVid.EnableWindow(bOn && !m_bLoaded);
    m_edName.EnableWindow(bOn);
    m_btnAdd.EnableWindow(bOn);
    for (int nPort = 0; nPort < kPortCount; ++nPort) {
        for (int k = kUntag; k <= kNotMember; ++k) {
            // For example, port 3's tag radio (1478) stays disabled whatever the page's state.
            const bool bBlocked = k == kTag && IsMssidPort(nPort);
            if (CWnd* pRadio = GetDlgItem(static_cast<int>(kPortRadios[nPort][k])))
                pRadio->EnableWindow(bOn && !bBlocked);
        }
    }
    int nButton = 0;
    for (int s = 0; s < 3; ++s) {
        for (int k = kUntag; k <= kNotMember; ++k) {
            const bool bBlocked = k == kTag && s == kMssidSection;
            m_btnAll[nButton++].EnableWindow(bOn && !bBlocked);
        }
    }
}

void CVlanEditDlg::OnAllButton(UINT nId) {
    // Radios clicked since the form was last read must not be undone by the section's change.
    UpdateData(TRUE);
    for (const Section& section : kSections) {
        for (int k = kUntag; k <= kNotMember; ++k) {
            if (section.allIds[k] != nId)
                continue;
            for (int nPort = section.nFirstPort; nPort < section.nEndPort; ++nPort)
                m_nMembership[nPort] = k;
        }
    }
    UpdateData(FALSE);
}

void CVlanEditDlg::OnNameKillFocus() {
    UpdateData(TRUE);
}

void CVlanEditDlg::OnAdd() {
    // An enabled VID field means no row is loaded, so this is a new VLAN; only then does the
    // visible list's count of used VLANs, 18 at most, refuse the add.
    const bool bNewVlan = m_edVid.IsWindowEnabled() != FALSE;
    if (bNewVlan && m_vlan.m_dlgList.m_lstVlans.GetItemCount() >= CVlanDlg::kMaxVlans) {
        AfxMessageBox(kMaxVlansText, MB_OK);
        return;
    }
    if (!bNewVlan) {
        OnSave();
        return;
    }
    UpdateData(TRUE);
    CString strVid;
    m_edVid.GetWindowText(strVid);
    // A VID of 0 or above 4094 fails the range check below.
    const int nVid = ParseNumberText(strVid, 0);
    if (nVid < kMinVid || nVid > kMaxVid) {
        AfxMessageBox("The VID value range is 1 - 4094", MB_OK);
        m_edVid.SetFocus();
        m_edVid.SetSel(0, -1);
        return;
    }
    const CListCtrl& table = m_vlan.m_dlgList.m_lstTable;
    // Free slots hold VID 0, which can never equal a VID that passed the range check, so scanning
    // every slot only finds VLANs in use.
    for (int i = 0; i < table.GetItemCount(); ++i) {
        if (ParseNumberText(table.GetItemText(i, CVlanListDlg::kVidColumn), 0) != nVid)
            continue;
        AfxMessageBox("There is an existent entry with the same VID, please change the VID.",
                      MB_OK);
        m_edVid.SetFocus();
        m_edVid.SetSel(0, -1);
        return;
    }
    if (m_strName.IsEmpty()) {
        AfxMessageBox("The VLAN name field can not be blank", MB_OK);
        m_edName.SetFocus();
        return;
    }
    // Writes into whatever slot the page has selected, which PrepareNewVlan sets to the first free
    // one.
    m_vlan.SaveSettings(CVlanDlg::kSaveVlan, TRUE);
}

void CVlanEditDlg::OnSave() {
    UpdateData(TRUE);
    // Repeated here because the Save button reaches this method without OnAdd's check.
    if (m_edVid.IsWindowEnabled() &&
        m_vlan.m_dlgList.m_lstVlans.GetItemCount() >= CVlanDlg::kMaxVlans) {
        AfxMessageBox(kMaxVlansText, MB_OK);
        return;
    }
    CSystemInfoDlg* pWait = SaveWaitPage();
    if (pWait)
        pWait->ShowSaveWait(0);
    try {
        // The VLAN status is written synchronously first; its failure throws before any slot is
        // touched.
        m_vlan.m_pStatusGroup->Save(true, true);
        const int nRow = m_bEditMode ? m_vlan.m_dlgList.FindSlotRow(m_strEditSlot) : -1;
        // Without an Edit, or when the remembered slot is no longer in the hidden list, only the
        // status has been written.
        if (nRow < 0) {
            m_bEditMode = false;
            if (pWait)
                pWait->FinishSave(0);
            return;
        }
        // The VLAN's own slot, wherever the list shows it.
        m_vlan.m_dlgList.m_lstTable.SelectItem(nRow);
        m_vlan.FormToListRow();
        if (m_vlan.IsVlanChecked())
            m_vlan.DisableAdminLimit();
        m_bEditMode = false;
        // CVlanDlg::OnListSetDone ends the wait.
        m_vlan.m_pListGroup->Save(false, true);
    } catch (CVRException* e) {
        // Text and code are kept so that the device can be read again, including the VLAN list,
        // while the failure stays on the status line; edit mode is cleared so a later Save does
        // not rewrite the slot.
        const CString strError = e->GetMessageText();
        const int nCode = e->GetCode();
        SendStatusText(e);
        m_bEditMode = false;
        if (pWait)
            pWait->FinishSave(0);
        m_vlan.ShowDeviceAfterFailure(strError, nCode, true);
    }
}
