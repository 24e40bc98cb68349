// plughost's command line: options, sub-commands, output lines and exit status.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "tests/support/peers.h"

namespace {

using kwr::test::RunProgram;
using kwr::test::RunResult;

// Each test gets a fresh temporary home, so plughost's stored settings and work files never carry
// over from one test to the next. A simulated device exists only in tests that call StartDevice,
// and Run adds its address only then.
class PlughostCli : public ::testing::Test {
protected:
    // Both variables are set before any Run, and the child process inherits them, so plughost
    // reads and writes only inside this test's folder. The overwrite flag 1 replaces whatever an
    // earlier test left in the environment.
    void SetUp() override {
        m_home = std::make_unique<kwr::test::TempDir>("kwrhost");
        setenv("XDG_CONFIG_HOME", m_home->Path().c_str(), 1);
        setenv("KWR5170_TEMP_DIR", (m_home->Path() + "/tmp").c_str(), 1);
    }

    // The device count lets upgrade tests address several simulated devices behind one port. The
    // ASSERT leaves only this helper when the start fails, not the calling test, so the test body
    // goes on with a device that never started.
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

    // Matching with the trailing "\n" means the text must end a line: "count: 3" does not match
    // "count: 30". It can still match the tail of a longer line that ends the same way.
    static bool Has(const std::string& out, const std::string& line) {
        return out.find(line + "\n") != std::string::npos;
    }

