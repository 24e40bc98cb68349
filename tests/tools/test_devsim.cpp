// devsim seen from outside, through net-snmp's own command-line tools and real FTP and TFTP
// servers, plus the snmpsim and snmpd peers that other tests use as independent agents.

#include "tests/tools/devsim_test_tools.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

using namespace kwr::test;
using namespace kwr::test::devsim_tests;
using namespace std::chrono_literals;

namespace {

// Log upload settings: the tests use .4.0 for the TFTP server address, .5.0 for the file name,
// .6.0 to start an upload and .10.0 to clear the log.
const char kLog[] = "1.3.6.1.4.1.171.10.37.44.5.4";
// Writing 1 restarts the device, which stays silent for restartSilenceMs and reads 0 again
// afterwards.
const char kRestart[] = "1.3.6.1.4.1.171.10.37.44.4.2.1.0";
// Writing 1 resets the device to its data file, with the same silence.
const char kFactory[] = "1.3.6.1.4.1.171.10.37.44.4.2.2.0";
// Setting this to 1 fills the client table, which stays empty until then.
const char kClientRefresh[] = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.1.1.1.1";
const char kClientTable[] = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2";
// sysName, sysLocation and sysDescr of the standard MIB-2 system group.
const char kSysName[] = "1.3.6.1.2.1.1.5.0";
const char kSysLocation[] = "1.3.6.1.2.1.1.6.0";
const char kSysDescr[] = "1.3.6.1.2.1.1.1.0";

// Sends one datagram to 127.0.0.1:port and returns the first reply (empty after a second).
std::string UdpExchange(unsigned short port, const std::string& datagram) {
    // A fresh socket per call, so no earlier reply is left waiting to be read.
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    // SO_RCVTIMEO makes recv give up after one second with -1, which comes back as an empty
    // string.
    timeval tv{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    char buf[2048];
    // Takes the first datagram from any sender; a reply longer than 2048 bytes is cut.
    ssize_t n = recv(fd, buf, sizeof buf, 0);
    close(fd);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

// ---------------------------------------------------------------------------------------------

TEST_F(DevsimTest, AnswersEveryVersionAndSecurityLevel) {
    StartDevice();
    // "v3-noauth" is not a label Security knows, so it falls through to carol's noAuthNoPriv,
    // which completes the set of security levels.
    for (const char* version : {"v1", "v2c", "v3-priv", "v3-auth", "v3-noauth"}) {
        SCOPED_TRACE(version);
        RunResult r = Get({kSysDescr, kSysName}, version);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // With -On the tool prints the OID numerically with a leading dot.
        EXPECT_NE(r.out.find(".1.3.6.1.2.1.1.1.0 = STRING: \"KWR-5170 test device\""),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find(".1.3.6.1.2.1.1.5.0 = STRING: \"test-ap\""), std::string::npos)
            << r.out;
    }
}

TEST_F(DevsimTest, ServesEverySnmprecType) {
    StartDevice();
    // Each expected text is a substring of the tool's line: Timeticks checks only its prefix
    // because uptime changes, and the empty string checks the OID's tail followed by an empty
    // quoted value.
    struct Case {
        const char* oid;
        const char* expected;
    } cases[] = {
        {"1.3.6.1.2.1.1.2.0", "OID: .1.3.6.1.4.1.171.10.37.44"},
        {"1.3.6.1.2.1.2.2.1.5.9", "Gauge32: 100000000"},
        {"1.3.6.1.2.1.2.2.1.6.9", "Hex-STRING: 00 11 22 33 44 FF"},
        {"1.3.6.1.2.1.2.2.1.10.9", "Counter32: 4000000000"},
        {"1.3.6.1.2.1.31.1.1.1.6.9", "Counter64: 123456789012345"},
        {"1.3.6.1.2.1.4.20.1.1.127.0.0.1", "IpAddress: 127.0.0.1"},
        {"1.3.6.1.4.1.171.10.37.44.4.3.3.7.0", "INTEGER: 4"},
        {"1.3.6.1.4.1.171.10.37.44.4.3.3.3.0", "3.3.0 = \"\""},
        {"1.3.6.1.2.1.1.3.0", "Timeticks: ("},
    };
    // Each case runs its own snmpget, so one missing object does not hide the others.
    for (const auto& c : cases) {
        RunResult r = Get({c.oid});
        EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.oid << ": " << r.out << r.err;
    }
}

TEST_F(DevsimTest, WalkFollowsNumericOidOrderAndEndsAtTheLastObject) {
    StartDevice();
    // This subtree of the fixture holds five objects.
    RunResult walk =
        Tool("snmpwalk", Security("v2c", "tolvex"), m_device->Target(), {"1.3.6.1.2.1.2"});
    std::vector<std::string> lines = Lines(walk.out);
    ASSERT_EQ(lines.size(), 5u) << walk.out;
    // .9 before .10 in each column although the file lists .10 first: numeric order.
    EXPECT_EQ(lines[0].rfind(".1.3.6.1.2.1.2.2.1.2.9 ", 0), 0u);
    // rfind(prefix, 0) == 0 tests "starts with"; the trailing space keeps .9 from matching .90.
    EXPECT_EQ(lines[1].rfind(".1.3.6.1.2.1.2.2.1.2.10 ", 0), 0u);
    EXPECT_EQ(lines[2].rfind(".1.3.6.1.2.1.2.2.1.5.9 ", 0), 0u);

    // A v1 walk ends on a noSuchName error and prints no extra line, so the count of 25 holds for
    // all three versions.
    for (const char* version : {"v1", "v2c", "v3-priv"}) {
        RunResult all = Tool("snmpwalk", Security(version, "tolvex"), m_device->Target(), {"1.3"});
        EXPECT_EQ(all.exitCode, 0) << version << all.err;
        // Everything but the client table, which waits for its trigger; v2c and v3 walks end on
        // endOfMibView, which the tool reports as one more line.
        size_t objects = 0;
        // Only the endOfMibView line is left out of the count, so a walk that repeats or skips an
        // object changes it.
        for (const auto& line : Lines(all.out))
            objects += line.find("No more variables") == std::string::npos;
        EXPECT_EQ(objects, 25u) << version << all.out;
    }
}

TEST_F(DevsimTest, ReadErrorsFollowEachVersion) {
    StartDevice();
    struct Case {
        const char* tool;
        const char* version;
        const char* oid;
        const char* expected; // in stdout or stderr
    } cases[] = {
        {"snmpget", "v2c", "1.3.6.1.2.1.1.9.0", "No Such Object"},
        {"snmpget", "v2c", "1.3.6.1.2.1.1.5.1", "No Such Instance"},
        {"snmpget", "v2c", "1.3.6.1.2.1.1.5", "No Such Instance"},
        {"snmpget", "v3-priv", "1.3.6.1.2.1.1.9.0", "No Such Object"},
        {"snmpget", "v1", "1.3.6.1.2.1.1.9.0", "noSuchName"},
        {"snmpgetnext", "v2c", "1.3.6.1.4.1.171.10.37.44.5.4.10.0", "No more variables"},
        {"snmpgetnext", "v1", "1.3.6.1.4.1.171.10.37.44.5.4.10.0", "noSuchName"},
        {"snmpgetnext", "v2c", "1.3.6.1.4.1.171.10.37.44.5.4.9",
         ".1.3.6.1.4.1.171.10.37.44.5.4.10.0 = INTEGER: 0"},
    };
    // v1 has no exception values and reports every missing object as noSuchName; the getnext cases
    // step past the last object and, starting from .9, onto it.
    for (const auto& c : cases) {
        // The expected text may be in either stream, so both are searched as one.
        RunResult r = Tool(c.tool, Security(c.version, "tolvex"), m_device->Target(), {c.oid});
        EXPECT_NE((r.out + r.err).find(c.expected), std::string::npos)
            << c.tool << " " << c.version << " " << c.oid << ": " << r.out << r.err;
    }
}

TEST_F(DevsimTest, WrongCredentialsGetNoReplyOrAnError) {
    StartDevice();
    RunResult wrong = Get({kSysDescr}, "v2c", "public");
    // A wrong community gets no reply at all, so the tool times out after its one second without
    // retrying.
    EXPECT_NE(wrong.err.find("Timeout"), std::string::npos) << wrong.out << wrong.err;
    RunResult wrongV1 = Get({kSysDescr}, "v1", "private");
    EXPECT_NE(wrongV1.err.find("Timeout"), std::string::npos) << wrongV1.err;

    RunResult unknown = Tool("snmpget", {"-v3", "-u", "mallory", "-l", "noAuthNoPriv"},
                             m_device->Target(), {kSysDescr});
    // The unknown user is refused with an error that the tool prints as this text.
    EXPECT_NE(unknown.err.find("Unknown user name"), std::string::npos) << unknown.err;
    RunResult badKey = Tool("snmpget",
                            {"-v3", "-u", "alice", "-l", "authPriv", "-a", "SHA", "-A",
                             "not-alices-pass", "-x", "AES", "-X", "aliceprivpass"},
                            m_device->Target(), {kSysDescr});
    // Only the authentication password is wrong; the privacy password is alice's.
    EXPECT_NE(badKey.err.find("Authentication failure"), std::string::npos) << badKey.err;
    // alice is configured for privacy: a plain request under her name is not authorised.
    RunResult lowLevel = Tool("snmpget", {"-v3", "-u", "alice", "-l", "noAuthNoPriv"},
                              m_device->Target(), {kSysDescr});
    EXPECT_NE(lowLevel.err.find("authorizationError"), std::string::npos) << lowLevel.err;
}

TEST_F(DevsimTest, SetErrorsFollowEachVersion) {
    StartDevice();
    struct Case {
        const char* version;
        const char* community;
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {"v2c", "gurnash", {kSysDescr, "s", "x"}, "notWritable"},
        {"v1", "gurnash", {kSysDescr, "s", "x"}, "noSuchName"},
        {"v3-priv", "", {kSysDescr, "s", "x"}, "notWritable"},
        {"v2c", "gurnash", {kSysName, "i", "5"}, "wrongType"},
        {"v1", "gurnash", {kSysName, "i", "5"}, "badValue"},
        {"v2c", "tolvex", {kSysName, "s", "x"}, "noAccess"},
        {"v1", "tolvex", {kSysName, "s", "x"}, "noSuchName"},
        {"v2c", "gurnash", {"1.3.6.1.2.1.1.99.0", "i", "1"}, "noCreation"},
        {"v2c",
         "gurnash",
         {kSysName, "s", "ok", kSysDescr, "s", "x"},
         "Failed object: .1.3.6.1.2.1.1.1.0"},
    };
    // In v1, notWritable, noAccess and wrongType show as its older noSuchName or badValue. The
    // last case pairs a valid sysName set with a sysDescr set and expects the whole PDU to be
    // refused at the second varbind.
    for (const auto& c : cases) {
        RunResult r = Set(c.args, c.version, c.community);
        // Every case must fail: the tool exits with a non-zero code on an error status.
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.err.find(c.expected), std::string::npos)
            << c.version << " " << c.args[0] << ": " << r.out << r.err;
    }
    // This runs once after all the cases, so it also covers the mixed PDU whose first varbind
    // alone was valid.
    EXPECT_EQ(Value(kSysName), "\"test-ap\"") << "a failed set must change nothing";
}

TEST_F(DevsimTest, SetIsKeptRecordedAndWrittenBack) {
    DevsimOptions o = SmallDevice();
    // Needed for the saved file read further down.
    o.writeBack = true;
    StartDevice(o);
    // Two varbinds in one PDU give one log line; the second value contains the '|' separator.
    RunResult r = Set({kSysName, "s", "renamed", kSysLocation, "s", "lab|2"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The v3 set uses alice's authPriv user and is logged as v3 without a community.
    RunResult v3 = Set({"1.3.6.1.2.1.1.4.0", "s", "ops"}, "v3-priv");
    ASSERT_EQ(v3.exitCode, 0) << v3.err;
    EXPECT_EQ(Value(kSysName), "\"renamed\"");
    EXPECT_EQ(Value(kSysLocation), "\"lab|2\"");
    EXPECT_EQ(Value("1.3.6.1.2.1.1.4.0"), "\"ops\"") << "a writable catalogue object is created";

    std::vector<std::string> log = m_device->SetLog();
    ASSERT_EQ(log.size(), 2u);
    // The value containing '|' is logged with type 4x and its octets in hex, which leaves '|' only
    // as the separator between OID, type and value.
    EXPECT_EQ(log[0],
              "127.0.0.1\tv2c\t1.3.6.1.2.1.1.5.0|4|renamed\t1.3.6.1.2.1.1.6.0|4x|6c61627c32");
    EXPECT_EQ(log[1], "127.0.0.1\tv3\t1.3.6.1.2.1.1.4.0|4|ops");
    bool ok = false;
    // The control channel's "sets" reply carries the same lines as the log file.
    EXPECT_EQ(m_device->Control("sets", &ok), log);
    EXPECT_TRUE(ok);
    std::vector<DevsimPeer::SetRecord> sets = m_device->Sets();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].version, "v2c");
    EXPECT_EQ(sets[0].varbinds, (std::vector<std::string>{"1.3.6.1.2.1.1.5.0|4|renamed",
                                                          "1.3.6.1.2.1.1.6.0|4x|6c61627c32"}));
    // Forgotten on request, in the log file as well.
    ASSERT_TRUE(m_device->ControlOk("sets clear"));
    EXPECT_TRUE(m_device->SetLog().empty());
    EXPECT_TRUE(m_device->Control("sets", &ok).empty());

    // The write-back file is read after the clear, so clearing the log is shown to leave it alone.
    std::string saved = ReadFile(m_device->WriteBackPath());
    EXPECT_NE(saved.find("1.3.6.1.2.1.1.5.0|4|renamed\n"), std::string::npos) << saved;
    // Objects that no set touched are written too, with hex octets in lower case.
    EXPECT_NE(saved.find("1.3.6.1.2.1.2.2.1.6.9|4x|0011223344ff\n"), std::string::npos);
    // Cleared, the log starts again, in the file as on the control channel.
    EXPECT_TRUE(m_device->ControlOk("sets clear"));
    EXPECT_TRUE(m_device->SetLog().empty());
    ASSERT_EQ(Set({kSysName, "s", "again"}).exitCode, 0);
    EXPECT_EQ(m_device->SetLog(),
              (std::vector<std::string>{"127.0.0.1\tv2c\t1.3.6.1.2.1.1.5.0|4|again"}));
    EXPECT_EQ(m_device->Control("sets", &ok), m_device->SetLog());

    // The written file serves again, with the values the sets left.
    TempDir dir;
    DevsimOptions again = SmallDevice();
    // The saved text goes into a fresh file, so the second device reads what the first one wrote.
    again.dataFile = dir.File("saved.snmprec");
    ASSERT_TRUE(WriteFile(again.dataFile, saved));
    // A second peer runs beside the first; each picks its own free port.
    DevsimPeer second(again);
    std::string error;
    ASSERT_TRUE(second.Start(&error)) << error;
    RunResult r2 = Tool("snmpget", Security("v2c", "tolvex"), second.Target(),
                        {kSysLocation, "1.3.6.1.2.1.2.2.1.10.9"});
    EXPECT_NE(r2.out.find("\"lab|2\""), std::string::npos) << r2.out;
    // The counter kept its type and value through the write-back.
    EXPECT_NE(r2.out.find("Counter32: 4000000000"), std::string::npos) << r2.out;
}

TEST_F(DevsimTest, FailingVarbindUndoesTheEarlierOnes) {
    StartDevice();
    // set-error takes an OID prefix and an SNMP error status; 5 is genError, which the tool
    // reports below.
    ASSERT_TRUE(m_device->ControlOk("fault add set-error 1.3.6.1.2.1.1.6 5"));
    RunResult r = Set({kSysName, "s", "applied-then-undone", kSysLocation, "s", "x"});
    EXPECT_NE(r.err.find("genError"), std::string::npos) << r.err;
    // The tool names the varbind that failed, the second one.
    EXPECT_NE(r.err.find("Failed object: .1.3.6.1.2.1.1.6.0"), std::string::npos) << r.err;
    // sysName, which the first varbind set, is back at its value from the data file.
    EXPECT_EQ(Value(kSysName), "\"test-ap\"");
    EXPECT_EQ(Value(kSysLocation), "\"bench\"");
    // One object twice in the PDU: its first old value is the one that stays.
    r = Set({kSysName, "s", "first", kSysName, "s", "second", kSysLocation, "s", "x"});
    EXPECT_NE(r.err.find("genError"), std::string::npos) << r.err;
    // sysName is set twice in this PDU, and undoing it restores test-ap, not "first".
    EXPECT_EQ(Value(kSysName), "\"test-ap\"");
    // fault clear drops every fault, so the same kind of PDU now succeeds.
    ASSERT_TRUE(m_device->ControlOk("fault clear"));
    EXPECT_EQ(Set({kSysName, "s", "now", kSysLocation, "s", "fine"}).exitCode, 0);
    EXPECT_EQ(Value(kSysLocation), "\"fine\"");
}

TEST_F(DevsimTest, ASetFaultWithAValueFailsOnlyThatValue) {
    StartDevice();
    // The trailing word limits the fault to sets that write exactly this value to an object under
    // the prefix.
    ASSERT_TRUE(m_device->ControlOk("fault add set-error 1.3.6.1.2.1.1.6 5 refused"));
    // The second varbind writes the refused value, so the whole PDU fails and sysName stays as it
    // was.
    RunResult r = Set({kSysName, "s", "kept-out", kSysLocation, "s", "refused"});
    EXPECT_NE(r.err.find("genError"), std::string::npos) << r.err;
    EXPECT_EQ(Value(kSysName), "\"test-ap\"");
    // A different value under the same prefix passes.
    EXPECT_EQ(Set({kSysName, "s", "taken", kSysLocation, "s", "accepted"}).exitCode, 0);
    EXPECT_EQ(Value(kSysLocation), "\"accepted\"");
    // A value of another object under no prefix of the fault passes too.
    EXPECT_EQ(Set({kSysName, "s", "refused"}).exitCode, 0);
    // Only a set fault takes a value.
    EXPECT_FALSE(m_device->ControlOk("fault add get-error 1.3.6.1.2.1.1.6 5 x"));
}

TEST_F(DevsimTest, InjectedFaultsTakeEffectAndClear) {
    StartDevice();
    // No reply for one subtree only.
    ASSERT_TRUE(m_device->ControlOk("fault add noreply 1.3.6.1.2.1.1.5"));
    EXPECT_NE(Get({kSysName}).err.find("Timeout"), std::string::npos);
    EXPECT_EQ(Get({kSysDescr}).exitCode, 0);
    ASSERT_TRUE(m_device->ControlOk("fault clear"));
    EXPECT_EQ(Get({kSysName}).exitCode, 0);

    // A slow reply, which a patient client still gets.
    ASSERT_TRUE(m_device->ControlOk("fault add delay 1.3.6.1.2.1.1.5 600"));
    auto start = std::chrono::steady_clock::now();
    // A three-second wait outlasts the 600 ms delay.
    RunResult slow = Tool("snmpget", Security("v3-priv", ""), m_device->Target(), {kSysName}, "3");
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(slow.exitCode, 0) << slow.err;
    EXPECT_GE(took, 600ms);
    // 0.2 s with no retry is shorter than the delay, so this get times out.
    RunResult impatient =
        Tool("snmpget", Security("v2c", "tolvex"), m_device->Target(), {kSysName}, "0.2");
    EXPECT_NE(impatient.err.find("Timeout"), std::string::npos) << impatient.out;
    ASSERT_TRUE(m_device->ControlOk("fault clear"));

    // An error status for gets of a subtree.
    ASSERT_TRUE(m_device->ControlOk("fault add get-error 1.3.6.1.2.1.1.5 13"));
    EXPECT_NE(Get({kSysName}).err.find("resourceUnavailable"), std::string::npos);
    ASSERT_TRUE(m_device->ControlOk("fault clear"));

    // A walk that does not advance.
    ASSERT_TRUE(m_device->ControlOk("fault add nonincreasing 1.3.6.1.2.1.1.6"));
    RunResult walk =
        Tool("snmpwalk", Security("v2c", "tolvex"), m_device->Target(), {"1.3.6.1.2.1.1"});
    EXPECT_NE(walk.err.find("OID not increasing"), std::string::npos) << walk.out << walk.err;
    ASSERT_TRUE(m_device->ControlOk("fault clear"));

    // Fewer varbinds in the reply than in the request.
    ASSERT_TRUE(m_device->ControlOk("fault add truncate 1.3.6.1.2.1.1.5"));
    RunResult three = Get({kSysDescr, kSysName, kSysLocation});
    EXPECT_EQ(Lines(three.out).size(), 2u) << three.out;
    ASSERT_TRUE(m_device->ControlOk("fault clear"));
    // With the fault gone, three varbinds give three lines again.
    EXPECT_EQ(Lines(Get({kSysDescr, kSysName, kSysLocation}).out).size(), 3u);

    // A device slow to write, or deaf to writes, that reads as usual.
    ASSERT_TRUE(m_device->ControlOk("fault add set-delay 1.3.6.1.2.1.1.5 600"));
    // set-delay leaves gets prompt.
    EXPECT_EQ(Get({kSysName}).exitCode, 0);
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(Set({kSysName, "s", "late"}).exitCode, 0);
    // The 600 ms delay fits within the tool's one-second wait, so the set still succeeds.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 600ms);
    ASSERT_TRUE(m_device->ControlOk("fault clear"));
    ASSERT_TRUE(m_device->ControlOk("fault add set-noreply 1.3.6.1.2.1.1.5"));
    EXPECT_EQ(Get({kSysName}).exitCode, 0);
    // set-noreply leaves sets unanswered while gets still answer.
    EXPECT_NE(Set({kSysName, "s", "never"}).err.find("Timeout"), std::string::npos);
    // The unanswered set left sysName as the delayed set made it.
    EXPECT_EQ(Value(kSysName), "\"late\"");
    ASSERT_TRUE(m_device->ControlOk("fault clear"));
}

TEST_F(DevsimTest, DumpListsTheObjectsUnderAPrefixAsStored) {
    StartDevice();
    bool ok = false;
    // "dump PREFIX" returns the stored records in snmprec form, OID|TYPE|VALUE.
    const std::vector<std::string> system = m_device->Control("dump 1.3.6.1.2.1.1", &ok);
    ASSERT_TRUE(ok);
    ASSERT_FALSE(system.empty());
    // sysDescr, the lowest OID under the prefix, comes first.
    EXPECT_EQ(system.front().rfind("1.3.6.1.2.1.1.1.0|4|", 0), 0u) << system.front();
    for (const std::string& record : system)
        EXPECT_EQ(record.rfind("1.3.6.1.2.1.1.", 0), 0u) << record;
    // Without a prefix the dump covers the whole device, so it is longer.
    EXPECT_GT(m_device->Control("dump", &ok).size(), system.size());
    // A prefix that is not numeric is refused.
    EXPECT_FALSE(m_device->ControlOk("dump 1.x"));
}

TEST_F(DevsimTest, FaultListNamesEachFaultAsItWasAdded) {
    StartDevice();
    // As added, and as listed: a missing number lists as the kind's default.
    const std::vector<std::pair<std::string, std::string>> kFaults = {
        {"noreply 1.3.6.1.2.1.1.5", "noreply 1.3.6.1.2.1.1.5 0"},
        {"delay 1.3.6.1.2.1.1.5 600", "delay 1.3.6.1.2.1.1.5 600"},
        {"get-error 1.3.6.1.2.1.1.5 13", "get-error 1.3.6.1.2.1.1.5 13"},
        {"set-error 1.3.6.1.2.1.1.6 5", "set-error 1.3.6.1.2.1.1.6 5"},
        {"set-error 1.3.6.1.2.1.1.5 13 refused", "set-error 1.3.6.1.2.1.1.5 13 refused"},
        {"nonincreasing 1.3.6.1.2.1.1.6", "nonincreasing 1.3.6.1.2.1.1.6 0"},
        {"truncate 1.3.6.1.2.1.1.5", "truncate 1.3.6.1.2.1.1.5 1"},
        {"set-noreply 1.3.6.1.2.1.1.5", "set-noreply 1.3.6.1.2.1.1.5 0"},
        {"set-delay 1.3.6.1.2.1.1.5 600", "set-delay 1.3.6.1.2.1.1.5 600"},
    };
    std::vector<std::string> expected;
    for (const auto& [added, listed] : kFaults) {
        // ASSERT stops at the first fault that is refused and names it.
        ASSERT_TRUE(m_device->ControlOk("fault add " + added)) << added;
        expected.push_back(listed);
    }
    bool ok = false;
    // ok turns true only on the OK status line, which Control leaves out of the returned lines.
    EXPECT_EQ(m_device->Control("fault list", &ok), expected);
    EXPECT_TRUE(ok);
}

// The control channel is a test instrument: what it cannot do as asked it refuses with the
// reason, and does none of it, rather than let a test go on against something it did not ask for.
TEST_F(DevsimTest, ControlChannelRefusesWhatItCannotDoAsAsked) {
    StartDevice();
    // One set is logged before any refused command, so the checks at the end can tell whether
    // "sets clear now" cleared anything.
    ASSERT_EQ(Set({kSysName, "s", "logged"}).exitCode, 0);
    const std::string o = "1.3.6.1.2.1.1.5";
    const std::vector<std::pair<std::string, std::string>> kFaults = {
        // An error status is one of SNMP's: 1 (tooBig) to 18 (inconsistentName).
        {"set-error " + o + " 0", "fault 'set-error' needs an error status from 1 to 18"},
        {"set-error " + o + " 19", "fault 'set-error' needs an error status from 1 to 18"},
        {"get-error " + o + " 99", "fault 'get-error' needs an error status from 1 to 18"},
        {"delay " + o + " abc", "fault 'delay' needs a number"},
        {"delay " + o + " 5s", "fault 'delay' needs a number"},
        {"set-delay " + o + " 1.5", "fault 'set-delay' needs a number"},
        {"truncate " + o + " one", "fault 'truncate' needs a number"},
        {"noreply " + o + " 600", "unexpected '600' after noreply PREFIX"},
        {"set-error " + o + " 5 refused again",
         "unexpected 'again' after set-error PREFIX STATUS [VALUE]"},
    };
    for (const auto& [fault, reason] : kFaults) {
        // ok starts true, so a Control call that left it untouched would fail the check below.
        bool ok = true;
        const std::vector<std::string> reply = m_device->Control("fault add " + fault, &ok);
        EXPECT_FALSE(ok) << fault;
        // The reply is exactly one line: the ERR status with the reason.
        EXPECT_EQ(reply, std::vector<std::string>{"ERR " + reason}) << fault;
    }
    // A word after a command's arguments, whichever the command.
    const char* const kCommands[] = {"ping",
                                     "devices",
                                     "sets clear",
                                     "ftp-port 21",
                                     "tftp-port 69",
                                     "restart-silence 800",
                                     "apply-silence 0",
                                     "trigger-delay 0",
                                     "fault clear",
                                     "fault list",
                                     "get 1.3.6.1.2.1.1.5.0",
                                     "dump 1.3.6.1.2.1.1",
                                     "hide 1.3.6.1.2.1.1.5",
                                     "reveal 1.3.6.1.2.1.1.5",
                                     "transfers",
                                     "firmware",
                                     "config",
                                     "ssl",
                                     "language-pack",
                                     "clock",
                                     "log",
                                     "restart 100",
                                     "factory-reset",
                                     "state",
                                     "@127.0.0.1 state"};
    for (const char* command : kCommands) {
        bool ok = true;
        // Each valid command gets a stray trailing word and must be refused before it runs.
        const std::vector<std::string> reply =
            m_device->Control(std::string(command) + " now", &ok);
        EXPECT_FALSE(ok) << command;
        ASSERT_EQ(reply.size(), 1u) << command;
        // The reason names the stray word; the rest of the text differs from command to command.
        EXPECT_EQ(reply[0].rfind("ERR unexpected 'now' after ", 0), 0u) << command << reply[0];
    }
    // None of them did anything.
    bool ok = false;
    // None of the refused fault add commands left a fault behind.
    EXPECT_TRUE(m_device->Control("fault list", &ok).empty());
    EXPECT_TRUE(ok);
    // "restart 100 now" was refused, so the device is not silent.
    EXPECT_EQ(m_device->Control("state").at(0).find("silent=1"), std::string::npos);
    EXPECT_EQ(Value(kSysName), "\"logged\"");
    // "sets clear now" was refused, so the set from the start is still logged.
    EXPECT_EQ(m_device->SetLog().size(), 1u);
}

TEST_F(DevsimTest, FaultsFromTheCommandLineAndPerDevice) {
    DevsimOptions o = SmallDevice();
    o.devices = 3;
    // A fault given at start with status 5 (genError) reaches the first and the third device
    // alike.
    o.faults = {"get-error 1.3.6.1.2.1.1.1 5"};
    StartDevice(o);
    for (const char* address : {"127.0.0.1", "127.0.0.3"}) {
        RunResult r =
            Tool("snmpget", Security("v2c", "tolvex"),
                 std::string(address) + ":" + std::to_string(m_device->Port()), {kSysDescr});
        EXPECT_NE(r.err.find("genError"), std::string::npos) << address << r.err;
    }
    ASSERT_TRUE(m_device->ControlOk("fault clear"));
    // The @ADDRESS prefix aims a command at one device.
    ASSERT_TRUE(m_device->ControlOk("@127.0.0.2 fault add noreply 1.3.6.1.2.1.1"));
    std::string second = "127.0.0.2:" + std::to_string(m_device->Port());
    EXPECT_NE(Tool("snmpget", Security("v2c", "tolvex"), second, {kSysDescr}).err.find("Timeout"),
              std::string::npos);
    EXPECT_EQ(Get({kSysDescr}).exitCode, 0);
}

TEST_F(DevsimTest, DevicesKeepTheirOwnObjects) {
    DevsimOptions o = SmallDevice();
    o.devices = 4;
    StartDevice(o);
    // Every device shares the port and differs only by its loopback address.
    std::string fourth = "127.0.0.4:" + std::to_string(m_device->Port());
    ASSERT_EQ(Tool("snmpset", Security("v2c", "gurnash"), fourth, {kSysName, "s", "four"}).exitCode,
              0);
    EXPECT_EQ(Value(kSysName), "\"test-ap\"");
    // Without -Oq the value prints with its type, so a substring test is used.
    RunResult r = Tool("snmpget", {"-Ov", "-v2c", "-c", "tolvex"}, fourth, {kSysName});
    EXPECT_NE(r.out.find("four"), std::string::npos);
    std::vector<std::string> log = m_device->SetLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("127.0.0.4\t", 0), 0u);
    // One line per device.
    EXPECT_EQ(m_device->Control("devices").size(), 4u);
}

TEST_F(DevsimTest, RestartSilencesTheDeviceForTheConfiguredTime) {
    DevsimOptions o = SmallDevice();
    o.restartSilenceMs = 1500;
    StartDevice(o);
    // This set must survive the restart.
    ASSERT_EQ(Set({kSysName, "s", "kept"}).exitCode, 0);
    RunResult r = Set({kRestart, "i", "1"});
    ASSERT_EQ(r.exitCode, 0) << "the restart request itself is answered: " << r.err;
    auto start = std::chrono::steady_clock::now();
    // Right after the restart the device is silent, so a 0.3 s get times out.
    EXPECT_NE(Tool("snmpget", Security("v2c", "tolvex"), m_device->Target(), {kSysDescr}, "0.3")
                  .err.find("Timeout"),
              std::string::npos);
    // Each poll is a get with its own one-second wait, repeated until one succeeds or 10 s pass.
    ASSERT_TRUE(WaitFor([&] { return Get({kSysDescr}).exitCode == 0; }, 10s));
    auto silent = std::chrono::steady_clock::now() - start;
    // start is taken after the restart set was answered, so part of the 1500 ms silence is already
    // over; 1300 ms allows for that.
    EXPECT_GE(silent, 1300ms);
    EXPECT_LT(silent, 6s);
    // Value prints an integer without quotes.
    EXPECT_EQ(Value(kRestart), "0") << "the trigger is at rest after the reboot";
    EXPECT_EQ(Value(kSysName), "\"kept\"") << "a restart keeps the settings";
}

TEST_F(DevsimTest, FactoryResetRestoresTheDataFileAfterItsSilence) {
    DevsimOptions o = SmallDevice();
    o.restartSilenceMs = 1500;
    StartDevice(o);
    ASSERT_EQ(Set({kSysName, "s", "changed"}).exitCode, 0);
    // The reset follows the earlier change, which it must undo.
    ASSERT_EQ(Set({kFactory, "i", "1"}).exitCode, 0);
    EXPECT_NE(Tool("snmpget", Security("v2c", "tolvex"), m_device->Target(), {kSysDescr}, "0.3")
                  .err.find("Timeout"),
              std::string::npos);
    ASSERT_TRUE(WaitFor([&] { return Get({kSysDescr}).exitCode == 0; }, 10s));
    // sysName is the data file's again.
    EXPECT_EQ(Value(kSysName), "\"test-ap\"");

    // The control channel restarts with its own period.
    ASSERT_TRUE(m_device->ControlOk("restart 300"));
    std::vector<std::string> state = m_device->Control("state");
    ASSERT_EQ(state.size(), 1u);
    // state reports silent=1 right after the control channel's restart.
    EXPECT_NE(state[0].find("silent=1"), std::string::npos) << state[0];
}

TEST_F(DevsimTest, ClientTableFillsWhenItsTriggerIsSet) {
    StartDevice();
    RunResult before =
        Tool("snmpwalk", Security("v2c", "tolvex"), m_device->Target(), {kClientTable});
    // Before the trigger, the walk shows no hex-string entries.
    EXPECT_EQ(before.out.find("Hex-STRING"), std::string::npos) << before.out;
    ASSERT_EQ(Set({kClientRefresh, "i", "1"}).exitCode, 0);
    RunResult after =
        Tool("snmpwalk", Security("v2c", "tolvex"), m_device->Target(), {kClientTable});
    // Once filled, the table walks as two lines.
    EXPECT_EQ(Lines(after.out).size(), 2u) << after.out;
    EXPECT_NE(after.out.find("02 00 4B 52 03 02"), std::string::npos);
}

// ---------------------------------------------------------------------------------------------

TEST_F(DevsimTransferTest, ConfigurationBackupPutsTheFileByteForByte) {
    std::vector<std::string> args = FtpSettings("127.0.0.1", "ap1.dcf");
    std::string f = kFtp;
    // These two values ask for a backup, so the first transfer is a put to the FTP server.
    args.insert(args.end(), {f + ".8.0", "i", "3", f + ".7.0", "i", "3"});
    RunResult r = Set(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> t = Transfers(1);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NE(t[0].find("kind=put state=done"), std::string::npos) << t[0];
    // The transfer status must not reveal the FTP password.
    EXPECT_EQ(t[0].find(m_ftp.Password()), std::string::npos) << "no password in the status";
    // DeviceOptions gave the device device-config.dcf as its configuration, so the upload must
    // equal that file.
    EXPECT_EQ(ReadFile(m_ftp.RootDir() + "/ap1.dcf"), ReadFile(Fixture("device-config.dcf")));
}

TEST_F(DevsimTransferTest, FirmwareUpgradeFetchesTheImageAndRecordsIt) {
    std::string image;
    // 200000 bytes that vary, so a reordered or short copy changes the hash.
    for (int i = 0; i < 200000; ++i)
        image.push_back(static_cast<char>((i * 7919) & 0xFF));
    // The file name has a space, which must reach FTP and come back in the firmware line
    // unchanged.
    std::string path = m_ftp.RootDir() + "/fw 1.bin";
    ASSERT_TRUE(WriteFile(path, image));
    RunResult sum = RunProgram({"sha256sum", path});
    ASSERT_EQ(sum.exitCode, 0);
    // sha256sum prints the 64 hex digits first, then the path.
    std::string expected = sum.out.substr(0, 64);
    std::vector<std::string> args = FtpSettings("127.0.0.1", "fw 1.bin");
    std::string f = kFtp;
    args.insert(args.end(), {f + ".7.0", "i", "2"});
    ASSERT_EQ(Set(args).exitCode, 0);
    // The second set applies the fetched image, which lists as a separate firmware transfer.
    ASSERT_EQ(Set({f + ".8.0", "i", "1"}).exitCode, 0);
    std::vector<std::string> t = Transfers(2);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_NE(t[0].find("kind=get state=done"), std::string::npos) << t[0];
    EXPECT_NE(t[1].find("kind=firmware state=done"), std::string::npos) << t[1];
    std::vector<std::string> fw = m_device->Control("firmware");
    ASSERT_EQ(fw.size(), 1u);
    // One line: the number of upgrades, the image size, its SHA-256 and the file name.
    EXPECT_EQ(fw[0], "upgrades=1 size=200000 sha256=" + expected + " file=fw 1.bin");
}

TEST_F(DevsimTransferTest, HundredDevicesUpgradeFromOneServer) {
    // A hundred devices instead of the one SetUp started; replacing m_device destroys, and so
    // stops, that device, and only the FTP port is needed.
    DevsimOptions o = SmallDevice();
    o.devices = 100;
    o.ftpPort = m_ftp.Port();
    StartDevice(o);
    // 64 KiB, the size=65536 that the firmware lines must report.
    std::string image(64 * 1024, 'F');
    ASSERT_TRUE(WriteFile(m_ftp.RootDir() + "/fw.bin", image));
    std::string f = kFtp;
    for (int i = 1; i <= 100; ++i) {
        std::vector<std::string> args = FtpSettings("127.0.0.1", "fw.bin");
        args.insert(args.end(), {f + ".7.0", "i", "2", f + ".8.0", "i", "1"});
        std::string target =
            "127.0.0." + std::to_string(i) + ":" + std::to_string(m_device->Port());
        // One snmpset per device, each aimed at the device's own loopback address.
        ASSERT_EQ(Tool("snmpset", Security("v2c", "gurnash"), target, args).exitCode, 0) << i;
    }
    // The first, a middle and the last device are checked.
    for (int i : {1, 37, 100}) {
        std::string at = "@127.0.0." + std::to_string(i) + " firmware";
        std::vector<std::string> fw;
        // Transfers run after the set is answered, so each firmware line is polled for up to 10 s.
        EXPECT_TRUE(WaitFor(
            [&] {
                fw = m_device->Control(at);
                return fw.size() == 1 && fw[0].rfind("upgrades=1 size=65536", 0) == 0;
            },
            10s))
            << i << ": " << (fw.empty() ? std::string() : fw[0]);
    }
}

TEST_F(DevsimTransferTest, RestoredConfigurationIsWhatTheNextBackupPuts) {
    // 14 bytes with a NUL inside; the length argument keeps the bytes after it.
    ASSERT_TRUE(WriteFile(m_ftp.RootDir() + "/in.dcf", std::string("restored\0bytes", 14)));
    std::string f = kFtp;
    std::vector<std::string> get = FtpSettings("127.0.0.1", "in.dcf");
    get.insert(get.end(), {f + ".7.0", "i", "2"});
    ASSERT_EQ(Set(get).exitCode, 0);
    ASSERT_EQ(Set({f + ".8.0", "i", "2"}).exitCode, 0);
    std::vector<std::string> put = FtpSettings("127.0.0.1", "out.dcf");
    put.insert(put.end(), {f + ".8.0", "i", "3", f + ".7.0", "i", "3"});
    ASSERT_EQ(Set(put).exitCode, 0);
    // Waits for three finished transfers before reading the upload.
    Transfers(3);
    // The next backup puts exactly the restored bytes, NUL included.
    EXPECT_EQ(ReadFile(m_ftp.RootDir() + "/out.dcf"), std::string("restored\0bytes", 14));

    // The multi-device road: an empty set, Get, then configSave makes the file the configuration.
    ASSERT_TRUE(WriteFile(m_ftp.RootDir() + "/u.dcf", "templated"));
    // net-snmp's tools cannot send a set without varbinds: a hand-made v1 one, community gurnash.
    const std::string emptySet("\x30\x19\x02\x01\x00\x04\x07gurnash\xa3\x0b\x02\x01\x2a"
                               "\x02\x01\x00\x02\x01\x00\x30\x00",
                               27);
    // Sent straight to the device's port, with no net-snmp tool involved.
    std::string reply = UdpExchange(m_device->Port(), emptySet);
    // The reply has the request's length, 27 bytes.
    ASSERT_EQ(reply.size(), 27u) << "a response with no varbinds";
    EXPECT_EQ(static_cast<unsigned char>(reply[14]), 0xa2) << "GetResponse";
    EXPECT_EQ(reply.substr(16), emptySet.substr(16)) << "same request id, no error";
    std::vector<std::string> road = FtpSettings("127.0.0.1", "u.dcf");
    road.insert(road.end(), {f + ".7.0", "i", "2"});
    // These sets go as v1, the version of the empty set above.
    ASSERT_EQ(Set(road, "v1").exitCode, 0);
    ASSERT_EQ(Set({f + ".8.0", "i", "3"}, "v1").exitCode, 0);
    // The three transfers from before, then the get of u.dcf and the configuration step, in order.
    std::vector<std::string> t = Transfers(5);
    ASSERT_EQ(t.size(), 5u);
    EXPECT_NE(t[4].find("kind=config state=done"), std::string::npos) << t[4];
    std::vector<std::string> config = m_device->Control("config");
    ASSERT_EQ(config.size(), 1u);
    // size=9 is the length of "templated", the file fetched last.
    EXPECT_EQ(config[0].rfind("size=9 ", 0), 0u) << config[0];
}

TEST_F(DevsimTransferTest, RefusesServersOffThisMachineAndMissingFiles) {
    std::string f = kFtp;
    std::vector<std::string> remote = FtpSettings("192.0.2.10", "x.dcf");
    remote.insert(remote.end(), {f + ".7.0", "i", "3"});
    ASSERT_EQ(Set(remote).exitCode, 0) << "the device acknowledges and fails later, as one does";
    std::vector<std::string> missing = FtpSettings("127.0.0.1", "absent.bin");
    missing.insert(missing.end(), {f + ".7.0", "i", "2"});
    ASSERT_EQ(Set(missing).exitCode, 0);
    std::vector<std::string> t = Transfers(2);
    ASSERT_EQ(t.size(), 2u);
    // The transfers are listed in request order, the remote server first.
    EXPECT_NE(t[0].find("state=failed"), std::string::npos);
    EXPECT_NE(t[0].find("not a loopback address"), std::string::npos) << t[0];
    // The missing file makes the second transfer fail.
    EXPECT_NE(t[1].find("state=failed"), std::string::npos) << t[1];
}

TEST_F(DevsimTransferTest, LogUploadReachesTheTftpServer) {
    std::string l = kLog;
    // Server address, file name, and the request that starts the upload.
    RunResult r =
        Set({l + ".4.0", "a", "127.0.0.1", l + ".5.0", "s", "LogFile.RD", l + ".6.0", "i", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::string path = m_tftp.RootDir() + "/LogFile.RD";
    // Transfers already waits; the outer wait repeats it until exactly one line is listed.
    ASSERT_TRUE(WaitFor([&] { return Transfers(1).size() == 1; }, 5s));
    std::string log = ReadFile(path);
    // The uploaded text has the device's log format, with ' | ' and an [Info] entry.
    EXPECT_NE(log.find(" | "), std::string::npos) << log;
    EXPECT_NE(log.find("[Info]"), std::string::npos) << log;
    EXPECT_EQ(Value(l + ".6.0"), "0") << "the request object is at rest again";

    // Cleared: the next upload is empty.
    ASSERT_EQ(Set({l + ".10.0", "i", "1"}).exitCode, 0);
    // Removes the first upload; the check below reads the transfer list, not the file.
    std::remove(path.c_str());
    ASSERT_EQ(Set({l + ".6.0", "i", "1"}).exitCode, 0);
    std::vector<std::string> t = Transfers(2);
    ASSERT_EQ(t.size(), 2u);
    // The second upload sent no bytes.
    EXPECT_NE(t[1].find("bytes=0"), std::string::npos) << t[1];
}

// ---------------------------------------------------------------------------------------------

TEST(DevsimProcess, StopsCleanlyOnSigterm) {
    // The test stops this peer itself instead of using a fixture.
    auto peer = std::make_unique<DevsimPeer>(SmallDevice());
    std::string error;
    ASSERT_TRUE(peer->Start(&error)) << error;
    std::string control = peer->ControlPath();
    struct stat st;
    // The control socket exists once Start has returned.
    ASSERT_EQ(stat(control.c_str(), &st), 0);
    std::string out = ReadFile(peer->WorkDir() + "/stdout.txt");
    // devsim's stdout holds only its ready line, with the port it bound.
    EXPECT_EQ(out, "devsim ready port=" + std::to_string(peer->Port()) + "\n");
    int status = peer->Stop();
    // A clean stop: the process exited normally with status 0 and was not killed.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(stat(control.c_str(), &st), 0) << "the control socket is removed on exit";
    EXPECT_FALSE(peer->Running());
}

TEST(DevsimProcess, RejectsBadStartOptions) {
    struct Case {
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {{"--port", "0"}, "--data is required"},
        {{"--data", "/nonexistent/x.snmprec", "--port", "0"}, "cannot open"},
        {{"--data", Fixture("device.snmprec"), "--address", "192.0.2.1"}, "loopback"},
        {{"--data", Fixture("device.snmprec"), "--v3-user", "x:SHA:short:none:"}, "8 characters"},
        {{"--data", Fixture("device.snmprec"), "--fault", "explode 1.3"}, "unknown fault"},
        {{"--data", Fixture("device.snmprec"), "--fault", "get-error 1.3 42"}, "from 1 to 18"},
    };
    for (const auto& c : cases) {
        // The binary runs directly through RunProgram with only the case's arguments.
        std::vector<std::string> argv = {DevsimPeer::Binary()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // Each case must exit with a non-zero code and give the reason on stderr.
        RunResult r = RunProgram(argv, 10s);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    }
}

TEST(DevsimProcess, ServesTheDefaultDeviceData) {
    // Empty data and catalogue options select the source tree's defaults.
    DevsimPeer peer; // default data file and catalogue of the source tree
    std::string error;
    ASSERT_TRUE(peer.Start(&error)) << error;
    RunResult r = Tool("snmpget", Security("v2c", "tolvex"), peer.Target(),
                       {"1.3.6.1.4.1.171.10.37.44.4.3.3.7.0"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("INTEGER"), std::string::npos) << r.out;
    RunResult ro =
        Tool("snmpset", Security("v2c", "gurnash"), peer.Target(), {kSysDescr, "s", "x"});
    // The default catalogue makes sysDescr read-only.
    EXPECT_NE(ro.err.find("notWritable"), std::string::npos) << ro.err;
}

TEST(DevsimProcess, TakesTheConfigurationBesideTheDataFile) {
    TempDir dir;
    ASSERT_TRUE(WriteFile(dir.File("ap.snmprec"), ReadFile(Fixture("device.snmprec"))));
    // "beside" is 6 bytes, the size=6 the config line must report; the file's name is the data
    // file's stem plus -config.dcf.
    ASSERT_TRUE(WriteFile(dir.File("ap-config.dcf"), "beside"));
    DevsimOptions o = SmallDevice();
    o.dataFile = dir.File("ap.snmprec");
    DevsimPeer peer(o);
    std::string error;
    ASSERT_TRUE(peer.Start(&error)) << error;
    std::vector<std::string> config = peer.Control("config");
    ASSERT_EQ(config.size(), 1u);
    EXPECT_EQ(config[0].rfind("size=6 ", 0), 0u) << config[0];
}

TEST(DevsimProcess, ControlChannelRejectsBadCommands) {
    DevsimPeer peer(SmallDevice());
    std::string error;
    ASSERT_TRUE(peer.Start(&error)) << error;
    // An empty command, an unknown one, a delay without its number, a non-numeric prefix, a device
    // that does not exist, a negative period and an unknown type.
    for (const char* command : {"", "frobnicate", "fault add delay 1.3", "fault add noreply x",
                                "@127.0.0.9 state", "restart -5", "put 1.3.6|99|x"}) {
        bool ok = true;
        std::vector<std::string> reply = peer.Control(command, &ok);
        EXPECT_FALSE(ok) << command;
        ASSERT_FALSE(reply.empty()) << command;
        // Only the last reply line is checked for the ERR status.
        EXPECT_EQ(reply.back().rfind("ERR ", 0), 0u) << command;
    }
    bool ok = false;
    // put writes a record in snmprec form, OID|TYPE|VALUE, and get reads it back in the same form.
    peer.Control("put 1.3.6.1.2.1.1.5.0|4|via-control", &ok);
    EXPECT_TRUE(ok);
    std::vector<std::string> got = peer.Control("get 1.3.6.1.2.1.1.5.0", &ok);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "1.3.6.1.2.1.1.5.0|4|via-control");
}

// ---------------------------------------------------------------------------------------------

TEST(Peers, SnmpsimServesTheSameDataFile) {
    // snmpsim serves the fixture under the community tolvex.
    SnmpsimPeer sim(Fixture("device.snmprec"), "tolvex");
    std::string error;
    ASSERT_TRUE(sim.Start(&error)) << error;
    RunResult r = Tool("snmpget", Security("v2c", "tolvex"), sim.Target(), {kSysDescr, kSysName});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("KWR-5170 test device"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("test-ap"), std::string::npos) << r.out;
}

TEST(Peers, SnmpsimAndDevsimAgreeOnTheDefaultDeviceData) {
    SnmpsimPeer sim(DevsimPeer::DefaultDataFile(), "tolvex");
    DevsimOptions o;
    // --tables-visible shows the client table without its trigger, so both agents have it to walk.
    o.extraArgs = {"--tables-visible"};
    DevsimPeer dev(o);
    std::string error;
    ASSERT_TRUE(sim.Start(&error)) << error;
    ASSERT_TRUE(dev.Start(&error)) << error;
    // The client table: hex octets, integers and text in one walk.
    const char* subtree = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2";
    RunResult a = Tool("snmpwalk", Security("v2c", "tolvex"), sim.Target(), {subtree});
    RunResult b = Tool("snmpwalk", Security("v2c", "tolvex"), dev.Target(), {subtree});
    EXPECT_EQ(a.exitCode, 0) << a.err;
    EXPECT_FALSE(Lines(a.out).empty());
    // The walk output must be the same, byte for byte, from both agents.
    EXPECT_EQ(a.out, b.out);
}

TEST(Peers, SnmpdAnswersV2cAndV3) {
    SnmpdOptions o;
    // The same alice as in the devsim tests, so Security's v3-priv arguments fit.
    o.v3Users = {kAlice};
    SnmpdPeer snmpd(o);
    std::string error;
    ASSERT_TRUE(snmpd.Start(&error)) << error;
    RunResult v2 = Tool("snmpget", Security("v2c", "tolvex"), snmpd.Target(), {kSysName});
    EXPECT_NE(v2.out.find("snmpd-peer"), std::string::npos) << v2.out << v2.err;
    RunResult v3 = Tool("snmpget", Security("v3-priv", ""), snmpd.Target(), {kSysName});
    EXPECT_NE(v3.out.find("snmpd-peer"), std::string::npos) << v3.out << v3.err;
    RunResult wrong = Tool("snmpget", Security("v2c", "wrong"), snmpd.Target(), {kSysName});
    // An unknown community times out, as it does with devsim.
    EXPECT_NE(wrong.err.find("Timeout"), std::string::npos);
}

// A silent port stays its holder's: nothing else binds it, so a request meant to go unanswered
// cannot reach a device that another test started meanwhile.
TEST(Peers, ASilentPortIsHeldUntilItsHolderEnds) {
    unsigned short port = 0;
    {
        // The port is held only inside this scope.
        SilentUdpPort silent;
        port = silent.Port();
        // Above 1023, so not a privileged port.
        ASSERT_GT(port, 1023);
        EXPECT_TRUE(UdpPortTaken(port));
    }
    // Destroying the holder frees the port.
    EXPECT_FALSE(UdpPortTaken(port));
}

TEST(Peers, FreePortsAreUsable) {
    unsigned short udp = FreeUdpPort();
    unsigned short tcp = FreeTcpPort();
    // Both ports come from the unprivileged range.
    EXPECT_GT(udp, 1023);
    EXPECT_GT(tcp, 1023);
}

} // namespace
