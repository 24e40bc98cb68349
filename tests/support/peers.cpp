/*
 * Starts the outside processes the suites talk to, and gives them loopback ports, temporary
 * folders and file helpers. RunProgram runs a short command and collects its output under a
 * deadline. ChildProcess keeps a long-lived one in its own process group, so Stop ends it together
 * with anything it started. Each peer writes its arguments and settings into its own TempDir and
 * spawns through a ChildProcess, sending output to files there. It then waits until the peer
 * answers or its child exits, quoting the tail of stderr on failure. The peers other than devsim
 * try up to three fresh ports.
 */
#include "tests/support/peers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// The parent's environment, which Environment copies into every spawned program.
extern char** environ;

namespace kwr::test {

namespace {

using namespace std::chrono_literals;

// A socket of the type bound to a free port on 127.0.0.1, the port in *bound; -1 when none could
// be had.
int BindLoopback(int type, unsigned short* bound) {
    // SOCK_CLOEXEC keeps the socket out of any program spawned later. The zeroed port in sin asks
    // the kernel for any free one.
    int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof sin;
    // getsockname reads back the port the kernel chose, which is why len must hold the full size
    // beforehand.
    if (bind(fd, reinterpret_cast<sockaddr*>(&sin), sizeof sin) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&sin), &len) != 0) {
        close(fd);
        return -1;
    }
    *bound = ntohs(sin.sin_port);
    return fd;
}

// Binds a port and releases it at once, returning 0 when none could be had. The port is only known
// to be free at the close, which is why the Start methods below try up to three ports.
unsigned short FreePort(int type) {
    unsigned short port = 0;
    const int fd = BindLoopback(type, &port);
    if (fd >= 0)
        close(fd);
    return port;
}

// A blocking connect to 127.0.0.1. It succeeds only once something listens on the port.
bool TcpAccepts(unsigned short port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sin.sin_port = htons(port);
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&sin), sizeof sin) == 0;
    close(fd);
    return ok;
}

// Keeps only the last 2000 bytes of a log, so that error messages quoting it stay short.
std::string Tail(const std::string& path) {
    std::string text = ReadFile(path);
    if (text.size() > 2000)
        text = text.substr(text.size() - 2000);
    return text;
}

// Answers a v2c get of sysDescr-or-anything: any reply (even an error) proves the agent is up.
bool SnmpAnswers(const std::string& target, const std::string& community) {
    // -M /dev/null keeps snmpget from loading MIBs, and -On prints numeric names. One try of 0.5 s
    // is made, inside an overall limit of 5 s.
    RunResult r = RunProgram({"snmpget", "-M", "/dev/null", "-On", "-v2c", "-c", community, "-t",
                              "0.5", "-r", "0", target, "1.3.6.1.2.1.1.1.0"},
                             5s, SnmpToolEnvironment());
    // Exit code 0 is an answer. A positive code counts as one only when stderr has text naming
    // neither a timeout nor a missing response, that is, when the agent replied with an error. A
    // negative code counts as no answer.
    return r.exitCode == 0 || (r.exitCode > 0 && r.err.find("Timeout") == std::string::npos &&
                               !r.err.empty() && r.err.find("No Response") == std::string::npos);
}

// KWR_SOURCE_DIR comes from the build as a string macro.
std::string SourceDir() {
    return KWR_SOURCE_DIR;
}

// The five colon-separated fields of a v3 user text: name, auth protocol, auth passphrase, priv
// protocol, priv passphrase.
struct V3Parts {
    std::string name, auth, authPass, priv, privPass;
};

// For example, "u:none::none:" gives "u", "none", "", "none" through getline, and the extra empty
// field makes five.
bool SplitV3(const std::string& text, V3Parts* out) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ':'))
        parts.push_back(part);
    // getline yields no field after a final ':', so the trailing empty passphrase is added by
    // hand.
    if (!text.empty() && text.back() == ':')
        parts.emplace_back();
    // Anything but exactly five fields rejects the text and leaves *out untouched.
    if (parts.size() != 5)
        return false;
    *out = {parts[0], parts[1], parts[2], parts[3], parts[4]};
    return true;
}

} // namespace

