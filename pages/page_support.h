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
// A write that failed with this code was answered by the device (an error status), so reading
// the device again shows what it holds. After a time-out there is nothing to read from: a second
// wait would only repeat the first.
bool DeviceAnswered(int nCode);

class CSnmpBinding;
// Reads the group and leaves a failure unsaid: after a failed write, so the controls show what
// the device holds while the status line keeps the write's failure, and for reads whose failure
// the page does not report.
void RefreshQuietly(CSnmpBinding* pGroup);

// A failed write's text, held while the page reads the device again after it: the read's
// completion puts the held text into the status line instead of its own, so the failure is what
// the person reads last, and the controls show what the device holds.
class CHeldStatusText {
public:
    void Hold(const CString& strText) { m_strText = strText; }
    bool IsHeld() const { return !m_strText.IsEmpty(); }
    void Clear() { m_strText.Empty(); }
    // The text for a read's completion: the held one (which is let go), else the read's own.
    CString Take(const CString& strReadText);

private:
    CString m_strText;
};

// Shown, and nothing written, when a save would send values the page could not read from the
// device (its last refresh failed).
extern const char kUnreadSaveRefusal[];
// The characters a WEP key has for its key size entry (0: 64 bits, 1: 128 bits, 2: 152 bits;
// any other entry: the longest) as hexadecimal digits or as ASCII characters.
int WepKeyLength(bool bHex, int nSizeEntry);
