// CWirelessDlg: the "Wireless" page (template 142), a module-wide object built when the module
// loads; its window is created with the view's each time the window opens.
//
// NOTE: the page's controls, sub-pages and SNMP groups come with the page's own work; until then
// it offers the page protocol the frame and the view rely on.
#pragma once

#include "snmp/snmp_ctrl_binding.h"
#include "ui/scroll_dlg.h"

class CMainView;

class CWirelessDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 142;

    explicit CWirelessDlg(CWnd* pParent = nullptr);
    ~CWirelessDlg() override;

    BOOL OnInitDialog() override;
    void Refresh();
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }
    // Binds the radio group to the radio sub-pages for a radio layout (0: one radio); the
    // Information page calls it while it builds its groups.
    void SetRadioMibTable(int nLayout);
    // Reads each radio's AP mode into the sub-pages' AP-mode combos (20000 for radio 1) and the
    // band into the band combo. Stand-in until the Wireless page's AP-mode services land: it
    // reads nothing.
    void RefreshApMode() {}
    // The view, stored right after the page's window is created.
    void SetMainView(CMainView* pView) { m_pMainView = pView; }

    CPageBindings m_bindings;
    CMainView* m_pMainView = nullptr;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

extern CWirelessDlg g_dlgWireless;
