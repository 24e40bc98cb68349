// The device's own file transfers, as the pages start them: the device logs in to an FTP server
// and fetches a file (configuration, firmware, certificate, key, language pack, access list) or
// puts one (its configuration, its access list). The module only tells it where and what.
//
// CDeviceWait is the wait box of a device job: the main window is disabled while it is up, and
// the box plays the module's animation under a label the job changes as it goes.
//
// CFtpTransfer is the road a transfer page shares, built into the page as a member:
//
//   construction:   the ids of the page's hidden controls (kTransferPageIds by default)
//   DoDataExchange: DoDataExchange(pDX) ties them
//   OnInitDialog:   Create(page, bindings, time-outs and completions)
//   button:         file checks of the page, then ChooseServer(path) and StartFetch(i) or
//                   StartPut()
//   completions:    FollowUpCommand / FollowUpUpgrade(entry, label, status) for the next
//                   request,
//                   Reboot(status, ms) after an image or configuration, EndAfter(ms) otherwise
//   end timer (1):  End(), then the page empties its file names
//
// ChooseServer takes the login from the host's FTP-server object (whose home folder it points at
// the file's folder, so the device asks for the bare name) or, without one, from the host's remote
// FTP settings, and writes address, login and remote name into the page's hidden controls. The
// writes go in a fixed order: the FTP group (address, user, password, remote name) in one
// synchronous set, then the command (fetch) or an empty set of the upgrade group (put), whose
// completion starts the next step.
//
// NOTE: every request a completion starts goes through a FollowUp or Reboot, which end the
// transfer through the end timer when the request cannot even be sent, so the wait never stays
// up with the main window disabled.
//
// NOTE: a put leaves the upgrade item out of its first set. Every end of the road (the end
// timer, a start that failed) and every fetch puts it back, so a later fetch never sends an empty
// set where its upgrade command belongs, whatever became of the put.
#pragma once

#include "platform/controls.h"
#include "platform/cstring.h"
#include "snmp/snmp_ctrl_binding.h"
#include "ui/notify_controls.h"

class CWaitDlg;

// `deviceRestart` and `deviceFactoryDefault`, the restart group of the transfer pages and of the
// System page.
extern const SnmpVarItem kDeviceRestartTable[];

class CDeviceWait {
public:
    CDeviceWait() = default;
    ~CDeviceWait();
    CDeviceWait(const CDeviceWait&) = delete;
    CDeviceWait& operator=(const CDeviceWait&) = delete;

    // Disables the main window and shows the box ("Please wait...") with its label, the
    // animation playing when its file opens. A box still up is used again.
    void Open(CWnd* pParent, LPCTSTR pszLabel);
    void SetLabel(LPCTSTR pszLabel);
    // Enables the main window and removes the box (nothing else when none is up).
    void Close();
    bool IsOpen() const { return m_pWaitDlg != nullptr; }
    CWaitDlg* Dialog() const { return m_pWaitDlg; }

    // The folder of the module's own file, the model name and "res/DOWNLOAD.AVI".
    static CString AnimationPath();

private:
    CWaitDlg* m_pWaitDlg = nullptr;
};

// The ids of the page's hidden controls that the road writes and its groups read.
struct FtpTransferIds {
    UINT nServerIp;   // `ftpServerIPAddress`, an IP-address control
    UINT nUser;       // `ftpUserName`, an edit
    UINT nPassword;   // `ftpPassword`, an edit (marked secret)
    UINT nRemoteFile; // `ftpRemoteFileName`, an edit
    UINT nCommand;    // `ftpCommand`, a combo
    UINT nUpgrade;    // `ftpUpgradeSettingCommand`, a combo
    UINT nRestart;    // `deviceRestart`, a combo; 0: the page has no restart group
};
// The Configuration File and Firmware and SSL pages' ids.
constexpr FtpTransferIds kTransferPageIds = {1013, 1332, 1738, 2280, 1401, 1313, 1705};

// Session time-outs (hundredths of a second; 0 keeps the default) and the page's completions.
struct FtpTransferSpec {
    int nFtpTimeout = 1000;
    int nCommandTimeout = 0;
    SnmpBindingCallback pfnCommandDone = nullptr;
    int nUpgradeTimeout = 0;
    SnmpBindingCallback pfnUpgradeDone = nullptr;
    int nRestartTimeout = 0;
};

