/*
 * Tracks every live PlugRequest context in one set and frees the contexts still there at unload.
 * It also holds finished walk sessions until a zero-delay thread timer destroys them after the
 * current tick. RetireSession arms the timer, OnRetireTimer or ReleaseRetiredSessions empties the
 * list, and each clears g_nRetireTimer so the next retire arms a fresh timer.
 */
#include "plugin/plugin_requests.h"

#include <set>
#include <vector>

#include "platform/msg_loop.h"
#include "snmp/snmp_session.h"

namespace {

// A function-local static, so the set exists before any context is constructed.
std::set<PlugRequest*>& LiveRequests() {
    static std::set<PlugRequest*> requests;
    return requests;
}

std::vector<std::unique_ptr<CSnmpSession>> g_retiredSessions;
UINT_PTR g_nRetireTimer = 0;

void CALLBACK OnRetireTimer(HWND, UINT, UINT_PTR, DWORD) {
    KillTimer(nullptr, g_nRetireTimer);
    g_nRetireTimer = 0;
    std::vector<std::unique_ptr<CSnmpSession>> sessions;
    // Swapping first empties g_retiredSessions before destruction, so a session retired while
    // these are destroyed goes to the new list and arms a new timer.
    sessions.swap(g_retiredSessions);
}

} // namespace

PlugRequest::PlugRequest() {
    LiveRequests().insert(this);
}

PlugRequest::~PlugRequest() {
    LiveRequests().erase(this);
}

void FreeOutstandingRequests() {
    // Completions that run while a session closes may free contexts or start new ones, so the
    // next context to close is looked up afresh each time.
    for (;;) {
        PlugRequest* pNext = nullptr;
        for (PlugRequest* pRequest : LiveRequests()) {
            // The flag ensures each context's sessions are closed once, even though the scan
            // restarts after every close.
            if (!pRequest->m_bSessionsClosed) {
                pNext = pRequest;
                break;
            }
        }
        if (pNext == nullptr)
            break;
        pNext->m_bSessionsClosed = true;
        pNext->CloseSessions();
    }
    while (!LiveRequests().empty())
        delete *LiveRequests().begin();
}

void RetireSession(std::unique_ptr<CSnmpSession> pSession) {
    if (!pSession)
        return;
    // Disabled at once so a pending completion that checks m_bEnabled stops the walk.
    pSession->m_bEnabled = false;
    g_retiredSessions.push_back(std::move(pSession));
    if (g_nRetireTimer == 0)
        g_nRetireTimer = SetTimer(nullptr, 0, 0, &OnRetireTimer);
}

void ReleaseRetiredSessions() {
    if (g_nRetireTimer != 0) {
        KillTimer(nullptr, g_nRetireTimer);
        g_nRetireTimer = 0;
    }
    g_retiredSessions.clear();
}
