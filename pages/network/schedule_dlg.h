// CScheduleDlg: the "Schedule" page (template 218): the device's wireless schedule switch and its
// rules, at most one per SSID (the primary SSID or Multi-SSID 1 to 7), each saying on which days
// and at which times it applies.
//
// The rules read from the device are kept as records (CSchedule) in a working list and shown in
// list 2948, whose check box per row carries the rule's node status. A rule is written through
// hidden holders tied to the add group (one set: the rule's objects, then the action "add"); a
// rule is deleted through the delete group (its SSID index with "del"). An edit deletes the old
// rule and adds the new one; "Save" with the schedule on writes the switch, deletes every rule of
// the working list and adds each again with the page's values (so the check boxes reach the
// device); with the schedule off it writes the switch alone. Every write ends with a fresh read
// of the rule list, whose completion ends the save wait.
//
// NOTE: a write that fails after rules were deleted adds those rules again with the values read
// from the device, reads the list again and reports the failure (and a failure of that recovery),
// so the device is not left without rules the user never deleted.
#pragma once

#include <vector>

#include "pages/network/list_records.h"
#include "platform/controls.h"
#include "platform/kits/xlistctrl.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/filter_edits.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"
#include "ui/scroll_dlg.h"

class CVRException;

class CScheduleDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 218;
    static constexpr UINT kStatusComboId = 2930;
    static constexpr UINT kNameId = 2931;
    static constexpr UINT kSsidIndexComboId = 2932;
    static constexpr UINT kSsidId = 2933;
    static constexpr UINT kAllWeekId = 2934;
    static constexpr UINT kSelectDaysId = 2935;
    static constexpr UINT kAllDayId = 2943;
    static constexpr UINT kStartHourId = 2944;
    static constexpr UINT kEndHourId = 2945;
    static constexpr UINT kStartMinuteId = 2946;
    static constexpr UINT kEndMinuteId = 2947;
    static constexpr UINT kOvernightId = 1591;
    static constexpr UINT kAddId = 2879;
    static constexpr UINT kClearId = 2884;
    static constexpr UINT kDelId = 2888;
    static constexpr UINT kEditId = 2892;
    static constexpr UINT kRuleListId = 2948;
    static constexpr UINT kSaveId = 2876;
    static constexpr UINT kApModeComboId = 1420;
    static constexpr UINT kRawRuleListId = 2949;
    static constexpr UINT kMssidListId = 2951;
    static constexpr UINT kSsidIndexHolderId = 2953;
    static constexpr UINT kActionComboId = 2955;
    static constexpr UINT kStartTimeHolderId = 2957;
    static constexpr UINT kEndTimeHolderId = 2959;
    static constexpr UINT kAllDaySelectComboId = 2962;
    static constexpr UINT kDayMaskHolderId = 2965;
    static constexpr UINT kNodeStatusHolderId = 2970;
    static constexpr UINT kOverNightHolderId = 1022;
    static constexpr int kDayCount = 7;

    explicit CScheduleDlg(CWnd* pParent = nullptr);
    ~CScheduleDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the AP mode, the Multi-SSID list and the switch, starts the read of the rule list and
    // resets the form.
    void Refresh();
    // Nonzero while any group of the page has a request in progress.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }
    void IniSnmpRequest();
    void UpdateScrollSize();

    static void OnRuleListDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnStatusChange(UINT nCtrlId, void* pPage);
    // Mode 1 enables the form, mode 0 disables it; "Del" and "Edit" then follow the selection.
    void EnableForm(int nMode);
    // TRUE when a record of the working list (other than pExcept) has exactly this SSID index.
    BOOL SsidHasRule(const CString& strSsidIndex, const CSchedule* pExcept = nullptr) const;

    // "07:05" from the hour and minute edits.
    static CString FormatTime(const CString& strHour, const CString& strMinute);
    // The day mask of a days text ("All Week" is 127) as decimal text; the days found go into
    // the day check values.
    CString DaysToMask(const CString& strDays);
    // The text cut at its first "-" into the two edits, trimmed.
    static void SplitTimeFrame(const CString& strTimeFrame, CWnd* pStartEdit, CWnd* pEndEdit);

    afx_msg void OnAdd();
    afx_msg void OnClear();
    afx_msg void OnSave();
    afx_msg void OnDel();
    afx_msg void OnEdit();
    afx_msg void OnAllWeek();
    afx_msg void OnSelectDays();
    afx_msg void OnSsidIndexChange();
    afx_msg void OnAllDays();

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pApModeGroup = nullptr;
    CSnmpCtrlBinding* m_pMssidGroup = nullptr;
    CSnmpCtrlBinding* m_pStatusGroup = nullptr;
    CSnmpCtrlBinding* m_pRuleListGroup = nullptr;
    CSnmpCtrlBinding* m_pDeleteGroup = nullptr;
    CSnmpCtrlBinding* m_pAddGroup = nullptr;

    CRecordList<CSchedule> m_rules;
    CSchedule* m_pSelected = nullptr;
    bool m_bEditMode = false;
    // Bound to the day check boxes, Mon to Sun.
    int m_nDayChecks[kDayCount] = {};
    // Scratch of DaysToMask, Mon to Sun.
    int m_nDayFlags[kDayCount] = {};
    // The failure of a write, shown again when the read that follows it ends.
    CString m_strWriteFailure;

    CNotifyComboBox m_cbStatus;
    CNotifyEdit m_edName;
    CComboBox m_cbSsidIndex;
    CEdit m_edSsid;
    CButton m_rbAllWeek;
    CButton m_rbSelectDays;
    CButton m_chkAllDay;
    CEdit m_edStartHour;
    CEdit m_edStartMinute;
    CEdit m_edEndHour;
    CEdit m_edEndMinute;
    CButton m_chkOvernight;
    CXListCtrl m_lcRules;
    COwnerDrawButton m_btnAdd;
    COwnerDrawButton m_btnClear;
    COwnerDrawButton m_btnDel;
    COwnerDrawButton m_btnEdit;
    COwnerDrawButton m_btnSave;
    CNotifyComboBox m_cbApMode;
    CNotifyListCtrl m_lcRawRules;
    CNotifyListCtrl m_lcMssid;
    CRangeEdit m_edSsidIndexHolder;
    CNotifyComboBox m_cbAction;
    CNotifyEdit m_edStartTimeHolder;
    CNotifyEdit m_edEndTimeHolder;
    CNotifyComboBox m_cbAllDaySelect;
    CRangeEdit m_edDayMaskHolder;
    CRangeEdit m_edNodeStatusHolder;
    CNotifyEdit m_edOverNightHolder;

