#include "pages/admin/ftp_transfer.h"

#include <algorithm>

#include "common/exception.h"
#include "common/local_address.h"
#include "common/status_text.h"
#include "platform/ftp_server.h"
#include "platform/msgbox.h"
#include "platform/text_dump.h"
#include "platform/winapp.h"
#include "plugin/plugin_app.h"
#include "snmp/catalogue_loader.h"
#include "snmp/mib_value_maps.h"
#include "ui/wait_dlg.h"

// ---- SNMP groups ------------------------------------------------------------------------------
// Columns: OID as stored, name, syntax, access, value map.

const SnmpVarItem kDeviceRestartTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.2.1", "deviceRestart", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &DeviceRestartMap},
    {"1.3.6.1.4.1.171.10.37.44.4.2.2", "deviceFactoryDefault", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &DeviceFactoryDefaultMap},
    {nullptr},
};

namespace {

// Where the device finds the file and how it logs in, in the order the set carries them.
const SnmpVarItem kFtpTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.3.3.1", "ftpServerIPAddress", SNMP_SYNTAX_IPADDRESS,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.4.3.3.3", "ftpUserName", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.4.3.3.4", "ftpPassword", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {"1.3.6.1.4.1.171.10.37.44.4.3.3.5", "ftpRemoteFileName", SNMP_SYNTAX_DISPLAYSTR,
     SNMP_ACCESS_READWRITE},
    {nullptr},
};
// What the device does with the server: connect, get, put.
const SnmpVarItem kCommandTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.3.3.7", "ftpCommand", SNMP_SYNTAX_INTEGER, SNMP_ACCESS_READWRITE,
     &FtpCommandMap2},
    {nullptr},
};
// What the device does with a fetched file (or before a put).
const SnmpVarItem kUpgradeTable[] = {
    {"1.3.6.1.4.1.171.10.37.44.4.3.3.8", "ftpUpgradeSettingCommand", SNMP_SYNTAX_INTEGER,
     SNMP_ACCESS_READWRITE, &FtpUpgradeSettingCommandMap2},
    {nullptr},
};

constexpr LPCTSTR kConnectLabel = "Connect to Server, please wait...";
constexpr LPCTSTR kRebootLabel = "Device reboot...";
constexpr int kRestartEntry = 1; // "reboot"

void EnableMainWindow(BOOL bEnable) {
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->EnableWindow(bEnable);
}

int LastSeparator(const CString& strPath) {
    return std::max(strPath.ReverseFind('\\'), strPath.ReverseFind('/'));
}

} // namespace

// ---- CDeviceWait -------------------------------------------------------------------------------

CDeviceWait::~CDeviceWait() {
    CWaitDlg::RemoveBox(m_pWaitDlg);
}

CString CDeviceWait::AnimationPath() {
    return GetModuleFolder() + "/" + g_strModelName + "/res/DOWNLOAD.AVI";
}

void CDeviceWait::Open(CWnd* pParent, LPCTSTR pszLabel) {
    EnableMainWindow(FALSE);
    CWaitDlg::ShowBox(m_pWaitDlg, pParent, AnimationPath(), pszLabel);
}

void CDeviceWait::SetLabel(LPCTSTR pszLabel) {
    if (m_pWaitDlg && m_pWaitDlg->GetSafeHwnd())
        m_pWaitDlg->m_wndLabel.SetWindowText(pszLabel);
}

void CDeviceWait::Close() {
    EnableMainWindow(TRUE);
    CWaitDlg::RemoveBox(m_pWaitDlg);
}

// ---- CFtpTransfer ------------------------------------------------------------------------------

