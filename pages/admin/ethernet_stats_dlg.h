// CEthernetStatsDlg: the Ethernet statistics sheet of the "Stats" page (template 199): the port's
// six transmit and receive counters, read on demand, and the command that makes the device clear
// them. The template's further rows (multicast, broadcast, packet lengths) have no object and are
// hidden.
#pragma once

#include "platform/controls.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"
#include "ui/scroll_dlg.h"

class CEthernetStatsDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 199;
    static constexpr UINT kRefreshId = 2343;
    static constexpr UINT kClearId = 2517;
    static constexpr UINT kClearComboId = 1765;
    static constexpr int kCounterCount = 6;
    static const UINT kCounterIds[kCounterCount];
    // What the sheet loses once the rows without an object are hidden.
    static constexpr int kShrinkPixels = 50;

    explicit CEthernetStatsDlg(CWnd* pParent = nullptr);
    ~CEthernetStatsDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void Refresh();
    afx_msg void OnClear();
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    static void OnCountersGetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnClearDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pCountersGroup = nullptr;

    CStatic m_stCounters[kCounterCount];
    CNotifyComboBox m_cbClear;
    COwnerDrawButton m_btnRefresh;
    COwnerDrawButton m_btnClear;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void HideUnboundRows();
};
