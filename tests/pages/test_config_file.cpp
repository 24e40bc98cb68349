// The Configuration File page: the device's configuration restored from a .dcf file it fetches
// from a real FTP server (then configSave and a reboot behind a 50 s wait), and backed up by the
// device's put onto that server, with the host's FTP-server object, with the host's remote FTP
// settings and with neither; the name checks, the refusals and the failures of each step.
#include "tests/pages/transfer_test.h"

#include <filesystem>

#include "pages/admin/config_file_dlg.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

constexpr int kUploadFile = 1029;
constexpr int kBrowse = 2283;
constexpr int kUpdate = 2344;
constexpr int kDownloadLabel = 2644;
constexpr int kDownloadFile = 1151;
constexpr int kDownload = 1208;
constexpr char kPage[] = "Configuration File";
constexpr char kConfirm[] = "Load settings from file ?";

std::string DeviceConfigFile() {
    return (std::filesystem::path(kwr::test::DevsimPeer::DefaultDataFile()).parent_path() /
            "kwr5170-config.dcf")
        .string();
}

class ConfigFilePage : public TransferPageTest {
protected:
    CConfigFileDlg& Page() { return View()->m_dlgConfigFile; }
    // The device backs up the configuration file the data directory holds.
    void StartBackupDevice(DeviceSetup setup = {}) {
        setup.options.insert(setup.options.end(), {"--config-file", DeviceConfigFile()});
        StartWithServer(setup);
    }
    std::string ServerFile(const std::string& name) const {
        return m_ftpPeer.RootDir() + "/" + name;
    }
    // What a restore of the file sends: the FTP group, "Get", configSave, then the reboot.
    std::vector<SetPdu> RestoreSets(const std::string& name) const {
        return {FtpGroupSet(name),
                {{kFtpCommand, "2", "2"}},
                {{kFtpUpgrade, "2", "3"}},
                {{kDeviceRestart, "2", "1"}}};
    }
    // A person picks the file with Browse and sends it with Update, confirming.
    void Restore(const std::string& path) {
        m_driver.AnswerNextFileDialog(path.c_str());
        ASSERT_TRUE(Click(kBrowse));
        ExpectBox(kConfirm);
        ASSERT_TRUE(Click(kUpdate));
    }
};

TEST_F(ConfigFilePage, ArrangesItselfForTheHostsFtpServer) {
    UseSharedDevice();
    OpenWindow(&m_ftp);
    GoTo(kPage);
    EXPECT_TRUE(IsShown(kBrowse));
    EXPECT_FALSE(IsShown(kDownloadFile));
    EXPECT_EQ(Text(kDownloadLabel), "Load settings to Local Hard Drive");
    for (int id : {2645, 2646, 2647, 2467, 2352})
        EXPECT_FALSE(IsShown(id)) << id;
    CRect rcBrowse, rcDownload;
    Ctrl(kBrowse)->GetWindowRect(&rcBrowse);
    Ctrl(kDownload)->GetWindowRect(&rcDownload);
    EXPECT_EQ(rcDownload.left, rcBrowse.left);
    // Showing the page reads nothing and writes nothing.
    EXPECT_TRUE(Sets().empty());
}

TEST_F(ConfigFilePage, ArrangesItselfForARemoteServer) {
    UseSharedDevice();
    OpenWithoutServer(kPage);
    EXPECT_FALSE(IsShown(kBrowse));
    EXPECT_TRUE(IsShown(kDownloadFile));
    EXPECT_EQ(Text(kDownloadLabel), "Load settings to FTP Server");
    CRect rcBrowse, rcDownload;
    Ctrl(kBrowse)->GetWindowRect(&rcBrowse);
    Ctrl(kDownload)->GetWindowRect(&rcDownload);
    EXPECT_EQ(rcDownload.left, rcBrowse.left);
}

