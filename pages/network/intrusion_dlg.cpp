/*
 * Drives the intrusion page. A button click runs one SNMP set in a fresh session. That set's
 * completion walks the survey table into a hidden list, and the walk's completion copies the rows
 * of the chosen type into the visible AP list and turns the buttons back on. kActions is indexed
 * by the Action enum, so its order must follow kDetect through kSetAsNew. OnDestroy clears the
 * survey group pointer first, and OnActionDone checks it before touching the page. The check boxes
 * in AP column 1 decide which rows a classification writes.
 */
#include "pages/network/intrusion_dlg.h"

#include <iterator>

#include "common/exception.h"
#include "common/status_text.h"
#include "platform/msgbox.h"
#include "snmp/mib_value_maps.h"

namespace {

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

// The survey table, walked into the hidden list 1225 (item i in column i).
const SnmpVarItem kSurveyTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.4.1.1", "dot11RogueApSurveyIndex", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_NOTACCESS},
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.4.1.11", "dot11RogueApSurveyType", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &Dot11RogueApSurveyTypeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.4.1.8", "dot11RogueApSurveyMode", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &Dot11RogueApSurveyModeMap},
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.4.1.3", "dot11RogueApSurveyChannel", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.4.1.9", "dot11RogueApSurveySsid", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.4.1.5", "dot11RogueApSurveyBssid", SNMP_SYNTAX_MACADDRESS,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.4.1.10", "dot11RogueApSurveyLastseem", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.4.1.12", "dot11RogueApSurveyStatus", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READONLY, &Dot11RogueApSurveyStatusMap},
    {nullptr},
};
// The walk's completion is OnSurveyDone, which rebuilds the AP list from the hidden list.
const SnmpGroupSpec kSurveyGroup = {
    kSurveyTable, MVT_UMV, 1, CSnmpBinding::MODE_ASYNC, 1000, &CIntrusionDlg::OnSurveyDone};

// The action session's list: the survey trigger, left out until "Detect" writes it; the
// classifications are appended to it when they are sent.
const SnmpVarItem kActionTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.1", "dot11RogueApSurveyRefresh", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_INVALID, &Dot11RogueApSurveyRefreshMap},
    {nullptr},
};
// Given to each action session as its m_nTimeout.
constexpr int kActionTimeout = 4000;

// Per action: the object a classification writes (once per checked row) and the status text
// while it runs.
struct ActionInfo {
    LPCTSTR pszOid;
    LPCTSTR pszName;
    LPCTSTR pszWaitText;
};
// Indexed by the Action enum, so the order must match kDetect through kSetAsNew. The Detect entry
// has no object because it writes the trigger in kActionTable instead.
const ActionInfo kActions[] = {
    {nullptr, nullptr, "Detecting, please wait..."},
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.5", "dot11RogueApAddtoValid", "Set as Valid, please wait..."},
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.6", "dot11RogueApAddtoNeighbor",
     "Set as Neighborhood, please wait..."},
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.7", "dot11RogueApAddtoRouge", "Set as Rogue, please wait..."},
    {"1.3.6.1.4.1.171.10.37.44.3.4.4.8", "dot11RogueApAddtoNew", "Set as New, please wait..."},
};

// The AP list: header, width, alignment.
struct ApColumn {
    LPCTSTR pszHeader;
    int nWidth;
    int nFormat;
};
// One entry per AP list column, in order. The Index column's zero width keeps it out of sight
// while it still holds the index a classification writes. Column 1, with no header text, carries
// the check boxes.
const ApColumn kApColumns[] = {
    {"Index", 0, LVCFMT_LEFT},     {"", 25, LVCFMT_LEFT},
    {"Type", 50, LVCFMT_LEFT},     {"Band", 50, LVCFMT_CENTER},
    {"CH", 50, LVCFMT_CENTER},     {"SSID", 130, LVCFMT_CENTER},
    {"BSSID", 105, LVCFMT_CENTER}, {"Last Seen", 70, LVCFMT_CENTER},
    {"Status", 60, LVCFMT_CENTER},
};
// The number of survey columns copied per row. Survey column c goes to AP column c+1 for c from 1
// to 7, because AP column 1 is the check box. Survey column 0, the index, stays in AP column 0.
constexpr int kSurveyColumns = 8;

