// plughost's command line: options, sub-commands, output lines and exit status.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/peers.h"

namespace {

using kwr::test::RunProgram;
using kwr::test::RunResult;

class PlughostCli : public ::testing::Test {
protected:
    void SetUp() override {
        m_home = std::make_unique<kwr::test::TempDir>("kwrhost");
        setenv("XDG_CONFIG_HOME", m_home->Path().c_str(), 1);
        setenv("KWR5170_TEMP_DIR", (m_home->Path() + "/tmp").c_str(), 1);
    }

    void StartDevice(int devices = 1) {
        kwr::test::DevsimOptions options;
        options.devices = devices;
        options.restartSilenceMs = 50;
        m_device = std::make_unique<kwr::test::DevsimPeer>(options);
        std::string error;
        ASSERT_TRUE(m_device->Start(&error)) << error;
    }

    RunResult Run(std::vector<std::string> args, bool withDevice = true) {
        std::vector<std::string> argv = {KWR_PLUGHOST};
        if (withDevice && m_device) {
            argv.insert(argv.end(),
                        {"--device", "127.0.0.1", "--port", std::to_string(m_device->Port())});
        }
        argv.insert(argv.end(), args.begin(), args.end());
        return RunProgram(argv, std::chrono::seconds(60));
    }

    static bool Has(const std::string& out, const std::string& line) {
        return out.find(line + "\n") != std::string::npos;
    }

