// A text picture of a window and its visible children, as a person would read it.
//
// One line per window, indented two spaces per level: its kind, its control id ("#1001"), its
// text in quotes and its state in brackets ([disabled], [checked], [selected], [focused],
// [readonly], [default]). Kinds show what they hold: a combo box its entries with the selected
// one marked "*", a list its columns and then one line per row ("row 0 [selected] [x]: a | b",
// with [x] / [ ] for a check box), a tab control its tabs, a status bar its panes, a shortcut bar
// its folders and items. Hidden windows are left out (and with them their children) unless asked
// for.
//
// Secrets never show: the text of a password edit (ES_PASSWORD) and of any window marked with
// MarkSecret reads "********" (or "" when empty), whatever it holds.
#pragma once

#include "platform/wnd.h"

#include <string>

namespace platform {

struct DumpOptions {
    bool includeHidden = false;
};

// Marks a window as a holder of a secret (a static or edit showing a key, a community, ...).
PLATFORM_API void MarkSecret(CWnd* wnd, bool secret = true);
PLATFORM_API bool IsSecret(HWND hWnd);

// The text with every byte a terminal could take for a command written out: line feed, carriage
// return and tab as "\n", "\r", "\t", every other control byte (C0, DEL, and C1 in its UTF-8
// form) and every byte that starts no valid UTF-8 sequence as "\xHH". Printable ASCII and
// printable UTF-8 characters stay as they are.
PLATFORM_API std::string EscapeControlBytes(const std::string& text);

// The dump of wnd and its descendants; "" for no window.
PLATFORM_API std::string DumpWindow(CWnd* wnd, const DumpOptions& options = DumpOptions());

} // namespace platform
