// CConfigFileDlg: the "Configuration File" page (template 162).
//
// Update sends a saved configuration file (.dcf) to the device: the device fetches it from the
// FTP server ("Get"), takes it ("configSave") and reboots, and the wait box stays 50 s. Download
// makes the device put its configuration on the FTP server: an empty set of the upgrade group,
// then "Put". Both run the FTP road of CFtpTransfer; with the host's FTP-server object the files
// are local paths chosen in file dialogs, without it names on the remote FTP server of the host's
// settings. The page reads nothing from the device when it is shown.
#pragma once

#include "pages/admin/ftp_transfer.h"
#include "platform/controls.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"
#include "ui/owner_draw_button.h"
#include "ui/scroll_dlg.h"

class CConfigFileDlg : public CScrollDlg {
public:
    static constexpr UINT IDD = 162;
    static constexpr UINT kUploadFileId = 1029;
    static constexpr UINT kBrowseId = 2283;
    static constexpr UINT kUpdateId = 2344;
    static constexpr UINT kDownloadLabelId = 2644;
    static constexpr UINT kDownloadFileId = 1151;
    static constexpr UINT kDownloadId = 1208;
    // The device reboots after taking a configuration; the wait lasts this long.
    static constexpr UINT kRebootWaitMs = 50000;
    // Transfer modes.
    static constexpr int kDownload = 0;
    static constexpr int kUpload = 1;

    explicit CConfigFileDlg(CWnd* pParent = nullptr);
    ~CConfigFileDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Nonzero while any group of the page has a request outstanding.
    BOOL IsBusy() const { return m_bindings.IsAnyBusy(); }
    void UpdateScrollSize(const CRect& rcPage);

    // The download road for a name (a local path, or a name on the remote server).
    void DownloadConfigFile(CString strName);
    static CString GetFileDir(const CString& strPath) { return CFtpTransfer::PathFolder(strPath); }
    static CString GetFileName(const CString& strPath) {
        return CFtpTransfer::PathFileName(strPath);
    }

    static void OnFtpCommandDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pPage);
    static void OnUpgradeCommandDone(CSnmpBinding* pBinding, const SnmpResult* pResult,
                                     void* pPage);

    CPageBindings m_bindings;
    CFtpTransfer m_transfer;
    CString m_strUploadFile;
    CString m_strDownloadFile;
    int m_nMode = kUpload;

    COwnerDrawButton m_btnBrowse;
    COwnerDrawButton m_btnUpdate;
    COwnerDrawButton m_btnDownload;

    afx_msg void OnBrowse();
    afx_msg void OnUpdate();
    afx_msg void OnDownload();

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void HideSystemSettings();
    void ArrangeForFtpServer();
};
