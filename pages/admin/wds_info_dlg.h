// CWdsInfoDlg: the "WDS Information" page (template 174): the wireless distribution system peers
// the device knows, under a title with the radio's channel and frequency.
//
// The device builds its WDS table on demand: a refresh reads the channel and frequency, writes
// the trigger dot11WdsRefresh and, once the device has taken it, walks the table into a hidden
// list. The visible list shows the peers of that list that are not "empty", with blank cells for
// the values a peer has not given (no MAC, no authentication, no signal).
#pragma once

#include "platform/controls.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"
#include "ui/scroll_dlg.h"

class CWdsInfoDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 174;
    static constexpr UINT kTitleId = 2301;
    static constexpr UINT kCountId = 2291;
    static constexpr UINT kPeersListId = 2305;
    static constexpr UINT kTableListId = 2303;
    static constexpr UINT kRefreshId = 2343;
    // How much wider the title gets on every refresh.
    static constexpr int kTitleGrowth = 100;

    explicit CWdsInfoDlg(CWnd* pParent = nullptr);
    ~CWdsInfoDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the channel, then makes the device build its WDS table and walks it.
    afx_msg void Refresh();
    // Nonzero while any group of the page has a request outstanding.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    static void OnTriggerDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnPeersDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pTriggerGroup = nullptr;
    CSnmpCtrlBinding* m_pPeersGroup = nullptr;
    CSnmpCtrlBinding* m_pChannelGroup = nullptr;

    // What the last refresh read: the frequency in GHz as text, the channel, and the encryption
    // state of the band query (kept, not shown).
    CString m_strFrequency;
    CString m_strChannel;
    CString m_strEncryption;

    CStatic m_stTitle;
    CStatic m_stCount;
    CStatic m_stSecondTitle;
    CStatic m_stSecondCount;
    CListCtrl m_lstPeers;
    CNotifyListCtrl m_lstTable;
    CNotifyComboBox m_cbTrigger;
    CNotifyComboBox m_cbSecondTrigger;
    COwnerDrawButton m_btnRefresh;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Rebuilds the visible list from the hidden one.
    void FillPeersList();
};