class CFtpTransfer {
public:
    static constexpr UINT_PTR kEndTimer = 1;
    static constexpr UINT kQuickEndMs = 100;
    // Entries of the command and upgrade combos (their value maps' order).
    static constexpr int kCommandGet = 1;
    static constexpr int kCommandPut = 2;
    static constexpr int kUpgradeFirmware = 0;
    static constexpr int kUpgradeConfigSave = 2;
    static constexpr int kUpgradeCertificate = 6;
    static constexpr int kUpgradeKey = 7;
    static constexpr LPCTSTR kConnectFailText =
        "Connect Server Fail! Please check FTP server and file name.";

    explicit CFtpTransfer(const FtpTransferIds& ids = kTransferPageIds) : m_ids(ids) {}

    // Ties the hidden controls of the page (called from the page's DoDataExchange).
    void DoDataExchange(CDataExchange* pDX);
    // Builds the FTP, command, upgrade (and restart) groups of the page, tied to the hidden
    // controls; the restart group writes `deviceRestart` alone. Throws CVRException*.
    void Create(CWnd* pPage, CPageBindings& bindings, const FtpTransferSpec& spec);

    // Where the device finds the file at path (a local path with the host's FTP-server object,
    // a path on the remote server without one), written into the hidden controls. False after
    // "Ftp setting error!" (no host object and no remote server configured).
    bool ChooseServer(const CString& strPath);
    // Opens the wait ("Connect to Server, please wait..."), writes the FTP group and starts the
    // command of the entry given (the device fetches). False when the writes failed: their text
    // is in the status line and the wait is closed.
    bool StartFetch(int nCommandIndex);
    // As StartFetch for the device's put: the FTP group, then the upgrade group with its item
    // left out, whose completion goes on with FollowUpCommand.
    bool StartPut();
    // The upgrade item is written again from now on (the put road's first completion; the road
    // also does it at each of its ends).
    void RestoreUpgradeItem();

    // Selects the entry of the command (or upgrade) combo, shows the texts (null: left as they
    // are) in the wait label and the status line, and starts the command (or upgrade) group's
    // set. When the set cannot be sent its text goes to the status line and the transfer ends
    // 100 ms later; false then.
    bool FollowUpCommand(int nIndex, LPCTSTR pszLabel, LPCTSTR pszStatus);
    bool FollowUpUpgrade(int nIndex, LPCTSTR pszLabel, LPCTSTR pszStatus);
    // The device takes the new image or configuration: "reboot" is written, the status text and
    // "Device reboot..." shown, and the transfer ends after the wait given. A reboot the device
    // refuses, or that cannot be sent, is reported instead and the transfer ends 100 ms later.
    void Reboot(LPCTSTR pszStatus, UINT nWaitMs);
    // Starts the page's end timer.
    void EndAfter(UINT nMs);
    // The end timer: kills it, enables the main window and closes the wait.
    void End();
    void SetWaitLabel(LPCTSTR pszLabel) { m_wait.SetLabel(pszLabel); }
    bool IsWaiting() const { return m_wait.IsOpen(); }
    CDeviceWait& Wait() { return m_wait; }

    // The part of a path before its last separator ('\' or '/'; empty when it has none), and
    // the part after it (the whole text when it has none).
    static CString PathFolder(const CString& strPath);
    static CString PathFileName(const CString& strPath);

    CSnmpCtrlBinding* m_pFtpGroup = nullptr;
    CSnmpCtrlBinding* m_pCommandGroup = nullptr;
    CSnmpCtrlBinding* m_pUpgradeGroup = nullptr;
    CSnmpCtrlBinding* m_pRestartGroup = nullptr;

    CNotifyIPAddressCtrl m_ipServer;
    CNotifyEdit m_editUser;
    CNotifyEdit m_editPassword;
    CNotifyEdit m_editRemoteFile;
    CNotifyComboBox m_cbCommand;
    CNotifyComboBox m_cbUpgrade;
    CNotifyComboBox m_cbRestart;

private:
    // The reboot write's completion (the transfer is the data).
    static void OnRestartDone(CSnmpBinding* pBinding, const SnmpResult* pResult, void* pTransfer);
    // Opens the wait and runs the writes; false after reporting a failure.
    bool Start(CSnmpCtrlBinding* pSecond);
    bool FollowUp(CSnmpCtrlBinding* pGroup, CComboBox& combo, int nIndex, LPCTSTR pszLabel,
                  LPCTSTR pszStatus);

    FtpTransferIds m_ids;
    CWnd* m_pPage = nullptr;
    CDeviceWait m_wait;
};
