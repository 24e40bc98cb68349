// CMultiSsidDlg: the "Multi-SSID" page (template 158).
//
// NOTE: the page's controls and SNMP groups come with the page's own work; until then it offers
// the page protocol the frame and the view rely on: Create(template, view), Refresh, IsBusy
// answering from the bindings it owns, and the bindings deleted when its window is destroyed.
#pragma once

#include "snmp/snmp_ctrl_binding.h"
#include "ui/scroll_dlg.h"

class CMultiSsidDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 158;

    explicit CMultiSsidDlg(CWnd* pParent = nullptr);
    ~CMultiSsidDlg() override;

    BOOL OnInitDialog() override;
    // Reads the page's objects from the device into its controls.
    void Refresh();
    // Re-reads the Multi-SSID state, priority and table for the Wireless page's refresh.
    void RefreshForWireless();
    // Nonzero while any binding of the page has a request outstanding.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    CPageBindings m_bindings;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

// The module-wide Multi-SSID page: built when the module loads, its window made with the view's.
extern CMultiSsidDlg g_dlgMultiSsid;
