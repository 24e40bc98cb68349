// The host log channel: one-way text lines from the module's device jobs to the host.
//
// A line is one WM_COPYDATA message with data 3005, sent synchronously (no sender window) to the
// parent of the top-level window titled "Tarsella2". When that window or its parent is missing
// the line is dropped and the caller goes on. The receiver takes exactly cbData bytes: the text
// without a terminating zero.
//
// NOTE: no caller may put a secret (community, password, key) into a line.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

// The title of the host's main window and the data tag of a log line.
extern const char* const kHostWindowTitle;
constexpr ULONG_PTR kHostLogData = 3005;

// Sends one line; message is always WM_COPYDATA.
void SendHostMessage(UINT message, CString strText);