unsigned short FreeUdpPort() {
    return FreePort(SOCK_DGRAM);
}

bool UdpPortTaken(unsigned short port) {
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sin.sin_port = htons(port);
    bool taken = bind(fd, reinterpret_cast<sockaddr*>(&sin), sizeof sin) != 0;
    close(fd);
    return taken;
}

// Holds a bound UDP socket that is never read, so requests sent to m_port get no answer. m_fd
// stays negative when binding failed.
SilentUdpPort::SilentUdpPort() {
    m_fd = BindLoopback(SOCK_DGRAM, &m_port);
}

SilentUdpPort::~SilentUdpPort() {
    if (m_fd >= 0)
        close(m_fd);
}

unsigned short FreeTcpPort() {
    return FreePort(SOCK_STREAM);
}

// The folder goes under $TMPDIR when that is set and non-empty, otherwise under /tmp. mkdtemp
// rewrites the XXXXXX in place, so it needs a writable, null-terminated copy.
TempDir::TempDir(const std::string& prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // m_path stays empty when mkdtemp fails; the peers check for that.
    if (mkdtemp(buf.data()))
        m_path = buf.data();
}

// The error_code overload keeps removal failures from throwing out of the destructor.
TempDir::~TempDir() {
    std::error_code ec;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ec);
}

// Reads the whole file in binary mode.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// trunc replaces any old contents. The result tells whether the stream was still good after the
// write.
bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// ---------------------------------------------------------------------------------------------

namespace {

// Owns copies of the strings and a null-terminated char* array pointing into them, as execvpe
// wants. Building it before fork means the child allocates nothing.
struct Argv {
    std::vector<std::string> strings;
    std::vector<char*> pointers;
    explicit Argv(const std::vector<std::string>& s) : strings(s) {
        for (auto& x : strings)
            pointers.push_back(x.data());
        pointers.push_back(nullptr);
    }
};

// The parent's environment minus every variable that extra sets, with extra appended. For example,
// with MIBS=x and PATH=p in environ and extra {"MIBS="}, the result is PATH=p followed by MIBS=.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const auto& x : extra)
            replaced = replaced || x.substr(0, x.find('=')) == name;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

} // namespace

// The statics are built on the first call, and the folder lives until the program ends. The
// net-snmp tools' configuration path, persistent state and MIB folders all point at an empty
// private folder, and MIBS is empty, so no user or system settings reach them.
const std::vector<std::string>& SnmpToolEnvironment() {
    static TempDir dir("kwrsnmptools");
    static const std::vector<std::string> env = {"SNMPCONFPATH=" + dir.Path(),
                                                 "SNMP_PERSISTENT_DIR=" + dir.Path(),
                                                 "MIBS=", "MIBDIRS=" + dir.Path()};
    return env;
}