// Filter texts, compared against the combo's text and against the type column.
constexpr char kAllText[] = "All";
constexpr char kNewText[] = "New";

} // namespace

BEGIN_MESSAGE_MAP(CIntrusionDlg, CDialog)
ON_BN_CLICKED(CIntrusionDlg::kDetectId, OnDetect)
ON_BN_CLICKED(CIntrusionDlg::kSetAsValidId, OnSetAsValid)
ON_BN_CLICKED(CIntrusionDlg::kSetAsNeighborhoodId, OnSetAsNeighborhood)
ON_BN_CLICKED(CIntrusionDlg::kSetAsRogueId, OnSetAsRogue)
ON_BN_CLICKED(CIntrusionDlg::kSetAsNewId, OnSetAsNew)
ON_BN_CLICKED(CIntrusionDlg::kSaveId, OnSave)
ON_BN_CLICKED(CIntrusionDlg::kMarkValidId, OnMarkNewAsValid)
ON_BN_CLICKED(CIntrusionDlg::kMarkRogueId, OnMarkNewAsRogue)
ON_CBN_SELCHANGE(CIntrusionDlg::kTypeFilterId, OnTypeFilterChange)
ON_NOTIFY(LVN_COLUMNCLICK, CIntrusionDlg::kApListId, OnApListColumnClick)
ON_WM_DESTROY()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CIntrusionDlg::CIntrusionDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// Tears the window down if the page object goes while its window still exists.
CIntrusionDlg::~CIntrusionDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CIntrusionDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, kApListId, m_lcApList);
    DDX_Control(pDX, kSurveyListId, m_lcSurvey);
    DDX_Control(pDX, kTypeFilterId, m_cbTypeFilter);
    // The radio group starting at kMarkValidId maps to m_nRadioIndex, 0 for the first radio and 1
    // for the second.
    DDX_Radio(pDX, kMarkValidId, m_nRadioIndex);
}

BOOL CIntrusionDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int i = 0; i < static_cast<int>(std::size(kApColumns)); ++i)
        m_lcApList.InsertColumn(i, kApColumns[i].pszHeader, kApColumns[i].nFormat,
                                kApColumns[i].nWidth);
    // The header check box starts unchecked; OnApListColumnClick toggles it.
    m_lcApList.SetHeaderCheckedState(kCheckColumn, XHEADERCTRL_UNCHECKED_IMAGE);
    m_lcApList.SetExtendedStyle(LVS_EX_GRIDLINES);
    m_cbTypeFilter.SetCurSel(0);
    // Only creates the survey binding; nothing is read until an action succeeds.
    IniSnmpRequest();
    return TRUE;
}

void CIntrusionDlg::IniSnmpRequest() {
    try {
        // If creation throws, m_pSurveyGroup stays null, and OnActionDone then returns without
        // walking the survey.
        m_pSurveyGroup = m_bindings.Create(this, kSurveyGroup);
        m_pSurveyGroup->AttachListCtrl(&m_lcSurvey, true);
    } catch (CVRException* e) {
        e->ReportError();
        e->Delete();
    }
}

void CIntrusionDlg::Refresh() {
    // Resets the Save choice to the first radio and pushes it to the controls; nothing is asked of
    // the device.
    m_nRadioIndex = 0;
    UpdateData(FALSE);
}

BOOL CIntrusionDlg::IsBusy() const {
    // Busy covers both halves of an action: first the set pending in the session, then the survey
    // walk in the bindings.
    return m_bindings.IsAnyBusy() || (m_pActionSession && m_pActionSession->GetPendingCount() > 0);
}

// ---- actions ---------------------------------------------------------------------------------

int CIntrusionDlg::CountCheckedRows() const {
    int nChecked = 0;
    // A row counts only when its check state is exactly 1.
    for (int nRow = 0; nRow < m_lcApList.GetItemCount(); ++nRow)
        nChecked += m_lcApList.GetCheckbox(nRow, kCheckColumn) == 1 ? 1 : 0;
    return nChecked;
}