TEST_F(ConfigFilePage, BackupArrivesOnTheHostsServerByteForByte) {
    StartBackupDevice();
    // The host's server names no address: the device is told the PC address facing it.
    OpenWithHostServer(kPage, "0.0.0.0");
    m_driver.AnswerNextFileDialog(ServerFile("backup").c_str());
    ASSERT_TRUE(Click(kDownload));
    ASSERT_EQ(m_driver.FileDialogs().size(), 1u);
    EXPECT_FALSE(m_driver.FileDialogs()[0].open);
    EXPECT_EQ(m_driver.FileDialogs()[0].filter, "(*.DCF)|*.dcf|(*.*)|*.*||");
    EXPECT_TRUE(Waiting());
    EXPECT_EQ(WaitLabel(), "Connect to Server, please wait...");
    ASSERT_TRUE(Settle());
    // The FTP group, an empty set of the upgrade group, then "Put" under the name with ".dcf".
    EXPECT_EQ(Sets(),
              (std::vector<SetPdu>{FtpGroupSet("backup.dcf"), {}, {{kFtpCommand, "2", "3"}}}));
    EXPECT_EQ(WaitLabel(), "Put File...");
    EXPECT_EQ(Status(), "Save Configuration file Success.");
    CString home;
    m_ftp.GetHomeDir(m_ftpPeer.User().c_str(), home);
    EXPECT_EQ(home.str(), m_ftpPeer.RootDir());
    Advance(99);
    EXPECT_TRUE(Waiting());
    Advance(1);
    EXPECT_TRUE(Idle());
    ASSERT_TRUE(TransfersOver());
    EXPECT_EQ(kwr::test::ReadFile(ServerFile("backup.dcf")),
              kwr::test::ReadFile(DeviceConfigFile()));
}

TEST_F(ConfigFilePage, RestoreSendsTheFileThenSavesAndRebootsBehindA50sWait) {
    StartWithServer();
    const std::string restored = "saved configuration of another day\n";
    ASSERT_TRUE(kwr::test::WriteFile(ServerFile("restore.dcf"), restored));
    OpenWithHostServer(kPage);
    Restore(ServerFile("restore.dcf"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sets(), RestoreSets("restore.dcf"));
    EXPECT_EQ(Status(), "Upgrade configuration file success.");
    EXPECT_EQ(WaitLabel(), "Device reboot...");
    Advance(49999);
    EXPECT_TRUE(Waiting());
    Advance(1);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Text(kUploadFile), "");
    // The device holds the file it fetched.
    ASSERT_TRUE(TransfersOver());
    const std::vector<std::string> config = Device().Control("config");
    ASSERT_FALSE(config.empty());
    EXPECT_EQ(config.back().rfind("size=" + std::to_string(restored.size()) + " ", 0), 0u)
        << config.back();
}

TEST_F(ConfigFilePage, BackupWithTheHostsRemoteSettingsNamesTheFileAsTyped) {
    // A name without the extension gets ".dcf"; one with ".DCF" keeps it; both are paths on the
    // remote server, sent as typed.
    const struct {
        const char* typed;
        const char* sent;
    } cases[] = {{"backup", "backup.dcf"}, {"backup.DCF", "backup.DCF"}, {"dir\\b", "dir\\b.dcf"}};
    StartBackupDevice();
    OpenWithRemoteServer(kPage);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ClearSets();
        ASSERT_TRUE(Type(kDownloadFile, c.typed));
        ASSERT_TRUE(Click(kDownload));
        ASSERT_TRUE(WaitIdle());
        const std::vector<SetPdu> sets = Sets();
        ASSERT_EQ(sets.size(), 3u);
        EXPECT_EQ(sets[0], FtpGroupSet(c.sent));
        // The download name stays for the next backup.
        EXPECT_EQ(Text(kDownloadFile), c.typed);
    }
    ASSERT_TRUE(TransfersOver());
    EXPECT_EQ(kwr::test::ReadFile(ServerFile("backup.dcf")),
              kwr::test::ReadFile(DeviceConfigFile()));
}

