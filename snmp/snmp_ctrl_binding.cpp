/*
 * Ties the items of a binding's SNMP variable list to dialog controls, or to a list control that
 * shows one row per received row, and groups a page's bindings in CPageBindings. On a read,
 * OnBeforeGet empties the list, OnRowReceived adds each row to it or writes the values into the
 * controls through ValuesToCtrls, and OnAfterGet clears m_bModified. Before a write,
 * UpdateValuesFromCtrls empties every item, takes the selected list row, and then merges each
 * control's value into its item through CtrlsToValues. Each association holds an item index, a
 * byte offset, a part syntax, an optional value map and one or two controls. HookCtrl and
 * OnCtrlChanged set m_bModified when a control changes. CSnmpNumberedListBinding puts a running
 * number in each row and can leave out rows whose filter column matches a given text.
 */
#include "snmp/snmp_ctrl_binding.h"

#include "common/option_list.h"
#include "platform/controls.h"
#include "snmp/catalogue_loader.h"
#include "ui/mac_edit.h"
#include "ui/notify_controls.h"

#include <cstddef>
#include <vector>

// ---- CPageBindings ---------------------------------------------------------------------------

BOOL CPageBindings::IsAnyBusy() const {
    for (const CSnmpBinding* pBinding : m_bindings) {
        // Null entries are skipped, so a page with no bindings or only null entries reports FALSE.
        if (pBinding && pBinding->m_bBusy)
            return TRUE;
    }
    return FALSE;
}

void CPageBindings::Configure(CSnmpBinding& binding, const SnmpGroupSpec& spec) {
    // Replaces the whole variable list, so any values or rows the session held before are lost.
    binding.m_session.m_varList = CSnmpVarList(spec.pTable, spec.nItemType, spec.nKeyCount);
    binding.m_nMode = spec.nMode;
    // A timeout of zero or less keeps the session's current timeout.
    if (spec.nTimeout > 0)
        binding.m_session.m_nTimeout = spec.nTimeout;
    binding.m_pfnGetDone = spec.pfnGetDone;
    binding.m_pfnSetDone = spec.pfnSetDone;
}

void CPageBindings::DeleteAll() {
    std::vector<CSnmpBinding*> bindings;
    // The vector is swapped out first, so m_bindings is already empty while each binding is
    // deleted.
    bindings.swap(m_bindings);
    for (CSnmpBinding* pBinding : bindings)
        delete pBinding;
}

// ---- helpers ---------------------------------------------------------------------------------

