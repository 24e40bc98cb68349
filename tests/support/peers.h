#pragma once
// Test peers: processes that tests start on free loopback ports and always stop again.
//
// Every peer owns a private temporary folder (removed when the peer is destroyed), starts its
// process in Start(), waits until the process answers, and stops it with SIGTERM (SIGKILL after a
// grace period) in Stop() or in the destructor, so no test leaves a process behind. Start()
// returns false with a reason when the process could not be started or never answered; tests
// that cannot run without the peer should GTEST_SKIP or fail with that reason.
//
// NOTE: the peers are not thread-safe; use each from one thread.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kwr::test {

// A port that was free on 127.0.0.1 a moment ago (bound to port 0 and released). Another test's
// peer may take it by the time it is used: not for "a device that does not answer".
unsigned short FreeUdpPort();
unsigned short FreeTcpPort();

// True while something holds the UDP port on 127.0.0.1 (a bind to it fails).
bool UdpPortTaken(unsigned short port);

// A UDP port on 127.0.0.1 where nothing answers, held while the object lives: its socket is bound
// and never read. A request sent there goes unanswered, and no peer of a test running beside this
// one (a simulated device picking a free port) can take the port and receive the request.
class SilentUdpPort {
public:
    SilentUdpPort();
    ~SilentUdpPort();
    SilentUdpPort(const SilentUdpPort&) = delete;
    SilentUdpPort& operator=(const SilentUdpPort&) = delete;

    unsigned short Port() const { return m_port; }

private:
    int m_fd = -1;
    unsigned short m_port = 0;
};

// A private temporary folder, removed with its content on destruction.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "kwrtest");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

std::string ReadFile(const std::string& path); // empty when missing
bool WriteFile(const std::string& path, const std::string& bytes);

// Result of a finished child program.
struct RunResult {
    int exitCode = -1; // -1 when killed by the time-out or not started
    bool timedOut = false;
    std::string out;
    std::string err;
};

// Runs a program (no shell, argv[0] searched in PATH) and collects its output; kills it after
// the time-out. env: NAME=VALUE additions to this process's environment.
RunResult RunProgram(const std::vector<std::string>& argv,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20),
                     const std::vector<std::string>& env = {});

// Environment for net-snmp's command-line tools (snmpget, snmpset, snmpwalk, ...) that keeps
// them away from the system's SNMP configuration and persistent folders: a private folder of
// this test process, and no MIBs.
const std::vector<std::string>& SnmpToolEnvironment();

// A child process with its stdout/stderr going to files in a folder; killed on destruction.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] (searched in PATH when it has no slash) in a process group of its own,
    // stdin from /dev/null, stdout and stderr into the files, env as NAME=VALUE additions.
    bool Spawn(const std::vector<std::string>& argv, const std::string& outFile,
               const std::string& errFile, std::string* error,
               const std::vector<std::string>& env = {});
    bool Running();
    // SIGTERM, wait up to the grace period, then SIGKILL; always reaps. Returns the exit status
    // (as from waitpid) or -1 when nothing ran.
    int Stop(std::chrono::milliseconds grace = std::chrono::seconds(3));
    pid_t Pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
};

// ---------------------------------------------------------------------------------------------
// devsim: the simulated device.

struct DevsimOptions {
    std::string dataFile; // empty: the default device data file of the source tree
    std::string mibFile;  // object catalogue; empty: the default catalogue if it exists,
                          // "none" for no catalogue (every object writable)
    std::string address = "127.0.0.1";
    // Passed as options; an empty one is not passed (devsim then takes it from a community
    // file, its environment or its default).
    std::string communityRead = "tolvex";
    std::string communityWrite = "gurnash";
    std::vector<std::string> env; // NAME=VALUE additions to devsim's environment
    // NAME:AUTH(MD5|SHA|none):AUTHPASS:PRIV(DES|AES|none):PRIVPASS
    std::vector<std::string> v3Users;
    int restartSilenceMs = -1;          // -1: devsim's default
    int devices = 1;                    // devices on 127.0.0.1 .. 127.0.0.N
    unsigned short ftpPort = 0;         // port of the FTP server the device talks to (0: 21)
    unsigned short tftpPort = 0;        // port of the TFTP server the log goes to (0: 69)
    bool writeBack = false;             // write sets back into WorkDir()/writeback.snmprec
    std::vector<std::string> faults;    // control-channel fault commands applied at start
    std::vector<std::string> extraArgs; // passed through unchanged
};

class DevsimPeer {
public:
    explicit DevsimPeer(DevsimOptions options = {});
    ~DevsimPeer();
    DevsimPeer(const DevsimPeer&) = delete;
    DevsimPeer& operator=(const DevsimPeer&) = delete;

    bool Start(std::string* error = nullptr);
    // SIGTERM and wait; returns the wait status (WIFEXITED/WEXITSTATUS), -1 when not running.
    int Stop();
    bool Running();

    const std::string& Address() const { return m_options.address; }
    unsigned short Port() const { return m_port; }
    pid_t Pid() const { return m_child.Pid(); }
    // "127.0.0.1:PORT", the form net-snmp's tools take.
    std::string Target() const;