// O_CLOEXEC on all four pipe ends means only the copies dup2'd onto 1 and 2 survive exec. If
// either pipe fails, an untouched RunResult comes back.
RunResult RunProgram(const std::vector<std::string>& argvIn, std::chrono::milliseconds timeout,
                     const std::vector<std::string>& env) {
    RunResult result;
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return result;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    Argv argv(argvIn);
    Argv envp(Environment(env));
    pid_t pid = fork();
    if (pid == 0) {
        // stdin comes from /dev/null, so the program can never wait on input.
        int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        execvpe(argv.pointers[0], argv.pointers.data(), envp.pointers.data());
        // Reached only when exec failed, for example when the program is not found; 127 is the
        // exit code the parent then sees.
        _exit(127);
    }
    // The parent closes its write ends so that read returns 0 once the child closes its own. With
    // them open, the loop would run until the deadline.
    close(out[1]);
    close(err[1]);
    if (pid < 0) {
        close(out[0]);
        close(err[0]);
        return result;
    }
    auto deadline = std::chrono::steady_clock::now() + timeout;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    // Counts the pipes still open; this local hides the open() function for the rest of the
    // function.
    int open = 2;
    while (open > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        // Past the deadline the child is killed and timedOut is set. exitCode keeps its default
        // then.
        if (left <= 0) {
            result.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        // A poll interrupted by a signal just goes round again; any other poll error ends the
        // reading.
        if (poll(fds, 2, static_cast<int>(left)) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            // POLLHUP and POLLERR are read too, so the 0 or error from read that closes the pipe
            // is seen. Closed entries are set to -1, which poll ignores.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buf[4096];
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
                continue;
            }
            (i == 0 ? result.out : result.err).append(buf, static_cast<size_t>(n));
        }
    }
    for (auto& f : fds) {
        if (f.fd >= 0)
            close(f.fd);
    }
    // Reaps the child after EOF or the kill, so it does not stay a zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    // Only a normal exit within the deadline sets exitCode. Death by a signal leaves the default.
    if (!result.timedOut && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    return result;
}

ChildProcess::~ChildProcess() {
    Stop();
}

// Any earlier child is stopped first. The output files are truncated, and opened O_CLOEXEC in the
// parent, so only the dup2'd descriptors 0 to 2 reach the program.
bool ChildProcess::Spawn(const std::vector<std::string>& argvIn, const std::string& outFile,
                         const std::string& errFile, std::string* error,
                         const std::vector<std::string>& env) {
    Stop();
    Argv argv(argvIn);
    Argv envp(Environment(env));
    int devnull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    int outFd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int errFd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (devnull < 0 || outFd < 0 || errFd < 0) {
        for (int fd : {devnull, outFd, errFd}) {
            if (fd >= 0)
                close(fd);
        }
        if (error)
            *error = "cannot open the output files of " + argvIn[0];
        return false;
    }
    pid_t pid = fork();
    if (pid == 0) {
        // The child leads a new process group, so kill(-pid) reaches everything it starts.
        setpgid(0, 0);
        dup2(devnull, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        execvpe(argv.pointers[0], argv.pointers.data(), envp.pointers.data());
        _exit(127);
    }
    close(devnull);
    close(outFd);
    close(errFd);
    if (pid < 0) {
        if (error)
            *error = "fork failed";
        return false;
    }
    setpgid(pid, pid); // also from here, so the group exists before any Stop()
    m_pid = pid;
    return true;
}

// Reaps the child without blocking. Once it is reaped, its group is killed and m_pid cleared. Any
// other waitpid result, errors included, counts as still running.
bool ChildProcess::Running() {
    if (m_pid <= 0)
        return false;
    int status;
    pid_t r = waitpid(m_pid, &status, WNOHANG);
    if (r == m_pid) {
        kill(-m_pid, SIGKILL); // whatever it left in its group goes with it
        m_pid = -1;
        return false;
    }
    return true;
}

// Sends SIGTERM to the group and checks every 10 ms until the child is reaped or the grace period
// is over, then uses SIGKILL and a blocking wait. It returns the raw wait status, 0 when the child
// was already gone (ECHILD), and -1 when there was no child.
int ChildProcess::Stop(std::chrono::milliseconds grace) {
    if (m_pid <= 0)
        return -1;
    kill(-m_pid, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + grace;
    int status = 0;
    for (;;) {
        pid_t r = waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid || (r < 0 && errno == ECHILD))
            break;
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(-m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    // Also kills anything left in the group after its leader exited.
    kill(-m_pid, SIGKILL);
    m_pid = -1;
    return status;
}

// ---------------------------------------------------------------------------------------------

DevsimPeer::DevsimPeer(DevsimOptions options) : m_options(std::move(options)) {}

DevsimPeer::~DevsimPeer() {
    Stop();
}

// KWR_DEVSIM_BINARY comes from the build as a string macro.
std::string DevsimPeer::Binary() {
    return KWR_DEVSIM_BINARY;
}

std::string DevsimPeer::DefaultDataFile() {
    return SourceDir() + "/tools/devsim/data/kwr5170.snmprec";
}

std::string DevsimPeer::AltDataFile() {
    return SourceDir() + "/tools/devsim/data/kwr5170-alt.snmprec";
}

std::string DevsimPeer::DefaultMibFile() {
    return SourceDir() + "/tools/devsim/data/kwr5170.mib.tsv";
}

std::string DevsimPeer::FixtureDir() {
    return SourceDir() + "/tests/fixtures";
}

// m_port is 0 until Start has read the port file.
std::string DevsimPeer::Target() const {
    return m_options.address + ":" + std::to_string(m_port);
}

bool DevsimPeer::Running() {
    return m_child.Running();
}

bool DevsimPeer::Start(std::string* error) {
    std::string local;
    // From here on, error is always valid, so the failure paths assign without checking.
    if (!error)
        error = &local;
    // An empty path means TempDir could not create its folder.
    if (m_dir.Path().empty()) {
        *error = "no temporary folder";
        return false;
    }
    std::string portFile = m_dir.File("port");
    // Removed so that a port file left by an earlier start is not read as the new port.
    std::remove(portFile.c_str());
    std::string data = m_options.dataFile.empty() ? DefaultDataFile() : m_options.dataFile;
    // With --port 0, devsim chooses its own port and writes it to the port file. That is why this
    // peer, unlike the others, needs no retry loop.
    std::vector<std::string> argv = {
        Binary(),      "--data",    data,          "--address", m_options.address,
        "--port",      "0",         "--port-file", portFile,    "--control",
        ControlPath(), "--set-log", SetLogPath(),  "--devices", std::to_string(m_options.devices)};
    if (!m_options.communityRead.empty()) {
        argv.push_back("--community-read");
        argv.push_back(m_options.communityRead);
    }
    if (!m_options.communityWrite.empty()) {
        argv.push_back("--community-write");
        argv.push_back(m_options.communityWrite);
    }
    std::string mib = m_options.mibFile;
    // The default MIB is added only when neither a MIB nor a data file was given and it is
    // readable. The text "none" turns the MIB off altogether.
    if (mib.empty() && m_options.dataFile.empty() && access(DefaultMibFile().c_str(), R_OK) == 0)
        mib = DefaultMibFile();
    if (!mib.empty() && mib != "none") {
        argv.push_back("--mib");
        argv.push_back(mib);
    }
    for (const auto& u : m_options.v3Users) {
        argv.push_back("--v3-user");
        argv.push_back(u);
    }
    // A negative restartSilenceMs leaves devsim's own default; a zero FTP or TFTP port leaves that
    // option out.
    if (m_options.restartSilenceMs >= 0) {
        argv.push_back("--restart-silence");
        argv.push_back(std::to_string(m_options.restartSilenceMs));
    }
    if (m_options.ftpPort) {
        argv.push_back("--ftp-port");
        argv.push_back(std::to_string(m_options.ftpPort));
    }
    if (m_options.tftpPort) {
        argv.push_back("--tftp-port");
        argv.push_back(std::to_string(m_options.tftpPort));
    }
    if (m_options.writeBack) {
        argv.push_back("--write-back");
        argv.push_back(WriteBackPath());
    }
    for (const auto& f : m_options.faults) {
        argv.push_back("--fault");
        argv.push_back(f);
    }
    // extraArgs go last, after every generated option.
    argv.insert(argv.end(), m_options.extraArgs.begin(), m_options.extraArgs.end());

    std::string errFile = m_dir.File("stderr.txt");
    if (!m_child.Spawn(argv, m_dir.File("stdout.txt"), errFile, error, m_options.env))
        return false;
    // An instrumented build of devsim on a loaded machine takes a while to load its data; the
    // wait ends as soon as the port is written or devsim has given up.
    auto portWritten = [&] {
        std::string text = ReadFile(portFile);
        // The trailing newline marks the number as complete, so a half-written port is never
        // parsed.
        return !text.empty() && text.back() == '\n';
    };
    bool ready = WaitFor([&] { return portWritten() || !m_child.Running(); }, 30s, 5ms);
    // The wait also ends when devsim exits, so both conditions are checked again before trusting
    // the port.
    if (!ready || !portWritten() || !m_child.Running()) {
        *error = "devsim did not start: " + Tail(errFile);
        m_child.Stop();
        return false;
    }
    // atoi stops at the newline, so "40123\n" gives 40123.
    m_port = static_cast<unsigned short>(std::atoi(ReadFile(portFile).c_str()));
    bool ok = false;
    // Each Control call resets ok, so the ping repeats until devsim answers OK or exits.
    WaitFor(
        [&] {
            Control("ping", &ok);
            return ok || !m_child.Running();
        },
        30s, 50ms);
    if (!ok) {
        *error = "devsim does not answer on its control channel: " + Tail(errFile);
        m_child.Stop();
        return false;
    }
    return true;
}

int DevsimPeer::Stop() {
    return m_child.Stop();
}

// The set log's non-empty lines, in file order; a missing log gives none.
std::vector<std::string> DevsimPeer::SetLog() const {
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(SetLogPath()));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// Splits each line at tabs into two leading fields and the rest. For example, "a\tb\tc\td" becomes
// a, b and {c, d}. Lines with fewer than two fields are skipped.
std::vector<DevsimPeer::SetRecord> DevsimPeer::Sets() const {
    std::vector<SetRecord> records;
    for (const auto& line : SetLog()) {
        std::vector<std::string> fields;
        std::string field;
        std::istringstream in(line);
        while (std::getline(in, field, '\t'))
            fields.push_back(field);
        if (fields.size() < 2)
            continue;
        records.push_back({fields[0], fields[1], {fields.begin() + 2, fields.end()}});
    }
    return records;
}

// Opens one connection per command, sends the command with a newline and collects lines until one
// starts with OK or ERR. If the connection ends first, ok stays false and the lines read so far
// are returned.
std::vector<std::string> DevsimPeer::Control(const std::string& command, bool* ok) {
    if (ok)
        *ok = false;
    std::vector<std::string> lines;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return lines;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string path = ControlPath();
    // addr is zeroed and at most size-1 bytes are copied, so the path stays terminated; a longer
    // path is cut short.
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    // With a 10 s receive timeout, a silent devsim makes read fail instead of blocking forever.
    timeval tv{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return lines;
    }
    std::string text = command + "\n";
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        close(fd);
        return lines;
    }
    std::string buffer;
    for (;;) {
        char buf[4096];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        buffer.append(buf, static_cast<size_t>(n));
        size_t eol;
        bool done = false;
        while ((eol = buffer.find('\n')) != std::string::npos) {
            std::string line = buffer.substr(0, eol);
            buffer.erase(0, eol + 1);
            if (line.rfind("OK", 0) == 0 || line.rfind("ERR", 0) == 0) {
                if (ok)
                    *ok = line.rfind("OK", 0) == 0;
                // A bare "OK" is dropped, while "OK text" and every ERR line are kept last. For
                // example, "v\nOK\n" gives {"v"} with ok true.
                if (line.rfind("ERR", 0) == 0 || line.size() > 2)
                    lines.push_back(line);
                done = true;
                break;
            }
            lines.push_back(line);
        }
        if (done)
            break;
    }
    close(fd);
    return lines;
}

// Runs a command and keeps only whether its status line was OK.
bool DevsimPeer::ControlOk(const std::string& command) {
    bool ok = false;
    Control(command, &ok);
    return ok;
}

// ---------------------------------------------------------------------------------------------

SnmpsimPeer::SnmpsimPeer(std::string dataFile, std::string community)
    : m_dataFile(std::move(dataFile)), m_community(std::move(community)) {}

SnmpsimPeer::~SnmpsimPeer() {
    Stop();
}

std::string SnmpsimPeer::Target() const {
    return "127.0.0.1:" + std::to_string(m_port);
}

bool SnmpsimPeer::Start(std::string* error) {
    std::string local;
    if (!error)
        error = &local;
    // snmpsim drops its privileges when run as root, so what it reads must be readable by
    // everyone and its cache writable by its user.
    std::string dataDir = m_dir.File("data");
    // Data and cache folders live in the peer's TempDir and are recreated each start.
    std::string cacheDir = m_dir.File("cache");
    std::filesystem::create_directories(dataDir);
    std::filesystem::create_directories(cacheDir);
    chmod(m_dir.Path().c_str(), 0755);
    chmod(dataDir.c_str(), 0755);
    chmod(cacheDir.c_str(), 0777);
    // The copy is named after the community, which is how snmpsimd picks the data answering that
    // community.
    std::string target = dataDir + "/" + m_community + ".snmprec";
    if (!WriteFile(target, ReadFile(m_dataFile))) {
        *error = "cannot copy " + m_dataFile;
        return false;
    }
    chmod(target.c_str(), 0644);
    // Each try takes a fresh port, in case another process took the one just found free.
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_port = FreeUdpPort();
        std::vector<std::string> argv = {
            "snmpsimd", "--data-dir=" + dataDir, "--cache-dir=" + cacheDir,
            "--agent-udpv4-endpoint=127.0.0.1:" + std::to_string(m_port),
            "--logging-method=stderr"};
        // Under root, snmpsimd runs as nobody, which the modes set above allow for.
        if (getuid() == 0) {
            argv.push_back("--process-user=nobody");
            argv.push_back("--process-group=nogroup");
        }
        std::string errFile = m_dir.File("stderr.txt");
        if (!m_child.Spawn(argv, m_dir.File("stdout.txt"), errFile, error))
            return false;
        bool up = WaitFor([&] { return !m_child.Running() || SnmpAnswers(Target(), m_community); },
                          30s, 100ms);
        // The wait also ends when snmpsimd exits, so it must still be running for the start to
        // count.
        if (up && m_child.Running())
            return true;
        *error = "snmpsimd did not answer: " + Tail(errFile);
        m_child.Stop();
    }
    return false;
}

void SnmpsimPeer::Stop() {
    m_child.Stop();
}

// ---------------------------------------------------------------------------------------------

SnmpdPeer::SnmpdPeer(SnmpdOptions options) : m_options(std::move(options)) {}

SnmpdPeer::~SnmpdPeer() {
    Stop();
}

std::string SnmpdPeer::Target() const {
    return "127.0.0.1:" + std::to_string(m_port);
}

bool SnmpdPeer::Start(std::string* error) {
    std::string local;
    if (!error)
        error = &local;
    // snmpd's persistent state stays inside the peer's folder rather than a system one.
    std::string persist = m_dir.File("persist");
    std::filesystem::create_directories(persist);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // A fixed port from the options is reused on every try; otherwise each try takes a fresh
        // one.
        m_port = m_options.port ? m_options.port : FreeUdpPort();
        std::ostringstream conf;
        // Both communities are accepted only from 127.0.0.1.
        conf << "agentAddress udp:127.0.0.1:" << m_port << "\n"
             << "rocommunity " << m_options.communityRead << " 127.0.0.1\n"
             << "rwcommunity " << m_options.communityWrite << " 127.0.0.1\n"
             << "sysName snmpd-peer\n"
             << "sysLocation test\n";
        // For example, "bob:SHA:a1:AES:p1" gives createUser bob SHA "a1" AES "p1" and rwuser bob
        // priv. An auth of "none" gives a noauth user, whatever the other fields hold.
        for (const auto& text : m_options.v3Users) {
            V3Parts u;
            if (!SplitV3(text, &u)) {
                *error = "bad v3 user " + text;
                return false;
            }
            std::string level = "noauth";
            conf << "createUser " << u.name;
            if (u.auth != "none") {
                conf << " " << u.auth << " \"" << u.authPass << "\"";
                level = "auth";
                // Privacy is only considered when authentication is set.
                if (u.priv != "none") {
                    conf << " " << u.priv << " \"" << u.privPass << "\"";
                    level = "priv";
                }
            }
            conf << "\nrwuser " << u.name << " " << level << "\n";
        }
        for (const auto& line : m_options.extraConfLines)
            conf << line << "\n";
        std::string confFile = m_dir.File("snmpd.conf");
        WriteFile(confFile, conf.str());
        chmod(confFile.c_str(), 0600);
        // -f keeps snmpd in the foreground, so the spawned pid is snmpd itself and Stop reaches
        // it. -C skips the default configuration files, and -M with an empty -m loads no MIBs.
        std::vector<std::string> argv = {"/usr/sbin/snmpd",
                                         "-f",
                                         "-C",
                                         "-c",
                                         confFile,
                                         "-Lf",
                                         m_dir.File("snmpd.log"),
                                         "-p",
                                         m_dir.File("snmpd.pid"),
                                         "-M",
                                         m_dir.Path(),
                                         "-m",
                                         ""};
        // These keep snmpd's configuration search and state inside the peer's folder.
        std::vector<std::string> env = {"SNMP_PERSISTENT_DIR=" + persist,
                                        "SNMPCONFPATH=" + m_dir.Path(),
                                        "MIBS=", "MIBDIRS=" + m_dir.Path()};
        std::string errFile = m_dir.File("stderr.txt");
        if (!m_child.Spawn(argv, m_dir.File("stdout.txt"), errFile, error, env))
            return false;
        bool up = WaitFor(
            [&] { return !m_child.Running() || SnmpAnswers(Target(), m_options.communityRead); },
            15s, 50ms);
        if (up && m_child.Running())
            return true;
        *error = "snmpd did not answer: " + Tail(errFile) + Tail(m_dir.File("snmpd.log"));
        m_child.Stop();
    }
    return false;
}

void SnmpdPeer::Stop() {
    m_child.Stop();
}

// ---------------------------------------------------------------------------------------------

FtpServerPeer::FtpServerPeer(std::string user, std::string password)
    : m_user(std::move(user)), m_password(std::move(password)) {
    // The root exists from construction, so a test can place files before Start.
    m_root = m_dir.File("root");
    std::filesystem::create_directories(m_root);
}

FtpServerPeer::~FtpServerPeer() {
    Stop();
}

bool FtpServerPeer::Start(std::string* error) {
    std::string local;
    if (!error)
        error = &local;
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_port = FreeTcpPort();
        // Debian's own interpreter, where python3-pyftpdlib lives.
        std::vector<std::string> argv = {"/usr/bin/python3",
                                         "-m",
                                         "pyftpdlib",
                                         "-i",
                                         "127.0.0.1",
                                         "-p",
                                         std::to_string(m_port),
                                         "-d",
                                         m_root,
                                         "-u",
                                         m_user,
                                         "-P",
                                         m_password,
                                         "-w"};
        std::string errFile = m_dir.File("stderr.txt");
        if (!m_child.Spawn(argv, m_dir.File("stdout.txt"), errFile, error))
            return false;
        // Ready once a TCP connect to the port succeeds, or failed once the child exits.
        bool up = WaitFor([&] { return !m_child.Running() || TcpAccepts(m_port); }, 15s);
        if (up && m_child.Running())
            return true;
        *error = "FTP server did not start: " + Tail(errFile);
        m_child.Stop();
    }
    return false;
}

