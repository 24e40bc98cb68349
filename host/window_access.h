// The module's configuration window as a person finds their way in it, seen from outside the
// module with the platform alone: the frame (a top-level frame titled with the model name), the
// shortcut bar, the caption strip, the page on show and its controls, the menu, the status line,
// the pop-ups that are up, and whether the window is idle. plughost's window scripts and the page
// tests both use it, so both agree on what "the page on show" and "idle" mean.
//
// Idle: no SNMP request outstanding (the module's event pump runs its timer exactly while one
// is), nothing queued for the loop, no pop-up up (a wait box, a modal dialog), and no timer
// pending on a window of the frame (the pages' save and apply timers).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "platform/wnd.h"

class CXTOutBarCtrl;
class CStatusBar;

namespace host {

class WindowAccess {
public:
    // The open configuration window's frame, or null.
    static CWnd* FindFrame();
    explicit WindowAccess(CWnd* pFrame) : m_pFrame(pFrame) {}

    CWnd* Frame() const { return m_pFrame; }
    bool IsOpen() const;
    CXTOutBarCtrl* Bar() const;
    CString CaptionText() const;
    CString StatusText() const;
    // The page window on show in the view (null before the view exists).
    CWnd* PageOnShow() const;
    // Visible top-level windows the frame owns (wait boxes, modal dialogs), oldest first.
    std::vector<CWnd*> Popups() const;

    // The bar item with this text: its folder and position; false when there is none.
    bool FindBarItem(const CString& strText, int* pFolder, int* pItem) const;
    // A menu command by its popup and item texts ("Advanced/LAN"; '&' marks are ignored, as is
    // case); 0 when there is none.
    UINT FindMenuCommand(const std::string& path) const;

    // The control with this id where a person would look for it: in the newest modal dialog
    // that is up, else on the page on show; a visible one (on a visible sub-page or tab) before
    // a hidden one. nParentId (when not 0) keeps only the controls whose parent window has that
    // id. *pAmbiguous is set when several visible controls qualify (the first is answered).
    CWnd* FindControl(int nId, int nParentId = 0, bool* pAmbiguous = nullptr) const;

    bool RequestsOutstanding() const;
    // Due time (on the loop's clock) of the earliest timer of a window inside the frame.
    std::optional<uint64_t> NextPageTimerDue() const;
    // pIgnored: a pop-up that does not count (the modal dialog a script is acting in).
    bool Idle(const CWnd* pIgnored = nullptr) const;

    // What a person sees: the caption, the page on show, the pop-ups, the status line.
    std::string Dump() const;

private:
    CWnd* m_pFrame;
};

} // namespace host
