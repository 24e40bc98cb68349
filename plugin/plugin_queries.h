// Status queries: the wireless clients, the traffic counters and the basic configuration of a
// device (asynchronous, answered through a host callback from a pump tick), and its firmware
// version, MAC address and mask (synchronous).
//
// Each call carries its own request context (the host's callback, user data, device address,
// time-out and, for the client walk, the rows gathered so far), so overlapping calls of one query
// each deliver to their own callback, even though they share one session. The session's target
// is set again from the context before every request of a walk.
#pragma once

#include "platform/cstring.h"

// How long the traffic and basic-configuration requests wait for a reply, in hundredths of a
// second, whatever time-out the host set; the session sends each once more when it runs out.
constexpr int kStatusQueryTimeout = 2000;

// The band text of a device, read synchronously; empty when the read fails.
CString QueryDeviceBand(const CString& strDevice);