    // m_home is destroyed after each test, which removes everything plughost wrote there. m_device
    // stays null until StartDevice, and Run checks for that.
    std::unique_ptr<kwr::test::TempDir> m_home;
    std::unique_ptr<kwr::test::DevsimPeer> m_device;
};

// This runs without a device because --help must answer before any address is needed. Each word
// only has to appear somewhere in stdout, so the check proves presence, not layout.
TEST_F(PlughostCli, HelpNamesEveryCommandAndOption) {
    const RunResult r = Run({"--help"}, false);
    EXPECT_EQ(r.exitCode, 0);
    for (const char* word : {"--device", "--port", "--read-community", "--write-community",
                             "--timeout", "caps", "sysinfo", "clients", "traffic", "basic",
                             "restart", "reset", "cmd N [ARG]", "upgrade FIRMWARE ADDR"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

// A person asking about one command gets that command's usage at once: nothing is loaded (the
// module named here does not exist) and no window opens, whatever else follows the command.
TEST_F(PlughostCli, EveryCommandAnswersHelpWithItsOwnUsageWithoutLoadingTheModule) {
    // The help flag sits right after the command and also behind extra arguments ("basic extra
    // -h", "cmd 5 -h", "window --script -h"). Help must therefore be recognised anywhere after the
    // command name.
    const std::vector<std::vector<std::string>> kCases = {
        {"caps", "--help"},
        {"sysinfo", "-h"},
        {"clients", "--help"},
        {"traffic", "-h"},
        {"basic", "--help"},
        {"basic", "extra", "-h"},
        {"restart", "--help"},
        {"reset", "-h"},
        {"cmd", "--help"},
        {"cmd", "5", "-h"},
        {"upgrade", "--help"},
        {"window", "--help"},
        {"window", "-h"},
        {"window", "LAN", "--help"},
        {"window", "--script", "-h"},
        {"get-config", "-h"},
        {"set-config", "--help"},
        {"parse", "-h"},
        {"multi-config", "--help"},
    };
    for (const auto& command : kCases) {
        const std::string name = ::testing::PrintToString(command);
        // --module names a file that is never created, so any attempt to load it would surface as
        // a nonzero exit or as text on stderr.
        std::vector<std::string> args = {"--module", m_home->File("no-module.so")};
        args.insert(args.end(), command.begin(), command.end());
        const RunResult r = Run(args, false);
        EXPECT_EQ(r.exitCode, 0) << name << r.out << r.err;
        EXPECT_TRUE(r.err.empty()) << name << r.err;
        // Only the first line of stdout is checked. rfind with position 0 is a prefix test.
        const std::string first = r.out.substr(0, r.out.find('\n'));
        EXPECT_EQ(first.rfind("usage: plughost ", 0), 0u) << name << r.out;
        // Padding both sides with spaces makes the command match as a whole word, so "cmd" is not
        // found inside some longer word of the usage line.
        EXPECT_NE((first + " ").find(" " + command[0] + " "), std::string::npos) << name << first;
        // The general usage carries a "commands:" heading. Its absence shows that the text came
        // from the command's own usage.
        EXPECT_EQ(r.out.find("commands:"), std::string::npos) << "not the general usage\n" << r.out;
    }
}

TEST_F(PlughostCli, UsageErrorsExitWithTwo) {
    // Each case is a call plughost must reject before doing any work: no arguments, a port of 0 or
    // a non-number, an unknown option, an address that does not parse, an unknown command, a
    // command missing its required argument, or an argument it does not take. Exit status 2 keeps
    // these apart from run-time failures, which exit with 1.
    const std::vector<std::vector<std::string>> kCases = {
        {},
        {"--port", "0", "caps"},
        {"--port", "x", "caps"},
        {"--no-such-option", "caps"},
        {"--device", "not-an-address", "caps"},
        {"frobnicate"},
        {"cmd"},
        {"upgrade", "fw.bin"},
        {"get-config"},
        {"set-config", "office.tpl", "nonsense"},
        {"parse", "config.dcf"},
    };
    for (const auto& args : kCases) {
        const RunResult r = Run(args, false);
        EXPECT_EQ(r.exitCode, 2) << ::testing::PrintToString(args) << r.err;
    }
}

// This succeeds with no --device given, so these lines cannot come from a device reply.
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
    // Each listed line must end a line of stdout. Other output lines are allowed.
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
    // The wrong communities make the device refuse, and the short --timeout keeps the failed
    // requests brief. The clients query reports this as "failed: 1" with exit status 1, and the
    // community text given on the command line is never echoed.
    const RunResult clients = Run(
        {"--read-community", "wrong", "--write-community", "wrong", "--timeout", "20", "clients"});
    EXPECT_EQ(clients.exitCode, 1);
    EXPECT_TRUE(Has(clients.out, "failed: 1"));
    EXPECT_EQ(clients.out.find("wrong"), std::string::npos);
    const RunResult restart = Run(
        {"--read-community", "wrong", "--write-community", "wrong", "--timeout", "20", "restart"});
    EXPECT_EQ(restart.exitCode, 1);
    // The restart command reports its failure as an "error: " line, not as a failed count.
    EXPECT_NE(restart.out.find("error: "), std::string::npos);
}

// A station table whose get-next answers do not go forward is a failure with its own error,
// not a device without stations.
TEST_F(PlughostCli, ClientsOfATableThatDoesNotGoForwardAreAFailure) {
    StartDevice();
    // The simulator's fault makes the get-next replies for this table column stop moving forward.
    // The walk must end with the library's message and a count of 0, not loop or report an empty
    // table as success.
    ASSERT_TRUE(
        m_device->ControlOk("fault add nonincreasing 1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2"));
    const RunResult r = Run({"clients"});
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "failed: 1")) << r.out;
    EXPECT_TRUE(Has(r.out, "message: (VrSNMP++) OID not increasing in the agent's get-next reply!"))
        << r.out;
    EXPECT_TRUE(Has(r.out, "count: 0")) << r.out;
}

TEST_F(PlughostCli, CommandByNumberPrintsItsResult) {
    StartDevice();
    const RunResult version = Run({"cmd", "5"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_TRUE(Has(version.out, "result: v1.00r03"));
    // With an argument, cmd 2 prints two ifPhysAddress lines: the device's own value and the
    // argument as given.
    const RunResult mac = Run({"cmd", "2", "hello"});
    EXPECT_EQ(mac.exitCode, 0) << mac.err;
    EXPECT_TRUE(Has(mac.out, "ifPhysAddress: 02004B517000"));
    EXPECT_TRUE(Has(mac.out, "ifPhysAddress: hello"));
    // Only the exit status is checked for this command number; its output has no fixed shape here.
    const RunResult nothing = Run({"cmd", "4"});
    EXPECT_EQ(nothing.exitCode, 0);
}

TEST_F(PlughostCli, UpgradePrintsProgressAndFinalStatusPerDevice) {
    StartDevice(2);
    // The FTP password comes from the environment, not the argv, and is unset right after the run
    // so later tests do not inherit it. The small timeout and wait options keep the two-device
    // upgrade short.
    setenv("KWR_FTP_PASSWORD", "ftp-secret", 1);
    const RunResult r =
        Run({"--ftp-user", "ftpuser", "--ftp-address", "127.0.0.1", "--ftp-home", "/srv",
             "--settings-timeout", "100", "--update-timeout", "100", "--extra-wait", "50",
             "--reboot-wait", "20", "upgrade", "/srv/fw/fw.bin", "127.0.0.1", "127.0.0.2"});
    unsetenv("KWR_FTP_PASSWORD");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "status 127.0.0.1: OK"));
    EXPECT_TRUE(Has(r.out, "status 127.0.0.2: OK"));
    // Progress lines are checked for the second device only. Each stage name has to appear inside
    // the quoted stage field.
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
    // The simulator's set log records the requests it received in order. Indexing sets[0] relies
    // on the ASSERT just above it.
    const auto sets = m_device->SetLog();
    ASSERT_FALSE(sets.empty());
    EXPECT_NE(sets[0].find("1.3.6.1.4.1.171.10.37.44.4.3.3.1.0|64|127.0.0.5"), std::string::npos);
    EXPECT_NE(sets[0].find("1.3.6.1.4.1.171.10.37.44.4.3.3.3.0|4|reguser"), std::string::npos);
}

// The module lets a stored FTP password it cannot decrypt leave its exports as its exception;
// plughost shows the text and fails.
TEST_F(PlughostCli, UndecryptableStoredPasswordIsPrintedAndExitsWithOne) {
    StartDevice(1);
    // The stored password is handed over by naming an environment variable through
    // --reg-ftp-password-env, so the value itself never appears on the command line. The module
    // cannot decrypt this value.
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
        // The module's exception text goes to stdout as an "error: " line and must not turn into a
        // message box.
        EXPECT_EQ(r.out.find("message box:"), std::string::npos) << r.out;
    }
    // The variable is unset before the final check. An empty set log shows the failure came before
    // anything was sent to the device.
    unsetenv("KWR_TEST_REG_PASSWORD");
    EXPECT_TRUE(m_device->SetLog().empty());
}

