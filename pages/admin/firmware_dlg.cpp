/*
 * Shows the firmware version and drives CFtpTransfer so the device fetches a firmware image, a
 * language pack, an SSL certificate or an SSL key from an FTP server. Each upload click first sets
 * m_nMode, and m_bLanguagePack for images. Upload then checks the file name, fills in the server
 * and starts the get command. OnFtpCommandDone uses those two fields to pick a FetchStep and sends
 * the upgrade command. OnUpgradeCommandDone then either reboots the device, for an image, or swaps
 * the SSL rows. Every path ends through the transfer's end timer, and OnTimer closes the transfer
 * and clears the file names.
 */
#include "pages/admin/firmware_dlg.h"

#include "common/exception.h"
#include "common/status_text.h"
#include "platform/file_dialog.h"
#include "platform/msgbox.h"
#include "plugin/plugin_app.h"
#include "ui/page_view.h"

namespace {

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map. The FTP, command, upgrade and restart
// groups are those of CFtpTransfer.

const SnmpVarItem kVersionTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.3.1", "updateFirmwareVersion", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READONLY},
    {nullptr},
};
// A single read-only item bound to m_stVersion; its read completes in OnVersionDone.
const SnmpGroupSpec kVersionGroup = {
    kVersionTable, SVT_SV, 0, CSnmpBinding::MODE_ASYNC, 1000, &CFirmwareDlg::OnVersionDone,
    nullptr};

// The FTP group 10 s (synchronous); command and upgrade 100 s; the restart 60 s.
const FtpTransferSpec kTransferSpec = {
    1000, 10000, &CFirmwareDlg::OnFtpCommandDone, 10000, &CFirmwareDlg::OnUpgradeCommandDone, 6000};

// Filter for the image and certificate Browse dialogs; the key's dialog gets no filter.
constexpr LPCTSTR kBrowseFilter = "All Files(*.*)|*.*|JPG File(*.jpg)|*.jpg|GIF File(*.gif)|*.gif|"
                                  "HTM File(*.htm)|*.htm|HTML File(*.html)|*.html||";

// What an upload's completion of the command shows and asks the device to do with the file.
struct FetchStep {
    // Entry selected in the upgrade combo before that group is written.
    int nUpgradeIndex;
    // Text put into the wait box.
    LPCTSTR pszLabel;
    // Text sent to the status line.
    LPCTSTR pszStatus;
};
// Uses the same upgrade entry as kFirmwareStep; only its two texts differ.
const FetchStep kLanguagePackStep = {CFtpTransfer::kUpgradeFirmware,
                                     "Language Pack upgrade. Please wait.",
                                     "Server connected, upgrade Language Pack."};
const FetchStep kFirmwareStep = {CFtpTransfer::kUpgradeFirmware, "Firmware upgrade. Please wait.",
                                 "Server connected, upgrade firmware."};
const FetchStep kCertificateStep = {CFtpTransfer::kUpgradeCertificate,
                                    "Certificate upgrade. Please wait.",
                                    "Server connected, upgrade Certificate."};
const FetchStep kKeyStep = {CFtpTransfer::kUpgradeKey, "Key upgrade. Please wait.",
                            "Server connected, upgrade key."};

// A control missing from the template is ignored, as in ShowCtrl.
void EnableCtrl(CWnd& page, UINT nId, bool bEnable) {
    if (CWnd* pCtrl = page.GetDlgItem(static_cast<int>(nId)))
        pCtrl->EnableWindow(bEnable);
}

void ShowCtrl(CWnd& page, UINT nId, bool bShow) {
    if (CWnd* pCtrl = page.GetDlgItem(static_cast<int>(nId)))
        pCtrl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

} // namespace

BEGIN_MESSAGE_MAP(CFirmwareDlg, CScrollDlg)
ON_BN_CLICKED(CFirmwareDlg::kBrowseFirmwareId, OnBrowseFirmware)
ON_BN_CLICKED(CFirmwareDlg::kBrowseLanguagePackId, OnBrowseLanguagePack)
ON_BN_CLICKED(CFirmwareDlg::kBrowseCertificateId, OnBrowseCertificate)
ON_BN_CLICKED(CFirmwareDlg::kBrowseKeyId, OnBrowseKey)
ON_BN_CLICKED(CFirmwareDlg::kUploadFirmwareId, OnUploadFirmware)
ON_BN_CLICKED(CFirmwareDlg::kUploadLanguagePackId, OnUploadLanguagePack)
ON_BN_CLICKED(CFirmwareDlg::kUploadCertificateId, OnUploadCertificate)
ON_BN_CLICKED(CFirmwareDlg::kUploadKeyId, OnUploadKey)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CFirmwareDlg::CFirmwareDlg(CWnd* pParent) : CScrollDlg(pParent) {}

CFirmwareDlg::~CFirmwareDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
}

void CFirmwareDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, kFirmwareFileId, m_strFirmwareFile);
    DDX_Text(pDX, kLanguagePackFileId, m_strLanguagePackFile);
    DDX_Text(pDX, kCertificateFileId, m_strCertificateFile);
    DDX_Text(pDX, kKeyFileId, m_strKeyFile);
    DDX_Control(pDX, kVersionId, m_stVersion);
    // The transfer's controls are bound in the same exchange as the page's own.
    m_transfer.DoDataExchange(pDX);
}

BOOL CFirmwareDlg::OnInitDialog() {
    CScrollDlg::OnInitDialog();
    if (g_pPageView)
        UpdateScrollSize(g_pPageView->m_rcPage);
    // Runs before the groups are created, so the Browse buttons match the server choice even if
    // creation fails.
    ArrangeForFtpServer();
    try {
        // The transfer is created before the version group; a failure in either goes to the status
        // line.
        m_transfer.Create(this, m_bindings, kTransferSpec);
        m_pVersionGroup = m_bindings.Create(this, kVersionGroup);
        m_pVersionGroup->AssociateCtrl(0, &m_stVersion);
    } catch (CVRException* e) {
        SendStatusText(e);
    }
    return TRUE;
}

void CFirmwareDlg::UpdateScrollSize(const CRect& rcPage) {
    CRect rcClient;
    GetClientRect(&rcClient);
    // The width follows the page view's page, while the height stays this dialog's own.
    SetScrollSize(rcPage.Width(), rcClient.Height());
}

// With the host's FTP server the files are local and a Browse button picks them; without it
// they are names on the remote server.
void CFirmwareDlg::ArrangeForFtpServer() {
    const bool bHostServer = theApp.m_pFtpServer != nullptr;
    for (UINT nId : {kBrowseFirmwareId, kBrowseLanguagePackId, kBrowseCertificateId, kBrowseKeyId})
        ShowCtrl(*this, nId, bHostServer);
    if (bHostServer)
        return;
    // The captions change only when there is no host server; with one, the template's texts stay.
    SetDlgItemText(2978, "Update Firmware From Remote Hard Drive");
    SetDlgItemText(2648, "Update SSL Certification From Remote Hard Drive");
}

// For example, EnableSslRows(false) after a certificate success disables Browse and Upload for the
// certificate and enables them for the key.
void CFirmwareDlg::EnableSslRows(bool bCertificate) {
    EnableCtrl(*this, kBrowseCertificateId, bCertificate);
    EnableCtrl(*this, kUploadCertificateId, bCertificate);
    EnableCtrl(*this, kBrowseKeyId, !bCertificate);
    EnableCtrl(*this, kUploadKeyId, !bCertificate);
}

void CFirmwareDlg::Refresh() {
    EnableSslRows(true);
    m_strFirmwareFile.Empty();
    m_strLanguagePackFile.Empty();
    m_strCertificateFile.Empty();
    m_strKeyFile.Empty();
    // Pushes the emptied names into the four edits.
    UpdateData(FALSE);
    // The version group is null if OnInitDialog failed to create it; then only the reset is done.
    if (!m_pVersionGroup)
        return;
    try {
        m_pVersionGroup->Refresh();
    } catch (CVRException* e) {
        SendStatusText(e);
    }
}

// "Get OK." only once the version has come; a failed read leaves its own text.
void CFirmwareDlg::OnVersionDone(CSnmpBinding*, const SnmpResult* pResult, void*) {
    SendStatusText(WM_COPYDATA, pResult->nCode == 0 ? CString("Get OK.") : pResult->strMessage);
}

// Only OK changes the name; the chosen path is written back into the edits at once.
void CFirmwareDlg::Browse(CString& strName, bool bKey) {
    CFileDialog dialog(TRUE, nullptr, nullptr,
                       bKey ? OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT
                            : OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       bKey ? nullptr : kBrowseFilter, this);
    if (dialog.DoModal() != IDOK)
        return;
    strName = dialog.GetPathName();
    UpdateData(FALSE);
}

void CFirmwareDlg::OnBrowseFirmware() {
    Browse(m_strFirmwareFile, false);
}

void CFirmwareDlg::OnBrowseLanguagePack() {
    Browse(m_strLanguagePackFile, false);
}

void CFirmwareDlg::OnBrowseCertificate() {
    Browse(m_strCertificateFile, false);
}

void CFirmwareDlg::OnBrowseKey() {
    Browse(m_strKeyFile, true);
}

void CFirmwareDlg::Upload(CString& strName, UINT nEditId,
                          std::initializer_list<LPCTSTR> extensions) {
    // Pulls whatever the user typed in the edits, so a name need not come from Browse.
    UpdateData(TRUE);
    if (strName.IsEmpty()) {
        AfxMessageBox("Empty file is not accepted", MB_OK);
        return;
    }
    // The extension is compared as written, anywhere in the file-name part.
    const CString strFileName = CFtpTransfer::PathFileName(strName);
    bool bKnown = false;
    for (LPCTSTR pszExtension : extensions)
        bKnown = bKnown || strFileName.Find(pszExtension) >= 0;
    if (!bKnown) {
        AfxMessageBox("File format error! Please try again!", MB_OK);
        strName.Empty();
        SetDlgItemText(nEditId, "");
        return;
    }
    // ChooseServer returns false when neither the host server nor a remote server is set up; then
    // nothing is sent.
    if (!m_transfer.ChooseServer(strName))
        return;
    m_transfer.StartFetch(CFtpTransfer::kCommandGet);
}

