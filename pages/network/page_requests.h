// What the network pages share beyond their groups: the page that frames every save in the
// save-and-wait protocol, and one-shot sets whose handler waits for the device's answer.
#pragma once

#include "pages/page_support.h"
#include "snmp/snmp_session.h"

// Starts an asynchronous set of the session's list and pumps messages until its completion has
// run. The completion runs exactly once: when no answer came within the session's time-out and
// retries, the request is given up and the completion receives a time-out. Throws CVRException*
// when the set cannot be started (the completion does not run then).
void SetAndWait(CSnmpSession& session, SnmpCompletionCallback pfnDone, void* pData);

// The text of the first radio's AP-mode combo (control 20000 of the Wireless settings sub-page)
// as the last AP-mode read left it; empty while the Wireless page has no such combo.
CString FirstRadioApModeText();
