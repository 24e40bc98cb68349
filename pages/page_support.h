// Helpers the pages share.
#pragma once

#include "platform/cstring.h"

class CWnd;
class CSystemInfoDlg;

// What the window shows as its text (a blank address control reads "0.0.0.0").
CString WindowTextOf(const CWnd& wnd);
// The Information page, which runs every save's wait; null while no view exists.
CSystemInfoDlg* SaveWaitPage();
// Shown, and nothing written, when a save would send values the page could not read from the
// device (its last refresh failed).
extern const char kUnreadSaveRefusal[];
// The characters a WEP key has for its key size entry (0: 64 bits, 1: 128 bits, 2: 152 bits;
// any other entry: the longest) as hexadecimal digits or as ASCII characters.
int WepKeyLength(bool bHex, int nSizeEntry);