// The system information export gives no failure indication: a device that refuses the request
// and one that stays silent look alike, and plughost says only that no values came back.
TEST_F(PlughostCli, SysinfoWithoutValuesSaysOnlyThatNoneCameBack) {
    StartDevice();
    // One case makes the device refuse the request and the other, with a wrong community, leaves
    // it silent. Both must produce the same stderr line and never the "did not answer" text,
    // because the export cannot tell the two apart.
    ASSERT_TRUE(m_device->ControlOk("fault add get-error 1.3.6.1.4.1.171.10.37.44.5.1.1 2"));
    const std::vector<std::vector<std::string>> kCases = {
        {"sysinfo"},
        {"--read-community", "wrong", "--timeout", "20", "sysinfo"},
    };
    for (const auto& args : kCases) {
        const RunResult r = Run(args);
        EXPECT_EQ(r.exitCode, 1) << r.err;
        EXPECT_NE(r.err.find("plughost: no values came back from the device"), std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find("did not answer"), std::string::npos) << r.err;
    }
}

// An answer that comes after plughost stopped waiting arrives while the module unloads: it is
// not printed, and its callback writes into nothing that is gone (the suite also runs under
// ASan).
TEST_F(PlughostCli, AnswersAfterTheWaitAreDroppedWhileTheModuleUnloads) {
    StartDevice();
    const std::string p = "1.3.6.1.4.1.171.10.37.44.";
    struct Case {
        std::vector<std::string> command;
        std::string delayed;
    };
    const Case kCases[] = {
        {{"traffic"}, p + "5.2.2"},
        {{"basic"}, p + "2.1.3.3.1.1.1.1"},
        {{"cmd", "5"}, p + "5.1.1"},
        // The survey walk, delayed at its third row.
        {{"cmd", "0"}, p + "3.4.4.4.1.11.3"},
    };
    for (const Case& c : kCases) {
        const std::string name = ::testing::PrintToString(c.command);
        // The faults are cleared first so that each case has only its own delay active.
        ASSERT_TRUE(m_device->ControlOk("fault clear"));
        ASSERT_TRUE(m_device->ControlOk("fault add delay " + c.delayed + " 1800"));
        // --wait 1 makes plughost give up after one second. The delayed reply then arrives while
        // the module unloads and must print neither a failed line nor a count line.
        std::vector<std::string> args = {"--wait", "1"};
        args.insert(args.end(), c.command.begin(), c.command.end());
        const RunResult r = Run(args);
        EXPECT_EQ(r.exitCode, 1) << name << r.out << r.err;
        EXPECT_NE(r.err.find("within 1 s"), std::string::npos) << name << r.err;
        EXPECT_EQ(r.out.find("failed:"), std::string::npos) << name << r.out;
        EXPECT_EQ(r.out.find("count:"), std::string::npos) << name << r.out;
    }
}

