/*
 * Builds the shared fixture of the live tests: the SNMP layer is started once in a private boot
 * folder, and a single snmpd is started on first use, with a persistent Python pass script serving
 * a private subtree from generated data. All of this state lives in function-local statics, so
 * every test file in the program shares one session and one agent. A gtest Environment tears the
 * peer down, then its folder, then the global SNMP session, after all tests have run. SnmpdAgent
 * must run before SetLog, ClearSetLog or REQUIRE_SNMPD can see a port, and a start that failed is
 * remembered so it is not retried. The other helpers aim sessions, switch them to SNMPv3 users,
 * record completions and turn thrown exceptions into codes that tests compare.
 */
#include "snmp_test_env.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "common/exception.h"
#include "platform/msg_loop.h"
#include "snmp/netsnmp_adapter.h"
#include "snmp/snmp_event_pump.h"
#include "tests/support/peers.h"

namespace snmptest {
namespace {

// Serves the private subtree from data.txt beside it (OID|TYPE|VALUE, any order) and logs sets
// ("OID TYPE VALUE"). snmpd starts it once and asks over its standard input and output (its
// pass_persist protocol), so a request costs no process start: a script started for every binding
// (and for every step of a get-next that leaves the community's view) takes long enough on a
// loaded machine to exceed a request's time-out, and a set sent again after that time-out is
// carried out twice.
const char kPassScript[] = R"(#!/usr/bin/python3
import os, sys
here = os.path.dirname(os.path.abspath(__file__))
def key(o):
    return [int(x) for x in o.strip().strip('.').split('.') if x]
rows = []
with open(os.path.join(here, 'data.txt')) as f:
    for line in f:
        line = line.rstrip('\n')
        if line:
            oid, typ, val = line.split('|', 2)
            rows.append((key(oid), oid, typ, val))
rows.sort()
def answer(*lines):
    sys.stdout.write(''.join(l + '\n' for l in lines))
    sys.stdout.flush()
def unquoted(value):
    typ, _, text = value.partition(' ')
    if len(text) >= 2 and text[0] == '"' and text[-1] == '"':
        text = text[1:-1]
    return typ + ' ' + text
while True:
    command = sys.stdin.readline()
    if not command:
        break
    command = command.strip()
    if command == 'PING':
        answer('PONG')
    elif command in ('get', 'getnext'):
        k = key(sys.stdin.readline())
        found = None
        for r in rows:
            if (r[0] == k) if command == 'get' else (r[0] > k):
                found = r
                break
        if found:
            answer('.' + found[1], found[2], found[3])
        else:
            answer('NONE')
    elif command == 'set':
        oid = sys.stdin.readline().strip().strip('.')
        value = sys.stdin.readline().rstrip('\n')
        with open(os.path.join(here, 'sets.log'), 'a') as f:
            f.write(oid + ' ' + unquoted(value) + '\n')
        answer('DONE')
    elif command:
        answer('NONE')
)";

// Emits data.txt lines of the form OID|type|value under kPrivate. For example, row 2 of table 1
// gives ".1.1.1.2|integer|2", ".1.1.2.2|string|row-2" and ".1.1.3.2|integer|20". The script sorts
// rows numerically, so the order written here does not matter.
std::string Data() {
    std::ostringstream d;
    const std::string p = kPrivate;
    // Table 1: three full rows (index column 1, name 2, number 3).
    for (int row = 1; row <= 3; ++row) {
        d << p << ".1.1.1." << row << "|integer|" << row << "\n";
        d << p << ".1.1.2." << row << "|string|row-" << row << "\n";
        d << p << ".1.1.3." << row << "|integer|" << row * 10 << "\n";
    }
    // Table 2: column 3 has no entry for row 2.
    for (int row = 1; row <= 3; ++row) {
        d << p << ".2.1.2." << row << "|string|s-" << row << "\n";
        // Row 2 of column 3 is left out so that walks meet a gap: a get-next from .2.1.3.1 is
        // answered with .2.1.3.3.
        if (row != 2)
            d << p << ".2.1.3." << row << "|integer|" << row * 100 << "\n";
    }
    // Scalars that accept sets.
    for (int i = 1; i <= 5; ++i)
        d << p << ".3." << i << ".0|string|old-" << i << "\n";
    return d.str();
}

// peer is non-null only after a successful start, and agent.startError is non-empty only after a
// failed one; dir holds the script, data.txt and sets.log.
struct AgentHolder {
    Agent agent;
    std::unique_ptr<kwr::test::TempDir> dir;
    std::unique_ptr<kwr::test::SnmpdPeer> peer;
};

// Built on first use, so it does not depend on the order in which static objects are initialised
// across test files.
AgentHolder& Holder() {
    static AgentHolder holder;
    return holder;
}

// Keeps the boot folder's path so BootFolder can return a reference; the TempDir itself is a
// static inside EnsureSnmpLayer.
std::string& BootFolderText() {
    static std::string folder;
    return folder;
}

class LayerEnvironment : public ::testing::Environment {
public:
    // snmpd is stopped before its folder, which holds the running script, is deleted; the SNMP
    // session ends last, after every test that used it.
    void TearDown() override {
        Holder().peer.reset();
        Holder().dir.reset();
        ExitGlobalSnmpSession();
    }
};

::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new LayerEnvironment);

} // namespace