namespace {

bool IsTruthSyntax(int nSyntax) {
    return nSyntax == SNMP_SYNTAX_BOOLEAN || nSyntax == SNMP_SYNTAX_BOOL8 ||
           nSyntax == SNMP_SYNTAX_BOOL16;
}

// The order matters only among the MFC classes tested. Edits are then told apart by exact class
// name. Any other name gives SNMP_CTRL_NONE, which ValuesToCtrls and CtrlValueText reject with
// VRSNMP_BAD_CTRL_TYPE.
int KindOfCtrl(CWnd* pCtrl) {
    if (pCtrl->IsKindOf(RUNTIME_CLASS(CComboBox)))
        return SNMP_CTRL_COMBO;
    if (pCtrl->IsKindOf(RUNTIME_CLASS(CIPAddressCtrl)))
        return SNMP_CTRL_IPADDRESS;
    if (pCtrl->IsKindOf(RUNTIME_CLASS(CButton)))
        return SNMP_CTRL_CHECKBOX;
    if (pCtrl->IsKindOf(RUNTIME_CLASS(CStatic)))
        return SNMP_CTRL_STATIC;
    // Edits that declare no run-time class of their own (the notifying and filtering edits)
    // report CEdit's and count as edits.
    const CString strName = pCtrl->GetRuntimeClass()->m_lpszClassName;
    if (strName == "CMacEdit")
        return SNMP_CTRL_MACEDIT;
    if (strName == "CEdit")
        return SNMP_CTRL_EDIT;
    return SNMP_CTRL_NONE;
}

CString WindowText(CWnd* pCtrl) {
    CString strText;
    pCtrl->GetWindowText(strText);
    return strText;
}

// The selection of a combo box or the check state of a check box, with the text shown: what a
// person changes in the controls whose value comes from a map.
bool ShownState(const AssociatedCtrl& assoc, int& nState, CString& strText) {
    CWnd* pCtrl = assoc.pCtrls[0];
    switch (assoc.nCtrlKind) {
    case SNMP_CTRL_COMBO:
        nState = static_cast<CComboBox*>(pCtrl)->GetCurSel();
        strText = WindowText(pCtrl);
        return true;
    case SNMP_CTRL_CHECKBOX:
        nState = static_cast<CButton*>(pCtrl)->GetCheck();
        // A check box has no text to compare, so its shown state rests on the check state alone.
        strText.Empty();
        return true;
    default:
        return false;
    }
}

void RememberShown(AssociatedCtrl& assoc, const CString& strValue) {
    // bShown is false for every kind other than combo box and check box, so those controls are
    // always read back from their windows.
    assoc.bShown = ShownState(assoc, assoc.nShownState, assoc.strShownText);
    assoc.strShownValue = strValue;
}

bool StillShowsReadValue(const AssociatedCtrl& assoc) {
    int nState = -1;
    CString strText;
    // True only when the selection or check state and the text both match what ValuesToCtrls left.
    // In that case CtrlsToValues sends the remembered device value instead of one worked out again
    // from the control.
    return assoc.bShown && ShownState(assoc, nState, strText) && nState == assoc.nShownState &&
           strText == assoc.strShownText;
}

// The device value a control shows: its text, or for a check box the text of the map entry at
// its check state, turned into the value by the map.
CString CtrlValueText(const AssociatedCtrl& assoc, const COptionList* pMap) {
    CWnd* pCtrl = assoc.pCtrls[0];
    CString strText;
    switch (assoc.nCtrlKind) {
    case SNMP_CTRL_COMBO:
    case SNMP_CTRL_EDIT:
    case SNMP_CTRL_IPADDRESS:
    case SNMP_CTRL_STATIC:
        strText = WindowText(pCtrl);
        break;
    case SNMP_CTRL_MACEDIT:
        strText = static_cast<CMacEdit*>(pCtrl)->GetMacText();
        break;
    case SNMP_CTRL_CHECKBOX: {
        const int nCheck = static_cast<CButton*>(pCtrl)->GetCheck();
        if (pMap) {
            // The check state is used as an index into the map: unchecked gives entry 0 and
            // checked gives entry 1. A missing entry gives empty text.
            const OptionEntry* pEntry = pMap->GetEntry(nCheck);
            strText = pEntry ? pEntry->strText : CString();
        } else if (IsTruthSyntax(assoc.nPartSyntax)) {
            strText = nCheck ? "true" : "false";
        } else {
            // A check box with neither a map nor a boolean part syntax has no way to turn its
            // state into a value.
            ThrowSnmpError(VRSNMP_BAD_PART_SYNTAX);
        }
        break;
    }
    default:
        ThrowSnmpError(VRSNMP_BAD_CTRL_TYPE);
    }
    // The final map turns the shown text into the device value; without a map the text is the
    // value.
    return pMap ? pMap->TextToValue(strText) : strText;
}

// A list row shows the hidden (key) columns first, then the visible ones, each group in item
// order.
std::vector<int> ColumnsInRowOrder(const CSnmpVarList& list) {
    // Example: item 0 visible, item 1 hidden, item 2 visible gives [1, 0, 2].
    std::vector<int> columns;
    for (int j = 0; j < list.GetItemCount(); ++j) {
        if (list.IsHiddenColumn(j))
            columns.push_back(j);
    }
    for (int j = 0; j < list.GetItemCount(); ++j) {
        if (list.IsVisibleColumn(j))
            columns.push_back(j);
    }
    return columns;
}

} // namespace

// ---- CSnmpCtrlBinding ------------------------------------------------------------------------

CSnmpCtrlBinding::CSnmpCtrlBinding(CWnd* pOwner) : CSnmpBinding(pOwner) {}

