// The Firmware and SSL page: the firmware version, and the four files the device fetches from a
// real FTP server (firmware and language pack end in a reboot behind a 150 s wait; certificate
// and key swap which SSL row is usable); the extension checks, the refusals and the failures.
#include "tests/pages/transfer_test.h"

#include "pages/admin/firmware_dlg.h"
#include "platform/msg_loop.h"

namespace {

using namespace pagetest;

// Each control is addressed by its ID through Type, Click, Text, IsEnabled and IsShown, so these
// must match the page's own IDs.
constexpr int kVersion = 2217;
constexpr int kFirmwareFile = 2265;
constexpr int kLanguagePackFile = 2267;
constexpr int kCertificateFile = 1139;
constexpr int kKeyFile = 1163;
constexpr int kBrowseFirmware = 2268;
constexpr int kBrowseLanguagePack = 2270;
constexpr int kBrowseCertificate = 1216;
constexpr int kBrowseKey = 2277;
constexpr int kUploadFirmware = 2271;
constexpr int kUploadLanguagePack = 2273;
constexpr int kUploadCertificate = 2275;
constexpr int kUploadKey = 1234;
constexpr char kPage[] = "Firmware and SSL";
// The device data in the first test answers this object with "v2.10r07", and the third test makes
// reading it fail.
const std::string kVersionOid = "1.3.6.1.4.1.171.10.37.44.4.3.1.0";

class FirmwarePage : public TransferPageTest {
protected:
    // Reached through the main view, so a test can change the page's transfer state directly, as
    // the unsendable-upgrade test does.
    CFirmwareDlg& Page() { return View()->m_dlgFirmware; }
    // The file goes into the server's folder; a person types its path and presses Upload.
    void Upload(int edit, int button, const std::string& name, const std::string& content = "x") {
        // The file is written first because the device fetches it by name from the FTP peer's root
        // folder. ASSERT_TRUE in a helper only returns from the helper, so a calling test keeps
        // running after a failure here and its later checks fail too.
        ASSERT_TRUE(kwr::test::WriteFile(m_ftpPeer.RootDir() + "/" + name, content));
        // The full local path is typed. That is why the language-pack case later expects the field
        // to still hold RootDir() + "/" + name.
        ASSERT_TRUE(Type(edit, m_ftpPeer.RootDir() + "/" + name));
        ASSERT_TRUE(Click(button));
    }
    // Pumps until the status line shows the text (the next request is on its way then).
    bool StatusBecomes(const std::string& text) {
        // Status() is checked while the message loop is pumped. If the text has not appeared after
        // 10 s this returns false, and every caller wraps it in ASSERT_TRUE.
        return platform::PumpUntil([&] { return Status() == text; }, std::chrono::seconds(10));
    }
    // The certificate row and the key row are never usable together: true means the certificate's
    // browse and upload are enabled and the key's disabled, and false means the reverse.
    void ExpectSslRows(bool certificate) {
        EXPECT_EQ(IsEnabled(kBrowseCertificate), certificate);
        EXPECT_EQ(IsEnabled(kUploadCertificate), certificate);
        EXPECT_EQ(IsEnabled(kBrowseKey), !certificate);
        EXPECT_EQ(IsEnabled(kUploadKey), !certificate);
    }
};

TEST_F(FirmwarePage, ShowsTheVersionOnceItCameAndTheCertificateRowFirst) {
    UseSharedDevice({{{kVersionOid, "4", "v2.10r07"}}});
    OpenWindow(&m_ftp);
    GoTo(kPage);
    // The version field shows the device's string only after the read has come back.
    EXPECT_EQ(Text(kVersion), "v2.10r07");
    EXPECT_EQ(Status(), "Get OK.");
    for (int id : {kBrowseFirmware, kBrowseLanguagePack, kBrowseCertificate, kBrowseKey})
        EXPECT_TRUE(IsShown(id)) << id;
    // With the host's server in use, this label says "Local"; the next test shows the same label
    // saying "Remote".
    EXPECT_EQ(Text(2978), "Update Firmware From Local Hard Drive");
    // On a freshly shown page the certificate row is usable, so the key's upload button below
    // cannot be clicked.
    ExpectSslRows(true);
    for (int id : {kFirmwareFile, kLanguagePackFile, kCertificateFile, kKeyFile})
        EXPECT_EQ(Text(id), "") << id;
    // The key cannot go before a certificate did.
    EXPECT_FALSE(Click(kUploadKey));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(FirmwarePage, WithoutTheHostsServerTheFilesAreRemoteNames) {
    UseSharedDevice();
    // With no host server the browse buttons are hidden, so the file fields can only hold names on
    // the remote server.
    OpenWithoutServer(kPage);
    for (int id : {kBrowseFirmware, kBrowseLanguagePack, kBrowseCertificate, kBrowseKey})
        EXPECT_FALSE(IsShown(id)) << id;
    EXPECT_EQ(Text(2978), "Update Firmware From Remote Hard Drive");
    EXPECT_EQ(Text(2648), "Update SSL Certification From Remote Hard Drive");
}

TEST_F(FirmwarePage, AFailedVersionReadIsNotReportedAsGetOk) {
    // The device data is empty; the fault list makes the version get answer with error 5.
    UseSharedDevice({{}, {"get-error " + kVersionOid + " 5"}});
    OpenWindow();
    // The read fails while the window opens, so the error box is expected before the page is
    // shown.
    ExpectBox(kGenErrBox);
    GoTo(kPage);
    EXPECT_NE(Status(), "Get OK.");
    // rfind(x, 0) == 0 is a starts-with test: the status carries the SNMP error, not "Get OK.".
    EXPECT_EQ(Status().rfind("(SNMP)", 0), 0u) << Status();
}

TEST_F(FirmwarePage, ImagesAreTakenThenTheDeviceRebootsBehindA150sWait) {
    const struct {
        const char* what;
        int edit;
        int button;
        const char* file;
        const char* label;
        const char* connected;
        const char* success;
        const char* deviceQuery;
    } cases[] = {
        {"firmware", kFirmwareFile, kUploadFirmware, "fw 2.bin", "Firmware upgrade. Please wait.",
         "Server connected, upgrade firmware.", "Upgrade firmware success.", "firmware"},
        {"language pack", kLanguagePackFile, kUploadLanguagePack, "lang_fr.tfp",
         "Language Pack upgrade. Please wait.", "Server connected, upgrade Language Pack.",
         "Upgrade language pack success.", "language-pack"},
    };
    // One server and window serve both cases, so each iteration clears the recorded sets and
    // rechecks fields the previous case may have left.
    StartWithServer();
    OpenWithHostServer(kPage);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearSets();
        // A certificate name is typed as well, to show that a finished image upload also empties
        // the certificate field.
        ASSERT_TRUE(Type(kCertificateFile, "left.pem"));
        // The 1500 bytes let the device's install record be matched on "size=1500 " below.
        Upload(c.edit, c.button, c.file, std::string(1500, 'i'));
        EXPECT_EQ(WaitLabel(), "Connect to Server, please wait...");
        ASSERT_TRUE(StatusBecomes(c.connected));
        EXPECT_EQ(WaitLabel(), c.label);
        ASSERT_TRUE(Settle());
        // Both image types send the same four PDUs: the FTP group, the command, the upgrade with
        // value "1", then the restart.
        EXPECT_EQ(Sets(), (std::vector<SetPdu>{FtpGroupSet(c.file),
                                               {{kFtpCommand, "2", "2"}},
                                               {{kFtpUpgrade, "2", "1"}},
                                               {{kDeviceRestart, "2", "1"}}}));
        EXPECT_EQ(Status(), c.success);
        EXPECT_EQ(WaitLabel(), "Device reboot...");
        // The reboot wait lasts 150000 ms. At 149999 ms it is still waiting, and one more
        // millisecond ends it.
        Advance(149999);
        EXPECT_TRUE(Waiting());
        Advance(1);
        EXPECT_TRUE(Idle());
        // The language pack's name stays; the others go.
        EXPECT_EQ(Text(kLanguagePackFile),
                  c.edit == kLanguagePackFile ? m_ftpPeer.RootDir() + "/" + c.file : "");
        EXPECT_EQ(Text(kFirmwareFile), "");
        EXPECT_EQ(Text(kCertificateFile), "");
        ASSERT_TRUE(TransfersOver());
        // The last record is the most recent install, so it must carry this case's file size.
        const std::vector<std::string> installed = Device().Control(c.deviceQuery);
        ASSERT_FALSE(installed.empty());
        EXPECT_NE(installed.back().find("size=1500 "), std::string::npos) << installed.back();
    }
}

// The certificate goes out with upgrade value "7" and the key with "8". Neither sends a restart,
// unlike the image uploads.
TEST_F(FirmwarePage, CertificateThenKeySwapTheSslRows) {
    StartWithServer();
    OpenWithHostServer(kPage);
    Upload(kCertificateFile, kUploadCertificate, "site.pem", "certificate");
    ASSERT_TRUE(StatusBecomes("Server connected, upgrade Certificate."));
    EXPECT_EQ(WaitLabel(), "Certificate upgrade. Please wait.");
    // The box is registered before WaitIdle pumps the loop that raises it.
    ExpectBox("Update SSL certificate success.Please update key now!");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(),
              (std::vector<SetPdu>{
                  FtpGroupSet("site.pem"), {{kFtpCommand, "2", "2"}}, {{kFtpUpgrade, "2", "7"}}}));
    EXPECT_EQ(Status(), "Update SSL certificate success.");
    EXPECT_TRUE(Idle());
    // After the certificate only the key row is usable.
    ExpectSslRows(false);

