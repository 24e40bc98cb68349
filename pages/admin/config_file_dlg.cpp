/*
 * Sends a configuration file to the device or has the device save its own, through CFtpTransfer
 * and the FTP server. For an upload, OnUpdate checks the name and asks for confirmation before
 * starting a "Get". OnFtpCommandDone then follows with the configSave upgrade, and
 * OnUpgradeCommandDone ends in a reboot wait. For a download, OnDownload picks a name and
 * DownloadConfigFile starts the put road. OnUpgradeCommandDone then follows with "Put", and
 * OnFtpCommandDone reports success. Both callbacks branch on m_nMode, which OnUpdate and
 * OnDownload set before anything else. Each road ends through the end timer, which OnTimer turns
 * into End.
 */
#include "pages/admin/config_file_dlg.h"

#include "common/ctrl_layout.h"
#include "common/exception.h"
#include "common/status_text.h"
#include "platform/file_dialog.h"
#include "platform/msgbox.h"
#include "plugin/plugin_app.h"
#include "ui/page_view.h"

namespace {

// The FTP group 10 s (synchronous); command and upgrade 50 s; the restart the default.
const FtpTransferSpec kTransferSpec = {
    1000, 5000, &CConfigFileDlg::OnFtpCommandDone, 5000, &CConfigFileDlg::OnUpgradeCommandDone, 0};

// The filter lists several types, while OnUpdate goes on only with names that contain ".dcf".
constexpr LPCTSTR kBrowseFilter = "All Files(*.*)|*.*|JPG File(*.jpg)|*.jpg|GIF File(*.gif)|*.gif|"
                                  "HTM File(*.htm)|*.htm|HTML File(*.html)|*.html||";
// Used only by the save dialog on the host-server road of OnDownload.
constexpr LPCTSTR kSaveFilter = "(*.DCF)|*.dcf|(*.*)|*.*||";
// Shared by the upload check in OnUpdate and the download check in DownloadConfigFile.
constexpr LPCTSTR kEmptyNameText = "Empty file is not accepted";

// The System Settings box: its commands live on the System page.
const UINT kSystemSettingsCtrls[] = {2645, 2646, 2647, 2467, 2352};

// A control id the template lacks is skipped without error.
void ShowCtrl(CWnd& page, UINT nId, bool bShow) {
    if (CWnd* pCtrl = page.GetDlgItem(static_cast<int>(nId)))
        pCtrl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

} // namespace

// The FTP and upgrade results arrive through the static callbacks named in kTransferSpec, not
// through this map.
BEGIN_MESSAGE_MAP(CConfigFileDlg, CScrollDlg)
ON_BN_CLICKED(CConfigFileDlg::kBrowseId, OnBrowse)
ON_BN_CLICKED(CConfigFileDlg::kUpdateId, OnUpdate)
ON_BN_CLICKED(CConfigFileDlg::kDownloadId, OnDownload)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CConfigFileDlg::CConfigFileDlg(CWnd* pParent) : CScrollDlg(pParent) {}

// Destroys a window that still exists, so OnDestroy kills the timer and deletes the bindings.
CConfigFileDlg::~CConfigFileDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

// The transfer object binds its own controls within the same exchange.
void CConfigFileDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, kUploadFileId, m_strUploadFile);
    DDX_Text(pDX, kDownloadFileId, m_strDownloadFile);
    m_transfer.DoDataExchange(pDX);
    DDX_Control(pDX, kBrowseId, m_btnBrowse);
    DDX_Control(pDX, kUpdateId, m_btnUpdate);
    DDX_Control(pDX, kDownloadId, m_btnDownload);
}

// The controls are shown and hidden before the transfer is created. A Create that throws is
// reported, and the page stays open without a transfer group.
BOOL CConfigFileDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    HideSystemSettings();
    if (g_pPageView)
        UpdateScrollSize(g_pPageView->m_rcPage);
    ArrangeForFtpServer();
    try {
        m_transfer.Create(this, m_bindings, kTransferSpec);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    return TRUE;
}

// The width follows the page view's page rectangle, while the height stays the page's own.
void CConfigFileDlg::UpdateScrollSize(const CRect& rcPage) {
    CRect rcClient;
    GetClientRect(&rcClient);
    SetScrollSize(rcPage.Width(), rcClient.Height());
}

void CConfigFileDlg::HideSystemSettings() {
    for (UINT nId : kSystemSettingsCtrls)
        ShowCtrl(*this, nId, false);
}

// With the host's FTP server the files are local (Browse, a save dialog); without it they are
// names on the remote server, typed in.
void CConfigFileDlg::ArrangeForFtpServer() {
    // With the host's server, Browse is shown and the typed download name is hidden; without it,
    // the reverse.
    const bool bHostServer = theApp.m_pFtpServer != nullptr;
    ShowCtrl(*this, kBrowseId, bHostServer);
    ShowCtrl(*this, kDownloadFileId, !bHostServer);
    SetDlgItemText(kDownloadLabelId, bHostServer ? "Load settings to Local Hard Drive"
                                                 : "Load settings to FTP Server");
    AlignCtrlLeft(GetDlgItem(kBrowseId), GetDlgItem(kDownloadId));
}

