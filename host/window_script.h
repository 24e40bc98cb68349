// Window scripts: the configuration window used step by step, as a person would, from a text.
//
// One step a line; blank lines and lines starting with '#' are skipped. Controls are named by
// their numeric ids; TEXT and NAME run to the end of the line.
//
//   page NAME              click the shortcut-bar item NAME
//   menu POPUP/ITEM        choose a menu command by its texts ('&' marks and case ignored)
//   type ID TEXT           replace the text of control ID by typing TEXT (empty: clear it)
//   pick ID TEXT           pick the combo-box or list-box entry TEXT
//   tick ID                click check box or radio button ID
//   click ID               click button ID
//   row ID N               select row N (0-based) of list ID with a click on its text (never on a
//                          check box, so nothing is toggled)
//   check ID N             click the check box of row N of list ID, in whichever column the
//                          list holds it
//   tab ID N               choose tab N of tab control ID
//   date ID VALUE          pick VALUE ("YYYY-MM-DD HH:MM:SS", the time optional) in picker ID
//   answer BUTTON [TEXT]   answer the next message box (whose text holds TEXT) with
//                          ok|cancel|yes|no|abort|retry|ignore
//   file PATH              answer the next file dialog with PATH ("file -" cancels it)
//   close                  close the newest pop-up with its title bar's close button (the
//                          dialog's own cancel handling, for pop-ups without a Cancel button)
//   wait [SECONDS]         pump until the window is idle (host/window_access.h), at most SECONDS
//   dump                   print the caption, the page on show, the pop-ups and the status line
//
// ID is looked for in the newest modal dialog that is up, else on the page on show, a visible
// control (on a visible sub-page or tab) first; "ID@PARENT" keeps the controls whose parent has
// the id PARENT. While a modal dialog is up, the steps that follow act on it until one of them
// ends it.
//
// Output, one line each: "message box: TEXT -> ANSWER" (with "(default, not scripted)" when no
// answer step matched it: an answer step with TEXT answers only a box whose text holds TEXT),
// "file dialog: TITLE -> PATH", "status: TEXT" whenever the status line changes, and the dumps.
// Control bytes, whether from the script or from the device (names, log lines, box texts), are
// printed escaped ("\n", "\t", "\x1B"). An unknown step, an unknown id, a control that is hidden
// or disabled, or a scripted answer left unused ends the script with "error: line N: REASON"; a
// script with a NUL byte in a line is refused that way before its first step.
#pragma once

#include <istream>
#include <string>

namespace host {

// Runs the script against the open configuration window; waitSeconds is the limit of a "wait"
// without SECONDS. Returns 0 when every step ran, 1 otherwise.
int RunWindowScript(std::istream& script, int waitSeconds);

} // namespace host