void CFtpTransfer::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, static_cast<int>(m_ids.nServerIp), m_ipServer);
    DDX_Control(pDX, static_cast<int>(m_ids.nUser), m_editUser);
    DDX_Control(pDX, static_cast<int>(m_ids.nPassword), m_editPassword);
    DDX_Control(pDX, static_cast<int>(m_ids.nRemoteFile), m_editRemoteFile);
    DDX_Control(pDX, static_cast<int>(m_ids.nCommand), m_cbCommand);
    DDX_Control(pDX, static_cast<int>(m_ids.nUpgrade), m_cbUpgrade);
    if (m_ids.nRestart)
        DDX_Control(pDX, static_cast<int>(m_ids.nRestart), m_cbRestart);
}

void CFtpTransfer::Create(CWnd* pPage, CPageBindings& bindings, const FtpTransferSpec& spec) {
    m_pPage = pPage;
    // The login the device is told is never shown, not even in a dump of the window.
    platform::MarkSecret(&m_editPassword);

    m_pFtpGroup = bindings.Create(
        pPage, {kFtpTable, SVT_SV, 0, CSnmpBinding::MODE_SYNC, spec.nFtpTimeout, nullptr, nullptr});
    CWnd* const ftpCtrls[] = {&m_ipServer, &m_editUser, &m_editPassword, &m_editRemoteFile};
    for (int i = 0; i < 4; ++i)
        m_pFtpGroup->AssociateCtrl(i, ftpCtrls[i]);

    m_pCommandGroup = bindings.Create(pPage, {kCommandTable, SVT_SV, 0, CSnmpBinding::MODE_ASYNC,
                                              spec.nCommandTimeout, nullptr, spec.pfnCommandDone});
    m_pCommandGroup->AssociateCtrl(0, &m_cbCommand);

    m_pUpgradeGroup = bindings.Create(pPage, {kUpgradeTable, SVT_SV, 0, CSnmpBinding::MODE_ASYNC,
                                              spec.nUpgradeTimeout, nullptr, spec.pfnUpgradeDone});
    m_pUpgradeGroup->AssociateCtrl(0, &m_cbUpgrade);

    if (!m_ids.nRestart)
        return;
    m_pRestartGroup = bindings.Create(
        pPage, {kDeviceRestartTable, SVT_SV, 0, CSnmpBinding::MODE_ASYNC, spec.nRestartTimeout});
    m_pRestartGroup->AssociateCtrl(0, &m_cbRestart);
    m_pRestartGroup->m_session.m_varList.SetAccess(1, SNMP_ACCESS_INVALID);
    m_pRestartGroup->m_pfnSetDone = &CFtpTransfer::OnRestartDone;
    m_pRestartGroup->m_pSetDoneData = this;
}

void CFtpTransfer::OnRestartDone(CSnmpBinding*, const SnmpResult* pResult, void* pTransfer) {
    // A device that refused the reboot keeps running: the failure replaces the success text and
    // the wait ends soon. One that did not answer may be restarting already, so its reboot wait
    // stays.
    if (pResult->nCode == 0 || pResult->nCode == kSnmpCodeTimeout)
        return;
    SendStatusText(WM_COPYDATA, pResult->strMessage);
    static_cast<CFtpTransfer*>(pTransfer)->EndAfter(kQuickEndMs);
}

CString CFtpTransfer::PathFolder(const CString& strPath) {
    const int nSeparator = LastSeparator(strPath);
    return nSeparator < 0 ? CString() : strPath.Left(nSeparator);
}

CString CFtpTransfer::PathFileName(const CString& strPath) {
    return strPath.Mid(LastSeparator(strPath) + 1);
}