    ClearSets();
    Upload(kKeyFile, kUploadKey, "site-key.pem", "key");
    ASSERT_TRUE(StatusBecomes("Server connected, upgrade key."));
    EXPECT_EQ(WaitLabel(), "Key upgrade. Please wait.");
    ExpectBox("Update SSL key success. You use new SSL Certificate now!");
    ExpectBox("Please reboot the device for update ssl key setting!");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{FtpGroupSet("site-key.pem"),
                                           {{kFtpCommand, "2", "2"}},
                                           {{kFtpUpgrade, "2", "8"}}}));
    EXPECT_EQ(Status(), "Update SSL key success!");
    EXPECT_TRUE(Idle());
    ExpectSslRows(true);
    ASSERT_TRUE(TransfersOver());
    // Two records in order, certificate then key, with the byte counts of "certificate" (11) and
    // "key" (3).
    const std::vector<std::string> ssl = Device().Control("ssl");
    ASSERT_EQ(ssl.size(), 2u);
    EXPECT_EQ(ssl[0].rfind("certificate size=11 ", 0), 0u) << ssl[0];
    EXPECT_EQ(ssl[1].rfind("key size=3 ", 0), 0u) << ssl[1];

    // Showing the page again starts over with the certificate.
    Upload(kCertificateFile, kUploadCertificate, "again.pem");
    ExpectBox("Update SSL certificate success.Please update key now!");
    ASSERT_TRUE(WaitIdle());
    ExpectSslRows(false);
    // Leaving and coming back resets the rows to the certificate, even though the last upload left
    // only the key row usable.
    GoTo("Configuration File");
    GoTo(kPage);
    ExpectSslRows(true);
}

