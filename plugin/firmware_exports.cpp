// The firmware-upgrade exports: the script of batch jobs over the selected rows of the host's
// device list, and its abort.

#include <memory>
#include <vector>

#include "common/exception.h"
#include "common/local_address.h"
#include "platform/controls.h"
#include "platform/ftp_server.h"
#include "platform/msg_loop.h"
#include "platform/msgbox.h"
#include "plugin/batch_jobs.h"
#include "plugin/plugin_app.h"
#include "plugin/plugin_exports.h"

namespace {

bool RowQualifies(CListCtrl& list, int nRow) {
    return list.GetItemText(nRow, 6).IsEmpty() && list.GetItemText(nRow, 1) == g_strModelName;
}

std::vector<int> QualifyingRows(CListCtrl& list) {
    std::vector<int> rows;
    for (int nRow = list.GetNextItem(-1, LVNI_SELECTED); nRow >= 0;
         nRow = list.GetNextItem(nRow, LVNI_SELECTED)) {
        if (RowQualifies(list, nRow))
            rows.push_back(nRow);
    }
    return rows;
}

struct FtpLogin {
    CString strServer;
    CString strUser;
    CString strPassword;
};

// The FTP server a row's device shall use, with the login. Without an FTP-server object the
// host's registry settings serve; when the key does not open, the previous row's values stay.
void FindFtpLogin(CFTPServer* pServer, CListCtrl& list, int nRow, FtpLogin& login) {
    if (pServer != nullptr) {
        const CString strAddress = pServer->GetIpAddress();
        login.strServer = strAddress;
        if (strAddress.IsEmpty() || strAddress == "0.0.0.0") {
            CString strLocal;
            if (GetLocalServerIp(strLocal, list.GetItemText(nRow, 0), list.GetItemText(nRow, 3)))
                login.strServer = strLocal;
        }
        pServer->GetCurrentUser(login.strUser, login.strPassword);
        return;
    }
    FtpSettings settings;
    DWORD dwPort = 0;
    if (ReadHostFtpRegistry(settings, dwPort)) {
        login.strServer = settings.strRemoteIp;
        login.strUser = settings.strUser;
        login.strPassword = settings.strPassword;
    }
}

// Fills the queue with the upgrade script; returns the number of devices in it.
int QueueUpgradeScript(CBatchJobQueue& queue, CFTPServer* pServer, CListCtrl& list,
                       const CString& strFirmware, int nSettingsTimeout, int nUpdateTimeout,
                       int nExtraWait, int nRebootWait) {
    const std::vector<int> rows = QualifyingRows(list);
    FtpLogin login;
    for (int nRow : rows) {
        FindFtpLogin(pServer, list, nRow, login);
        list.SetItemText(nRow, 6, "");
        list.SetItemText(nRow, 7, kBatchReady);
        AddBatchJob(&queue, 11, nRow, nSettingsTimeout, nSettingsTimeout + nExtraWait,
                    {login.strServer, login.strUser, login.strPassword, strFirmware});
        AddBatchJob(&queue, 13, nRow, nUpdateTimeout, 0);
    }
    if (rows.empty())
        return 0;
    AddBatchJob(&queue, 2, -1, 0, nUpdateTimeout + nExtraWait, {CString(kBatchAwaiting)});
    AddBatchJob(&queue, 5, 0, 0, 0);
    for (int nRow : rows)
        AddBatchJob(&queue, 14, nRow, 500, 0);
    AddBatchJob(&queue, 1, -1, 0, nRebootWait);
    for (int nRow : rows)
        AddBatchJob(&queue, 9, nRow, 0, 0, {CString(kBatchAwaiting), CString(kBatchReady)});
    for (int nRow : rows)
        AddBatchJob(&queue, 12, nRow, 0, 0);
    return static_cast<int>(rows.size());
}

} // namespace

PLUG_EXPORT int PlugUpgradeFirmware(CFTPServer* pFtpServer, CListCtrl* pList, void*,
                                    const char* pszFirmwarePath, int nSettingsTimeout,
                                    int nUpdateTimeout, int nExtraWait, int nRebootWait) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // An upgrade started from inside a running one (the host pumps messages while the first runs)
    // would replace the running queue; it is refused and the running one goes on.
    if (g_pBatchQueue != nullptr || pList == nullptr)
        return -1;
    std::unique_ptr<CBatchJobQueue> queue;
    int nResult = -1;
    bool bQuit = false;
    int nQuitCode = 0;
    // A stored FTP password that cannot be decrypted ends the export before anything has run; its
    // exception leaves for the host once the queue is gone.
    CVRException* pRefusedPassword = nullptr;
    try {
        queue = std::make_unique<CBatchJobQueue>(pFtpServer, pList);
        g_pBatchQueue = queue.get();
        int nDevices = 0;
        try {
            nDevices =
                QueueUpgradeScript(*queue, pFtpServer, *pList, CString(pszFirmwarePath),
                                   nSettingsTimeout, nUpdateTimeout, nExtraWait, nRebootWait);
        } catch (CVRException* e) {
            pRefusedPassword = e;
        }
        if (pRefusedPassword == nullptr && nDevices > 0) {
            queue->Run();
            nResult = 0;
        }
        bQuit = queue->m_bQuitSeen;
        nQuitCode = queue->m_nQuitCode;
    } catch (CVRException* e) {
        // Failures the host does not expect from this export (a session that cannot be made):
        // the user sees the text.
        AfxMessageBox(e->GetMessageText(), MB_OK);
        e->Delete();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    // Cleared first: the queue's destructor may pump while replies are still outstanding.
    g_pBatchQueue = nullptr;
    queue.reset();
    if (pRefusedPassword != nullptr)
        throw pRefusedPassword;
    if (bQuit)
        PostQuitMessage(nQuitCode);
    return nResult;
}

PLUG_EXPORT int PlugUpFirCallBack() {
    if (g_pBatchQueue == nullptr)
        return 0;
    return g_pBatchQueue->Abort();
}