CSnmpCtrlBinding::~CSnmpCtrlBinding() {
    // The controls outlive the binding (a module-wide page keeps its controls from one opening
    // of the window to the next): none of them may call back into it once it is gone.
    for (const auto& pAssoc : m_associations) {
        // Both controls of an association are unhooked; UnhookCtrl ignores a null second control.
        for (int i = 0; i < pAssoc->nCtrlCount; ++i)
            UnhookCtrl(pAssoc->pCtrls[i]);
    }
    // The list control is unhooked too, since AttachListCtrl registered OnListClick on it.
    UnhookCtrl(m_pListCtrl);
}

void CSnmpCtrlBinding::AttachListCtrl(CListCtrl* pList, bool bEnableOnPick) {
    m_pListCtrl = pList;
    pList->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    pList->ModifyStyle(LVS_TYPEMASK, LVS_REPORT | LVS_SHOWSELALWAYS);
    // OnListClick goes in the list's secondary slot (FALSE). UnhookCtrl later clears whichever
    // slot still holds it.
    if (auto* pNotify = dynamic_cast<CNotifyListCtrl*>(pList))
        pNotify->SetCallback(&CSnmpCtrlBinding::OnListClick, this, FALSE);
    m_bEnableOnPick = bEnableOnPick;
    // Columns are built at once if the list already has a window; otherwise OnBeforeGet builds
    // them before each read.
    BuildColumns();
}

void CSnmpCtrlBinding::AssociateCtrl(int nItemIndex, CWnd* pCtrl) {
    const SnmpVarItem* pItem = m_session.m_varList.GetItem(nItemIndex);
    const int nSyntax = pItem ? pItem->nSyntax : 0;
    // The simple form binds the whole item at byte 0 in the item's own syntax, with no map of its
    // own. An unknown item index gives syntax 0.
    AssociateCtrl(nItemIndex, 0, nSyntax, nullptr, pCtrl, nullptr);
}

void CSnmpCtrlBinding::AssociateCtrl(int nItemIndex, int nByteIndex, int nPartSyntax,
                                     COptionList* pValueMap, CWnd* pCtrl, CWnd* pSecondCtrl) {
    const SnmpVarItem* pItem = m_session.m_varList.GetItem(nItemIndex);
    COptionList* pCheckMap = pValueMap;
    // Without a map of its own, an association that starts at byte 0 in the item's syntax checks
    // against the item's map. Only the given map is stored in the association; ValuesToCtrls looks
    // up the item's map again for whole values.
    if (!pCheckMap && pItem && nByteIndex == 0 && nPartSyntax == pItem->nSyntax)
        pCheckMap = pItem->pValueMap;

    if (pCtrl->IsKindOf(RUNTIME_CLASS(CComboBox))) {
        // A combo box can show only a fixed set of entries, so it must have a map to fill it from.
        if (!pCheckMap)
            ThrowSnmpError(VRSNMP_NO_OPTION_LIST);
        pCheckMap->FillComboBox(static_cast<CComboBox*>(pCtrl));
        // A prefix-kind map needs a second control, so the association is rejected when none is
        // given.
        if (pCheckMap->GetKind() == COptionList::OPTION_PREFIX && !pSecondCtrl)
            ThrowSnmpError(VRSNMP_TOO_FEW_CTRLS);
    }

    auto pAssoc = std::make_unique<AssociatedCtrl>();
    pAssoc->nItemIndex = nItemIndex;
    pAssoc->nByteIndex = nByteIndex;
    pAssoc->nPartSyntax = nPartSyntax;
    pAssoc->pValueMap = pValueMap;
    pAssoc->nCtrlCount = pSecondCtrl ? 2 : 1;
    pAssoc->pCtrls[0] = pCtrl;
    pAssoc->pCtrls[1] = pSecondCtrl;
    pAssoc->nCtrlKind = KindOfCtrl(pCtrl);
    // The control is hooked before the association is stored. If HookCtrl throws, the association
    // is never added.
    HookCtrl(pAssoc.get());
    m_associations.push_back(std::move(pAssoc));
}

