/*
 * Shared helpers for the devsim tests: SmallDevice describes the fixture device, Security and Tool
 * turn a version label into a net-snmp command line aimed at a target, and Lines splits the
 * output. DevsimTest starts a DevsimPeer through StartDevice and wraps the tools for gets, sets
 * and walks, so StartDevice must run before those helpers. DevsimTransferTest first starts real
 * FTP and TFTP servers, then a device pointed at their ports, and polls the device's control
 * channel until transfers finish.
 */
#pragma once
// What the devsim tests share: the small test device, net-snmp's command-line tools aimed at a
// device, and the fixtures that start devsim (and the FTP and TFTP servers it talks to).

#include "tests/support/peers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kwr::test::devsim_tests {

using namespace std::chrono_literals;

// Root of the device's FTP transfer settings: FtpSettings appends .1.0 for the server address,
// .3.0 for the user, .4.0 for the password and .5.0 for the file name.
inline constexpr char kFtp[] = "1.3.6.1.4.1.171.10.37.44.4.3.3";
// v3 users in DevsimOptions::v3Users form; Security's v3 labels repeat these names and passwords,
// so a change here must be made there too.
inline constexpr char kAlice[] = "alice:SHA:alicepass1:AES:aliceprivpass";
inline constexpr char kBob[] = "bob:MD5:bobpass123:none:";
inline constexpr char kCarol[] = "carol:none::none:";

inline std::string Fixture(const std::string& name) {
    return DevsimPeer::FixtureDir() + "/tools/" + name;
}

inline DevsimOptions SmallDevice() {
    DevsimOptions o;
    o.dataFile = Fixture("device.snmprec");
    o.mibFile = Fixture("device.mib.tsv");
    o.v3Users = {kAlice, kBob, kCarol};
    // Restarts stay silent for 800 ms instead of devsim's default.
    o.restartSilenceMs = 800;
    return o;
}

inline std::vector<std::string> Security(const std::string& version, const std::string& community) {
    if (version == "v1")
        return {"-v1", "-c", community};
    if (version == "v2c")
        return {"-v2c", "-c", community};
    if (version == "v3-priv")
        return {"-v3", "-u",         "alice", "-l",  "authPriv", "-a",           "SHA",
                "-A",  "alicepass1", "-x",    "AES", "-X",       "aliceprivpass"};
    if (version == "v3-auth")
        return {"-v3", "-u", "bob", "-l", "authNoPriv", "-a", "MD5", "-A", "bobpass123"};
    // Any other label, such as "v3-noauth", falls through to carol without authentication; the
    // community is used only for v1 and v2c.
    return {"-v3", "-u", "carol", "-l", "noAuthNoPriv"};
}

// Runs one of net-snmp's tools with no MIBs, numeric output, a short time-out and no retry.
inline RunResult Tool(const std::string& tool, const std::vector<std::string>& security,
                      const std::string& target, const std::vector<std::string>& args,
                      const std::string& timeout = "1") {
    // -M /dev/null and -m "" load no MIBs, -On prints numeric OIDs, -t is the wait per request in
    // seconds and -r 0 sends once; the 30 s only guards against a hung tool.
    std::vector<std::string> argv = {tool,  "-M", "/dev/null", "-m", "",
                                     "-On", "-t", timeout,     "-r", "0"};
    argv.insert(argv.end(), security.begin(), security.end());
    argv.push_back(target);
    argv.insert(argv.end(), args.begin(), args.end());
    return RunProgram(argv, 30s, SnmpToolEnvironment());
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t eol = text.find('\n', start);
        // A last line without a newline still counts, and empty lines are dropped, so "a\n\nb"
        // gives {"a", "b"}.
        if (eol == std::string::npos)
            eol = text.size();
        if (eol > start)
            out.push_back(text.substr(start, eol - start));
        start = eol + 1;
    }
    return out;
}

class DevsimTest : public ::testing::Test {
protected:
    void StartDevice(DevsimOptions options = SmallDevice()) {
        m_device = std::make_unique<DevsimPeer>(std::move(options));
        std::string error;
        ASSERT_TRUE(m_device->Start(&error)) << error;
    }
    RunResult Get(const std::vector<std::string>& oids, const std::string& version = "v2c",
                  const std::string& community = "tolvex") {
        return Tool("snmpget", Security(version, community), m_device->Target(), oids);
    }
    RunResult Set(const std::vector<std::string>& args, const std::string& version = "v2c",
                  const std::string& community = "gurnash") {
        return Tool("snmpset", Security(version, community), m_device->Target(), args);
    }
    std::string Value(const std::string& oid) {
        // -Ov -Oq print the bare value, so a string comes back with its double quotes.
        RunResult r =
            Tool("snmpget", {"-Ov", "-Oq", "-v2c", "-c", "tolvex"}, m_device->Target(), {oid});
        std::string out = r.out;
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        // A failed get returns the tool's stderr in angle brackets, so a comparison with an
        // expected value fails and shows the error.
        return r.exitCode == 0 ? out : "<" + r.err + ">";
    }
    // The lines of a walk of the subtree (numeric OIDs and typed values).
    std::vector<std::string> Walk(const std::string& oid) {
        return Lines(Tool("snmpwalk", Security("v2c", "tolvex"), m_device->Target(), {oid}).out);
    }
    std::unique_ptr<DevsimPeer> m_device;
};

class DevsimTransferTest : public DevsimTest {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_ftp.Start(&error)) << error;
        ASSERT_TRUE(m_tftp.Start(&error)) << error;
        DevsimOptions o = DeviceOptions();
        o.ftpPort = m_ftp.Port();
        // The servers start first because the device options need their ports.
        o.tftpPort = m_tftp.Port();
        StartDevice(o);
    }
    // Subclasses may override this to change the device; SetUp still sets the FTP and TFTP ports
    // afterwards.
    virtual DevsimOptions DeviceOptions() {
        DevsimOptions o = SmallDevice();
        o.extraArgs = {"--config-file", Fixture("device-config.dcf")};
        return o;
    }
    // Type a is an IpAddress, s a string.
    std::vector<std::string> FtpSettings(const std::string& server, const std::string& file) {
        std::string f = kFtp;
        return {f + ".1.0", "a", server,           f + ".3.0", "s", m_ftp.User(),
                f + ".4.0", "s", m_ftp.Password(), f + ".5.0", "s", file};
    }
    // Waits until the transfer list has `count` entries that are done or failed.
    std::vector<std::string> Transfers(size_t count) {
        std::vector<std::string> lines;
        WaitFor(
            [&] {
                // Each poll asks again and keeps the last reply, which is returned even when the
                // 10 s pass first, so callers check the size.
                lines = m_device->Control("transfers");
                size_t finished = 0;
                // Each bool counts as 0 or 1, so a line in either end state adds one.
                for (const auto& l : lines)
                    finished += l.find("state=done") != std::string::npos ||
                                l.find("state=failed") != std::string::npos;
                return finished >= count;
            },
            10s);
        return lines;
    }
    FtpServerPeer m_ftp;
    TftpServerPeer m_tftp;
};

} // namespace kwr::test::devsim_tests
