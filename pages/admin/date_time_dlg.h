// CDateTimeDlg: the "Date and Time" page (template 173): the device's time and time zone, and
// either automatic time from an NTP server or a date and time typed by the user, with the zone's
// daylight-saving dates.
//
// A read goes: Refresh (mode and daylight-saving groups read at once, the time group requested),
// the time group's completion, a 1 ms timer, the zone flags from "SNTPFile.RD" beside the module,
// "Get OK.". A save goes: the save wait, the time group's SET, its completion, the synchronous
// SETs of the mode and daylight-saving groups, Refresh, "Setting Success", the end of the wait.
//
// What a save writes depends on "Enable NTP Server": with NTP the server address, the interval
// and sntpStatus 1; by hand the pickers' date and time as "MM-DD-YYYY HH:MM:SS" and sntpStatus 0.
// Both write the time zone, the daylight-saving check and the eight daylight-saving dates.
#pragma once

#include "pages/page_support.h"
#include "platform/controls.h"
#include "platform/datetime.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"
#include "ui/scroll_dlg.h"

class CDateTimeDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 173;
    static constexpr UINT kDeviceTimeId = 2289;
    static constexpr UINT kTimeZoneId = 1403;
    static constexpr UINT kDaylightSavingId = 1612;
    static constexpr UINT kNtpEnableId = 1688;
    static constexpr UINT kServerId = 1016;
    static constexpr UINT kPickServerId = 2661;
    static constexpr UINT kServerListId = 1711;
    static constexpr UINT kDateId = 2665;
    static constexpr UINT kTimeId = 2666;
    static constexpr UINT kCopyTimeId = 2667;
    static constexpr UINT kSaveId = 2118;
    static constexpr UINT kIntervalId = 1320;
    static constexpr UINT kOffsetId = 1346;
    static constexpr UINT kTimeToSetId = 2708;
    // The daylight-saving start month, week, day and hour, then the same for the end.
    static constexpr UINT kDstComboIds[8] = {1358, 1455, 1468, 1479, 1489, 1498, 1506, 1512};
    static constexpr int kZoneCount = 75;
    static constexpr UINT_PTR kFileTimer = 1;
    static constexpr char kSntpFileName[] = "SNTPFile.RD";

    explicit CDateTimeDlg(CWnd* pParent = nullptr);
    ~CDateTimeDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Reads the device; called by the frame and after a save.
    void Refresh();
    // Nonzero while any of the four groups has a request outstanding.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }
    // Fills the zone flags from the file of that name in the model folder beside the module.
    // A file error shows the framework's box for it and keeps the flags.
    bool LoadSntpFile(LPCTSTR pszFileName);

    static void OnGetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnSetDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);

    afx_msg void OnTimeZoneChanged();
    afx_msg void OnDaylightSaving();
    afx_msg void OnNtpEnable();
    afx_msg void OnPickTimeServer();
    afx_msg void OnCopyComputerTime();
    afx_msg void OnSave();

    // The time-server list's position (0 is the prompt).
    int m_nTimeServer = 0;
    COleDateTime m_dtDate;
    COleDateTime m_dtTime;
    // Per zone in list order: nonzero when the zone has daylight saving.
    int m_nDstFlags[kZoneCount] = {};
    // The text of a failed write while the page reads the device again after it; the read's end
    // shows it instead of "Get OK.".
    CHeldStatusText m_heldFailure;

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pTimeGroup = nullptr;
    CSnmpCtrlBinding* m_pModeGroup = nullptr;
    CSnmpCtrlBinding* m_pRefreshGroup = nullptr;
    CSnmpCtrlBinding* m_pDstGroup = nullptr;

    CStatic m_stDeviceTime;
    CNotifyComboBox m_cbTimeZone;
    CButton m_chkDaylightSaving;
    CComboBox m_cbDst[8];
    CComboBox m_cbOffset;
    CButton m_chkNtpEnable;
    CNotifyIPAddressCtrl m_ipServer;
    CButton m_btnPickServer;
    CComboBox m_cbServerList;
    CDateTimeCtrl m_dtcDate;
    CDateTimeCtrl m_dtcTime;
    CButton m_btnCopyTime;
    COwnerDrawButton m_btnSave;
    CComboBox m_cbInterval;
    CStatic m_stTimeToSet;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Turns the template's layout into the page's (see the template's comment).
    void ArrangeControls();
    static void OnTimeZoneSelected(UINT nCtrlId, void* pPage);
    // The zone's daylight-saving flag applied to the check box and the eight date combos. A
    // zone without daylight saving disables the check; a person's choice also clears it, while
    // a read (bKeepCheck) leaves the device's value.
    void ApplyZoneFlag(bool bKeepCheck);
    // After a failed write (its text shown, the wait ended): the page reads the device again so
    // it shows what the device holds, and the failure stays in the status line. A device that
    // did not answer is not asked again.
    void ReadAgainAfterFailure(const CString& strFailure, int nCode);
};