void CSnmpCtrlBinding::ValuesToCtrls(CSnmpVarList* pList, int nOnly) {
    if (!pList)
        return;
    for (const auto& pAssoc : m_associations) {
        // nOnly = -1 updates every association; any other value updates only those bound to that
        // item index.
        if (nOnly != -1 && pAssoc->nItemIndex != nOnly)
            continue;
        const SnmpVarItem* pItem = pList->GetItem(pAssoc->nItemIndex);
        // Items the list marks SNMP_ACCESS_INVALID keep whatever their controls show.
        if (!pItem || (pItem->nAccess & SNMP_ACCESS_INVALID))
            continue;

        CString strText = pItem->strValue;
        // strValue may hold the map's shown text, so it is first turned back into the device value
        // before the octet conversion.
        if (pItem->pValueMap)
            strText = pItem->pValueMap->TextToValue(strText);
        const std::string octets = TextToOctets(strText, pItem->nSyntax);

        COptionList* pMap = pAssoc->pValueMap;
        // A part is cut out of the item's octets and read in its own syntax, and only the
        // association's own map applies to it. A whole value falls back to the item's map.
        if (!pAssoc->IsWholeValue(pItem->nSyntax)) {
            const std::string part =
                CutPartialData(octets, pAssoc->nByteIndex, pAssoc->nPartSyntax);
            strText = OctetsToText(part, pAssoc->nPartSyntax);
        } else if (!pMap) {
            pMap = pItem->pValueMap;
        }
        // The device value is kept before mapping so RememberShown can store it for CtrlsToValues.
        const CString strDeviceValue = strText;
        if (pMap)
            strText = pMap->ValueToText(strText);

        CWnd* pCtrl = pAssoc->pCtrls[0];
        switch (pAssoc->nCtrlKind) {
        case SNMP_CTRL_COMBO:
            if (pMap)
                pMap->SelectComboItem(static_cast<CComboBox*>(pCtrl), strText);
            break;
        case SNMP_CTRL_EDIT:
        case SNMP_CTRL_IPADDRESS:
        case SNMP_CTRL_STATIC:
            pCtrl->SetWindowText(strText);
            break;
        case SNMP_CTRL_CHECKBOX: {
            bool bChecked = false;
            if (pMap) {
                // The shown text is looked up first and the raw value second. Any index above 0
                // checks the box, so a value matching entry 0 or no entry at all leaves it
                // unchecked.
                int nIndex = pMap->FindText(strText);
                if (nIndex < 0)
                    nIndex = pMap->FindValue(strText);
                bChecked = nIndex > 0;
            } else if (IsTruthSyntax(pAssoc->nPartSyntax)) {
                bChecked = strText == "true";
            } else {
                ThrowSnmpError(VRSNMP_BAD_PART_SYNTAX);
            }
            static_cast<CButton*>(pCtrl)->SetCheck(bChecked ? BST_CHECKED : BST_UNCHECKED);
            break;
        }
        case SNMP_CTRL_MACEDIT:
            static_cast<CMacEdit*>(pCtrl)->SetMacText(strText);
            break;
        default:
            ThrowSnmpError(VRSNMP_BAD_CTRL_TYPE);
        }
        // Records what the control shows now, so CtrlsToValues can tell whether the person changed
        // it.
        RememberShown(*pAssoc, strDeviceValue);
    }
}

