// CLogViewDlg: the Log page's "Log View" sub-page (template 181): the device's system log as a
// list of time, priority and message, its count, and "Clear".
//
// A refresh runs a TFTP server (VrTFTPServer) in the module's folder and asks the device to
// upload its log there as "LogFile.RD": the server address (the PC address facing the device),
// the file name and "get" in one set. The server takes that one file name, and only from the
// device. The old file is removed before the request, and the list is read once the new file
// is complete; when nothing has come within the wait (kLogWaitMs, longer while a transfer is
// still arriving) the list shows the file error instead of a stale log. An upload that came and
// failed (too large, timed out, ended by the device's error packet) shows its own reason in a
// box and on the status line, with the list empty.
//
// The server's UDP port is the module setting Module/LogTftpPort (default 69, the protocol's
// port, which needs privilege on most systems), its folder Module/LogFolder (default the
// module's folder "KWR-5170" beside the module).
#pragma once

#include "platform/controls.h"
#include "platform/dialog.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"

class VrTFTPServer;
struct VrTFTPMsg;

class CLogViewDlg : public CDialog {
public:
    static constexpr UINT IDD = 181;
    static constexpr UINT kListId = 1176;
    static constexpr UINT kCountId = 2531;
    static constexpr UINT kClearId = 1188;
    static constexpr UINT kServerIpId = 2349;
    static constexpr UINT kFileNameId = 1142;
    static constexpr UINT kGetComboId = 1411;
    static constexpr UINT kClearComboId = 1445;
    static constexpr UINT_PTR kLogTimer = 1;
    // How long the page waits for the device's upload after the device acknowledged the request.
    static constexpr UINT kLogWaitMs = 10000;
    static constexpr LPCTSTR kLogFileName = "LogFile.RD";
    static constexpr int kDefaultTftpPort = 69;

    explicit CLogViewDlg(CWnd* pParent = nullptr);
    ~CLogViewDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Starts a log fetch.
    void Refresh();
    // Nonzero while either group has a request outstanding.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }
    // A fetch has been started and its log not read yet (the request, then the upload).
    bool IsFetching() const { return m_fetch != Fetch::Idle; }
    // Fills the list from the file (one entry a line); a file that cannot be read shows the
    // framework's error box and leaves the list empty with the count "0".
    void LoadLogFile(const CString& strPath);

    // The folder the server stores into, and the log's path in it.
    static CString LogFolder();
    static CString LogPath();

    static void OnGetLogDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnClearDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnTransferMessage(VrTFTPMsg* pMsg, bool& bContinue);

    CPageBindings m_bindings;
    CSnmpCtrlBinding* m_pLogGroup = nullptr;
    CSnmpCtrlBinding* m_pClearGroup = nullptr;
    VrTFTPServer* m_pTftpServer = nullptr;

    CListCtrl m_listLog;
    CStatic m_stCount;
    COwnerDrawButton m_btnClear;
    CNotifyIPAddressCtrl m_ipServer;
    CNotifyEdit m_editFileName;
    CNotifyComboBox m_cbGetLog;
    CNotifyComboBox m_cbClear;

    afx_msg void OnClear();

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Where a fetch stands: the request sent, then (the device said yes) the wait for the file.
    enum class Fetch { Idle, Requested, Waiting };
    // The address the device uploads to, into the hidden field; false after "Get Server IP
    // fail.".
    bool FillServerAddress();
    void FinishFetch();

    Fetch m_fetch = Fetch::Idle;
    // The upload ended (stored or failed) before the device's answer to the request came.
    bool m_bTransferEnded = false;
    // Why the fetch's upload failed, as the server says it; empty while none has failed.
    CString m_strTransferFailure;
};