bool CFtpTransfer::ChooseServer(const CString& strPath) {
    CString strUser;
    CString strPassword;
    CString strAddress;
    CString strRemoteFile;
    if (CFTPServer* pServer = theApp.m_pFtpServer) {
        pServer->GetCurrentUser(strUser, strPassword);
        pServer->UpdateHomeDir(strUser, PathFolder(strPath));
        strAddress = pServer->GetIpAddress();
        strRemoteFile = PathFileName(strPath);
    } else {
        if (!theApp.m_bRemoteFtp) {
            AfxMessageBox("Ftp setting error!", MB_OK);
            return false;
        }
        strUser = theApp.m_ftpSettings.strUser;
        strPassword = theApp.m_ftpSettings.strPassword;
        strAddress = theApp.m_ftpSettings.strRemoteIp;
        strRemoteFile = strPath;
    }
    m_editUser.SetWindowText(strUser);
    m_editPassword.SetWindowText(strPassword);
    m_editRemoteFile.SetWindowText(strRemoteFile);
    if (!strAddress.IsEmpty() && strAddress != "0.0.0.0")
        m_ipServer.SetWindowText(strAddress);
    else
        FillLocalServerIp(&m_ipServer);
    return true;
}

bool CFtpTransfer::Start(CSnmpCtrlBinding* pSecond) {
    m_wait.Open(m_pPage, kConnectLabel);
    try {
        m_pFtpGroup->Save(true, true);
        pSecond->Save(true, true);
        return true;
    } catch (CVRException* e) {
        SendStatusText(e);
        m_wait.Close();
        // The road ends before it began: a put's left-out item is written again from now on.
        RestoreUpgradeItem();
        return false;
    }
}

bool CFtpTransfer::StartFetch(int nCommandIndex) {
    // A fetch writes the upgrade item after the command, whatever an earlier put left.
    RestoreUpgradeItem();
    m_cbCommand.SetCurSel(nCommandIndex);
    return Start(m_pCommandGroup);
}

bool CFtpTransfer::StartPut() {
    // The set carries nothing: it is the round trip whose completion asks for the put.
    m_pUpgradeGroup->m_session.m_varList.SetAccess(0, SNMP_ACCESS_INVALID);
    return Start(m_pUpgradeGroup);
}

void CFtpTransfer::RestoreUpgradeItem() {
    m_pUpgradeGroup->m_session.m_varList.SetAccess(0, SNMP_ACCESS_READWRITE);
}

bool CFtpTransfer::FollowUpCommand(int nIndex, LPCTSTR pszLabel, LPCTSTR pszStatus) {
    return FollowUp(m_pCommandGroup, m_cbCommand, nIndex, pszLabel, pszStatus);
}

bool CFtpTransfer::FollowUpUpgrade(int nIndex, LPCTSTR pszLabel, LPCTSTR pszStatus) {
    return FollowUp(m_pUpgradeGroup, m_cbUpgrade, nIndex, pszLabel, pszStatus);
}

bool CFtpTransfer::FollowUp(CSnmpCtrlBinding* pGroup, CComboBox& combo, int nIndex,
                            LPCTSTR pszLabel, LPCTSTR pszStatus) {
    combo.SetCurSel(nIndex);
    if (pszLabel)
        m_wait.SetLabel(pszLabel);
    if (pszStatus)
        SendStatusText(WM_COPYDATA, pszStatus);
    try {
        pGroup->Save(true, true);
        return true;
    } catch (CVRException* e) {
        // Nothing was sent, so no completion will come to end the transfer.
        SendStatusText(e);
        EndAfter(kQuickEndMs);
        return false;
    }
}

void CFtpTransfer::Reboot(LPCTSTR pszStatus, UINT nWaitMs) {
    m_cbRestart.SetCurSel(kRestartEntry);
    SendStatusText(WM_COPYDATA, pszStatus);
    m_wait.SetLabel(kRebootLabel);
    EndAfter(nWaitMs);
    try {
        m_pRestartGroup->Save(true, true);
    } catch (CVRException* e) {
        // Nothing was sent: the device does not restart, and the wait ends soon.
        SendStatusText(e);
        EndAfter(kQuickEndMs);
    }
}

void CFtpTransfer::EndAfter(UINT nMs) {
    m_pPage->SetTimer(kEndTimer, nMs, nullptr);
}

void CFtpTransfer::End() {
    m_pPage->KillTimer(kEndTimer);
    m_wait.Close();
    RestoreUpgradeItem();
}
