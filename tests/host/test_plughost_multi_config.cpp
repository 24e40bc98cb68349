// plughost's multi-config command against the simulated device and a real FTP server.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/peers.h"

namespace {

namespace fs = std::filesystem;
using kwr::test::RunProgram;
using kwr::test::RunResult;

class PlughostMultiConfig : public ::testing::Test {
protected:
    void SetUp() override {
        // The third argument 1 overwrites any value already set, so configuration lookups during
        // the test land in this test's own temporary home rather than the user's.
        setenv("XDG_CONFIG_HOME", m_home.Path().c_str(), 1);
        setenv("KWR5170_TEMP_DIR", (m_home.Path() + "/tmp").c_str(), 1);
        // The module refuses a work folder that is a link: the FTP server's folder is the link.
        fs::create_directories(m_dir.File("templates"));
        fs::create_directory(WorkFolder());
        // create_symlink fails if the path already exists, so the server's root folder is removed
        // first and then replaced by a link to the work folder.
        fs::remove(m_ftp.RootDir());
        fs::create_symlink(WorkFolder(), m_ftp.RootDir());
        std::string error;
        // The FTP server must be up before the device is made, because the device options take its
        // port.
        ASSERT_TRUE(m_ftp.Start(&error)) << error;
        kwr::test::DevsimOptions options;
        options.ftpPort = m_ftp.Port();
        m_device = std::make_unique<kwr::test::DevsimPeer>(options);
        ASSERT_TRUE(m_device->Start(&error)) << error;
    }

    std::string WorkFolder() const { return m_dir.File("Temp"); }

    // Connection options go before the "multi-config" subcommand and the test's own arguments
    // after it. The FTP password travels in the environment, not on the command line, and the
    // first test checks that it is never printed.
    RunResult Run(const std::string& ftpHome, std::vector<std::string> args) {
        std::vector<std::string> argv = {KWR_PLUGHOST,
                                         "--device",
                                         "127.0.0.1",
                                         "--port",
                                         std::to_string(m_device->Port()),
                                         "--ftp-user",
                                         m_ftp.User(),
                                         "--ftp-address",
                                         "127.0.0.1",
                                         "--ftp-home",
                                         ftpHome,
                                         "multi-config"};
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(argv, std::chrono::seconds(90), {"KWR_FTP_PASSWORD=" + m_ftp.Password()});
    }

    // Appending "\n" requires the text to end a line, so "failed: 1" does not match an output line
    // "failed: 10"; the start of the line is not anchored.
    static bool Has(const std::string& out, const std::string& line) {
        return out.find(line + "\n") != std::string::npos;
    }

    kwr::test::TempDir m_home{"kwrhostmc"};
    kwr::test::TempDir m_dir{"kwrhostmcdir"};
    kwr::test::FtpServerPeer m_ftp;
    std::unique_ptr<kwr::test::DevsimPeer> m_device;
};

TEST_F(PlughostMultiConfig, ConfiguresTheDeviceAndPrintsTheOverLine) {
    const std::string tpl = m_dir.File("templates/office.tpl");
    ASSERT_TRUE(kwr::test::WriteFile(tpl, "AWS_80211g_SSID=Lab-Host\r\n"));
    // The device's latest configuration is recorded first, so the wait below can tell that a new
    // one has arrived.
    const std::string before = m_device->Control("config").back();
    // The three arguments after the template come back unchanged as fields of the OVER result
    // line.
    const RunResult r = Run(WorkFolder(), {tpl, "aa:bb", "KWR-5170", "grp"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "work folder: " + WorkFolder()));
    EXPECT_TRUE(Has(r.out, "failed: 0"));
    EXPECT_TRUE(Has(r.out, "result: OVER|127.0.0.1|aa:bb|KWR-5170|grp|" + tpl)) << r.out;
    const size_t put = r.out.find("log: Device(127.0.0.1), Put File...\n");
    const size_t done = r.out.find("log: Device(127.0.0.1), Upgrade configuration file success.\n");
    ASSERT_NE(put, std::string::npos);
    ASSERT_NE(done, std::string::npos);
    // The upload must be logged before the success line; both are found first so a missing line
    // fails clearly instead of comparing npos.
    EXPECT_LT(put, done);
    EXPECT_EQ(r.out.find(m_ftp.Password()), std::string::npos);
    // plughost stays until the device has fetched the new configuration.
    EXPECT_TRUE(kwr::test::WaitFor([&] { return m_device->Control("config").back() != before; },
                                   std::chrono::seconds(10)));
    // Nothing is left behind in the work folder once the run finishes.
    EXPECT_TRUE(fs::is_empty(WorkFolder()));
}

TEST_F(PlughostMultiConfig, FailurePrintsTheFailLineAndExitsWithOne) {
    // The template is never written, so updating the XML from it fails.
    const std::string tpl = m_dir.File("templates/missing.tpl");
    const RunResult r = Run(WorkFolder(), {tpl});
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "failed: 1"));
    EXPECT_TRUE(Has(r.out, "result: FAIL|127.0.0.1|127.0.0.1|127.0.0.1||" + tpl +
                               "|Device(127.0.0.1), Update XML file by template file Fail."))
        << r.out;
}

TEST_F(PlughostMultiConfig, AnFtpFolderOtherThanTheWorkFolderIsAUsageError) {
    const std::string tpl = m_dir.File("templates/office.tpl");
    ASSERT_TRUE(kwr::test::WriteFile(tpl, "AWS_80211g_SSID=Lab-Host\r\n"));
    // The first run passes an FTP home that is not the work folder; the second gives no template.
    // Both must exit with 2.
    EXPECT_EQ(Run(m_dir.File("templates"), {tpl}).exitCode, 2);
    EXPECT_EQ(Run(WorkFolder(), {}).exitCode, 2);
    // An empty set log shows that neither rejected run reached the device.
    EXPECT_TRUE(m_device->SetLog().empty());
}

} // namespace