void CSnmpCtrlBinding::CtrlsToValues(int nOnly) {
    CSnmpVarList& list = m_session.m_varList;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        if (nOnly != -1 && i != nOnly)
            continue;
        // Items the list does not send are left untouched, even when controls are bound to them.
        if (!list.IsSent(i))
            continue;
        SnmpVarItem* pItem = list.GetItem(i);

        // The current value is the base the parts are written over, so bytes no association covers
        // keep their values.
        CString strValue = pItem->strValue;
        if (pItem->pValueMap)
            strValue = pItem->pValueMap->TextToValue(strValue);
        std::string octets = TextToOctets(strValue, pItem->nSyntax);

        bool bAssociated = false;
        for (const auto& pAssoc : m_associations) {
            if (pAssoc->nItemIndex != i)
                continue;
            // A display string is rebuilt from empty on its first association, so its parts alone
            // make up the text. Other syntaxes keep the bytes no part covers.
            if (!bAssociated && pItem->nSyntax == SNMP_SYNTAX_DISPLAYSTR)
                octets.clear();
            bAssociated = true;

            COptionList* pMap = pAssoc->pValueMap;
            if (!pMap && pAssoc->IsWholeValue(pItem->nSyntax))
                pMap = pItem->pValueMap;

            const CString strText = StillShowsReadValue(*pAssoc)
                                        ? pAssoc->strShownValue
                                        : CtrlValueText(*pAssoc, pMap);
            const std::string part = TextToOctets(strText, pAssoc->nPartSyntax);
            const size_t nEnd = static_cast<size_t>(pAssoc->nByteIndex) + part.size();
            // The buffer grows with zero bytes up to the end of the part. Example: a 3-byte value
            // with a 2-byte part at byte 2 grows to 4 bytes, and bytes 2 and 3 are replaced.
            if (octets.size() < nEnd)
                octets.resize(nEnd, '\0');
            octets.replace(static_cast<size_t>(pAssoc->nByteIndex), part.size(), part);
        }
        // An item with no controls keeps the value set before the call, for example from the
        // selected list row.
        if (!bAssociated)
            continue;
        CString strText = OctetsToText(octets, pItem->nSyntax);
        if (pItem->pValueMap)
            strText = pItem->pValueMap->ValueToHeldText(strText);
        pItem->strValue = strText;
    }
}

void CSnmpCtrlBinding::EnableCtrls(bool bEnable) {
    for (const auto& pAssoc : m_associations) {
        // Only combo boxes and edits are enabled or disabled; controls that have no window yet are
        // skipped.
        if (pAssoc->nCtrlKind != SNMP_CTRL_COMBO && pAssoc->nCtrlKind != SNMP_CTRL_EDIT)
            continue;
        if (pAssoc->pCtrls[0]->GetSafeHwnd())
            pAssoc->pCtrls[0]->EnableWindow(bEnable ? TRUE : FALSE);
    }
}

void CSnmpCtrlBinding::BuildColumns() {
    if (!m_pListCtrl || !m_pListCtrl->GetSafeHwnd())
        return;
    const CSnmpVarList& list = m_session.m_varList;
    const int nColumns = list.GetHiddenColumnCount() + list.GetVisibleColumnCount();
    CHeaderCtrl* pHeader = m_pListCtrl->GetHeaderCtrl();
    const int nPresent = pHeader ? pHeader->GetItemCount() : 0;
    // Columns already present are kept when there are enough of them. Otherwise all of them are
    // removed and the list is rebuilt.
    if (nPresent >= nColumns)
        return;
    for (int i = nPresent - 1; i >= 0; --i)
        m_pListCtrl->DeleteColumn(i);
    int nColumn = 0;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        if (list.IsHiddenColumn(i))
            m_pListCtrl->InsertColumn(nColumn++, list.GetItem(i)->pszName, LVCFMT_LEFT, 0);
    }
    for (int i = 0; i < list.GetItemCount(); ++i) {
        if (!list.IsVisibleColumn(i))
            continue;
        LPCTSTR pszName = list.GetItem(i)->pszName;
        // Each visible column is as wide as its heading plus 12 pixels.
        const int nWidth = m_pListCtrl->GetStringWidth(pszName ? pszName : "") + 12;
        m_pListCtrl->InsertColumn(nColumn++, pszName, LVCFMT_LEFT, nWidth);
    }
}

void CSnmpCtrlBinding::AddRow(CSnmpVarList* pList) {
    if (!m_pListCtrl || !pList)
        return;
    // A row is added at the end with empty text, and then each column's text is set.
    const int nRow = m_pListCtrl->InsertItem(m_pListCtrl->GetItemCount(), "");
    const std::vector<int> columns = ColumnsInRowOrder(*pList);
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const int j = columns[k];
        m_pListCtrl->SetItemText(nRow, k == 0 ? 0 : j, pList->GetItem(j)->strValue);
    }
}

int CSnmpCtrlBinding::SelectedRow() const {
    if (!m_pListCtrl || !m_pListCtrl->GetSafeHwnd())
        return -1;
    return m_pListCtrl->GetNextItem(-1, LVNI_SELECTED);
}