void FtpServerPeer::Stop() {
    m_child.Stop();
}

// ---------------------------------------------------------------------------------------------

TftpServerPeer::TftpServerPeer() {
    m_root = m_dir.File("root");
    std::filesystem::create_directories(m_root);
    // in.tftpd runs as nobody when started as root: it must reach and write the folder.
    chmod(m_dir.Path().c_str(), 0755);
    chmod(m_root.c_str(), 0777);
}

TftpServerPeer::~TftpServerPeer() {
    Stop();
}

bool TftpServerPeer::Start(std::string* error) {
    std::string local;
    if (!error)
        error = &local;
    for (int attempt = 0; attempt < 3; ++attempt) {
        m_port = FreeUdpPort();
        // -L keeps in.tftpd in the foreground, -c lets clients create files, -s serves m_root as
        // the root, and -a sets the address and port.
        std::vector<std::string> argv = {"/usr/sbin/in.tftpd",
                                         "-L",
                                         "-c",
                                         "-s",
                                         m_root,
                                         "-a",
                                         "127.0.0.1:" + std::to_string(m_port)};
        std::string errFile = m_dir.File("stderr.txt");
        if (!m_child.Spawn(argv, m_dir.File("stdout.txt"), errFile, error))
            return false;
        // The server counts as up once binding its port fails here, that is, once something holds
        // it.
        bool up = WaitFor([&] { return !m_child.Running() || UdpPortTaken(m_port); }, 10s);
        if (up && m_child.Running())
            return true;
        *error = "TFTP server did not start: " + Tail(errFile);
        m_child.Stop();
    }
    return false;
}

void TftpServerPeer::Stop() {
    m_child.Stop();
}

} // namespace kwr::test