    std::unique_ptr<kwr::test::TempDir> m_home;
    std::unique_ptr<kwr::test::DevsimPeer> m_device;
};

TEST_F(PlughostCli, HelpNamesEveryCommandAndOption) {
    const RunResult r = Run({"--help"}, false);
    EXPECT_EQ(r.exitCode, 0);
    for (const char* word : {"--device", "--port", "--read-community", "--write-community",
                             "--timeout", "caps", "sysinfo", "clients", "traffic", "basic",
                             "restart", "reset", "cmd N [ARG]", "upgrade FIRMWARE ADDR"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

TEST_F(PlughostCli, UsageErrorsExitWithTwo) {
    const std::vector<std::vector<std::string>> kCases = {
        {},
        {"--port", "0", "caps"},
        {"--port", "x", "caps"},
        {"--no-such-option", "caps"},
        {"--device", "not-an-address", "caps"},
        {"frobnicate"},
        {"cmd"},
        {"upgrade", "fw.bin"},
    };
    for (const auto& args : kCases) {
        const RunResult r = Run(args, false);
        EXPECT_EQ(r.exitCode, 2) << ::testing::PrintToString(args) << r.err;
    }
}

TEST_F(PlughostCli, CapsNeedNoDevice) {
    const RunResult r = Run({"caps"}, false);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "model: KWR-5170"));
    EXPECT_TRUE(Has(r.out, "band: 2.4GHz"));
    EXPECT_TRUE(Has(r.out, "capability 3: 13"));
}

TEST_F(PlughostCli, QueriesPrintTheDevicesValues) {
    StartDevice();
    struct Case {
        const char* command;
        std::vector<std::string> lines;
    };
    const Case kCases[] = {
        {"sysinfo",
         {"firmware version: v1.00r03", "mac address: 02004B517000", "subnet mask: 255.0.0.0"}},
        {"clients", {"failed: 0", "count: 3", "  mac: 02004B520303"}},
        {"traffic", {"failed: 0", "frame count: 54321", "retry rate: 2"}},
        {"basic", {"failed: 0", "ssid: kwr5170-test", "channel: 6"}},
    };
    for (const Case& c : kCases) {
        const RunResult r = Run({c.command});
        EXPECT_EQ(r.exitCode, 0) << c.command << r.err;
        for (const std::string& line : c.lines)
            EXPECT_TRUE(Has(r.out, line)) << c.command << ": " << line << "\n" << r.out;
        // Communities never appear in what plughost prints.
        EXPECT_EQ(r.out.find("tolvex"), std::string::npos);
        EXPECT_EQ(r.out.find("gurnash"), std::string::npos);
    }
}

TEST_F(PlughostCli, FailureExitsWithOne) {
    StartDevice();
    const RunResult clients = Run(
        {"--read-community", "wrong", "--write-community", "wrong", "--timeout", "20", "clients"});
    EXPECT_EQ(clients.exitCode, 1);
    EXPECT_TRUE(Has(clients.out, "failed: 1"));
    EXPECT_EQ(clients.out.find("wrong"), std::string::npos);
    const RunResult restart = Run(
        {"--read-community", "wrong", "--write-community", "wrong", "--timeout", "20", "restart"});
    EXPECT_EQ(restart.exitCode, 1);
    EXPECT_NE(restart.out.find("error: "), std::string::npos);
}

TEST_F(PlughostCli, CommandByNumberPrintsItsResult) {
    StartDevice();
    const RunResult version = Run({"cmd", "5"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_TRUE(Has(version.out, "result: v1.00r03"));
    const RunResult mac = Run({"cmd", "2", "hello"});
    EXPECT_EQ(mac.exitCode, 0) << mac.err;
    EXPECT_TRUE(Has(mac.out, "ifPhysAddress: 02004B517000"));
    EXPECT_TRUE(Has(mac.out, "ifPhysAddress: hello"));
    const RunResult nothing = Run({"cmd", "4"});
    EXPECT_EQ(nothing.exitCode, 0);
}

TEST_F(PlughostCli, UpgradePrintsProgressAndFinalStatusPerDevice) {
    StartDevice(2);
    setenv("KWR_FTP_PASSWORD", "ftp-secret", 1);
    const RunResult r =
        Run({"--ftp-user", "ftpuser", "--ftp-address", "127.0.0.1", "--ftp-home", "/srv",
             "--settings-timeout", "100", "--update-timeout", "100", "--extra-wait", "50",
             "--reboot-wait", "20", "upgrade", "/srv/fw/fw.bin", "127.0.0.1", "127.0.0.2"});
    unsetenv("KWR_FTP_PASSWORD");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "status 127.0.0.1: OK"));
    EXPECT_TRUE(Has(r.out, "status 127.0.0.2: OK"));
    for (const char* stage : {"Write Config:1", "Update F/W:2", "Reset", "Update F/W"})
        EXPECT_NE(r.out.find(std::string("progress: 127.0.0.2 stage=\"") + stage + "\""),
                  std::string::npos)
            << stage;
    EXPECT_TRUE(Has(r.out, "log: 02004B517000 Update F/W OK."));
    EXPECT_EQ(r.out.find("ftp-secret"), std::string::npos);
}

TEST_F(PlughostCli, UpgradeWithoutFtpServerUsesTheRegistrySettingsItWrote) {
    StartDevice(1);
    const RunResult r =
        Run({"--reg-ftp-method", "1", "--reg-ftp-user", "reguser", "--reg-ftp-remote-ip",
             "127.0.0.5", "--settings-timeout", "100", "--update-timeout", "100", "--extra-wait",
             "50", "--reboot-wait", "20", "upgrade", "fw.bin", "127.0.0.1"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "status 127.0.0.1: OK"));
    const auto sets = m_device->SetLog();
    ASSERT_FALSE(sets.empty());
    EXPECT_NE(sets[0].find("1.3.6.1.4.1.171.10.37.44.4.3.3.1.0|64|127.0.0.5"), std::string::npos);
    EXPECT_NE(sets[0].find("1.3.6.1.4.1.171.10.37.44.4.3.3.3.0|4|reguser"), std::string::npos);
}

// The module lets a stored FTP password it cannot decrypt leave its exports as its exception;
// plughost shows the text and fails.
TEST_F(PlughostCli, UndecryptableStoredPasswordIsPrintedAndExitsWithOne) {
    StartDevice(1);
    setenv("KWR_TEST_REG_PASSWORD", "0011", 1);
    const std::vector<std::vector<std::string>> kCases = {
        {"upgrade", "fw.bin", "127.0.0.1"},
        {"window"},
    };
    for (const auto& command : kCases) {
        std::vector<std::string> args = {"--reg-ftp-method",       "1",
                                         "--reg-ftp-user",         "reguser",
                                         "--reg-ftp-password-env", "KWR_TEST_REG_PASSWORD"};
        args.insert(args.end(), command.begin(), command.end());
        const RunResult r = Run(args);
        EXPECT_EQ(r.exitCode, 1) << command[0] << r.out << r.err;
        EXPECT_TRUE(Has(r.out, "error: (VrCommon) The source to dncrypt is not encrypted!"))
            << command[0] << r.out;
        EXPECT_EQ(r.out.find("message box:"), std::string::npos) << r.out;
    }
    unsetenv("KWR_TEST_REG_PASSWORD");
    EXPECT_TRUE(m_device->SetLog().empty());
}

} // namespace