void CSnmpCtrlBinding::ReadSelectedRow() {
    const int nRow = SelectedRow();
    if (nRow < 0)
        return;
    CSnmpVarList& list = m_session.m_varList;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        // Only items shown as list columns take a value from the row; the others keep what they
        // had.
        if (list.IsHiddenColumn(i) || list.IsVisibleColumn(i))
            list.GetItem(i)->strValue = m_pListCtrl->GetItemText(nRow, i);
    }
}

void CSnmpCtrlBinding::OnBeforeGet() {
    // The base hook runs first, then the list is emptied so a new read does not add to the old
    // rows.
    CSnmpBinding::OnBeforeGet();
    if (!m_pListCtrl)
        return;
    BuildColumns();
    m_pListCtrl->DeleteAllItems();
}

void CSnmpCtrlBinding::OnRowReceived(CSnmpVarList* pList) {
    // With a list control every row goes into the list; without one the single row's values go
    // into the controls.
    if (m_pListCtrl) {
        AddRow(pList);
        return;
    }
    ValuesToCtrls(pList, -1);
}

void CSnmpCtrlBinding::UpdateValuesFromCtrls() {
    CSnmpVarList& list = m_session.m_varList;
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.GetItem(i)->strValue = "";
    if (m_pListCtrl)
        ReadSelectedRow();
    CtrlsToValues(-1);
}

void CSnmpCtrlBinding::OnAfterGet() {
    CSnmpBinding::OnAfterGet();
    m_bModified = false;
    // For MVT_FMV lists with enable-on-pick, the controls stay disabled after a read until
    // OnListClick sees a picked row.
    if (m_pListCtrl && m_bEnableOnPick && m_session.m_varList.GetItemType() == MVT_FMV)
        EnableCtrls(false);
}

void CSnmpCtrlBinding::OnListClick(NMHDR* pHeader, LRESULT* pResult, void* pData) {
    auto* self = static_cast<CSnmpCtrlBinding*>(pData);
    // A click that leaves no row selected changes nothing.
    if (!self || self->SelectedRow() < 0)
        return;
    if (self->m_bEnableOnPick)
        self->EnableCtrls(true);
    self->ReadSelectedRow();
    // The picked row is copied into the var list and then shown in the controls. The controls now
    // match the row, so m_bModified is cleared.
    self->ValuesToCtrls(&self->m_session.m_varList, -1);
    self->m_bModified = false;
    if (pResult)
        *pResult = 0;
}

// The binding takes the primary slot of a notifying combo box or edit and of an IP address
// control; OnCtrlChanged marks the binding modified and passes the change on to the page's own
// callback in the secondary slot, so the page still sees every change.
void CSnmpCtrlBinding::HookCtrl(AssociatedCtrl* pAssoc) {
    CWnd* pCtrl = pAssoc->pCtrls[0];
    if (auto* pIp = dynamic_cast<CNotifyIPAddressCtrl*>(pCtrl)) {
        pIp->SetCallback(&CSnmpCtrlBinding::OnCtrlChanged, this);
        return;
    }
    if (auto* pCombo = dynamic_cast<CNotifyComboBox*>(pCtrl)) {
        pCombo->SetCallback(&CSnmpCtrlBinding::OnCtrlChanged, this, TRUE);
        return;
    }
    if (auto* pEdit = dynamic_cast<CNotifyEdit*>(pCtrl)) {
        // The filtering edits never call their callbacks; registering does no harm.
        pEdit->SetCallback(&CSnmpCtrlBinding::OnCtrlChanged, this, TRUE);
    }
}

namespace {
// Empties each slot of a two-slot notifying control that holds this function and data.
template <class Ctrl, class Callback> void ClearSlots(Ctrl& ctrl, Callback pfn, const void* pData) {
    // A slot is cleared only when it still holds both this function and this binding, so a slot
    // filled by the page or another binding stays as it is.
    if (ctrl.m_pfnPrimary == pfn && ctrl.m_pPrimaryData == pData)
        ctrl.SetCallback(nullptr, nullptr, TRUE);
    if (ctrl.m_pfnSecondary == pfn && ctrl.m_pSecondaryData == pData)
        ctrl.SetCallback(nullptr, nullptr, FALSE);
}
} // namespace