// A traffic or basic-configuration query that the device does not answer (a wrong community,
// port or address) gets no callback from the module. Without --wait plughost waits only as long
// as the module's request can take (a 20 s time-out, sent twice), not the generic 120 s, then
// says what to check; a --wait the person gives still wins.
TEST_F(PlughostCli, QueriesTheDeviceDoesNotAnswerEndWithWhatToCheckOnceTheRequestIsOver) {
    StartDevice();
    const std::string port = std::to_string(m_device->Port());
    const kwr::test::SilentUdpPort silent;
    const std::string silentPort = std::to_string(silent.Port());
    struct Case {
        std::string address;
        std::string port;
        std::vector<std::string> args;
    };
    const Case kCases[] = {
        {"127.0.0.1", port, {"--read-community", "wrong", "traffic"}},
        {"127.0.0.1", silentPort, {"basic"}},
        {"127.0.0.9", port, {"traffic"}},
        {"127.0.0.1", port, {"--wait", "1", "--read-community", "wrong", "basic"}},
    };
    struct Outcome {
        RunResult result;
        std::chrono::seconds took;
    };
    // Side by side, as each silent run lasts the module's whole request; each with a folder of
    // its own for the module's state.
    std::vector<std::future<Outcome>> runs;
    for (size_t i = 0; i < std::size(kCases); ++i) {
        std::vector<std::string> argv = {KWR_PLUGHOST, "--device", kCases[i].address, "--port",
                                         kCases[i].port};
        argv.insert(argv.end(), kCases[i].args.begin(), kCases[i].args.end());
        // Each parallel run gets its own KWR5170_TEMP_DIR, passed as an extra environment entry,
        // so concurrent module state does not collide.
        const std::string temp = "KWR5170_TEMP_DIR=" + m_home->File("tmp" + std::to_string(i));
        // The lambda captures argv and temp by value because both change on the next iteration.
        // std::launch::async starts each run at once, so the four silent waits overlap instead of
        // adding up.
        runs.push_back(std::async(std::launch::async, [argv, temp] {
            const auto start = std::chrono::steady_clock::now();
            // The 75 s limit lies above the module's 40 s request (20 s sent twice). A false
            // timedOut therefore shows plughost ended by itself.
            RunResult r = RunProgram(argv, std::chrono::seconds(75), {temp});
            return Outcome{r, std::chrono::duration_cast<std::chrono::seconds>(
                                  std::chrono::steady_clock::now() - start)};
        }));
    }
    for (size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        const bool waitGiven = c.args.front() == "--wait";
        const std::string name = ::testing::PrintToString(c.args);
        // get() blocks until that run finishes. Results are read in case order, whatever order the
        // runs end in.
        const auto [r, took] = runs[i].get();
        EXPECT_FALSE(r.timedOut) << name << r.out << r.err;
        EXPECT_EQ(r.exitCode, 1) << name << r.out << r.err;
        // When --wait is given, the message must state exactly "within 1 s;". Otherwise any
        // duration may follow "within ".
        const std::string within = waitGiven ? "within 1 s;" : "within ";
        EXPECT_NE(r.err.find("plughost: the device did not answer " + within), std::string::npos)
            << name << r.err;
        // The error must name the address, the port and the --read-community option as the things
        // to check.
        for (const std::string& hint :
             {"--device " + c.address, "--port " + c.port, std::string("--read-community")})
            EXPECT_NE(r.err.find(hint), std::string::npos) << name << hint << "\n" << r.err;
        EXPECT_EQ(r.out.find("failed:"), std::string::npos) << name << r.out;
        EXPECT_EQ(r.err.find("wrong"), std::string::npos) << "no community is printed\n" << r.err;
        // Until both of the module's sends have timed out an answer may still come.
        if (!waitGiven) {
            // Example: two sends of 20 s each give at least 40 s before plughost may give up.
            EXPECT_GE(took.count(), 40) << name;
        }
    }
}