void CIntrusionDlg::RunApAction(int nAction) {
    // Detect needs no selection. A classification with nothing checked stops here, before the
    // buttons are disabled.
    if (nAction != kDetect && CountCheckedRows() == 0) {
        AfxMessageBox("No entry click!", MB_OK);
        return;
    }
    EnableActions(FALSE);
    // The buttons came back only after the previous action's completion, so its session has
    // nothing outstanding and goes at once.
    m_pActionSession = std::make_unique<CSnmpSession>();
    CSnmpSession& session = *m_pActionSession;
    session.m_nTimeout = kActionTimeout;
    // A fresh list from kActionTable, so every action starts with only the trigger, whose invalid
    // access keeps it out of the set unless Detect raises it.
    session.m_varList = CSnmpVarList(kActionTable, SVT_SV, 0);
    const ActionInfo& action = kActions[nAction];
    if (nAction == kDetect) {
        SnmpVarItem* pTrigger = session.m_varList.GetItem(0);
        pTrigger->nAccess = SNMP_ACCESS_READWRITE;
        pTrigger->strValue = "refresh";
        // Detect also puts the filter back on its first entry, so the new survey shows under that
        // choice.
        m_cbTypeFilter.SetCurSel(0);
    } else {
        // One write of the classification object per checked row, in row order, each carrying that
        // row's index text. For example, rows with indexes 3 and 7 checked give two writes of the
        // same object, with values "3" then "7".
        for (int nRow = 0; nRow < m_lcApList.GetItemCount(); ++nRow) {
            if (m_lcApList.GetCheckbox(nRow, kCheckColumn) != 1)
                continue;
            session.m_varList.AddItem(action.pszOid, action.pszName, SNMP_SYNTAX_INTEGER,
                                      SNMP_ACCESS_READWRITE, nullptr);
            session.m_varList.GetItem(session.m_varList.GetItemCount() - 1)->strValue =
                m_lcApList.GetItemText(nRow, kIndexColumn);
        }
    }
    SendStatusText(WM_COPYDATA, action.pszWaitText);
    try {
        // The completion goes to OnActionDone with this page as its context. If starting throws,
        // the buttons are re-enabled here at once.
        session.SetAsync(&CIntrusionDlg::OnActionDone, false, CString(), nullptr, this);
    } catch (CVRException* e) {
        SendStatusText(e);
        EnableActions(TRUE);
    }
}

void CIntrusionDlg::OnActionDone(const SnmpResult* pResult, CSnmpVarList*, void* pPage) {
    auto* self = static_cast<CIntrusionDlg*>(pPage);
    // The window is going: its survey group is gone already.
    if (!self->m_pSurveyGroup)
        return;
    // A failed set ends the action here, and the survey is not walked again.
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, pResult->strMessage);
        self->EnableActions(TRUE);
        return;
    }
    try {
        // A successful set walks the survey again, and the buttons stay disabled until
        // OnSurveyDone.
        self->m_pSurveyGroup->Refresh();
    } catch (CVRException* e) {
        SendStatusText(e);
        self->EnableActions(TRUE);
    }
}

void CIntrusionDlg::OnSurveyDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CIntrusionDlg*>(pPage);
    // Rebuilds the AP list and sets the radios for the current filter whatever the walk's result
    // code; the result's message then goes to the status line.
    self->OnTypeFilterChange();
    self->EnableActions(TRUE);
    SendStatusText(WM_COPYDATA, pResult->strMessage);
}

void CIntrusionDlg::OnSave() {
    UpdateData(TRUE);
    // Save classifies the checked rows. Radio value 1 sends them as rogue, and any other value
    // sends them as valid.
    RunApAction(m_nRadioIndex == 1 ? kSetAsRogue : kSetAsValid);
}

void CIntrusionDlg::EnableActions(BOOL bEnable) {
    // The six action buttons follow bEnable; the marking radios then follow the filter alone, not
    // bEnable.
    for (UINT nId :
         {kDetectId, kSetAsValidId, kSetAsNeighborhoodId, kSetAsRogueId, kSetAsNewId, kSaveId}) {
        if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nId)))
            pCtrl->EnableWindow(bEnable);
    }
    EnableMarkingRadios();
}

