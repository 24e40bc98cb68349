// CQosDlg: the "QoS" page (template 197): quality of service on or off, the HTTP and automatic
// priority classifiers, and the device's QoS rule table.
//
// The rule table has a fixed number of slots; a slot without a name is free. The hidden list
// 1194 holds every slot as the rule group reads it (its selected row is the row the group
// writes); the rule list 1183 shows the named slots, each row remembering its hidden row, so a
// click, the write of an edited rule, a delete and the rule states all reach the rule's own slot
// (its Index) whatever free slots come before it. "Add" writes the form into the first free slot,
// whichever rule was clicked before; only Apply writes the clicked rule's row.
//
// Ready guards against overlapping refreshes: it is cleared while a rule walk runs.
#pragma once

#include "pages/network/page_requests.h"
#include "platform/controls.h"
#include "platform/kits/xlistctrl.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/filter_edits.h"
#include "ui/notify_controls.h"
#include "ui/scroll_dlg.h"

class CQosDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 197;
    static constexpr UINT kQosStatusId = 1469;
    static constexpr UINT kHttpId = 1697;
    static constexpr UINT kAutomaticId = 1712;
    static constexpr UINT kNameId = 1042;
    static constexpr UINT kPriorityId = 1431;
    static constexpr UINT kProtocolId = 1451;
    static constexpr UINT kProtocolNumberId = 1153;
    static constexpr UINT kHost1FirstIpId = 1021;
    static constexpr UINT kHost1LastIpId = 1015;
    static constexpr UINT kHost1FirstPortId = 1339;
    static constexpr UINT kHost1LastPortId = 1741;
    static constexpr UINT kHost2FirstIpId = 1084;
    static constexpr UINT kHost2LastIpId = 1093;
    static constexpr UINT kHost2FirstPortId = 1355;
    static constexpr UINT kHost2LastPortId = 1753;
    static constexpr UINT kClearId = 1202;
    static constexpr UINT kRuleListId = 1183;
    static constexpr UINT kTableListId = 1194;
    static constexpr UINT kDelId = 1209;
    static constexpr UINT kAddId = 2800;
    static constexpr UINT kApplyId = 2117;
    static constexpr UINT kRuleStateId = 1324;
    static constexpr UINT kDeleteIndexId = 1480;
    // Items (and hidden-list columns) of the rule table.
    enum RuleItem {
        kIndexItem = 0,
        kStateItem,
        kNameItem,
        kPriorityItem,
        kProtocolItem,
        kProtocolTypeItem,
        kHost1FirstIpItem,
        kHost1LastIpItem,
        kHost1IpRangeItem,
        kHost1FirstPortItem,
        kHost1LastPortItem,
        kHost1PortRangeItem,
        kHost2FirstIpItem,
        kHost2LastIpItem,
        kHost2IpRangeItem,
        kHost2FirstPortItem,
        kHost2LastPortItem,
        kHost2PortRangeItem,
    };
    // Entries of the protocol combo.
    enum Protocol { kAny = 0, kTcp, kUdp, kBoth, kIcmp, kOther };

    explicit CQosDlg(CWnd* pParent = nullptr);
    ~CQosDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Reads the status, the classifiers and the rule table (only while no walk runs).
    void Refresh();
    // Nonzero while the status, classifier or rule group has a request outstanding.
    BOOL IsBusy() const;

    void EnableByQosState();
    void OnProtocolChange();
    void ResetRuleForm();
    void BuildRuleList();
    void EnableRuleButtons(BOOL bEnable);
    // The form's checks in order; FALSE after the failing check's message box.
    BOOL ValidateRuleForm();
    // Selects that row of the hidden table (the rule group fills the form from it) and puts its
    // Index into the delete field.
    void SelectTableRow(int nTableRow);
    // The hidden row that row nRow of the rule list shows; -1 when there is none.
    int TableRowOf(int nRow) const;

    afx_msg void OnAdd();
    afx_msg void OnDel();
    afx_msg void OnSave();
    afx_msg void OnClear();

    static void OnStatusDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnStatusSetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnClassifierSetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnRulesDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnRulesSetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnDeleteDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnRuleStatusDone(const SnmpResult* pResult, CSnmpVarList* pList, void* pPage);

    CPageBindings m_bindings;
    // The delete group alone, outside the groups the busy test asks.
    CPageBindings m_deleteBindings;
    CSnmpCtrlBinding* m_pStatusGroup = nullptr;
    CSnmpCtrlBinding* m_pClassifierGroup = nullptr;
    CSnmpCtrlBinding* m_pRuleGroup = nullptr;
    CSnmpCtrlBinding* m_pDeleteGroup = nullptr;

    CNotifyComboBox m_cbQosStatus;
    CButton m_chkHttp;
    CButton m_chkAutomatic;
    CEdit m_edName;
    CNotifyComboBox m_cbPriority;
    CNotifyComboBox m_cbProtocol;
    CEdit m_edProtocolNumber;
    CNotifyIPAddressCtrl m_ipHost1First;
    CNotifyIPAddressCtrl m_ipHost1Last;
    CRangeEdit m_edHost1FirstPort;
    CRangeEdit m_edHost1LastPort;
    CNotifyIPAddressCtrl m_ipHost2First;
    CNotifyIPAddressCtrl m_ipHost2Last;
    CRangeEdit m_edHost2FirstPort;
    CRangeEdit m_edHost2LastPort;
    CButton m_btnClear;
    CXListCtrl m_lstRules;
    CNotifyListCtrl m_lstTable;
    CButton m_btnDel;
    CButton m_btnAdd;
    CButton m_btnApply;
    CNotifyComboBox m_cbRuleState;
    CEdit m_edHost1IpRange;
    CEdit m_edHost1PortRange;
    CEdit m_edHost2IpRange;
    CEdit m_edHost2PortRange;
    CEdit m_edDeleteIndex;

    // Every table row holds a named rule.
    bool m_bTableFull = false;
    // Set while an apply runs; cleared by each rule walk.
    bool m_bApplying = false;
    // No rule walk is running.
    bool m_bReady = true;
    // A rule was clicked since the rule list was last built (what Del deletes).
    bool m_bRuleClicked = false;
    // The writes of an Add or Apply; the last one back ends the wait.
    CWriteBatch m_writes;
    // The writes are an Apply with QoS disabled: the status alone, answered "OK.".
    bool m_bStatusOnly = false;
    CHeldStatusText m_heldStatus;