void CFirmwareDlg::OnUploadFirmware() {
    // The mode is set before Upload because the completions read it later to choose what follows.
    m_nMode = kImage;
    m_bLanguagePack = false;
    Upload(m_strFirmwareFile, kFirmwareFileId, {".tfp", ".had", ".bin"});
}

void CFirmwareDlg::OnUploadLanguagePack() {
    m_nMode = kImage;
    m_bLanguagePack = true;
    Upload(m_strLanguagePackFile, kLanguagePackFileId, {".tfp", ".had", ".bin"});
}

void CFirmwareDlg::OnUploadCertificate() {
    m_nMode = kCertificate;
    // m_bLanguagePack is left as it was; only the image mode reads it.
    Upload(m_strCertificateFile, kCertificateFileId, {".pem"});
}

void CFirmwareDlg::OnUploadKey() {
    m_nMode = kKey;
    Upload(m_strKeyFile, kKeyFileId, {".pem"});
}

void CFirmwareDlg::OnFtpCommandDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CFirmwareDlg*>(pPage);
    CFtpTransfer& transfer = self->m_transfer;
    if (pResult->nCode != 0) {
        // The wait box disabled the main window, so it is enabled again here before the message
        // box.
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->EnableWindow(TRUE);
        SendStatusText(WM_COPYDATA, CFtpTransfer::kConnectFailText);
        self->MessageBox("Write file fail!Please try again!");
        transfer.EndAfter(CFtpTransfer::kQuickEndMs);
        return;
    }
    // kKeyStep is the fallback and covers kKey; the image and certificate modes replace it.
    const FetchStep* pStep = &kKeyStep;
    if (self->m_nMode == kImage)
        pStep = self->m_bLanguagePack ? &kLanguagePackStep : &kFirmwareStep;
    else if (self->m_nMode == kCertificate)
        pStep = &kCertificateStep;
    // If this write fails, FollowUp itself arms the quick end, so no completion is needed.
    transfer.FollowUpUpgrade(pStep->nUpgradeIndex, pStep->pszLabel, pStep->pszStatus);
}

void CFirmwareDlg::OnUpgradeCommandDone(CSnmpBinding*, const SnmpResult* pResult, void* pPage) {
    auto* self = static_cast<CFirmwareDlg*>(pPage);
    CFtpTransfer& transfer = self->m_transfer;
    if (pResult->nCode != 0) {
        SendStatusText(WM_COPYDATA, "Upgrade file fail.");
        self->MessageBox("Upgrade file fail!Please try again!");
        transfer.EndAfter(CFtpTransfer::kQuickEndMs);
        return;
    }
    switch (self->m_nMode) {
    case kImage:
        // Reboot arms the end timer for kRebootWaitMs, so the wait box stays about 150 seconds.
        transfer.Reboot(self->m_bLanguagePack ? "Upgrade language pack success."
                                              : "Upgrade firmware success.",
                        kRebootWaitMs);
        return;
    case kCertificate:
        SendStatusText(WM_COPYDATA, "Update SSL certificate success.");
        // The key row becomes usable and the certificate row is locked until the key is uploaded.
        self->EnableSslRows(false);
        self->MessageBox("Update SSL certificate success.Please update key now!");
        transfer.EndAfter(CFtpTransfer::kQuickEndMs);
        return;
    case kKey:
        SendStatusText(WM_COPYDATA, "Update SSL key success!");
        self->EnableSslRows(true);
        self->MessageBox("Update SSL key success. You use new SSL Certificate now!");
        transfer.EndAfter(CFtpTransfer::kQuickEndMs);
        // The end timer is already armed while this second box is open.
        self->MessageBox("Please reboot the device for update ssl key setting!");
        return;
    default:
        return;
    }
}

void CFirmwareDlg::OnTimer(UINT_PTR) {
    // The event id is not checked: any timer of the page ends the transfer.
    m_transfer.End();
    // The language pack's name stays.
    m_strFirmwareFile.Empty();
    m_strCertificateFile.Empty();
    m_strKeyFile.Empty();
    UpdateData(FALSE);
    Default();
}

void CFirmwareDlg::OnDestroy() {
    // Killing the timer first means End never runs on a destroyed page; the group pointer is
    // cleared before its bindings are freed.
    KillTimer(CFtpTransfer::kEndTimer);
    m_pVersionGroup = nullptr;
    m_bindings.DeleteAll();
    CScrollDlg::OnDestroy();
}
