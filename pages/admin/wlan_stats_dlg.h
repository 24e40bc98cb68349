// CWlanStatsDlg: the WLAN statistics sheet of the "Stats" page (template 200): the radio's eleven
// transmit and receive counters, read on demand, and the command that makes the device clear
// them. After a clear the sheet gives the device two seconds before it reads them again.
#pragma once

#include "platform/controls.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"
#include "ui/scroll_dlg.h"

class CWlanStatsDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 200;
    static constexpr UINT kRefreshId = 2343;
    static constexpr UINT kClearId = 1202;
    static constexpr UINT kClearComboId = 1765;
    static constexpr UINT kSuccessRateId = 2248;
    static constexpr int kCounterCount = 11;
    // The value fields of the counters, in the order of the device's objects.
    static const UINT kCounterIds[kCounterCount];
    // How long the device is given to clear its counters before they are read again.
    static constexpr DWORD kClearPauseMs = 2000;

    explicit CWlanStatsDlg(CWnd* pParent = nullptr);
    ~CWlanStatsDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void Refresh();
    afx_msg void OnClear();
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    static void OnCountersGetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnClearDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pSuccessRateGroup = nullptr;
    CSnmpCtrlBinding* m_pCountersGroup = nullptr;

    CStatic m_stCounters[kCounterCount];
    CStatic m_stSuccessRate;
    CNotifyComboBox m_cbClear;
    COwnerDrawButton m_btnRefresh;
    COwnerDrawButton m_btnClear;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void IniSnmpRequest();
};