// Undoes what HookCtrl and AttachListCtrl registered; slots that the page filled stay as they are.
void CSnmpCtrlBinding::UnhookCtrl(CWnd* pCtrl) {
    if (!pCtrl)
        return;
    if (auto* pIp = dynamic_cast<CNotifyIPAddressCtrl*>(pCtrl)) {
        // The IP address control has a single slot, checked the same way as the two-slot controls.
        if (pIp->m_pfnCallback == &CSnmpCtrlBinding::OnCtrlChanged && pIp->m_pData == this)
            pIp->SetCallback(nullptr, nullptr);
    } else if (auto* pCombo = dynamic_cast<CNotifyComboBox*>(pCtrl)) {
        ClearSlots(*pCombo, &CSnmpCtrlBinding::OnCtrlChanged, this);
    } else if (auto* pEdit = dynamic_cast<CNotifyEdit*>(pCtrl)) {
        ClearSlots(*pEdit, &CSnmpCtrlBinding::OnCtrlChanged, this);
    } else if (auto* pList = dynamic_cast<CNotifyListCtrl*>(pCtrl)) {
        ClearSlots(*pList, &CSnmpCtrlBinding::OnListClick, this);
    }
}

void CSnmpCtrlBinding::OnCtrlChanged(UINT nCtrlId, void* pData) {
    auto* self = static_cast<CSnmpCtrlBinding*>(pData);
    if (!self)
        return;
    for (const auto& pAssoc : self->m_associations) {
        CWnd* pCtrl = pAssoc->pCtrls[0];
        // The first association whose first control has this ID and a live window is the one
        // matched.
        if (!pCtrl->GetSafeHwnd() || static_cast<UINT>(pCtrl->GetDlgCtrlID()) != nCtrlId)
            continue;
        self->m_bModified = true;
        if (auto* pCombo = dynamic_cast<CNotifyComboBox*>(pCtrl)) {
            // Only combo boxes and edits forward the change to the page's secondary callback; the
            // IP address control has no second slot to forward to.
            if (pCombo->m_pfnSecondary)
                pCombo->m_pfnSecondary(nCtrlId, pCombo->m_pSecondaryData);
        } else if (auto* pEdit = dynamic_cast<CNotifyEdit*>(pCtrl)) {
            if (pEdit->m_pfnSecondary)
                pEdit->m_pfnSecondary(nCtrlId, pEdit->m_pSecondaryData);
        }
        // One control may carry several associations (parts); its page hears of it once.
        break;
    }
}

// ---- CSnmpNumberedListBinding ----------------------------------------------------------------

CSnmpNumberedListBinding::CSnmpNumberedListBinding(CWnd* pOwner) : CSnmpCtrlBinding(pOwner) {}

CSnmpNumberedListBinding::~CSnmpNumberedListBinding() = default;

void CSnmpNumberedListBinding::OnRowReceived(CSnmpVarList* pList) {
    // Without a list control this binding behaves like CSnmpCtrlBinding and writes the row into
    // the controls.
    if (!m_pListCtrl) {
        ValuesToCtrls(pList, -1);
        return;
    }
    if (m_nFilterColumn >= 0) {
        const SnmpVarItem* pItem = pList->GetItem(m_nFilterColumn);
        // A row whose filter column holds exactly m_strFilterText is left out and takes no number.
        if (pItem && pItem->strValue == m_strFilterText)
            return;
    }
    AppendRow(pList);
    // The number goes up only for rows that are added, so the numbers of shown rows have no gaps.
    ++m_nRowNumber;
}

void CSnmpNumberedListBinding::AppendRow(CSnmpVarList* pList) {
    if (!m_pListCtrl || !pList)
        return;
    const int nRow = m_pListCtrl->InsertItem(m_pListCtrl->GetItemCount(), "");
    const std::vector<int> columns = ColumnsInRowOrder(*pList);
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const int j = columns[k];
        if (k == 0) {
            // The row's number takes the place of the first value.
            CString strNumber;
            strNumber.Format("%d", m_nRowNumber);
            m_pListCtrl->SetItemText(nRow, j, strNumber);
            continue;
        }
        m_pListCtrl->SetItemText(nRow, j, pList->GetItem(j)->strValue);
    }
}
