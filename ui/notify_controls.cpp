/*
 * Routes each control's reflected notification to plain function pointers that pages and the
 * binding register through SetCallback. The combo box and edit share two templated helpers: one
 * fills the primary or secondary slot, and the other calls the primary callback with the control's
 * dialog id, or the secondary one only when no primary is set. The list view instead calls both
 * slots on a click, and SelectItem reaches its secondary slot from code. The IP address control
 * only stores its single callback.
 */
#include "ui/notify_controls.h"

IMPLEMENT_DYNAMIC(CNotifyComboBox, CComboBox)
IMPLEMENT_DYNAMIC(CNotifyListCtrl, CListCtrl)
IMPLEMENT_DYNAMIC(CNotifyIPAddressCtrl, CIPAddressCtrl)

namespace {

// The notifying controls share one two-slot callback layout; these serve all of them.
template <class Ctrl, class Callback>
void StoreCallback(Ctrl& ctrl, Callback pfn, void* pData, BOOL bPrimary) {
    // A later call for the same slot overwrites the earlier pair, and passing a null function
    // empties the slot, since both helpers test the pointer before calling.
    if (bPrimary) {
        ctrl.m_pfnPrimary = pfn;
        ctrl.m_pPrimaryData = pData;
        return;
    }
    ctrl.m_pfnSecondary = pfn;
    ctrl.m_pSecondaryData = pData;
}

// A change goes to the primary callback when there is one, else to the secondary one.
template <class Ctrl> void NotifyPrimaryElseSecondary(Ctrl& ctrl) {
    const UINT nId = static_cast<UINT>(ctrl.GetDlgCtrlID());
    if (ctrl.m_pfnPrimary) {
        ctrl.m_pfnPrimary(nId, ctrl.m_pPrimaryData);
        return;
    }
    if (ctrl.m_pfnSecondary)
        ctrl.m_pfnSecondary(nId, ctrl.m_pSecondaryData);
}

} // namespace

// ---- CNotifyComboBox -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNotifyComboBox, CComboBox)
ON_CBN_SELCHANGE_REFLECT(OnSelChange)
END_MESSAGE_MAP()

void CNotifyComboBox::SetCallback(CtrlNotifyCallback pfn, void* pData, BOOL bPrimary) {
    StoreCallback(*this, pfn, pData, bPrimary);
}

void CNotifyComboBox::OnSelChange() {
    NotifyPrimaryElseSecondary(*this);
}

// ---- CNotifyEdit -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNotifyEdit, CEdit)
ON_EN_CHANGE_REFLECT(OnTextChange)
END_MESSAGE_MAP()

void CNotifyEdit::SetCallback(CtrlNotifyCallback pfn, void* pData, BOOL bPrimary) {
    StoreCallback(*this, pfn, pData, bPrimary);
}

void CNotifyEdit::OnTextChange() {
    NotifyPrimaryElseSecondary(*this);
}

// ---- CNotifyListCtrl -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNotifyListCtrl, CListCtrl)
ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
END_MESSAGE_MAP()

void CNotifyListCtrl::SetCallback(ListNotifyCallback pfn, void* pData, BOOL bPrimary) {
    StoreCallback(*this, pfn, pData, bPrimary);
}

// Both slots get the same header and result pointer, primary first; whatever either writes to
// *pResult is then overwritten with 0.
void CNotifyListCtrl::OnClick(NMHDR* pHeader, LRESULT* pResult) {
    if (m_pfnPrimary)
        m_pfnPrimary(pHeader, pResult, m_pPrimaryData);
    if (m_pfnSecondary)
        m_pfnSecondary(pHeader, pResult, m_pSecondaryData);
    if (pResult)
        *pResult = 0;
}

void CNotifyListCtrl::SelectItem(int nItem) {
    // The picked row becomes the only selected one, also in a list that allows several: the
    // binding reads the first selected row.
    for (int i = GetNextItem(-1, LVNI_SELECTED); i >= 0; i = GetNextItem(i, LVNI_SELECTED)) {
        if (i != nItem)
            SetItemState(i, 0, LVIS_SELECTED);
    }
    SetItemState(nItem, LVIS_SELECTED, LVIS_SELECTED);
    // A selection made from code reaches only the secondary slot; the primary callback never hears
    // it.
    if (!m_pfnSecondary)
        return;
    // The row index travels as the result value: SelectItem(3) calls the secondary callback with a
    // null header and *pResult equal to 3.
    LRESULT nIndex = nItem;
    m_pfnSecondary(nullptr, &nIndex, m_pSecondaryData);
}

// ---- CNotifyIPAddressCtrl --------------------------------------------------------------------

void CNotifyIPAddressCtrl::SetCallback(CtrlNotifyCallback pfn, void* pData) {
    m_pfnCallback = pfn;
    m_pData = pData;
}