// ---- the configuration-file commands ----

TEST_F(PlughostCli, ConfigCommandsHaveTheirOwnHelp) {
    // Each configuration command answers --help without a device, and its text mentions "Exit
    // status 1".
    for (const char* command : {"get-config", "set-config", "parse"}) {
        const RunResult r = Run({command, "--help"}, false);
        EXPECT_EQ(r.exitCode, 0) << command;
        EXPECT_EQ(r.out.rfind(std::string("usage: plughost"), 0), 0u) << command << r.out;
        EXPECT_NE(r.out.find(std::string(command) + " "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("Exit status 1"), std::string::npos) << r.out;
    }
    const RunResult general = Run({"--help"}, false);
    for (const char* command : {"get-config FILE", "set-config TEMPLATE", "parse SOURCE"})
        EXPECT_NE(general.out.find(command), std::string::npos) << command;
}

TEST_F(PlughostCli, GetConfigWritesTheDevicesConfigurationAndPrintsItWithoutSecrets) {
    StartDevice();
    const std::string file = m_home->File("device.txt");
    const RunResult system = Run({"get-config", file, "system,security"});
    EXPECT_EQ(system.exitCode, 0) << system.out << system.err;
    const std::string text = kwr::test::ReadFile(file);
    // A find result of 0 means the file starts with the mask line. The file keeps the password in
    // plain text, while stdout shows it only as "(hidden)".
    EXPECT_EQ(text.find("mask=255.0.0.0\r\n"), 0u) << text;
    EXPECT_NE(text.find("password=test-password\r\n"), std::string::npos) << text;
    EXPECT_TRUE(Has(system.out, "file: " + file));
    EXPECT_TRUE(Has(system.out, "config: mask=255.0.0.0"));
    EXPECT_TRUE(Has(system.out, "config: password=(hidden)"));
    EXPECT_TRUE(Has(system.out, "config: 80211g_auth_type=Open System"));
    EXPECT_EQ(system.out.find("test-password"), std::string::npos);
    EXPECT_EQ(system.out.find("80211g_ssid="), std::string::npos);

    // A file that cannot be written: the module's failure, exit 1.
    const RunResult unwritable = Run({"get-config", m_home->File("no-folder/device.txt"), "1"});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.out.find("error: "), std::string::npos) << unwritable.out;
    // A device that does not answer.
    const RunResult silent = Run(
        {"--read-community", "wrong", "--timeout", "20", "get-config", m_home->File("silent.txt")});
    EXPECT_EQ(silent.exitCode, 1);
    EXPECT_NE(silent.out.find("error: "), std::string::npos) << silent.out;
}

