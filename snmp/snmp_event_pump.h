// Process-wide SNMP set-up and the event pump.
//
// InitGlobalSnmpSession starts net-snmp (through the adapter) with the local engine id
// "VrSNMP_PP_Application" and an engine-boots value kept in the file "VrSNMP_PP_BootCounter" in
// the folder it is given, raised by one at every start; it fills the defaults every new session
// copies, and starts the pump: a hidden window "Snmp EventProcessor" whose 20 ms timer runs one
// tick. A tick kills the timer, lets the adapter read replies, resend or fail what has timed
// out and run the completions of everything that finished, then sets the timer again, so a long
// completion (a message box, a filled list) never has a second tick running inside it.
//
// Besides the timer, the pump watches the adapter's sockets through the message loop and runs a
// tick as soon as a reply is readable, so a table walk is not held to one row per 20 ms.
#pragma once

#include <cstdint>

#include "platform/cstring.h"
#include "platform/win_types.h"
#include "platform/wnd.h"

// The default target parameters every new CSnmpSession copies.
struct SnmpSessionDefaults {
    CString strAgentAddress = "127.0.0.1";
    USHORT nAgentPort = 161;
    CString strContextEngineId;
    CString strContextName;
    int nVersion = 0; // 0 SNMPv1, 1 SNMPv2c, 3 SNMPv3
    CString strReadCommunity;
    CString strWriteCommunity;
    int nSecurityModel = 1;
    int nSecurityLevel = 1;
    CString strSecurityName;
    CString strAuthPassPhrase;
    CString strPrivPassPhrase;
    int nAuthProtocol = 1; // 1 none, 2 MD5, 3 SHA
    int nPrivProtocol = 1; // 1 none, 2 DES, 9 IDEA (no engine), 19 AES-128
    int nTimeout = 100;    // hundredths of a second
};

SnmpSessionDefaults& GetSnmpSessionDefaults();

// The factory communities; configuration values (settings "Module"/"FactoryReadCommunity" and
// "Module"/"FactoryWriteCommunity") whose defaults are the device's factory values.
CString GetFactoryReadCommunity();
CString GetFactoryWriteCommunity();

extern const char* const kSnmpLocalEngineId;   // "VrSNMP_PP_Application"
extern const char* const kSnmpBootCounterFile; // "VrSNMP_PP_BootCounter"

// Throws CVRException (-506, -507, -508, -529). strLocalAddress changes nothing.
bool InitGlobalSnmpSession(const CString& strFolder, const CString& strLocalAddress = CString());
// Stops the pump, cancels outstanding requests and ends net-snmp. Never fails; a second call
// does nothing.
void ExitGlobalSnmpSession();
bool IsGlobalSnmpSessionStarted();

// The engine-boots file. GetBootCounter sets boots to 0, then returns 0 when the engine's line
// was found, -1 when the file holds no line for it, -2 when the file cannot be opened and -3 for
// any other failure (an unreadable file, a malformed line for the engine). SaveBootCounter
// writes or replaces the engine's line, keeps every other line, and returns 0 or -1.
int GetBootCounter(const CString& strFile, const CString& strEngineId, unsigned int& nBoots);
int SaveBootCounter(const CString& strFile, const CString& strEngineId, unsigned int nBoots);
// The boots value net-snmp was given at the last start (0 before any).
unsigned int GetCurrentEngineBoots();
// Joins folder and file name with one separator.
CString JoinBootCounterPath(const CString& strFolder);

// One pump tick: what the timer handler does. Safe to call directly (tests do); does nothing
// when called from inside a tick.
void SnmpPumpTick();
// Number of ticks run since the start (for tests and diagnostics).
std::uint64_t GetSnmpPumpTickCount();
bool IsInsideSnmpPumpTick();

// Runs the loop of the thread until done() holds or nMilliseconds have passed; pump ticks run
// in between. Used by waits that must let replies arrive (a session destroyed with requests
// outstanding).
bool WaitForSnmpCondition(bool (*done)(void*), void* context, DWORD nMilliseconds);

// The hidden pump window "Snmp EventProcessor" and its 20 ms timer.
class CSnmpEventProcessorWnd : public CWnd {
public:
    CSnmpEventProcessorWnd() = default;
    ~CSnmpEventProcessorWnd() override;

    // Non-zero when the window exists and the pump is started.
    int Start();
    void Stop();
    bool IsRunning() const { return m_bStarted; }
    // The 20 ms timer runs while asynchronous requests are outstanding and stops when none is,
    // so an idle module costs no wake-ups; a new request sets it again.
    void ArmTimerIfNeeded();

    afx_msg void OnTimer(UINT_PTR nIDEvent);

    UINT_PTR m_nTimerId = 0;
    bool m_bStarted = false;

    DECLARE_MESSAGE_MAP()
};
CSnmpEventProcessorWnd& GetSnmpEventProcessor();
