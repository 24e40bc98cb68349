/*
 * Implements WindowAccess by walking the platform's window tree from outside the module. The frame
 * is found among the top-level windows by its title, and the bar, view, caption strip, status bar
 * and page are found below it by type or control id. Pop-ups are the visible top-level windows
 * owned by the frame or by a window under it. Idleness combines the platform's running timers, the
 * message queue and the pop-up list, with the module's event pump recognised by its window title.
 * Most queries check IsOpen first, so a closed frame gives empty answers.
 */
#include "host/window_access.h"

#include <algorithm>
#include <cctype>

#include "platform/dialog.h"
#include "platform/frame.h"
#include "platform/kits/outbar.h"
#include "platform/menu.h"
#include "platform/msg_loop.h"
#include "platform/text_dump.h"

namespace host {

namespace {

constexpr char kModelTitle[] = "KWR-5170";
// The module's SNMP event pump: a hidden top-level window whose timer runs while requests are
// outstanding.
constexpr char kPumpWindowTitle[] = "Snmp EventProcessor";
// The caption strip is the view's direct child with this control id.
constexpr int kCaptionStripId = 0xFFFF;
// The status bar is the frame's dialog item with this id.
constexpr int kStatusBarId = 1;

// Searches depth first in pre-order: a child that is a T wins over anything below it, and earlier
// children win over later ones.
template <class T> T* FindDescendant(CWnd* pParent) {
    for (CWnd* pChild : pParent->GetChildren()) {
        if (auto* pFound = dynamic_cast<T*>(pChild))
            return pFound;
        if (T* pFound = FindDescendant<T>(pChild))
            return pFound;
    }
    return nullptr;
}

// Looks only at the view's direct children.
CWnd* CaptionStrip(CView* pView) {
    for (CWnd* pChild : pView->GetChildren()) {
        if (pChild->GetDlgCtrlID() == kCaptionStripId)
            return pChild;
    }
    return nullptr;
}

// Appends every descendant with the id in depth-first pre-order, so the order of out follows the
// window tree and nested matches are all collected.
void CollectById(CWnd* pParent, int nId, std::vector<CWnd*>& out) {
    for (CWnd* pChild : pParent->GetChildren()) {
        if (pChild->GetDlgCtrlID() == nId)
            out.push_back(pChild);
        CollectById(pChild, nId, out);
    }
}

// Menu texts compare without their '&' marks and without regard to case.
std::string MenuKey(const CString& strText) {
    std::string key;
    // For example, "&Advanced" and "ADVANCED" both give "advanced".
    for (char c : strText.str()) {
        if (c != '&')
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

bool IsPumpWindow(HWND hWnd) {
    // Handles are never reused, so the one found last time answers without reading titles (a
    // wait asks after every message it dispatches).
    static HWND s_hLastPump = nullptr;
    if (hWnd == s_hLastPump)
        return true;
    CWnd* pWnd = CWnd::FromHandle(hWnd);
    // Unknown handles and child windows are turned away before any title is read.
    if (!pWnd || (pWnd->GetStyle() & WS_CHILD))
        return false;
    CString strTitle;
    pWnd->GetWindowText(strTitle);
    if (strTitle != kPumpWindowTitle)
        return false;
    // Only a title match updates the cache, so a new pump window has its title read once.
    s_hLastPump = hWnd;
    return true;
}

} // namespace

CWnd* WindowAccess::FindFrame() {
    // Answers the first top-level frame window whose title matches kModelTitle exactly; handles
    // with no CWnd are skipped.
    for (HWND hWnd : platform::TopLevelWindows()) {
        CWnd* pWnd = CWnd::FromHandle(hWnd);
        if (!pWnd || !pWnd->IsFrameWnd())
            continue;
        CString strTitle;
        pWnd->GetWindowText(strTitle);
        if (strTitle == kModelTitle)
            return pWnd;
    }
    return nullptr;
}

bool WindowAccess::IsOpen() const {
    // Open means there is a frame pointer and its window handle still exists.
    return m_pFrame && m_pFrame->GetSafeHwnd();
}

CXTOutBarCtrl* WindowAccess::Bar() const {
    return IsOpen() ? FindDescendant<CXTOutBarCtrl>(m_pFrame) : nullptr;
}

CString WindowAccess::CaptionText() const {
    CString strText;
    // Takes the first view found under the frame. An empty string comes back when the view or the
    // strip is missing.
    CView* pView = IsOpen() ? FindDescendant<CView>(m_pFrame) : nullptr;
    if (CWnd* pCaption = pView ? CaptionStrip(pView) : nullptr)
        pCaption->GetWindowText(strText);
    return strText;
}

CString WindowAccess::StatusText() const {
    auto* pStatus =
        IsOpen() ? dynamic_cast<CStatusBar*>(m_pFrame->GetDlgItem(kStatusBarId)) : nullptr;
    // Reads pane 0. The text is empty when the item is missing or is not a CStatusBar.
    return pStatus ? pStatus->GetPaneText(0) : CString();
}

CWnd* WindowAccess::PageOnShow() const {
    CView* pView = IsOpen() ? FindDescendant<CView>(m_pFrame) : nullptr;
    if (!pView)
        return nullptr;
    CWnd* pCaption = CaptionStrip(pView);
    // Returns the first visible direct child of the view other than the caption strip, so hidden
    // pages are passed over.
    for (CWnd* pChild : pView->GetChildren()) {
        if (pChild != pCaption && pChild->IsWindowVisible())
            return pChild;
    }
    return nullptr;
}

std::vector<CWnd*> WindowAccess::Popups() const {
    std::vector<CWnd*> popups;
    if (!IsOpen())
        return popups;
    for (HWND hWnd : platform::TopLevelWindows()) {
        CWnd* pWnd = CWnd::FromHandle(hWnd);
        // Skips the frame itself and hidden windows.
        if (!pWnd || pWnd == m_pFrame || !pWnd->IsWindowVisible())
            continue;
        CWnd* pOwner = pWnd->GetOwner();
        // Counts a window owned directly by the frame, or by a window whose top-level parent is
        // the frame.
        if (pOwner && (pOwner == m_pFrame || pOwner->GetTopLevelParent() == m_pFrame))
            popups.push_back(pWnd);
    }
    return popups;
}

bool WindowAccess::FindBarItem(const CString& strText, int* pFolder, int* pItem) const {
    CXTOutBarCtrl* pBar = Bar();
    if (!pBar)
        return false;
    // Goes through folders, then items, in order, so the first exact text match wins; unlike menu
    // texts, case and '&' matter here.
    for (int folder = 0; folder < pBar->GetFolderCount(); ++folder) {
        for (int item = 0; item < pBar->GetItemCount(folder); ++item) {
            if (pBar->GetItemText(folder, item) != strText)
                continue;
            *pFolder = folder;
            *pItem = item;
            return true;
        }
    }
    return false;
}

// Walks the menu one '/'-separated part at a time, matching each part by MenuKey. Every part but
// the last must lead into a submenu. For "Advanced/LAN" it finds Advanced in the menu bar, enters
// that submenu and answers LAN's command id.
UINT WindowAccess::FindMenuCommand(const std::string& path) const {
    CMenu* pMenu = IsOpen() ? m_pFrame->GetMenu() : nullptr;
    size_t start = 0;
    while (pMenu) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? slash : slash - start);
        int found = -1;
        for (UINT i = 0; i < pMenu->GetMenuItemCount() && found < 0; ++i) {
            CString strItem;
            pMenu->GetMenuString(i, strItem, MF_BYPOSITION);
            if (MenuKey(strItem) == MenuKey(part.c_str()))
                found = static_cast<int>(i);
        }
        if (found < 0)
            return 0;
        if (slash == std::string::npos) {
            const UINT nId = pMenu->GetMenuItemID(found);
            // GetMenuItemID answers -1 for an item that opens a submenu, so a path ending at a
            // popup gives 0.
            return nId == static_cast<UINT>(-1) ? 0 : nId;
        }
        // If a part names a plain command but more parts follow, the submenu is null and the loop
        // ends with 0.
        pMenu = pMenu->GetSubMenu(found);
        start = slash + 1;
    }
    return 0;
}

CWnd* WindowAccess::FindControl(int nId, int nParentId, bool* pAmbiguous) const {
    if (pAmbiguous)
        *pAmbiguous = false;
    std::vector<CWnd*> roots;
    std::vector<CWnd*> popups = Popups();
    // Walks Popups from its end, so the last-listed dialog is searched first. Pop-ups that are not
    // a CDialog, such as wait boxes, are never searched.
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
        if (dynamic_cast<CDialog*>(*it))
            roots.push_back(*it);
    }
    if (CWnd* pPage = PageOnShow())
        roots.push_back(pPage);
    // The first root with any match answers. Later roots, including the page, are not consulted
    // even if they hold visible matches.
    for (CWnd* pRoot : roots) {
        std::vector<CWnd*> found;
        CollectById(pRoot, nId, found);
        // Filters on the immediate parent's id only; a control with no parent is dropped.
        if (nParentId != 0) {
            found.erase(std::remove_if(found.begin(), found.end(),
                                       [nParentId](CWnd* pWnd) {
                                           CWnd* pParent = pWnd->GetParent();
                                           return !pParent || pParent->GetDlgCtrlID() != nParentId;
                                       }),
                        found.end());
        }
        if (found.empty())
            continue;
        // Moves visible controls to the front while keeping tree order within each group. front()
        // is then the first visible match, or the first hidden one when none is visible.
        std::stable_partition(found.begin(), found.end(),
                              [](CWnd* pWnd) { return pWnd->IsWindowVisible() != FALSE; });
        // After the partition, a visible second entry means at least two visible controls qualify.
        if (pAmbiguous && found.size() > 1 && found[1]->IsWindowVisible())
            *pAmbiguous = true;
        return found.front();
    }
    return nullptr;
}