TEST_F(ConfigFilePage, TheUploadNameMustHoldDcfInItsFileNamePart) {
    const struct {
        const char* name;
        const char* refusal; // null: accepted (the confirmation comes)
    } cases[] = {
        {"", "Empty file is not accepted"},
        {"Backup.DCF", "File format error! Please try again!"},
        {"configs.dcf\\notes.txt", "File format error! Please try again!"},
        {"a.dcf.old", nullptr},
        {"C:\\saved\\today.dcf", nullptr},
    };
    UseSharedDevice();
    OpenWindow(&m_ftp);
    GoTo(kPage);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Type(kUploadFile, c.name));
        if (c.refusal)
            ExpectBox(c.refusal);
        else
            ExpectBox(kConfirm, IDCANCEL);
        ASSERT_TRUE(Click(kUpdate));
        ASSERT_TRUE(m_driver.Ok()) << m_driver.Report();
        EXPECT_TRUE(Idle());
    }
    // Cancel at the confirmation sends nothing either.
    EXPECT_TRUE(Sets().empty());
}

TEST_F(ConfigFilePage, WithoutFtpSettingsNothingIsSent) {
    UseSharedDevice();
    OpenWithoutServer(kPage);
    ASSERT_TRUE(Type(kUploadFile, "a.dcf"));
    ExpectBox(kConfirm);
    ExpectBox("Ftp setting error!");
    ASSERT_TRUE(Click(kUpdate));
    ASSERT_TRUE(Type(kDownloadFile, "b"));
    ExpectBox("Ftp setting error!");
    ASSERT_TRUE(Click(kDownload));
    ExpectBox("Empty file is not accepted");
    ASSERT_TRUE(Type(kDownloadFile, ""));
    ASSERT_TRUE(Click(kDownload));
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(Sets().empty());
}

TEST_F(ConfigFilePage, AFailedStepReportsItselfAndEndsTheWait100msLater) {
    const struct {
        const char* what;
        bool upload;
        const std::string& failing;
        const char* box;
        const char* status;
    } cases[] = {
        {"fetch refused", true, kFtpCommand, "Write file fail!Please try again!",
         "Connect Server Fail! Please check FTP server and file name."},
        {"configuration refused", true, kFtpUpgrade, "Upgrade file fail!Please try again!",
         "Upgrade file fail."},
        {"put refused", false, kFtpCommand, "Save file fail!Please try again!",
         "Connect Server Fail! Please check FTP server and file name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartWithServer({{}, {"set-error " + c.failing + " 5"}});
        OpenWithHostServer(kPage);
        if (c.upload) {
            Restore(ServerFile("restore.dcf"));
        } else {
            m_driver.AnswerNextFileDialog(ServerFile("backup.dcf").c_str());
            ASSERT_TRUE(Click(kDownload));
        }
        ExpectBox(c.box);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Status(), c.status);
        EXPECT_TRUE(Waiting());
        Advance(100);
        EXPECT_TRUE(Idle());
        EXPECT_TRUE(m_driver.Ok()) << m_driver.Report();
        for (const SetPdu& pdu : Sets()) {
            for (const Varbind& vb : pdu)
                EXPECT_NE(vb.oid, kDeviceRestart) << "no reboot after a failure";
        }
        ASSERT_EQ(PlugExit(), 1);
        PlugSetFtpServer(nullptr);
        m_ftpPeer.Stop();
    }
}