    const std::string& WorkDir() const { return m_dir.Path(); }
    std::string SetLogPath() const { return m_dir.File("sets.log"); }
    std::string WriteBackPath() const { return m_dir.File("writeback.snmprec"); }
    std::string ControlPath() const { return m_dir.File("control.sock"); }
    // One line per set PDU received: ADDRESS<TAB>VERSION{<TAB>OID|TYPE|VALUE}...
    std::vector<std::string> SetLog() const;
    // The same, split: one record per set PDU, varbinds in PDU order.
    struct SetRecord {
        std::string address;
        std::string version;               // "v1", "v2c" or "v3"
        std::vector<std::string> varbinds; // "OID|TYPE|VALUE" (snmprec form)
    };
    std::vector<SetRecord> Sets() const;

    // Sends one control command and returns the reply lines without the final status line.
    // *ok is true when devsim answered "OK...". See tools/devsim/README.md for the commands.
    std::vector<std::string> Control(const std::string& command, bool* ok = nullptr);
    // Convenience: true when the command was answered with OK.
    bool ControlOk(const std::string& command);

    // Where the devsim binary and the default data files are (compile-time locations).
    static std::string Binary();
    static std::string DefaultDataFile();
    // The second device: differs from the default one in every way a page reacts to.
    static std::string AltDataFile();
    static std::string DefaultMibFile();
    static std::string FixtureDir(); // tests/fixtures in the source tree

private:
    DevsimOptions m_options;
    TempDir m_dir{"kwrdevsim"};
    ChildProcess m_child;
    unsigned short m_port = 0;
};

// ---------------------------------------------------------------------------------------------
// snmpsim serving a snmprec file under a community of its own (the file's name in its data dir).

class SnmpsimPeer {
public:
    SnmpsimPeer(std::string dataFile, std::string community = "tolvex");
    ~SnmpsimPeer();
    SnmpsimPeer(const SnmpsimPeer&) = delete;
    SnmpsimPeer& operator=(const SnmpsimPeer&) = delete;

    bool Start(std::string* error = nullptr);
    void Stop();
    unsigned short Port() const { return m_port; }
    std::string Target() const;

private:
    std::string m_dataFile;
    std::string m_community;
    TempDir m_dir{"kwrsnmpsim"};
    ChildProcess m_child;
    unsigned short m_port = 0;
};

// ---------------------------------------------------------------------------------------------
// net-snmp's snmpd with a private configuration (no system files read or written).

struct SnmpdOptions {
    std::string communityRead = "tolvex";
    std::string communityWrite = "gurnash";
    std::vector<std::string> v3Users; // same form as DevsimOptions::v3Users
    std::vector<std::string> extraConfLines;
    unsigned short port = 0; // 0: a free port (an agent restarted in place names the old one)
};

class SnmpdPeer {
public:
    explicit SnmpdPeer(SnmpdOptions options = {});
    ~SnmpdPeer();
    SnmpdPeer(const SnmpdPeer&) = delete;
    SnmpdPeer& operator=(const SnmpdPeer&) = delete;

    bool Start(std::string* error = nullptr);
    void Stop();
    unsigned short Port() const { return m_port; }
    std::string Target() const;

private:
    SnmpdOptions m_options;
    TempDir m_dir{"kwrsnmpd"};
    ChildProcess m_child;
    unsigned short m_port = 0;
};

// ---------------------------------------------------------------------------------------------
// A real FTP server on 127.0.0.1 (pyftpdlib), one user with write rights on RootDir().

class FtpServerPeer {
public:
    FtpServerPeer(std::string user = "ftpuser", std::string password = "ftppass");
    ~FtpServerPeer();
    FtpServerPeer(const FtpServerPeer&) = delete;
    FtpServerPeer& operator=(const FtpServerPeer&) = delete;

    bool Start(std::string* error = nullptr);
    void Stop();
    unsigned short Port() const { return m_port; }
    const std::string& RootDir() const { return m_root; }
    const std::string& User() const { return m_user; }
    const std::string& Password() const { return m_password; }

private:
    std::string m_user;
    std::string m_password;
    TempDir m_dir{"kwrftp"};
    std::string m_root;
    ChildProcess m_child;
    unsigned short m_port = 0;
};

// ---------------------------------------------------------------------------------------------
// A TFTP server on 127.0.0.1 (tftpd-hpa in the foreground) that accepts uploads into RootDir().

class TftpServerPeer {
public:
    TftpServerPeer();
    ~TftpServerPeer();
    TftpServerPeer(const TftpServerPeer&) = delete;
    TftpServerPeer& operator=(const TftpServerPeer&) = delete;

    bool Start(std::string* error = nullptr);
    void Stop();
    unsigned short Port() const { return m_port; }
    const std::string& RootDir() const { return m_root; }

private:
    TempDir m_dir{"kwrtftp"};
    std::string m_root;
    ChildProcess m_child;
    unsigned short m_port = 0;
};

// Polls the predicate until it holds or the deadline passes; returns the last result.
template <class Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds timeout,
             std::chrono::milliseconds step = std::chrono::milliseconds(20));

} // namespace kwr::test

#include <thread>

template <class Pred>
bool kwr::test::WaitFor(Pred pred, std::chrono::milliseconds timeout,
                        std::chrono::milliseconds step) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (pred())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(step);
    }
}