// ---- the AP list -----------------------------------------------------------------------------

CString CIntrusionDlg::FilterText() const {
    CString strText;
    m_cbTypeFilter.GetWindowText(strText);
    return strText;
}

bool CIntrusionDlg::FilterAllowsMarking() const {
    const CString strFilter = FilterText();
    // Marking checks the rows of type New, so it is offered only when the list can hold them,
    // under filter All or New.
    return strFilter == kAllText || strFilter == kNewText;
}

void CIntrusionDlg::EnableMarkingRadios() {
    const BOOL bMarking = FilterAllowsMarking() ? TRUE : FALSE;
    for (UINT nId : {kMarkValidId, kMarkRogueId}) {
        if (CWnd* pCtrl = GetDlgItem(static_cast<int>(nId)))
            pCtrl->EnableWindow(bMarking);
    }
}

void CIntrusionDlg::ApplyTypeFilter() {
    // The list is rebuilt from scratch, so check marks on the old rows are lost and every new row
    // starts unchecked.
    m_lcApList.DeleteAllItems();
    const CString strFilter = FilterText();
    for (int nRow = 0; nRow < m_lcSurvey.GetItemCount(); ++nRow) {
        // Survey column 1 is the type; under All every row passes.
        if (strFilter != kAllText && m_lcSurvey.GetItemText(nRow, 1) != strFilter)
            continue;
        const int nShown =
            m_lcApList.InsertItem(m_lcApList.GetItemCount(), m_lcSurvey.GetItemText(nRow, 0));
        m_lcApList.SetCheckbox(nShown, kCheckColumn, 0);
        for (int nColumn = 1; nColumn < kSurveyColumns; ++nColumn)
            m_lcApList.SetItemText(nShown, nColumn + 1, m_lcSurvey.GetItemText(nRow, nColumn));
    }
}

void CIntrusionDlg::OnTypeFilterChange() {
    ApplyTypeFilter();
    EnableMarkingRadios();
}

void CIntrusionDlg::CheckNewRows() {
    // Sets every row, checking New rows and unchecking all others, so earlier checks do not
    // survive.
    for (int nRow = 0; nRow < m_lcApList.GetItemCount(); ++nRow)
        m_lcApList.SetCheckbox(nRow, kCheckColumn,
                               m_lcApList.GetItemText(nRow, kTypeColumn) == kNewText ? 1 : 0);
}

void CIntrusionDlg::OnApListColumnClick(NMHDR* pNotify, LRESULT* pResult) {
    *pResult = 0;
    // Only a click on the check-box column header toggles anything; other headers leave *pResult
    // at 0 and return.
    if (reinterpret_cast<NMLISTVIEW*>(pNotify)->iSubItem != kCheckColumn)
        return;
    int nCheck = 0;
    // Flips the header image and applies the new state to every row. A header in any other state
    // changes nothing.
    switch (m_lcApList.GetHeaderCheckedState(kCheckColumn)) {
    case XHEADERCTRL_UNCHECKED_IMAGE:
        m_lcApList.SetHeaderCheckedState(kCheckColumn, XHEADERCTRL_CHECKED_IMAGE);
        nCheck = 1;
        break;
    case XHEADERCTRL_CHECKED_IMAGE:
        m_lcApList.SetHeaderCheckedState(kCheckColumn, XHEADERCTRL_UNCHECKED_IMAGE);
        break;
    default:
        return;
    }
    for (int nRow = 0; nRow < m_lcApList.GetItemCount(); ++nRow)
        m_lcApList.SetCheckbox(nRow, kCheckColumn, nCheck);
}

// ---- window ----------------------------------------------------------------------------------

void CIntrusionDlg::OnDestroy() {
    // A completion that still comes finds no survey group and does nothing.
    m_pSurveyGroup = nullptr;
    // The action session and then every binding are freed before the base class destroys the
    // window.
    m_pActionSession.reset();
    m_bindings.DeleteAll();
    CDialog::OnDestroy();
}

BOOL CIntrusionDlg::OnMouseWheel(UINT, short, CPoint) {
    // Returns TRUE without calling the base handler, so the wheel does nothing on this page.
    return TRUE;
}