bool WindowAccess::RequestsOutstanding() const {
    // A running timer on the pump window means a request is outstanding.
    for (const platform::TimerState& timer : platform::RunningTimers()) {
        if (timer.hWnd && IsPumpWindow(timer.hWnd))
            return true;
    }
    return false;
}

std::optional<uint64_t> WindowAccess::NextPageTimerDue() const {
    std::optional<uint64_t> due;
    if (!IsOpen())
        return due;
    for (const platform::TimerState& timer : platform::RunningTimers()) {
        CWnd* pWnd = timer.hWnd ? CWnd::FromHandle(timer.hWnd) : nullptr;
        // Counts only timers of windows inside the frame; IsChild covers descendants at any depth.
        if (!pWnd || !m_pFrame->IsChild(pWnd))
            continue;
        if (!due || timer.dueMs < *due)
            due = timer.dueMs;
    }
    return due;
}

bool WindowAccess::Idle(const CWnd* pIgnored) const {
    // A pending page timer makes the window busy however far off its due time is.
    if (RequestsOutstanding() || platform::QueuedMessageCount() != 0 || NextPageTimerDue())
        return false;
    // Any pop-up other than pIgnored makes the window busy; when pIgnored is null, every pop-up
    // does.
    for (CWnd* pPopup : Popups()) {
        if (pPopup != pIgnored)
            return false;
    }
    return true;
}

std::string WindowAccess::Dump() const {
    // Texts from the device may hold control bytes; the picture is for a terminal.
    std::string out = "caption: " + platform::EscapeControlBytes(CaptionText().str()) + "\n";
    // The page section appears only while a page is on show, and each pop-up follows under its own
    // heading.
    if (CWnd* pPage = PageOnShow())
        out += platform::DumpWindow(pPage);
    for (CWnd* pPopup : Popups())
        out += "popup:\n" + platform::DumpWindow(pPopup);
    out += "status: " + platform::EscapeControlBytes(StatusText().str()) + "\n";
    return out;
}

} // namespace host