TEST_F(PlughostCli, SetConfigImportsTheTemplateAndPrintsEachRefusal) {
    StartDevice();
    const std::string timeoutOid = "1.3.6.1.4.1.171.10.37.44.4.4.3.0";
    const std::string tpl = m_home->File("office.tpl");
    ASSERT_TRUE(kwr::test::WriteFile(tpl, "SYS_Telnet_timeout=5 Mins\r\n"));
    const RunResult applied = Run({"set-config", tpl, "1"});
    EXPECT_EQ(applied.exitCode, 0) << applied.out << applied.err;
    EXPECT_TRUE(Has(applied.out, "sets: 2"));
    EXPECT_TRUE(Has(applied.out, "refusals: 0"));
    bool timeoutSet = false;
    // The || stops the search once one set of the timeout object with this content is found.
    for (const std::string& line : m_device->SetLog())
        timeoutSet = timeoutSet || line.find(timeoutOid + "|2|3") != std::string::npos;
    EXPECT_TRUE(timeoutSet);

    // A key longer than its key type allows: the security settings are refused, the rest goes on.
    const std::string refused = m_home->File("refused.tpl");
    // A 14-character key with an ASCII key type is refused. The refusal text, a NOEND progress
    // line naming the template and a refusal count are printed, and the key itself never is.
    ASSERT_TRUE(kwr::test::WriteFile(refused, "SCR_80211g_keytype=ASCII\r\n"
                                              "SCR_80211g_key1=fourteen-chars\r\n"));
    const RunResult security = Run({"set-config", refused, "4"});
    EXPECT_EQ(security.exitCode, 1);
    EXPECT_TRUE(Has(security.out, "refused: Data of security is error!")) << security.out;
    EXPECT_TRUE(Has(security.out, "progress: NOEND|127.0.0.1||||" + refused)) << security.out;
    EXPECT_TRUE(Has(security.out, "refusals: 1"));
    EXPECT_EQ(security.out.find("fourteen-chars"), std::string::npos);

    // A template that does not exist ends the import with the module's failure.
    const RunResult missing = Run({"set-config", m_home->File("missing.tpl")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.out.find("error: "), std::string::npos) << missing.out;
}

TEST_F(PlughostCli, ParseTurnsADeviceConfigurationIntoATemplateAndKeepsTheSource) {
    // The simulator's sample .dcf is copied into the temporary home, so parse works on a copy and
    // the test data stays untouched. The final comparison checks that parse left its source byte
    // for byte the same.
    const std::string source = m_home->File("backup.dcf");
    const std::string original = kwr::test::ReadFile(
        (std::filesystem::path(kwr::test::DevsimPeer::DefaultDataFile()).parent_path() /
         "kwr5170-config.dcf")
            .string());
    ASSERT_FALSE(original.empty());
    ASSERT_TRUE(kwr::test::WriteFile(source, original));
    const std::string tpl = m_home->File("backup.tpl");
    const std::string sections = m_home->File("backup.ini");
    const RunResult r = Run({"parse", source, tpl, sections}, false);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r.out, "template: " + tpl));
    EXPECT_TRUE(Has(r.out, "sections: " + sections));
    EXPECT_NE(kwr::test::ReadFile(tpl).find("SYS_"), std::string::npos);
    EXPECT_EQ(kwr::test::ReadFile(sections).find("[System]"), 0u);
    EXPECT_EQ(kwr::test::ReadFile(source), original);

    // Text that is no device configuration: exit 1, and nothing written.
    const std::string text = m_home->File("notes.txt");
    ASSERT_TRUE(kwr::test::WriteFile(text, "just some notes\n"));
    const RunResult bad = Run({"parse", text, m_home->File("notes.tpl")}, false);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.out.find("error: "), std::string::npos);
    // ReadFile of the template must come back empty, so the failed parse left no usable output
    // behind.
    EXPECT_TRUE(kwr::test::ReadFile(m_home->File("notes.tpl")).empty());
    // Any file in the home folder whose name starts with ".plughost-" counts as a leftover work
    // file. None may remain after the failed parse.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(m_home->Path()))
        if (entry.path().filename().string().rfind(".plughost-", 0) == 0)
            left.push_back(entry.path().string());
    EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
}

} // namespace
