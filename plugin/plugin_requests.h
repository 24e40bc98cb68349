// The exports' work still in flight, which the application object frees when the module unloads.
//
// Every asynchronous request of the exports carries a context derived from PlugRequest; the
// context registers itself here while it lives. A context belongs to its request until the
// completion takes it, so the contexts of requests cancelled at unload (whose completion never
// runs) are left here, and CPlugApp::ExitInstance frees them after the sessions that carried them
// are gone. A finished table walk cannot destroy its own session inside its completion; it
// retires the session here, and a zero-delay thread timer (or the unload, whichever comes first)
// destroys it.
//
// NOTE: a context may own the session that carries its request (the survey walk). Closing that
// session waits for the outstanding reply, whose completion runs normally and may take (and
// free) the context, so the unload first closes the sessions of every live context, each context
// still whole while its session waits, and only then frees the contexts that are left.
#pragma once

#include <memory>

class CSnmpSession;

// The base of every asynchronous request's context.
class PlugRequest {
public:
    PlugRequest();
    virtual ~PlugRequest();
    PlugRequest(const PlugRequest&) = delete;
    PlugRequest& operator=(const PlugRequest&) = delete;

    // Closes the sessions the context owns (waiting for their outstanding replies). The context
    // may be freed by a completion inside the call: the caller must not touch it afterwards.
    virtual void CloseSessions() {}

private:
    friend void FreeOutstandingRequests();
    bool m_bSessionsClosed = false;
};

// Closes the sessions the live contexts own, then frees the contexts of requests that never
// completed.
void FreeOutstandingRequests();

// Hands over the session of a finished walk; it is destroyed once the current pump tick is over.
void RetireSession(std::unique_ptr<CSnmpSession> pSession);
// Destroys the retired sessions at once (done at unload, before the SNMP layer stops).
void ReleaseRetiredSessions();