// The cases show the match is case-sensitive ("image.BIN", "site.PEM" refused). It need not end
// the name ("image.bin.old" passes), and it is sought only after the last backslash
// ("image.tfp.d\\readme" fails).
TEST_F(FirmwarePage, TheFileNamePartMustHoldTheExtensionAsWritten) {
    const struct {
        int edit;
        int button;
        const char* name;
        bool accepted;
    } cases[] = {
        {kFirmwareFile, kUploadFirmware, "image.BIN", false},
        {kFirmwareFile, kUploadFirmware, "image.bin.old", true},
        {kFirmwareFile, kUploadFirmware, "build\\image.had", true},
        {kFirmwareFile, kUploadFirmware, "image.tfp.d\\readme", false},
        {kLanguagePackFile, kUploadLanguagePack, "de.tfp", true},
        {kLanguagePackFile, kUploadLanguagePack, "de.zip", false},
        {kCertificateFile, kUploadCertificate, "site.PEM", false},
        {kCertificateFile, kUploadCertificate, "site.pem", true},
    };
    UseSharedDevice();
    // Without any FTP settings an accepted name stops at "Ftp setting error!".
    OpenWithoutServer(kPage);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Type(c.edit, c.name));
        // Each case raises exactly one box: the format error for a refused name, or the FTP
        // setting error for an accepted one.
        ExpectBox(c.accepted ? "Ftp setting error!" : "File format error! Please try again!");
        ASSERT_TRUE(Click(c.button));
        // The driver's own state is checked after every case, and its report is printed on
        // failure.
        ASSERT_TRUE(m_driver.Ok()) << m_driver.Report();
        // A refused name is emptied.
        EXPECT_EQ(Text(c.edit), c.accepted ? c.name : "");
        EXPECT_TRUE(Idle());
    }
    // An empty name has its own refusal, and no set reaches the device anywhere in this test.
    ASSERT_TRUE(Type(kFirmwareFile, ""));
    ExpectBox("Empty file is not accepted");
    ASSERT_TRUE(Click(kUploadFirmware));
    EXPECT_TRUE(Sets().empty());
}

