// Controls that turn their own notifications into calls of registered plain functions.
//
// A page and the SNMP control binding may both want to react to the same control without the
// page's message map seeing it, so each control keeps two callback slots: a primary and a
// secondary one. Combo boxes and edits call the primary callback when it is set and otherwise the
// secondary one, never both; list views call both, primary first. The notifications are
// reflected and consumed by the control, so the parent never sees them.
#pragma once

#include "platform/controls.h"

// Combo box and edit callbacks: (control id, registered data).
typedef void (*CtrlNotifyCallback)(UINT nCtrlId, void* pData);
// List view click callbacks: (notification header or null, result pointer, registered data).
// CNotifyListCtrl::SelectItem passes a null header and a pointer to the row index as result.
typedef void (*ListNotifyCallback)(NMHDR* pHeader, LRESULT* pResult, void* pData);

class CNotifyComboBox : public CComboBox {
    DECLARE_DYNAMIC(CNotifyComboBox)
public:
    // bPrimary nonzero fills the primary slot, zero the secondary one.
    void SetCallback(CtrlNotifyCallback pfn, void* pData, BOOL bPrimary);

    void* m_pSecondaryData = nullptr;
    void* m_pPrimaryData = nullptr;
    CtrlNotifyCallback m_pfnSecondary = nullptr;
    CtrlNotifyCallback m_pfnPrimary = nullptr;

protected:
    afx_msg void OnSelChange();
    DECLARE_MESSAGE_MAP()
};

// NOTE: declares no run-time class of its own, so it (and every edit derived from it) reports
// CEdit's and the binding layer treats it as a plain edit.
class CNotifyEdit : public CEdit {
public:
    void SetCallback(CtrlNotifyCallback pfn, void* pData, BOOL bPrimary);

    void* m_pSecondaryData = nullptr;
    void* m_pPrimaryData = nullptr;
    CtrlNotifyCallback m_pfnSecondary = nullptr;
    CtrlNotifyCallback m_pfnPrimary = nullptr;

protected:
    afx_msg void OnTextChange();
    DECLARE_MESSAGE_MAP()
};

class CNotifyListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CNotifyListCtrl)
public:
    void SetCallback(ListNotifyCallback pfn, void* pData, BOOL bPrimary);
    // Selects the row from code, alone (every other row loses its selection), and lets the
    // secondary callback (the binding's row pick) see it.
    void SelectItem(int nItem);

    void* m_pSecondaryData = nullptr;
    void* m_pPrimaryData = nullptr;
    ListNotifyCallback m_pfnSecondary = nullptr;
    ListNotifyCallback m_pfnPrimary = nullptr;

protected:
    afx_msg void OnClick(NMHDR* pHeader, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};

// Carries one callback for the binding layer; the control itself never calls it.
class CNotifyIPAddressCtrl : public CIPAddressCtrl {
    DECLARE_DYNAMIC(CNotifyIPAddressCtrl)
public:
    void SetCallback(CtrlNotifyCallback pfn, void* pData);

    void* m_pData = nullptr;
    CtrlNotifyCallback m_pfnCallback = nullptr;
};