// Only existing files can be chosen; UpdateData(FALSE) puts the path into the upload edit.
void CConfigFileDlg::OnBrowse() {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, kBrowseFilter,
                       this);
    if (dialog.DoModal() != IDOK)
        return;
    m_strUploadFile = dialog.GetPathName();
    UpdateData(FALSE);
}

// m_nMode is set before the checks, so it stays at upload even when this returns early.
void CConfigFileDlg::OnUpdate() {
    m_nMode = kUpload;
    UpdateData(TRUE);
    // UpdateData(TRUE) has just taken the typed name.
    if (m_strUploadFile.IsEmpty()) {
        AfxMessageBox(kEmptyNameText, MB_OK);
        return;
    }
    // Only the device's own configuration files; the extension is compared as written.
    if (GetFileName(m_strUploadFile).Find(".dcf") < 0) {
        AfxMessageBox("File format error! Please try again!", MB_OK);
        return;
    }
    if (MessageBox("Load settings from file ?", "Warning", MB_OKCANCEL) != IDOK)
        return;
    // When ChooseServer refuses the name, nothing is sent.
    if (!m_transfer.ChooseServer(m_strUploadFile))
        return;
    m_transfer.StartFetch(CFtpTransfer::kCommandGet);
}

// With the host's server the name comes from a save dialog; otherwise it comes from the typed
// field.
void CConfigFileDlg::OnDownload() {
    m_nMode = kDownload;
    CString strName;
    if (theApp.m_pFtpServer) {
        CFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           kSaveFilter, this);
        if (dialog.DoModal() != IDOK)
            return;
        strName = dialog.GetPathName();
    } else {
        UpdateData(TRUE);
        strName = m_strDownloadFile;
    }
    DownloadConfigFile(strName);
}

// UpdateData(TRUE) here refreshes the members; strName itself is the value passed in.
void CConfigFileDlg::DownloadConfigFile(CString strName) {
    UpdateData(TRUE);
    if (strName.IsEmpty()) {
        AfxMessageBox(kEmptyNameText, MB_OK);
        return;
    }
    const CString strFileName = GetFileName(strName);
    // Only the name part is tested, in either all-lower or all-upper case. "backup" becomes
    // "backup.dcf", while "backup.DCF" is left unchanged.
    if (strFileName.Find(".dcf") < 0 && strFileName.Find(".DCF") < 0)
        strName += ".dcf";
    if (!m_transfer.ChooseServer(strName))
        return;
    m_transfer.StartPut();
}

// On failure the message depends on the mode, and the road ends after the short delay.
void CConfigFileDlg::OnFtpCommandDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CConfigFileDlg*>(pPage);
    CFtpTransfer& transfer = self->m_transfer;
    if (pResult->nCode != 0) {
        self->MessageBox(self->m_nMode == kUpload ? "Write file fail!Please try again!"
                                                  : "Save file fail!Please try again!");
        SendStatusText(WM_COPYDATA, CFtpTransfer::kConnectFailText);
        transfer.EndAfter(CFtpTransfer::kQuickEndMs);
        return;
    }
    // After an upload, the fetched file still has to be taken, so the configSave upgrade follows.
    if (self->m_nMode == kUpload) {
        transfer.FollowUpUpgrade(CFtpTransfer::kUpgradeConfigSave,
                                 "Configuration upgrade, please wait.",
                                 "Server connected, upgrade configuration file.");
        return;
    }
    // For a download this is the last step: the put has finished.
    SendStatusText(WM_COPYDATA, "Save Configuration file Success.");
    transfer.EndAfter(CFtpTransfer::kQuickEndMs);
}

// The download road restores the upgrade item first, on success or failure.
void CConfigFileDlg::OnUpgradeCommandDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CConfigFileDlg*>(pPage);
    CFtpTransfer& transfer = self->m_transfer;
    if (self->m_nMode == kDownload)
        transfer.RestoreUpgradeItem();
    if (pResult->nCode != 0) {
        if (self->m_nMode == kUpload) {
            SendStatusText(WM_COPYDATA, "Upgrade file fail.");
            self->MessageBox("Upgrade file fail!Please try again!");
        } else {
            SendStatusText(WM_COPYDATA, "Save Configuration file fail.Please try again!");
            self->MessageBox("Save Configuration file fail!Please try again!");
        }
        transfer.EndAfter(CFtpTransfer::kQuickEndMs);
        return;
    }
    // After an upload the device reboots, and the wait lasts kRebootWaitMs (50000).
    if (self->m_nMode == kUpload) {
        transfer.Reboot("Upgrade configuration file success.", kRebootWaitMs);
        return;
    }
    // On the download road the device is now told to put the file.
    transfer.FollowUpCommand(CFtpTransfer::kCommandPut, "Put File...", "Put File...");
}

// Default runs for every timer, including the end timer.
void CConfigFileDlg::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == CFtpTransfer::kEndTimer) {
        m_transfer.End();
        // The upload name is cleared only when a road ends, and the edit is updated from it.
        m_strUploadFile.Empty();
        UpdateData(FALSE);
    }
    Default();
}

// The end timer is killed before the bindings go, so OnTimer cannot call End after they are
// deleted.
void CConfigFileDlg::OnDestroy() {
    KillTimer(CFtpTransfer::kEndTimer);
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