protected:
    afx_msg void OnRuleListClick(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // The visible rule form as a person fills it.
    struct RuleForm {
        CString strName;
        int nPriority = -1;
        int nProtocol = -1;
        CString strNumber;
        CString strIps[4];   // host 1 first and last, host 2 first and last; empty: blank
        CString strPorts[4]; // in the same order
    };
    RuleForm ReadRuleForm() const;
    void WriteRuleForm(const RuleForm& form);
    // The first hidden row without a name (a free slot); -1 when the table is full.
    int FirstFreeTableRow() const;
    // One write of an Add or Apply, counted in the batch (a write that cannot start counts as
    // failed).
    void StartWrite(CSnmpBinding& group);
    void WriteDone(const SnmpResult* pResult);
    // The last write is back: the result in the status line, the wait ended, the rules read
    // again; after a failure the status and classifiers too, the failure staying on show.
    void FinishWrites();
    void IniSnmpRequest();
    // QoS forced off while radio 1 is a wireless client.
    void ApplyClientMode();
    // The form after a rule click: blank addresses and zero ports show empty.
    void NormalizeRuleForm();
    void FillFormFromRow(int nRow);
    // Reads the rule table again; the page is not ready until the walk ends.
    void WalkRules();
    bool IsQosEnabled() const;
    // The hidden row of the rule clicked since the list was built (the selected rule list row);
    // -1 when there is none.
    int ClickedRuleRow() const;
    static void OnQosStateSelected(UINT nCtrlId, void* pPage);
    static void OnProtocolSelected(UINT nCtrlId, void* pPage);
};