protected:
    afx_msg void OnListClick(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void EnableIds(std::initializer_list<UINT> ids, bool bEnable);
    // Name, SSID index, the day radios and boxes, "All Day(s)", the times and "Overnight", each as
    // its neighbours allow.
    void EnableRuleFields();
    void EnableDayBoxes(bool bEnable);
    void EnableTimes(bool bEnable);
    bool IsClientMode() const;
    bool IsScheduleOn() const;
    void ShowRow(int nRow);
    // A record with the values of hidden row nRow as the device gave them.
    CSchedule* RecordFromRow(int nRow) const;
    // The add group's items 2 to 4 for an all-day rule or one with times.
    void SetTimeAccess(bool bAllDay);
    void WriteDelete(const CString& strSsidIndex);
    // Puts the rule into the holders and writes the add group.
    void WriteRule(const CSchedule& rule);
    // Adds again, with the values last read from the device, the rules of these SSID indexes;
    // the text of the first failure, empty when all went back.
    CString RestoreRules(const std::vector<CString>& ssidIndexes);
    void StartRuleListRead();
    // The schedule switch read again after a write that failed with nCode (not after a time-out),
    // failures left unsaid.
    void RereadStatusQuietly(int nCode);
    // After a failed write: the text in the status line, the wait ended; with bReread the rule
    // list is read again and its completion shows the text again.
    void ReportWriteFailure(const CString& strFailure, bool bReread);
};
