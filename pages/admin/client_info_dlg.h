// CClientInfoDlg: the "Client Information" page (template 166): the wireless stations associated
// with the access point.
//
// The device builds its station table on demand: a refresh reads the radio's band through the
// Device Information page (for the title), writes the trigger dot11ClientInformationRefresh and,
// once the device has taken it, walks the table into a hidden list. The visible list shows the
// stations with display formatting ("45 %" for the signal), and the wireless MAC access-control
// sub-page of the Filters page gets the same rows as candidates for its list. That sub-page also
// starts this page's refresh, raising the one-shot flag so the walk's completion reports
// "Refresh..." (its own refresh is still running) instead of "Get OK.".
//
// NOTE: a walk that fails reports its own text and leaves the rows shown before.
#pragma once

#include "platform/controls.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"
#include "ui/scroll_dlg.h"

class CClientInfoDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 166;
    static constexpr UINT kTitleId = 2301;
    static constexpr UINT kCountId = 2291;
    static constexpr UINT kStationsListId = 2297;
    static constexpr UINT kTableListId = 2295;
    static constexpr UINT kRefreshId = 2343;
    // Columns of the hidden station list (the station table's order).
    enum TableColumn {
        kIndexColumn = 0,
        kMacColumn = 1,
        kBandColumn = 2,
        kAuthenticationColumn = 3,
        kSignalColumn = 4,
        kPowerSavingColumn = 5,
        kSsidColumn = 6,
        kTableColumns = 7,
    };

    explicit CClientInfoDlg(CWnd* pParent = nullptr);
    ~CClientInfoDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Writes the trigger; its completion walks the station table.
    afx_msg void Refresh();
    // Nonzero while the trigger or the walk is outstanding.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }
    // Rebuilds the visible list from the hidden one and hands the rows on.
    void FillStationLists();

    static void OnRefreshDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnStationsDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);

    // Set by the access-control sub-page just before it starts this page's refresh.
    int m_nOneShot = 0;

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pTriggerGroup = nullptr;
    CSnmpCtrlBinding* m_pStationsGroup = nullptr;

    CStatic m_stTitle;
    CStatic m_stCount;
    CStatic m_stSecondTitle;
    CStatic m_stSecondCount;
    CListCtrl m_lstStations;
    CNotifyListCtrl m_lstTable;
    CNotifyComboBox m_cbTrigger;
    CNotifyComboBox m_cbSecondTrigger;
    COwnerDrawButton m_btnRefresh;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
