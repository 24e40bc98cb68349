// Shared set-up of the live tests: the SNMP layer started once for the test program, and an
// snmpd on a free loopback port whose private subtree is served by a small pass script, so the
// tests control tables, gaps and misbehaving answers.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "snmp/snmp_session.h"

namespace snmptest {

// The private subtree the pass script serves.
constexpr const char* kPrivate = "1.3.6.1.4.1.99999";

// Started once; InitGlobalSnmpSession in a private folder.
void EnsureSnmpLayer();
const std::string& BootFolder();

// Runs the loop (and with it the pump) until the condition holds or the time is up.
bool PumpFor(const std::function<bool()>& done, int milliseconds = 5000);

// The agent of the live tests (shared by all of them, started on first use).
struct Agent {
    unsigned short port = 0;
    std::string workDir;    // where the pass script writes its set log
    std::string startError; // why it did not start
};
const Agent& SnmpdAgent();
// Lines the pass script logged for set requests ("OID TYPE VALUE").
std::vector<std::string> SetLog();
void ClearSetLog();

// A session aimed at the agent with the test communities.
void AimAtAgent(CSnmpSession& session, unsigned short port);

// An SNMPv3 user the test agents know, with the session's protocol and level numbers.
struct V3User {
    const char* user;
    int level;
    int auth;
    const char* authPass;
    int priv;
    const char* privPass;
};
// The users both agents (snmpd and the simulated device) know.
extern const V3User kMd5DesUser;
extern const V3User kShaDesUser;
// Adds the agent's read-only sysName scalar to the list.
void AddSysName(CSnmpVarList& list);
// Switches the session to SNMPv3 with the user security model, as that user.
void UseV3User(CSnmpSession& session, const V3User& user);

// Skips the test when the agent is not available.
#define REQUIRE_SNMPD()                                                                            \
    do {                                                                                           \
        if (!snmptest::SnmpdAgent().port)                                                          \
            GTEST_SKIP() << "snmpd: " << snmptest::SnmpdAgent().startError;                        \
    } while (0)

// What the completions of an asynchronous request handed over: how often, and the last result.
struct AsyncOutcome {
    int calls = 0;
    SnmpResult result;
};
// A completion that records into the AsyncOutcome its user data points to.
void RecordOutcome(const SnmpResult* pResult, CSnmpVarList* pList, void* pUserData);

// Catches a thrown CVRException* and returns its code (0 when nothing was thrown).
int CodeOf(const std::function<void()>& f, CString* text = nullptr);

} // namespace snmptest
