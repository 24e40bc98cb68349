// CLogDlg: the "Log" page (template 167): two radio buttons choose the sub-page that fills the
// group box 2346: 0 Log View (CLogViewDlg, the device's log over TFTP), 1 Log Settings
// (CLogSettingsDlg). Showing the page, or choosing a sub-page, refreshes the sub-page on show.
#pragma once

#include "pages/admin/log_settings_dlg.h"
#include "pages/admin/log_view_dlg.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/scroll_dlg.h"

class CLogDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 167;
    static constexpr UINT kLogViewRadioId = 1279;
    static constexpr UINT kLogSettingsRadioId = 2345;
    static constexpr UINT kFrameId = 2346;
    static constexpr int kLogView = 0;
    static constexpr int kLogSettings = 1;

    explicit CLogDlg(CWnd* pParent = nullptr);
    ~CLogDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Shows the chosen sub-page and reads the device for it.
    void Refresh();
    // Nonzero while a sub-page has a request outstanding.
    BOOL IsBusy() const {
        return m_bindings.IsAnyBusy() || m_dlgLogView.IsBusy() || m_dlgLogSettings.IsBusy();
    }

    afx_msg void OnSelectLog();

    // Exchanged with the radio group that starts at button 1279.
    int m_nSubPage = kLogView;
    CPageBindings m_bindings;
    CLogViewDlg m_dlgLogView;
    CLogSettingsDlg m_dlgLogSettings;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
