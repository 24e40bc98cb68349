// The control channel: a Unix stream socket on which tests send one command a line and read the
// reply lines, the last of which is "OK" or "ERR <reason>". It is served from the agent's own
// loop, so a command never races a PDU being handled.

#include "tools/devsim/agent.h"
#include "tools/devsim/device.h"

// net-snmp wants its configuration header first.
#include <net-snmp/net-snmp-config.h>

#include <net-snmp/net-snmp-includes.h>

#include <net-snmp/agent/net-snmp-agent-includes.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <sstream>

namespace devsim {

namespace {

// Accepts connections on a Unix stream socket, splits each connection's bytes into lines and
// writes back the text HandleControlCommand returns for each line. StartControl binds the listener
// and registers it with net-snmp's read-descriptor loop; OnAccept registers each client with
// OnReadable, which keeps partial lines per descriptor in g_buffers until CloseConnection drops
// them. HandleControlCommand takes the simulator mutex, resolves an optional "@address" target,
// refuses surplus words using kCommandShapes, handles the global settings itself and passes the
// rest to DeviceCommand. StopControl closes every client and the listener and removes the socket
// file.
int g_listen = -1;
// Set only after bind and listen succeed, so StopControl unlinks only a socket file this code
// created.
std::string g_path;
// Bytes received on each client descriptor that do not yet end in a newline; an entry lives from
// accept until CloseConnection.
std::map<int, std::string> g_buffers;

// Returns what is left of the line with leading spaces and tabs removed, or an empty string when
// nothing is left; after "put" is read from "put  1.3|i|5" it returns "1.3|i|5".
std::string Rest(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    size_t b = rest.find_first_not_of(" \t");
    return b == std::string::npos ? std::string() : rest.substr(b);
}

// Each entry of lines becomes its own line, followed by the final "OK" line with tail after a
// space, so Ok({}, "port=161") gives "OK port=161\n".
std::string Ok(const std::vector<std::string>& lines = {}, const std::string& tail = "") {
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out + (tail.empty() ? "OK" : "OK " + tail) + "\n";
}

std::string Err(const std::string& why) {
    return "ERR " + why + "\n";
}

// What each command takes after its name. A word more is refused rather than ignored: a test
// instrument that guessed at a slip would let a test pass on something it never checked. "put"
// takes the rest of the line as its record, and "fault" checks its own words.
struct CommandShape {
    const char* name;
    // The most words accepted after the name; optional words such as the one in "sets [clear]"
    // still count.
    int nWords;
    const char* usage;
};
const CommandShape kCommandShapes[] = {
    {"ping", 0, "ping"},
    {"devices", 0, "devices"},
    {"sets", 1, "sets [clear]"},
    {"ftp-port", 1, "ftp-port N"},
    {"tftp-port", 1, "tftp-port N"},
    {"restart-silence", 1, "restart-silence MS"},
    {"apply-silence", 1, "apply-silence MS"},
    {"trigger-delay", 1, "trigger-delay MS"},
    {"get", 1, "get OID"},
    {"dump", 1, "dump [PREFIX]"},
    {"hide", 1, "hide PREFIX"},
    {"reveal", 1, "reveal PREFIX"},
    {"transfers", 0, "transfers"},
    {"firmware", 0, "firmware"},
    {"config", 0, "config"},
    {"ssl", 0, "ssl"},
    {"language-pack", 0, "language-pack"},
    {"clock", 0, "clock"},
    {"log", 0, "log"},
    {"restart", 1, "restart [MS]"},
    {"factory-reset", 0, "factory-reset"},
    {"state", 0, "state"},
};

// The word that follows the first nWords of the text; empty when there is none.
std::string WordAfter(const std::string& text, int nWords) {
    std::istringstream in(text);
    std::string word;
    // Reads nWords + 1 words and returns the last: with nWords 1, "a b" gives "b" and "a" gives an
    // empty string because the second read fails.
    for (int i = 0; i <= nWords; ++i) {
        if (!(in >> word))
            return std::string();
    }
    return word;
}

std::string Unexpected(const std::string& word, const std::string& usage) {
    return Err("unexpected '" + word + "' after " + usage);
}

// Queries read only the first target, while fault, put, hide, reveal, restart and factory-reset
// act on each target; targets must not be empty, since the first is dereferenced.
std::string DeviceCommand(Simulator& sim, std::vector<Device*> targets, const std::string& cmd,
                          std::istringstream& in) {
    Device& first = *targets.front();
    if (cmd == "fault") {
        std::string sub;
        in >> sub;
        std::string extra;
        // "clear" and "list" take no further words; "add" leaves the rest of the line to
        // ParseFault, which is why the shape table does not cover "fault".
        if ((sub == "clear" || sub == "list") && in >> extra)
            return Unexpected(extra, "fault " + sub);
        if (sub == "clear") {
            for (Device* d : targets)
                d->faults.clear();
            return Ok();
        }
        if (sub == "list") {
            std::vector<std::string> lines;
            for (const auto& f : first.faults)
                lines.push_back(FormatFault(f));
            return Ok(lines);
        }
        // An empty or unknown subcommand lands here.
        if (sub != "add")
            return Err("fault add SPEC | fault clear | fault list");
        std::string error;
        // The spec is parsed once and copied into every target, so a bad spec leaves all devices
        // unchanged.
        auto f = ParseFault(Rest(in), &error);
        if (!f)
            return Err(error);
        for (Device* d : targets)
            d->faults.push_back(*f);
        return Ok();
    }
    if (cmd == "get") {
        std::string text;
        in >> text;
        auto oid = ParseOid(text);
        if (!oid)
            return Err("bad OID");
        auto it = first.data.find(*oid);
        if (it == first.data.end())
            return Err("no such object");
        return Ok({FormatRecord(it->first, it->second)});
    }
    if (cmd == "dump") {
        // Every object under PREFIX (all of them without one), as stored, in OID order.
        std::string text;
        in >> text;
        Oid prefix;
        if (!text.empty()) {
            auto oid = ParseOid(text);
            if (!oid)
                return Err("bad OID");
            prefix = *oid;
        }
        std::vector<std::string> lines;
        // Starts at the first OID not below the prefix and stops at the first that is not under
        // it, relying on the objects under a prefix following one another in the map's order.
        for (auto it = first.data.lower_bound(prefix);
             it != first.data.end() && IsPrefix(prefix, it->first); ++it)
            lines.push_back(FormatRecord(it->first, it->second));
        return Ok(lines);
    }
    if (cmd == "put") {
        std::string rec = Rest(in);
        size_t a = rec.find('|');
        // If the first '|' is missing, b stays npos too, so a single check covers both separators.
        size_t b = a == std::string::npos ? a : rec.find('|', a + 1);
        if (b == std::string::npos)
            return Err("put OID|TYPE|VALUE");
        auto oid = ParseOid(rec.substr(0, a));
        // The value is everything after the second '|', so it may itself contain '|':
        // "1.3.6|s|a|b" gives OID "1.3.6", type "s" and value "a|b".
        auto value = ParseValue(rec.substr(a + 1, b - a - 1), rec.substr(b + 1));
        if (!oid || !value)
            return Err("bad record");
        for (Device* d : targets)
            d->data[*oid] = *value;
        return Ok();
    }
    if (cmd == "hide" || cmd == "reveal") {
        std::string text;
        in >> text;
        auto oid = ParseOid(text);
        if (!oid)
            return Err("bad OID");
        // Hiding goes through Device::Hide, while revealing erases the prefix straight from the
        // hidden set.
        for (Device* d : targets) {
            if (cmd == "hide")
                d->Hide(*oid);
            else
                d->hidden.erase(*oid);
        }
        return Ok();
    }
    if (cmd == "transfers") {
        std::vector<std::string> lines;
        for (const auto& t : first.transfers) {
            std::ostringstream l;
            // An empty hash prints as "-" so every field keeps a value and the line splits into
            // the same number of words.
            l << t.id << " kind=" << t.kind << " state=" << t.state << " server=" << t.server
              << " bytes=" << t.bytes << " sha256=" << (t.sha256.empty() ? "-" : t.sha256)
              << " file=" << t.file;
            if (!t.error.empty())
                l << " error=" << t.error;
            lines.push_back(l.str());
        }
        return Ok(lines);
    }
    if (cmd == "firmware") {
        std::ostringstream l;
        l << "upgrades=" << first.firmware.upgrades << " size=" << first.firmware.size
          << " sha256=" << (first.firmware.sha256.empty() ? "-" : first.firmware.sha256)
          << " file=" << first.firmware.file;
        return Ok({l.str()});
    }
    if (cmd == "config") {
        std::ostringstream l;
        l << "size=" << first.config.size() << " sha256=" << Sha256Hex(first.config);
        return Ok({l.str()});
    }
    if (cmd == "ssl" || cmd == "language-pack") {
        // A file reported as empty prints as "<what> none" instead of its size, hash and name.
        auto line = [](const char* what, const InstalledFile& f) {
            if (f.Empty())
                return std::string(what) + " none";
            std::ostringstream l;
            l << what << " size=" << f.size << " sha256=" << f.sha256 << " file=" << f.file;
            return l.str();
        };
        if (cmd == "ssl")
            return Ok({line("certificate", first.certificate), line("key", first.key)});
        return Ok({line("language-pack", first.languagePack)});
    }
    if (cmd == "clock")
        return Ok({"time=" + sim.ClockText(first)});
    if (cmd == "log") {
        std::vector<std::string> lines;
        std::istringstream log(first.log);
        std::string l;
        while (std::getline(log, l)) {
            // Carriage returns are dropped so a log kept with CRLF endings yields the same lines
            // as one with LF.
            if (!l.empty() && l.back() == '\r')
                l.pop_back();
            lines.push_back(l);
        }
        return Ok(lines);
    }
    if (cmd == "restart") {
        // Without an argument the configured restart silence applies; a given MS must lie between
        // 0 and 600000, and a bad one fails before any device restarts.
        long ms = sim.Opts().restartSilenceMs;
        std::string text;
        if (in >> text && !ParseNumber(text, 0, 600000, &ms))
            return Err("restart [MS]");
        for (Device* d : targets)
            sim.Restart(*d, static_cast<int>(ms));
        return Ok();
    }
    if (cmd == "factory-reset") {
        for (Device* d : targets)
            sim.FactoryReset(*d);
        return Ok();
    }
    if (cmd == "state") {
        // Negative once the silence has passed; the output clamps it to 0.
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(first.silentUntil - Clock::now())
                .count();
        std::ostringstream l;
        l << "address=" << first.address << " silent=" << (first.Silent() ? 1 : 0)
          << " silent_ms=" << (left > 0 ? left : 0) << " objects=" << first.data.size();
        return Ok({l.str()});
    }
    return Err("unknown command '" + cmd + "'");
}

void CloseConnection(int fd) {
    // The loop stops watching the descriptor before it is closed and its number can be handed out
    // again.
    unregister_readfd(fd);
    close(fd);
    g_buffers.erase(fd);
}

void OnReadable(int fd, void*) {
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf);
    // Zero means the peer closed and a negative count a read error; both end the connection.
    if (n <= 0) {
        CloseConnection(fd);
        return;
    }
    std::string& pending = g_buffers[fd];
    pending.append(buf, static_cast<size_t>(n));
    // More than 65536 bytes without a newline closes the connection without a reply.
    if (pending.size() > 65536) {
        CloseConnection(fd);
        return;
    }
    size_t eol;
    while ((eol = pending.find('\n')) != std::string::npos) {
        std::string line = pending.substr(0, eol);
        pending.erase(0, eol + 1);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Complete lines are answered in the order they arrived; a trailing partial line waits in
        // pending for the next read.
        std::string reply = HandleControlCommand(line);
        size_t off = 0;
        while (off < reply.size()) {
            // Loops over partial writes; on failure the rest of this reply is dropped and the
            // connection is kept until a read fails.
            ssize_t w = write(fd, reply.data() + off, reply.size() - off);
            if (w <= 0)
                break;
            off += static_cast<size_t>(w);
        }
    }
}

void OnAccept(int fd, void*) {
    // A failed accept is ignored and the listener stays registered for the next client.
    int c = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0)
        return;
    // The entry exists from the start so StopControl closes a client even if it never sent
    // anything.
    g_buffers[c] = std::string();
    register_readfd(c, OnReadable, nullptr);
}

} // namespace

