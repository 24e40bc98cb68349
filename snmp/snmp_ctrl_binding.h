// CSnmpCtrlBinding: a binding that ties items of its variable list to dialog controls, and
// shows the rows of a table list in a list view whose picked row feeds those controls.
//
// A refresh writes each received value into its controls (or appends a row to the list view);
// a save first reads the controls (and the picked row) back into the items. Controls are tied
// with AssociateCtrl, either to an item's whole value or to a part of its octets with a syntax
// and value map of its own. CSnmpNumberedListBinding numbers the rows it shows and leaves out
// rows by the value of one column.
//
// CPageBindings is the set of bindings a page owns: the page creates them with new while its
// window is created, reads their busy flags for IsBusy, and deletes them when its window is
// destroyed.
//
// NOTE: a binding registers callbacks with the notifying controls it is tied to (its change
// hook, the list view's row pick) and clears them again when it is deleted, so the controls may
// outlive it; they must not die before it.
//
// This pair is a layer of its own (kwr_snmp_binding), above the window kit: it knows the kit's
// notifying controls and MAC edit by their classes.
#pragma once

#include <memory>
#include <vector>

#include "snmp/snmp_binding.h"

class COptionList;
class CListCtrl;
class CWnd;
class CSnmpCtrlBinding;

// How a page builds one of its groups: the descriptor table and list kind, the mode, the
// session's time-out and the completions (which receive the page). Pages keep one beside each
// descriptor table, as data.
struct SnmpGroupSpec {
    const SnmpVarItem* pTable = nullptr;
    int nItemType = SVT_SV;
    int nKeyCount = 0;
    int nMode = CSnmpBinding::MODE_ASYNC;
    int nTimeout = 0; // hundredths of a second; 0 keeps the session's default
    SnmpBindingCallback pfnGetDone = nullptr;
    SnmpBindingCallback pfnSetDone = nullptr;
};

class CPageBindings {
public:
    CPageBindings() = default;
    ~CPageBindings() { DeleteAll(); }
    CPageBindings(const CPageBindings&) = delete;
    CPageBindings& operator=(const CPageBindings&) = delete;

    // Takes ownership and hands the binding back.
    template <class T> T* Add(T* pBinding) {
        m_bindings.push_back(pBinding);
        return pBinding;
    }
    // A new group of class T (CSnmpCtrlBinding or a class derived from it) for the page, built
    // from the group description and owned by this set.
    template <class T = CSnmpCtrlBinding> T* Create(CWnd* pPage, const SnmpGroupSpec& spec) {
        T* pBinding = Add(new T(pPage));
        Configure(*pBinding, spec);
        return pBinding;
    }
    static void Configure(CSnmpBinding& binding, const SnmpGroupSpec& spec);
    // Nonzero while any owned binding has a request outstanding; no bindings, not busy.
    BOOL IsAnyBusy() const;
    void DeleteAll();
    int GetCount() const { return static_cast<int>(m_bindings.size()); }

private:
    std::vector<CSnmpBinding*> m_bindings;
};

// Control kinds of an association.
enum SnmpCtrlKind {
    SNMP_CTRL_NONE = 0,
    SNMP_CTRL_COMBO = 1,
    SNMP_CTRL_EDIT = 2,
    SNMP_CTRL_IPADDRESS = 3,
    SNMP_CTRL_CHECKBOX = 4,
    SNMP_CTRL_STATIC = 5,
    SNMP_CTRL_MACEDIT = 6,
};

// One control tied to one item (or to a part of its octets).
struct AssociatedCtrl {
    static constexpr int kMaxCtrls = 50;
    int nItemIndex = 0;
    int nByteIndex = 0;  // 0: the whole value
    int nPartSyntax = 0; // the item's own syntax for a whole value
    COptionList* pValueMap = nullptr;
    int nCtrlCount = 1;
    CWnd* pCtrls[kMaxCtrls] = {};
    int nCtrlKind = SNMP_CTRL_NONE;

    // What the last ValuesToCtrls left in a combo box or check box: the device value of the
    // part, and the selection (or check state) and text that showed it. While the control still
    // shows exactly that, a save writes the value read, not the value of the entry shown: a
    // value no entry holds (shown as no selection) and a value sharing its text with another
    // entry go back to the device as they came.
    bool bShown = false;
    CString strShownValue;
    int nShownState = -1;
    CString strShownText;

    bool IsWholeValue(int nItemSyntax) const {
        return nByteIndex == 0 && nPartSyntax == nItemSyntax;
    }
};

class CSnmpCtrlBinding : public CSnmpBinding {
public:
    explicit CSnmpCtrlBinding(CWnd* pOwner);
    ~CSnmpCtrlBinding() override;

    void OnBeforeGet() override;
    void OnRowReceived(CSnmpVarList* pList) override;
    void UpdateValuesFromCtrls() override;
    void OnAfterGet() override;

    void AttachListCtrl(CListCtrl* pList, bool bEnableOnPick);
    // The item's whole value. Throws -520 for a combo box on an item without a value map.
    void AssociateCtrl(int nItemIndex, CWnd* pCtrl);
    // Throws -520 (combo box without a map) and -522 (prefix map without a second control).
    void AssociateCtrl(int nItemIndex, int nByteIndex, int nPartSyntax, COptionList* pValueMap,
                       CWnd* pCtrl, CWnd* pSecondCtrl);
    // nOnly: one item index, or -1 for every association. Throws -511, -517, -518, -519, -521.
    void ValuesToCtrls(CSnmpVarList* pList, int nOnly);
    // Reads the controls into the binding's own list; nOnly as above. Throws as above.
    void CtrlsToValues(int nOnly);
    void EnableCtrls(bool bEnable);
    void SetModified(bool bModified) { m_bModified = bModified; }
    bool IsModified() const { return m_bModified; }

    void BuildColumns();
    void AddRow(CSnmpVarList* pList);
    void ReadSelectedRow();

    static void OnListClick(NMHDR* pHeader, LRESULT* pResult, void* pData);
    void HookCtrl(AssociatedCtrl* pAssoc);
    // Clears the callbacks that this binding registered with the control.
    void UnhookCtrl(CWnd* pCtrl);
    static void OnCtrlChanged(UINT nCtrlId, void* pData);

    int GetAssociationCount() const { return static_cast<int>(m_associations.size()); }
    const AssociatedCtrl* GetAssociation(int i) const { return m_associations[i].get(); }

    CListCtrl* m_pListCtrl = nullptr;
    std::vector<std::unique_ptr<AssociatedCtrl>> m_associations;
    bool m_bModified = false;
    bool m_bEnableOnPick = true;

protected:
    // The first selected row of the list view, or -1.
    int SelectedRow() const;
};

class CSnmpNumberedListBinding : public CSnmpCtrlBinding {
public:
    explicit CSnmpNumberedListBinding(CWnd* pOwner);
    ~CSnmpNumberedListBinding() override;

    void OnRowReceived(CSnmpVarList* pList) override;
    virtual void AppendRow(CSnmpVarList* pList);

    int m_nRowNumber = 1;
    CString m_strFilterText;
    int m_nFilterColumn = 1; // item index; negative: no filter
};
