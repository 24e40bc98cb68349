// The status-line sender.
//
// Any part of the module puts a text into pane 0 of the configuration window's status bar without
// knowing the frame's class: the frame registers its window here when it is created and clears
// the registration when it is destroyed. While no window is registered nothing is sent.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

// The window that receives status texts; NULL clears it.
void SetStatusTextTarget(HWND hFrame);
HWND GetStatusTextTarget();

// Sends the text to the registered frame as WM_COPYDATA (wParam 0, dwData 0, cbData the length
// without the terminating zero) and returns when the frame has handled it. nMessage is the
// message number; every caller passes WM_COPYDATA.
void SendStatusText(UINT nMessage, const CString& strText);

class CVRException;

// What every page handler does with a caught failure: its text into the status line, then the
// exception deleted.
void SendStatusText(CVRException* pException);
