#include "ui/notify_controls.h"

IMPLEMENT_DYNAMIC(CNotifyComboBox, CComboBox)
IMPLEMENT_DYNAMIC(CNotifyListCtrl, CListCtrl)
IMPLEMENT_DYNAMIC(CNotifyIPAddressCtrl, CIPAddressCtrl)

// ---- CNotifyComboBox -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNotifyComboBox, CComboBox)
ON_CBN_SELCHANGE_REFLECT(OnSelChange)
END_MESSAGE_MAP()

void CNotifyComboBox::SetCallback(CtrlNotifyCallback pfn, void* pData, BOOL bPrimary) {
    if (bPrimary) {
        m_pfnPrimary = pfn;
        m_pPrimaryData = pData;
        return;
    }
    m_pfnSecondary = pfn;
    m_pSecondaryData = pData;
}

void CNotifyComboBox::OnSelChange() {
    const UINT nId = static_cast<UINT>(GetDlgCtrlID());
    if (m_pfnPrimary) {
        m_pfnPrimary(nId, m_pPrimaryData);
        return;
    }
    if (m_pfnSecondary)
        m_pfnSecondary(nId, m_pSecondaryData);
}

// ---- CNotifyEdit -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNotifyEdit, CEdit)
ON_EN_CHANGE_REFLECT(OnTextChange)
END_MESSAGE_MAP()

void CNotifyEdit::SetCallback(CtrlNotifyCallback pfn, void* pData, BOOL bPrimary) {
    if (bPrimary) {
        m_pfnPrimary = pfn;
        m_pPrimaryData = pData;
        return;
    }
    m_pfnSecondary = pfn;
    m_pSecondaryData = pData;
}

void CNotifyEdit::OnTextChange() {
    const UINT nId = static_cast<UINT>(GetDlgCtrlID());
    if (m_pfnPrimary) {
        m_pfnPrimary(nId, m_pPrimaryData);
        return;
    }
    if (m_pfnSecondary)
        m_pfnSecondary(nId, m_pSecondaryData);
}

// ---- CNotifyListCtrl -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CNotifyListCtrl, CListCtrl)
ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
END_MESSAGE_MAP()

void CNotifyListCtrl::SetCallback(ListNotifyCallback pfn, void* pData, BOOL bPrimary) {
    if (bPrimary) {
        m_pfnPrimary = pfn;
        m_pPrimaryData = pData;
        return;
    }
    m_pfnSecondary = pfn;
    m_pSecondaryData = pData;
}

void CNotifyListCtrl::OnClick(NMHDR* pHeader, LRESULT* pResult) {
    if (m_pfnPrimary)
        m_pfnPrimary(pHeader, pResult, m_pPrimaryData);
    if (m_pfnSecondary)
        m_pfnSecondary(pHeader, pResult, m_pSecondaryData);
    if (pResult)
        *pResult = 0;
}

void CNotifyListCtrl::SelectItem(int nItem) {
    SetItemState(nItem, LVIS_SELECTED, LVIS_SELECTED);
    if (!m_pfnSecondary)
        return;
    LRESULT nIndex = nItem;
    m_pfnSecondary(nullptr, &nIndex, m_pSecondaryData);
}

// ---- CNotifyIPAddressCtrl --------------------------------------------------------------------

void CNotifyIPAddressCtrl::SetCallback(CtrlNotifyCallback pfn, void* pData) {
    m_pfnCallback = pfn;
    m_pData = pData;
}
