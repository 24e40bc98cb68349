// CSystemInfoDlg: the "Information" page (template 171), the start page, and the save-and-wait
// protocol every page's save runs through.
//
// A save or apply disables the frame and shows a wait box; the wait ends on one of the page's
// one-shot timers: timer 1 (100 ms) after a save, timer 2 (45 s) after the device answered an
// apply, which then brings the window back to this page.
//
// NOTE: the page's own controls and groups come with the page's own work; until then Refresh
// reads nothing.
#pragma once

#include "platform/controls.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/scroll_dlg.h"

class CWaitDlg;

class CSystemInfoDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 171;
    static constexpr UINT kApplyComboId = 1419;
    static constexpr UINT_PTR kSaveTimer = 1;
    static constexpr UINT_PTR kApplyTimer = 2;
    static constexpr UINT kSaveTimerMs = 100;
    static constexpr UINT kApplyTimerMs = 45000;

    explicit CSystemInfoDlg(CWnd* pParent = nullptr);
    ~CSystemInfoDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void Refresh();
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }

    // mode 0: a page's save; nonzero: "Save and Activate".
    void ShowSaveWait(int nMode);
    int FinishSave(int nMode);
    void ShowRefreshWait();
    void EndRefreshWait();
    static void OnApplyDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);

    CPageBindings m_bindings;
    CWaitDlg* m_pWaitDlg = nullptr;
    CString m_strAnimationPath;
    CSnmpCtrlBinding* m_pApplyGroup = nullptr;
    CComboBox m_cbApply;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void OpenWaitDlg(LPCTSTR pszLabel);
    void EndWait();
};