// A backup that ends early must not leave the upgrade command out of the next restore in the
// same window: the restore still sends configSave, and only then the reboot.
TEST_F(ConfigFilePage, ARestoreAfterAFailedBackupSendsItsUpgradeCommand) {
    enum class Failure { FtpGroupRefused, EmptySetNotSent, EmptySetUnanswered };
    const struct {
        const char* what;
        Failure failure;
        std::vector<std::string> faults;
        std::string status;
        const char* box;
    } cases[] = {
        {"the FTP group refused",
         Failure::FtpGroupRefused,
         {"set-error " + kFtpRemoteFile + " 5"},
         kGenErrText,
         nullptr},
        {"the empty upgrade set not sent",
         Failure::EmptySetNotSent,
         {},
         "(VrSNMP++) Invalid IP Address or DNS name!",
         nullptr},
        // The edge case of the road itself: the put's upgrade set fails.
        {"the empty upgrade set unanswered",
         Failure::EmptySetUnanswered,
         {},
         "Save Configuration file fail.Please try again!",
         "Save Configuration file fail!Please try again!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartWithServer({{}, c.faults});
        ASSERT_TRUE(kwr::test::WriteFile(ServerFile("restore.dcf"), "saved configuration\n"));
        OpenWithHostServer(kPage);
        CSnmpSession& upgrade = Page().m_transfer.m_pUpgradeGroup->m_session;
        const CString address = upgrade.m_strAgentAddress;
        const USHORT port = upgrade.m_nAgentPort;
        const int timeout = upgrade.m_nTimeout;
        const kwr::test::SilentUdpPort silent;
        if (c.failure == Failure::EmptySetNotSent) {
            upgrade.m_strAgentAddress.Empty();
        } else if (c.failure == Failure::EmptySetUnanswered) {
            // Sent where nothing answers, and given up soon.
            upgrade.m_nAgentPort = silent.Port();
            upgrade.m_nTimeout = 20;
        }
        m_driver.AnswerNextFileDialog(ServerFile("backup.dcf").c_str());
        if (c.box)
            ExpectBox(c.box);
        ASSERT_TRUE(Click(kDownload));
        ASSERT_TRUE(WaitIdle());
        EXPECT_TRUE(Idle());
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(Sets(), (std::vector<SetPdu>{FtpGroupSet("backup.dcf")}));
        upgrade.m_strAgentAddress = address;
        upgrade.m_nAgentPort = port;
        upgrade.m_nTimeout = timeout;
        ASSERT_TRUE(Device().ControlOk("fault clear"));

        ClearSets();
        Restore(ServerFile("restore.dcf"));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Sets(), RestoreSets("restore.dcf"));
        EXPECT_EQ(Status(), "Upgrade configuration file success.");
        ASSERT_TRUE(WaitIdle());
        ASSERT_EQ(PlugExit(), 1);
        PlugSetFtpServer(nullptr);
        m_ftpPeer.Stop();
    }
}

TEST_F(ConfigFilePage, AFollowUpThatCannotBeSentEndsTheWait) {
    // The next request of the road cannot even be sent (its target is unusable): its error shows
    // and the wait ends 100 ms later instead of keeping the window disabled for good.
    for (const bool upload : {true, false}) {
        SCOPED_TRACE(upload ? "upload: configSave" : "download: Put");
        StartWithServer();
        OpenWithHostServer(kPage);
        if (upload) {
            Restore(ServerFile("restore.dcf"));
        } else {
            m_driver.AnswerNextFileDialog(ServerFile("backup.dcf").c_str());
            ASSERT_TRUE(Click(kDownload));
        }
        CFtpTransfer& transfer = Page().m_transfer;
        (upload ? transfer.m_pUpgradeGroup : transfer.m_pCommandGroup)
            ->m_session.m_strAgentAddress.Empty();
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Status().rfind("(VrSNMP++) ", 0), 0u) << Status();
        EXPECT_TRUE(Waiting());
        Advance(100);
        EXPECT_TRUE(Idle());
        EXPECT_TRUE(Window().Idle());
        ASSERT_EQ(PlugExit(), 1);
        PlugSetFtpServer(nullptr);
        m_ftpPeer.Stop();
    }
}

} // namespace