// The whole command runs under Simulator::Mutex. A leading "@name" selects that device and the
// next word becomes the command, so "@X get 1.3" reads from X alone.
std::string HandleControlCommand(const std::string& line) {
    Simulator& sim = Simulator::Get();
    std::lock_guard<std::mutex> lock(Simulator::Mutex());
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    std::vector<Device*> targets;
    bool chosen = false;
    if (!cmd.empty() && cmd[0] == '@') {
        Device* d = sim.FindDevice(cmd.substr(1));
        if (!d)
            return Err("no device " + cmd.substr(1));
        targets.push_back(d);
        chosen = true;
        in >> cmd;
    }
    if (cmd.empty())
        return Err("empty command");
    // The arguments are counted here, then read by the command itself.
    const std::string args = Rest(in);
    // Only the table entry named like the command can yield a word, so "get 1.3 x" returns "ERR
    // unexpected 'x' after get OID".
    for (const CommandShape& shape : kCommandShapes) {
        const std::string extra = cmd == shape.name ? WordAfter(args, shape.nWords) : std::string();
        if (!extra.empty())
            return Unexpected(extra, shape.usage);
    }
    // Rest left the stream at its end with eof set; clearing it lets the command read its
    // arguments from the start.
    in.clear();
    in.str(args);
    if (cmd == "ping")
        return Ok({}, "port=" + std::to_string(BoundPort()));
    if (cmd == "devices") {
        std::vector<std::string> lines;
        for (auto& d : sim.Devices())
            lines.push_back(d->address);
        return Ok(lines);
    }
    if (cmd == "sets") {
        std::string sub;
        in >> sub;
        if (sub == "clear") {
            sim.ClearSetLog();
            return Ok();
        }
        if (!sub.empty())
            return Err("sets [clear]");
        return Ok(sim.SetLog());
    }
    if (cmd == "ftp-port" || cmd == "tftp-port" || cmd == "restart-silence" ||
        cmd == "apply-silence" || cmd == "trigger-delay") {
        std::string text;
        in >> text;
        long v;
        bool port = cmd == "ftp-port" || cmd == "tftp-port";
        // Ports must lie between 0 and 65535, delays and silences between 0 and 600000
        // milliseconds.
        if (!ParseNumber(text, 0, port ? 65535 : 600000, &v))
            return Err(cmd + " N");
        Options& o = sim.MutableOpts();
        if (cmd == "ftp-port")
            o.ftpPort = static_cast<unsigned short>(v);
        else if (cmd == "tftp-port")
            o.tftpPort = static_cast<unsigned short>(v);
        else if (cmd == "restart-silence")
            o.restartSilenceMs = static_cast<int>(v);
        else if (cmd == "apply-silence")
            o.applySilenceMs = static_cast<int>(v);
        else
            o.triggerDelayMs = static_cast<int>(v);
        return Ok();
    }
    if (!chosen) {
        // Faults and resets reach every device unless one is named; queries read the first.
        for (auto& d : sim.Devices())
            targets.push_back(d.get());
    }
    return DeviceCommand(sim, targets, cmd, in);
}

bool StartControl(const std::string& path, std::string* error) {
    sockaddr_un addr{};
    // The path and its terminating NUL must fit in sun_path.
    if (path.size() >= sizeof addr.sun_path) {
        *error = "control path too long";
        return false;
    }
    g_listen = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (g_listen < 0) {
        *error = "cannot create the control socket";
        return false;
    }
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    // Removes a socket file left by an earlier run, which would otherwise make bind fail.
    unlink(path.c_str());
    if (bind(g_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(g_listen, 8) != 0) {
        *error = "cannot listen on " + path;
        close(g_listen);
        g_listen = -1;
        return false;
    }
    g_path = path;
    register_readfd(g_listen, OnAccept, nullptr);
    return true;
}

void StopControl() {
    for (auto it = g_buffers.begin(); it != g_buffers.end();) {
        int fd = it->first;
        // The iterator moves on before CloseConnection erases the current entry, which would
        // invalidate it.
        ++it;
        CloseConnection(fd);
    }
    if (g_listen >= 0) {
        unregister_readfd(g_listen);
        close(g_listen);
        g_listen = -1;
        // Removes the socket file so the next StartControl on the same path finds it free.
        unlink(g_path.c_str());
    }
}

} // namespace devsim
