// Helpers the pages share.
#pragma once

#include "platform/cstring.h"
#include "snmp/snmp_session.h"

class CWnd;
class CSystemInfoDlg;

// What the window shows as its text (a blank address control reads "0.0.0.0").
CString WindowTextOf(const CWnd& wnd);
// The Information page, which runs every save's wait; null while no view exists.
CSystemInfoDlg* SaveWaitPage();

// The one way a page writes on a session of its own (a delete, a trigger): starts an asynchronous
// set of the session's list and pumps messages until its completion has run, however long the
// device takes within the session's time-out and retries. The completion runs exactly once: when
// no answer came in that time, the request is given up and the completion receives a time-out.
// So a handler that shows a wait before the set and ends it in the completion always ends it.
// Throws CVRException* when the set cannot be started (the completion does not run then).
void SetAndWait(CSnmpSession& session, SnmpCompletionCallback pfnDone, void* pData);