// Each case starts a fresh server whose device fails one set with error 5. The box and status name
// the failing step, and the wait ends 100 ms later instead of after the reboot delay.
TEST_F(FirmwarePage, AFailedStepReportsItselfAndEndsTheWait100msLater) {
    const struct {
        const std::string& failing;
        const char* box;
        const char* status;
    } cases[] = {
        {kFtpCommand, "Write file fail!Please try again!",
         "Connect Server Fail! Please check FTP server and file name."},
        {kFtpUpgrade, "Upgrade file fail!Please try again!", "Upgrade file fail."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        StartWithServer({{}, {"set-error " + c.failing + " 5"}});
        // Here the page uses a remote server rather than the host's.
        OpenWithRemoteServer(kPage);
        Upload(kFirmwareFile, kUploadFirmware, "fw.bin");
        ExpectBox(c.box);
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Status(), c.status);
        Advance(100);
        EXPECT_TRUE(Idle());
        // No PDU may carry the restart object once a step has failed.
        for (const SetPdu& pdu : Sets()) {
            for (const Varbind& vb : pdu)
                EXPECT_NE(vb.oid, kDeviceRestart) << "no reboot after a failure";
        }
        // After a failure the test expects PlugExit() to return 1. The peer is then stopped so the
        // next case can start its own.
        ASSERT_EQ(PlugExit(), 1);
        m_ftpPeer.Stop();
    }
}

TEST_F(FirmwarePage, AnUpgradeThatCannotBeSentEndsTheWait) {
    StartWithServer();
    OpenWithHostServer(kPage);
    Upload(kCertificateFile, kUploadCertificate, "site.pem");
    // Emptying the upgrade group's agent address after the click makes its set unsendable. The
    // library's error, prefixed "(VrSNMP++) ", then reaches the status line.
    Page().m_transfer.m_pUpgradeGroup->m_session.m_strAgentAddress.Empty();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Status().rfind("(VrSNMP++) ", 0), 0u) << Status();
    Advance(100);
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(Window().Idle());
    // No success came, so the certificate row stays the usable one.
    ExpectSslRows(true);
}

} // namespace