// Does nothing once the global session reports started. A failed init is reported as a test
// failure instead of propagating, and because the session then still is not started, the next call
// tries again.
void EnsureSnmpLayer() {
    if (IsGlobalSnmpSessionStarted())
        return;
    static kwr::test::TempDir folder("kwrsnmpboot");
    BootFolderText() = folder.Path();
    try {
        InitGlobalSnmpSession(BootFolderText().c_str());
    } catch (CVRException* e) {
        ADD_FAILURE() << "InitGlobalSnmpSession: " << e->GetMessageText().GetString();
        e->Delete();
    }
}

const std::string& BootFolder() {
    return BootFolderText();
}

bool PumpFor(const std::function<bool()>& done, int milliseconds) {
    return platform::PumpUntil(done, std::chrono::milliseconds(milliseconds));
}

const Agent& SnmpdAgent() {
    AgentHolder& h = Holder();
    // Returns at once after either outcome: a running peer, or a start that failed. startError is
    // never left empty on failure, because an empty error becomes "did not start", so the start is
    // attempted only once.
    if (h.peer || !h.agent.startError.empty())
        return h.agent;
    EnsureSnmpLayer();
    h.dir = std::make_unique<kwr::test::TempDir>("kwrsnmppass");
    const std::string script = h.dir->File("pass.py");
    kwr::test::WriteFile(script, kPassScript);
    // snmpd has to execute the script, and 0755 on the folder lets a process running as another
    // user enter it.
    chmod(script.c_str(), 0700);
    chmod(h.dir->Path().c_str(), 0755);
    kwr::test::WriteFile(h.dir->File("data.txt"), Data());
    kwr::test::SnmpdOptions options;
    // The first two entries are the users that kMd5DesUser and kShaDesUser below describe.
    options.v3Users = {"md5des:MD5:md5despass:DES:md5desprivacy",
                       "shades:SHA:shadespass:DES:shadesprivacy",
                       "shaaes:SHA:shaaespass:AES:shaaesprivacy",
                       "md5only:MD5:md5onlypass:none:", "plain:none::none:"};
    // pass_persist hands the whole private subtree to the script. The extra community sees only
    // branch .1 of it, so a walk under that community leaves its view after table 1.
    options.extraConfLines = {"pass_persist ." + std::string(kPrivate) + " " + script,
                              "rocommunity tailview 127.0.0.1 ." + std::string(kPrivate) + ".1"};
    h.peer = std::make_unique<kwr::test::SnmpdPeer>(options);
    std::string error;
    if (!h.peer->Start(&error)) {
        h.agent.startError = error.empty() ? "did not start" : error;
        h.peer.reset();
        return h.agent;
    }
    // port stays 0 on failure, and REQUIRE_SNMPD skips on that 0.
    h.agent.port = h.peer->Port();
    h.agent.workDir = h.dir->Path();
    return h.agent;
}

// Reads the log afresh on each call; a file that does not exist yet, or was removed by
// ClearSetLog, yields an empty vector. It may also start the agent.
std::vector<std::string> SetLog() {
    std::vector<std::string> lines;
    std::ifstream in(SnmpdAgent().workDir + "/sets.log");
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

void ClearSetLog() {
    // The result of remove is ignored, so clearing a log that does not exist is not an error.
    std::remove((SnmpdAgent().workDir + "/sets.log").c_str());
}

// Sets the address, port, both communities, time-out and retry count; the version and the variable
// list are left to the caller.
void AimAtAgent(CSnmpSession& session, unsigned short port) {
    session.m_strAgentAddress = "127.0.0.1";
    session.m_nAgentPort = port;
    session.m_strReadCommunity = "tolvex";
    session.m_strWriteCommunity = "gurnash";
    session.m_nTimeout = 300;
    session.m_nRetries = 1;
}

void AddSysName(CSnmpVarList& list) {
    list.AddItem("1.3.6.1.2.1.1.5", "sysName", SNMP_SYNTAX_DISPLAYSTR, SNMP_ACCESS_READONLY,
                 nullptr);
}

// The fields are in V3User order; the numbers are the session's level and protocol codes, and
// these two users differ only in the auth code (2 versus 3).
const V3User kMd5DesUser = {"md5des", 3, 2, "md5despass", 2, "md5desprivacy"};
const V3User kShaDesUser = {"shades", 3, 3, "shadespass", 2, "shadesprivacy"};

void UseV3User(CSnmpSession& session, const V3User& user) {
    session.m_nVersion = 3;
    session.m_nSecurityModel = 3;
    session.m_nSecurityLevel = user.level;
    session.m_strSecurityName = user.user;
    session.m_nAuthProtocol = user.auth;
    session.m_strAuthPassPhrase = user.authPass;
    session.m_nPrivProtocol = user.priv;
    session.m_strPrivPassPhrase = user.privPass;
}

// Counts every call, so a test can tell one completion from repeated ones, and copies the result
// so it outlives the pointer it arrived through.
void RecordOutcome(const SnmpResult* pResult, CSnmpVarList*, void* pUserData) {
    auto* call = static_cast<AsyncOutcome*>(pUserData);
    ++call->calls;
    call->result = *pResult;
}

// Any other exception type propagates. A CVRException whose code is 0 returns the same 0 as no
// exception at all.
int CodeOf(const std::function<void()>& f, CString* text) {
    try {
        f();
    } catch (CVRException* e) {
        const int code = e->GetCode();
        if (text)
            *text = e->GetMessageText();
        e->Delete();
        return code;
    }
    return 0;
}

} // namespace snmptest
