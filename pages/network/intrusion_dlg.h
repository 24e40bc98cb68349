// CIntrusionDlg: the "Intrusion" page (template 196): the device surveys the access points
// around it on "Detect", and the user classifies them as valid, neighborhood, rogue or new.
//
// Showing the page reads nothing. Each action is one set from a session of its own: "Detect"
// writes the survey trigger, a "Set as" button writes its classification object once per
// checked row (the row's index as the value). A successful action walks the survey table again;
// its rows land in the hidden list 1225, and the AP list shows those of the chosen type with a
// check box each. The action buttons stay disabled from an action until its walk has ended (or
// the action failed).
//
// NOTE: an action's session lives until its completion has run, however long the device takes
// within the session's time-out, so the buttons always come back; the page counts as busy
// meanwhile.
#pragma once

#include <memory>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/kits/xlistctrl.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"

class CIntrusionDlg : public CDialog {
public:
    static constexpr UINT IDD = 196;
    static constexpr UINT kDetectId = 1201;
    static constexpr UINT kTypeFilterId = 1430;
    static constexpr UINT kApListId = 1182;
    static constexpr UINT kSurveyListId = 1225;
    static constexpr UINT kSetAsValidId = 2798;
    static constexpr UINT kSetAsNeighborhoodId = 1297;
    static constexpr UINT kSetAsRogueId = 1731;
    static constexpr UINT kSetAsNewId = 1217;
    static constexpr UINT kMarkValidId = 2799;
    static constexpr UINT kMarkRogueId = 1287;
    static constexpr UINT kSaveId = 1190;
    // Actions: the survey trigger, then the four classifications.
    enum Action { kDetect, kSetAsValid, kSetAsNeighborhood, kSetAsRogue, kSetAsNew };
    // AP list columns.
    static constexpr int kIndexColumn = 0;
    static constexpr int kCheckColumn = 1;
    static constexpr int kTypeColumn = 2;

    explicit CIntrusionDlg(CWnd* pParent = nullptr);
    ~CIntrusionDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The page on show: the first marking radio chosen; the device is not asked.
    void Refresh();
    // Nonzero while the survey walk or an action's set is outstanding.
    BOOL IsBusy() const;

    void IniSnmpRequest();
    void RunApAction(int nAction);
    int CountCheckedRows() const;
    void EnableActions(BOOL bEnable);
    void ApplyTypeFilter();

    static void OnActionDone(const SnmpResult* pResult, CSnmpVarList* pList, void* pPage);
    static void OnSurveyDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);

    afx_msg void OnDetect() { RunApAction(kDetect); }
    afx_msg void OnSetAsValid() { RunApAction(kSetAsValid); }
    afx_msg void OnSetAsNeighborhood() { RunApAction(kSetAsNeighborhood); }
    afx_msg void OnSetAsRogue() { RunApAction(kSetAsRogue); }
    afx_msg void OnSetAsNew() { RunApAction(kSetAsNew); }
    afx_msg void OnSave();
    afx_msg void OnTypeFilterChange();
    afx_msg void OnMarkNewAsValid() { CheckNewRows(); }
    afx_msg void OnMarkNewAsRogue() { CheckNewRows(); }

    // 0: "Save" marks new access points as valid, 1: as rogue.
    int m_nRadioIndex = 0;
    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pSurveyGroup = nullptr;
    // The last action's session, kept until its completion has run.
    std::unique_ptr<CSnmpSession> m_pActionSession;

    CXListCtrl m_lcApList;
    CNotifyListCtrl m_lcSurvey;
    CComboBox m_cbTypeFilter;

protected:
    afx_msg void OnApListColumnClick(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnDestroy();
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    DECLARE_MESSAGE_MAP()

private:
    CString FilterText() const;
    bool FilterAllowsMarking() const;
    // The marking radios serve the types "All" and "New" only.
    void EnableMarkingRadios();
    // Checks exactly the rows of type "New".
    void CheckNewRows();
};
