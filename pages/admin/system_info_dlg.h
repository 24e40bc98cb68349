// CSystemInfoDlg: the "Information" page (template 171), the start page, and the save-and-wait
// protocol every page's save runs through.
//
// The page reads the device's summary (model, time, up time, firmware, address, mode, name,
// location, MAC addresses) and hands the AP-mode text to the frame. It lives as long as the
// window, so it also carries the hidden fields other pages read (the Multi-SSID/WDS support
// field 2575) and the save-and-wait protocol:
//
//   a page's save:  ShowSaveWait(0) ... the page's write ... its result text ... FinishSave(0)
//   "Save and Activate": ShowSaveWait(1), FinishSave(1) (the device applies its settings)
//
// A wait disables the frame and shows a wait box; it ends on one of the page's one-shot timers:
// timer 1 (100 ms) after FinishSave(0), timer 2 (45 s) after the device answered the apply, which
// then brings the window back to this page. A failed apply ends its wait at once instead and
// leaves its error in the status line.
#pragma once

#include "platform/controls.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"
#include "ui/scroll_dlg.h"

class CWaitDlg;

class CSystemInfoDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 171;
    static constexpr UINT kModelNameId = 2185;
    static constexpr UINT kIpAddressId = 2203;
    static constexpr UINT kOperationModeId = 2753;
    static constexpr UINT kApModeComboId = 1425;
    static constexpr UINT kMssidComboId = 1421;
    static constexpr UINT kApplyComboId = 1419;
    static constexpr UINT kMssidWdsSupportId = 2575;
    static constexpr UINT_PTR kSaveTimer = 1;
    static constexpr UINT_PTR kApplyTimer = 2;
    static constexpr UINT kSaveTimerMs = 100;
    static constexpr UINT kApplyTimerMs = 45000;

    explicit CSystemInfoDlg(CWnd* pParent = nullptr);
    ~CSystemInfoDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Reads the summary and the AP mode; the frame learns the AP-mode text.
    void Refresh();
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }
    // Field 2575 reads "1" from now on (a wireless page found Multi-SSID/WDS support).
    void SetMssidWdsSupport();

    // mode 0: a page's save; nonzero: "Save and Activate".
    void ShowSaveWait(int nMode);
    int FinishSave(int nMode);
    void ShowRefreshWait();
    void EndRefreshWait();

    static void OnSummaryGetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnApplyDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pApModeGroup = nullptr;
    CSnmpCtrlBinding* m_pSummaryGroup = nullptr;
    CSnmpCtrlBinding* m_pApplyGroup = nullptr;
    CSnmpCtrlBinding* m_pWdsRefreshGroup = nullptr;
    CWaitDlg* m_pWaitDlg = nullptr;
    CString m_strAnimationPath;
    // Set while the refresh that ends "Save and Activate" runs: its success leaves "Save OK!" in
    // the status line (a failure still reports itself).
    bool m_bQuietRead = false;

    CStatic m_stModelName;
    CStatic m_stSystemTime;
    CStatic m_stUpTime;
    CStatic m_stFirmware;
    CStatic m_stIpAddress;
    CStatic m_stOperationMode;
    CStatic m_stMacAddress;
    CStatic m_stSystemName;
    CStatic m_stLocation;
    CStatic m_stSsidMacStart;
    CStatic m_stSsidMacEnd;
    CStatic m_stMssidWdsSupport;
    CStatic m_stTurboA;
    CStatic m_stTurboG;
    CStatic m_stCountryCode;
    CStatic m_stApModesSupported;
    CStatic m_stModeTextChange;
    CStatic m_stWdsRefresh;
    CStatic m_stRepeaterWpa;
    CStatic m_stDhcpFunction;
    CNotifyComboBox m_cbApMode;
    CNotifyComboBox m_cbMssidState;
    CNotifyComboBox m_cbApply;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void BuildGroups();
    void ReadApMode();
    void OpenWaitDlg(LPCTSTR pszLabel);
    void EndWait();
    void ReturnToThisPage();
};
