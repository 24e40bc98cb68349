// TransferPageTest: the page fixture with a real FTP server (pyftpdlib on a free loopback port)
// that the simulated device fetches from and puts to, and the host's FTP-server object that
// names it, for the pages whose device jobs move files.
//
// StartWithServer starts the FTP server and a device that talks to it; OpenWithHostServer opens
// the window with the host's object (local files chosen in file dialogs), OpenWithRemoteServer
// without it but with the host's remote FTP settings pointing at the same server, and
// OpenWithoutServer with neither.
#pragma once

#include <string>
#include <vector>

#include "platform/ftp_server.h"
#include "plugin/plugin_app.h"
#include "plugin/plugin_exports.h"
#include "tests/pages/page_test.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"
#include "ui/wait_dlg.h"

namespace pagetest {

const std::string kFtpServerIp = "1.3.6.1.4.1.171.10.37.44.4.3.3.1.0";
const std::string kFtpUser = "1.3.6.1.4.1.171.10.37.44.4.3.3.3.0";
const std::string kFtpPassword = "1.3.6.1.4.1.171.10.37.44.4.3.3.4.0";
const std::string kFtpRemoteFile = "1.3.6.1.4.1.171.10.37.44.4.3.3.5.0";
const std::string kFtpCommand = "1.3.6.1.4.1.171.10.37.44.4.3.3.7.0";
const std::string kFtpUpgrade = "1.3.6.1.4.1.171.10.37.44.4.3.3.8.0";
const std::string kDeviceRestart = "1.3.6.1.4.1.171.10.37.44.4.2.1.0";
const std::string kDeviceFactoryDefault = "1.3.6.1.4.1.171.10.37.44.4.2.2.0";

class TransferPageTest : public PageTest {
protected:
    void TearDown() override {
        PageTest::TearDown();
        // The module keeps what the window was opened with; the next test starts clean.
        PlugSetFtpServer(nullptr);
        theApp.m_bRemoteFtp = FALSE;
        theApp.m_ftpSettings = FtpSettings{};
    }

    // The FTP server and a device that fetches from it and puts to it; restarts are short.
    void StartWithServer(DeviceSetup setup = {}) {
        std::string error;
        ASSERT_TRUE(m_ftpPeer.Start(&error)) << error;
        setup.options.insert(setup.options.end(), {"--ftp-port", std::to_string(m_ftpPeer.Port()),
                                                   "--restart-silence", "0"});
        StartDevice(setup);
    }
    void OpenWithHostServer(const std::string& page, const std::string& address = "127.0.0.1") {
        m_ftp.AddUser(m_ftpPeer.User().c_str(), m_ftpPeer.Password().c_str(), "/srv/start");
        m_ftp.SetIpAddress(address.c_str());
        m_ftp.SetPort(m_ftpPeer.Port());
        OpenWindow(&m_ftp);
        GoTo(page);
    }
    void OpenWithRemoteServer(const std::string& page) {
        OpenWindow();
        theApp.m_bRemoteFtp = TRUE;
        theApp.m_ftpSettings.dwMethod = 1;
        theApp.m_ftpSettings.strRemoteIp = "127.0.0.1";
        theApp.m_ftpSettings.strUser = m_ftpPeer.User().c_str();
        theApp.m_ftpSettings.strPassword = m_ftpPeer.Password().c_str();
        GoTo(page);
    }
    void OpenWithoutServer(const std::string& page) {
        OpenWindow();
        GoTo(page);
    }

    // The FTP group's set as the device receives it.
    SetPdu FtpGroupSet(const std::string& remoteFile) const {
        return {{kFtpServerIp, "64", "127.0.0.1"},
                {kFtpUser, "4", m_ftpPeer.User()},
                {kFtpPassword, "4", m_ftpPeer.Password()},
                {kFtpRemoteFile, "4", remoteFile}};
    }

    // Types the path into the edit, clicks the button and waits: the sets the device received.
    std::vector<SetPdu> TransferTyped(int editId, int buttonId, const std::string& typed) {
        ClearSets();
        if (!Type(editId, typed) || !Click(buttonId) || !WaitIdle())
            ADD_FAILURE() << "could not start the transfer of " << typed;
        return Sets();
    }

    // The wait box a page shows during a device job, or null.
    CWaitDlg* WaitBox() {
        for (CWnd* pPopup : Window().Popups()) {
            if (auto* pBox = dynamic_cast<CWaitDlg*>(pPopup))
                return pBox;
        }
        return nullptr;
    }
    std::string WaitLabel() {
        CWaitDlg* pBox = WaitBox();
        if (!pBox)
            return std::string();
        CString label;
        pBox->m_wndLabel.GetWindowText(label);
        return label.str();
    }
    bool Waiting() { return WaitBox() != nullptr && !Frame()->IsWindowEnabled(); }
    bool Idle() { return WaitBox() == nullptr && Frame()->IsWindowEnabled(); }

    // The device's transfers that have not ended yet are over (done or failed).
    bool TransfersOver() {
        return kwr::test::WaitFor(
            [&] {
                for (const std::string& line : Device().Control("transfers")) {
                    if (line.find("state=queued") != std::string::npos ||
                        line.find("state=running") != std::string::npos)
                        return false;
                }
                return true;
            },
            std::chrono::seconds(20));
    }
    std::vector<std::string> Transfers() { return Device().Control("transfers"); }

    kwr::test::FtpServerPeer m_ftpPeer;
    CFTPServer m_ftp;
};

} // namespace pagetest
