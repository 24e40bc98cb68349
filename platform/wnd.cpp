/*
 * Emulates a window manager with no screen, keeping every window as a record in one process-wide
 * table. SendMessage calls CallWindowProcedure directly. It pushes the message onto a stack of
 * current messages and calls the bound object's WindowProc. WindowProc tries OnWndMsg, which
 * searches the message maps, and falls back to DefWindowProc. A window that no object is bound to
 * gets a lazily made fallback CWnd. Client geometry is worked out from style bits, menu and scroll
 * bars by FrameInsets. Destruction marks the whole subtree first, then sends WM_DESTROY top-down
 * and WM_NCDESTROY bottom-up. Records freed while any message is still being dispatched are held
 * in a graveyard until the outermost dispatch returns.
 */
#include "platform/wnd.h"

#include "platform/gdi.h"
#include "platform/loop_internal.h"
#include "platform/menu.h"
#include "platform/msg_loop.h"
#include "platform/msgbox.h"
#include "platform/winapp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <strings.h>
#include <unordered_map>

namespace {

// Fixed metrics of the screenless platform (documented at GetSystemMetrics in wnd.h).
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// Added to the client insets for each visible scroll bar and reported for every scroll bar metric.
constexpr int kScrollBarSize = 16;
constexpr int kCaptionHeight = 19;
constexpr int kMenuHeight = 19;
// The frame widths FrameInsets picks from: plain border, dialog frame, sizing frame, and the extra
// client edge.
constexpr int kBorder = 1;
constexpr int kDialogFrame = 3;
constexpr int kSizingFrame = 4;
constexpr int kClientEdge = 2;

// One scroll bar: nMin..nMax is an inclusive range, nPage is the visible span (0 for no page), and
// nPos is kept inside the range by ClampBar. Only SetScrollTrackPos writes nTrackPos. The shown
// flag affects client size only for SB_HORZ and SB_VERT.
struct ScrollBarState {
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
    bool shown = false;
};

// All state of one window. The table owns it through a unique_ptr, and a destroyed record may go
// to the graveyard first.
struct WindowRecord {
    HWND hwnd = nullptr;
    // The bound object that receives messages; null when none is bound, in which case FallbackFor
    // makes and uses the fallback.
    CWnd* wnd = nullptr;
    // The platform's own CWnd that handles the window while no other object is bound to it.
    std::unique_ptr<CWnd> fallback;
    std::string className;
    std::string text;
    // Stored without WS_VISIBLE at creation; ShowWindow adds or removes that bit afterwards.
    DWORD style = 0;
    DWORD exStyle = 0;
    // Set only for child windows, from the hMenu argument of creation; menu below is set only for
    // top-level windows.
    UINT id = 0;
    HMENU menu = nullptr;
    HWND parent = nullptr;      // child windows
    HWND owner = nullptr;       // top-level windows; for a child, the owner SetOwner gave
    CRect rect;                 // parent client coordinates (child) or screen coordinates
    std::vector<HWND> children; // z-order, top first
    // The first child of each id in z-order, for GetDlgItem: pages ask for their controls by id
    // over and over, and a page has a hundred children or more. Rebuilt on the first ask after
    // any change to the children or to their ids.
    std::unordered_map<UINT, HWND> idIndex;
    bool idIndexValid = false;
    // Where the window stood in its list of siblings when last looked for there: a walk through
    // the children with GetWindow(GW_HWNDNEXT) finds each in one step instead of a search.
    size_t siblingHint = 0;
    // Indexed by the SB_ constants; SB_CTL's state is kept but never changes the client size.
    ScrollBarState bars[3];     // SB_HORZ, SB_VERT, SB_CTL
    HFONT font = nullptr;
    HICON iconBig = nullptr;
    HICON iconSmall = nullptr;
    std::map<std::string, HANDLE> props;
    // Opaque per-window data reached through WindowExtra and FindWindowExtra; it is freed with the
    // record.
    std::shared_ptr<void> extra;
    // Set on the whole subtree before any destroy message goes out. A second DestroyWindow on the
    // window fails, and FindWindow and TopLevelWindows skip it.
    bool destroying = false;
    // Kept by SetOwnerLink; FinishDestroy scans the table for owned windows only when this is
    // above zero.
    int ownedCount = 0; // records whose owner is this window

    // Both checks are needed: a window made top-level by SetParent(nullptr) loses WS_CHILD, and
    // creation refuses WS_CHILD without a parent.
    bool IsChild() const { return (style & WS_CHILD) != 0 && parent != nullptr; }
};

// Handles are handed out in steps of 4 and never reused. A window of pages holds a few thousand
// windows and a page's handlers look up many of its controls over and over, so a direct-mapped
// cache in front of the table, about as large as such a window, answers most lookups.
constexpr size_t kLookupCacheSlots = 4096;

// One cache entry: a handle and its record, or null/null when empty.
struct LookupSlot {
    HWND hwnd = nullptr;
    WindowRecord* record = nullptr;
};

// The single table of all windows, plus the process-wide focus, active and capture handles.
// FinishDestroy clears each of those three when its window goes.
struct WindowTable {
    std::unordered_map<HWND, std::unique_ptr<WindowRecord>> windows;
    LookupSlot cache[kLookupCacheSlots];
    std::vector<HWND> topLevels; // z-order, top first
    // Handles start here and only grow by 4, so their low two bits are always zero; CacheSlot
    // shifts those bits out.
    uintptr_t nextHandle = 0x10000;
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
};

// Never destroyed: windows of static objects may be destroyed after every other static of this
// library is gone.
WindowTable& Table() {
    // Leaked on purpose so that windows owned by static objects can still be looked up during late
    // teardown.
    static WindowTable* table = new WindowTable;
    return *table;
}

LookupSlot& CacheSlot(WindowTable& t, HWND h) {
    // Consecutive handles map to consecutive slots: 0x10000 >> 2 is 16384, and 16384 % 4096 is
    // slot 0; 0x10004 goes to slot 1. Two handles collide only when they are 4096 handles apart.
    return t.cache[(reinterpret_cast<uintptr_t>(h) >> 2) % kLookupCacheSlots];
}

// On a cache hit no hashing happens. A miss fills the slot and evicts its previous occupant.
// FinishDestroy empties a destroyed handle's slot so that a hit can never answer a freed record.
WindowRecord* Find(HWND h) {
    if (!h)
        return nullptr;
    auto& t = Table();
    LookupSlot& slot = CacheSlot(t, h);
    if (slot.hwnd == h)
        return slot.record;
    auto it = t.windows.find(h);
    if (it == t.windows.end())
        return nullptr;
    slot.hwnd = h;
    slot.record = it->second.get();
    return slot.record;
}

// Every owner link goes through here, so a window knows whether any other still names it.
void SetOwnerLink(WindowRecord& r, HWND owner) {
    // Returning early on an unchanged owner keeps the counts balanced when the same owner is given
    // twice.
    if (r.owner == owner)
        return;
    // Find(nullptr) yields null, so a window that had no owner decrements nothing.
    if (WindowRecord* old = Find(r.owner))
        --old->ownedCount;
    r.owner = owner;
    if (WindowRecord* now = Find(owner))
        ++now->ownedCount;
}

// The message being handled, innermost first, for Default() and GetCurrentMessage(). Its time
// is read from the clock only when somebody asks for the message: nearly nobody does, and a
// clock read on every message is a measurable part of a busy page's work.
struct CurrentMessage {
    // The message with its time left at zero until GetCurrentMessage fills it in.
    MSG msg;
    CurrentMessage* prev;
    // Whether msg.time has been read from the clock yet.
    bool timed = false;
};
// Top of a stack of frames living on CallWindowProcedure's stack; null when no message is being
// dispatched.
CurrentMessage* g_currentMessage = nullptr;

// Records of destroyed windows whose objects may still be on the stack.
std::vector<std::unique_ptr<WindowRecord>>& Graveyard() {
    // Leaked like the table; emptied by CallWindowProcedure when the outermost dispatch returns.
    static auto* graveyard = new std::vector<std::unique_ptr<WindowRecord>>;
    return *graveyard;
}

// Insets of the client area inside the window rectangle.
CRect FrameInsets(const WindowRecord& r) {
    // A window with a caption, a sizing frame, a menu and a visible vertical bar gets a 4-pixel
    // frame, so top = 4 + 19 + 19 = 42, left 4, right 4 + 16 = 20 and bottom 4. WS_DLGFRAME alone
    // also selects a frame.
    int frame = 0;
    if ((r.style & WS_CAPTION) == WS_CAPTION || (r.style & WS_DLGFRAME))
        frame = (r.style & WS_THICKFRAME) ? kSizingFrame : kDialogFrame;
    else if (r.style & WS_THICKFRAME)
        frame = kSizingFrame;
    else if (r.style & WS_BORDER)
        frame = kBorder;
    // The edge styles widen the frame on all four sides, e.g. a bordered window with
    // WS_EX_CLIENTEDGE gets 1 + 2 = 3.
    if (r.exStyle & WS_EX_CLIENTEDGE)
        frame += kClientEdge;
    else if (r.exStyle & WS_EX_STATICEDGE)
        frame += kBorder;
    CRect in(frame, frame, frame, frame);
    if ((r.style & WS_CAPTION) == WS_CAPTION)
        in.top += kCaptionHeight;
    if (!(r.style & WS_CHILD) && r.menu)
        in.top += kMenuHeight;
    if (r.bars[SB_VERT].shown)
        in.right += kScrollBarSize;
    if (r.bars[SB_HORZ].shown)
        in.bottom += kScrollBarSize;
    return in;
}

// Negative results are clamped to zero: a 30-pixel-tall window with 42 + 4 pixels of vertical
// insets reports a height of 0.
CSize ClientSize(const WindowRecord& r) {
    CRect in = FrameInsets(r);
    int w = r.rect.Width() - in.left - in.right;
    int h = r.rect.Height() - in.top - in.bottom;
    return CSize(std::max(w, 0), std::max(h, 0));
}

// Screen position of the client area's origin.
CPoint ClientOrigin(const WindowRecord& r) {
    CRect in = FrameInsets(r);
    CPoint p(r.rect.left + in.left, r.rect.top + in.top);
    if (r.IsChild()) {
        if (WindowRecord* parent = Find(r.parent))
            p += ClientOrigin(*parent);
    }
    return p;
}

// A top-level rectangle is already in screen coordinates; a child's is shifted by its parent's
// client origin.
CRect ScreenRect(const WindowRecord& r) {
    CRect rc = r.rect;
    if (r.IsChild()) {
        if (WindowRecord* parent = Find(r.parent))
            rc.OffsetRect(ClientOrigin(*parent));
    }
    return rc;
}

// A child whose parent record is gone falls back to the top-level list.
std::vector<HWND>& Siblings(WindowRecord& r) {
    if (r.IsChild()) {
        if (WindowRecord* parent = Find(r.parent))
            return parent->children;
    }
    return Table().topLevels;
}

void Unlink(std::vector<HWND>& list, HWND h) {
    list.erase(std::remove(list.begin(), list.end(), h), list.end());
}

// Called on every change to the list of siblings r is in and to r's id.
void SiblingsChanged(const WindowRecord& r) {
    if (r.IsChild()) {
        if (WindowRecord* parent = Find(r.parent))
            parent->idIndexValid = false;
    }
}

HWND ParentOrOwner(const WindowRecord& r) {
    return r.IsChild() ? r.parent : r.owner;
}

// Follows parent links only, not owners, and counts h itself: InSubtree(x, x) is true.
bool InSubtree(HWND root, HWND h) {
    for (WindowRecord* r = Find(h); r; r = r->IsChild() ? Find(r->parent) : nullptr) {
        if (r->hwnd == root)
            return true;
    }
    return false;
}

// Tells the window its client area or position changed, the way a completed move does.
void NotifyPosChanged(HWND h, UINT flags) {
    WindowRecord* r = Find(h);
    if (!r)
        return;
    WINDOWPOS wp{};
    wp.hwnd = h;
    wp.x = r->rect.left;
    wp.y = r->rect.top;
    wp.cx = r->rect.Width();
    wp.cy = r->rect.Height();
    wp.flags = flags;
    ::SendMessage(h, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
}

// Runs fn with the client size before and sends WM_SIZE when it changed (frame, menu or scroll
// bars appearing or going away).
template <typename Fn> void WithClientSizeWatch(HWND h, Fn fn) {
    // The record is looked up again after fn, so a window that no longer exists ends the call
    // quietly. SWP_NOMOVE in the flags means only WM_SIZE follows.
    WindowRecord* r = Find(h);
    if (!r)
        return;
    CSize before = ClientSize(*r);
    fn(*r);
    r = Find(h);
    if (r && ClientSize(*r) != before)
        NotifyPosChanged(h, SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

// With range 0..99, a page of 100 needs no bar (100 > 99), a page of 50 does, and a page of 0
// needs one whenever nMax > nMin.
bool BarNeeded(const ScrollBarState& s) {
    if (s.nMax <= s.nMin)
        return false;
    return s.nPage == 0 || s.nPage <= static_cast<UINT>(s.nMax - s.nMin);
}

void ClampBar(ScrollBarState& s) {
    if (s.nMax < s.nMin)
        s.nMax = s.nMin;
    UINT range = static_cast<UINT>(s.nMax - s.nMin) + 1;
    if (s.nPage > range)
        s.nPage = range;
    int limit = s.nMax - (s.nPage > 0 ? static_cast<int>(s.nPage) - 1 : 0);
    s.nPos = std::max(s.nMin, std::min(s.nPos, limit));
}

// SetFocus(nullptr) sends WM_KILLFOCUS to the focused window and leaves no focus.
void MoveFocusAwayFrom(HWND root) {
    auto& t = Table();
    if (t.focus && InSubtree(root, t.focus))
        ::SetFocus(nullptr);
}

// The child list is copied because a handler may change it, and each child is checked again since
// an earlier handler may already have destroyed it. Timers go after WM_DESTROY so that its handler
// may still kill them itself.
void DestroyDescend(HWND h) {
    // WM_DESTROY goes to the window before its children.
    ::SendMessage(h, WM_DESTROY, 0, 0);
    platform::detail::KillWindowTimers(h);
    WindowRecord* r = Find(h);
    if (!r)
        return;
    std::vector<HWND> children = r->children;
    for (HWND c : children) {
        if (Find(c))
            DestroyDescend(c);
    }
}

// Children finish first, so WM_NCDESTROY travels bottom-up. The record is looked up again after
// the message because a handler can end it.
void FinishDestroy(HWND h) {
    WindowRecord* r = Find(h);
    if (!r)
        return;
    std::vector<HWND> children = r->children;
    for (HWND c : children)
        FinishDestroy(c);
    ::SendMessage(h, WM_NCDESTROY, 0, 0);
    platform::detail::KillWindowTimers(h);
    r = Find(h);
    if (!r)
        return;
    auto& t = Table();
    Unlink(Siblings(*r), h);
    SiblingsChanged(*r);
    if (t.focus == h)
        t.focus = nullptr;
    if (t.active == h)
        t.active = nullptr;
    if (t.capture == h)
        t.capture = nullptr;
    // From here the record lives only in this local, until the function returns or until it moves
    // to the graveyard.
    auto it = t.windows.find(h);
    std::unique_ptr<WindowRecord> record = std::move(it->second);
    t.windows.erase(it);
    // Clearing the slot keeps a later Find from answering the record being freed.
    LookupSlot& slot = CacheSlot(t, h);
    if (slot.hwnd == h)
        slot = LookupSlot();
    if (WindowRecord* owner = Find(record->owner))
        --owner->ownedCount;
    // Owned windows outlive nothing of their owner: forget the owner link.
    if (record->ownedCount > 0) {
        for (auto& entry : t.windows) {
            if (entry.second->owner == h)
                entry.second->owner = nullptr;
        }
    }
    // The object forgets its handle; PostNcDestroy runs only for a bound object, not the fallback,
    // and may delete that object.
    CWnd* wnd = record->wnd;
    if (wnd) {
        wnd->m_hWnd = nullptr;
        if (wnd != record->fallback.get())
            wnd->PostNcDestroy();
    }
    // The platform's own object of the window may still be running a handler further up the
    // stack (a click whose notification closed the dialog): it dies once every dispatch is done.
    if (g_currentMessage)
        Graveyard().push_back(std::move(record));
}

// Set through SetFallbackWindowFactory; null means every fallback is a plain CWnd.
platform::FallbackWindowFactory g_fallbackFactory = nullptr;

// Made once per record: the factory gets the class name and may return null, which selects a plain
// CWnd. The object is bound to the handle but does not become r.wnd.
CWnd* FallbackFor(WindowRecord& r) {
    if (!r.fallback) {
        CWnd* made = g_fallbackFactory ? g_fallbackFactory(r.className.c_str()) : nullptr;
        r.fallback.reset(made ? made : new CWnd);
        r.fallback->m_hWnd = r.hwnd;
    }
    return r.fallback.get();
}

// Class names compare without regard to case, as FindWindow needs.
bool EqualNoCase(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

// Gives a control's notification to the control first; TRUE when the control handled it.
BOOL ReflectMessage(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    CWnd* child = CWnd::FromHandlePermanent(hWndChild);
    if (!child)
        return FALSE;
    LRESULT dummy = 0;
    return child->OnChildNotify(message, wParam, lParam, pResult ? pResult : &dummy);
}

} // namespace

// ---- Delivery --------------------------------------------------------------------------------

namespace platform {
namespace detail {

// An unknown handle answers 0 without calling anything. The frame is pushed before the handler
// runs, so Default and GetCurrentMessage inside it see this message, and it is popped whatever the
// handler does.
LRESULT CallWindowProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* r = Find(hWnd);
    if (!r)
        return 0;
    CWnd* wnd = r->wnd ? r->wnd : FallbackFor(*r);
    CurrentMessage current{{hWnd, message, wParam, lParam, 0, {0, 0}}, g_currentMessage};
    g_currentMessage = &current;
    LRESULT result = 0;
    try {
        result = wnd->WindowProc(message, wParam, lParam);
    } catch (...) {
        platform::ReportCurrentException(hWnd, message);
        // A window whose creation handler failed is not created; a failed command counts as
        // handled, so it travels no further.
        result = message == WM_CREATE ? -1 : message == WM_COMMAND ? TRUE : 0;
    }
    g_currentMessage = current.prev;
    // Swapping moves the graveyard's records into a local, where they are freed as the block ends;
    // only the outermost dispatch does this.
    if (!g_currentMessage && !Graveyard().empty()) {
        std::vector<std::unique_ptr<WindowRecord>> dead;
        dead.swap(Graveyard());
    }
    return result;
}

} // namespace detail

// Every extent has the same height, kLineHeight; only the width depends on the text.
CSize TextExtent(LPCTSTR text, int length) {
    return CSize(TextWidth(text, length), kLineHeight);
}

// Affects only fallbacks created afterwards; existing ones keep their class.
void SetFallbackWindowFactory(FallbackWindowFactory factory) {
    g_fallbackFactory = factory;
}

std::shared_ptr<void>* FindWindowExtra(HWND hWnd) {
    WindowRecord* r = Find(hWnd);
    return r ? &r->extra : nullptr;
}

// For an unknown handle the caller gets a shared static, emptied on every such call, so nothing
// stored in it lasts.
std::shared_ptr<void>& WindowExtra(HWND hWnd) {
    static std::shared_ptr<void> none;
    WindowRecord* r = Find(hWnd);
    if (!r) {
        none.reset();
        return none;
    }
    return r->extra;
}

// Out-of-range bars and unknown handles are ignored; GetScrollInfo with SIF_TRACKPOS reads the
// value back.
void SetScrollTrackPos(HWND hWnd, int nBar, int nTrackPos) {
    if (WindowRecord* r = Find(hWnd)) {
        if (nBar >= SB_HORZ && nBar <= SB_CTL)
            r->bars[nBar].nTrackPos = nTrackPos;
    }
}

// SB_CTL is excluded, since only the window's own bars have a shown state that matters.
bool IsScrollBarShown(HWND hWnd, int nBar) {
    WindowRecord* r = Find(hWnd);
    return r && nBar >= SB_HORZ && nBar <= SB_VERT && r->bars[nBar].shown;
}

// Windows already being destroyed are left out; the order is z-order, top first.
std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> out;
    for (HWND h : Table().topLevels) {
        WindowRecord* r = Find(h);
        if (r && !r->destroying)
            out.push_back(h);
    }
    return out;
}

size_t WindowCount() {
    return Table().windows.size();
}

} // namespace platform

// ---- CCmdTarget ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::~CCmdTarget() = default;

// An empty map whose single entry is the null terminator, and which has no base; the search in
// FindMessageEntry ends here.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

// Walks from the most derived map through each base map, and the first match wins. An entry
// matches on message and code exactly and on an id inside nID..nLastID. Each map ends at an entry
// with a null pfn.
const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID)
                return e;
        }
    }
    return nullptr;
}

// Apart from CN_UPDATE_COMMAND_UI, nCode carries a message in its high word and a code in its low
// word. For example, MAKELONG(NM_CLICK, WM_NOTIFY) looks for WM_NOTIFY with code NM_CLICK, and a
// plain command code with a zero high word means WM_COMMAND. With pHandlerInfo the call only
// reports the entry it found and runs nothing.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    UINT nMsg = 0;
    if (nCode != static_cast<int>(CN_UPDATE_COMMAND_UI)) {
        nMsg = HIWORD(nCode);
        nCode = LOWORD(nCode);
    }
    if (nMsg == 0)
        nMsg = WM_COMMAND;
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(nMsg, static_cast<WORD>(nCode), nID);
    if (!e)
        return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = e;
        return TRUE;
    }
    AFX_MSGCALL call;
    call.message = nMsg;
    call.nID = nID;
    call.pExtra = pExtra;
    // The entry's thunk answers whether the handler took the command.
    return e->pfn(this, call);
}

// ---- CWnd: objects and handles -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

const CWnd CWnd::wndTop(HWND_TOP);
// Marker objects carrying the special insert-after handles; they are never entered in the table,
// so Find does not know them.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() = default;

CWnd::CWnd(HWND hWndMarker) : m_hWnd(hWndMarker) {}

// Acts only when this object is bound to a live window; fallbacks, detached objects and markers do
// nothing here.
CWnd::~CWnd() {
    WindowRecord* r = Find(m_hWnd);
    if (!r || r->wnd != this)
        return;
    // An object deleted while its window is already going away (a parent's OnDestroy deleting
    // its children's objects) lets the platform's object take the window's last messages.
    if (r->destroying) {
        r->wnd = nullptr;
        m_hWnd = nullptr;
        return;
    }
    // Messages sent from here reach this object only as a CWnd, since the language resolves
    // virtual calls during a destructor to CWnd's versions.
    DestroyWindow();
}

__attribute__((noinline)) HWND CWnd::GetSafeHwnd() const {
    // Framework code calls this through pointers that may be null; keep the compiler from
    // assuming `this` is non-null and dropping the test.
    const CWnd* self = this;
    asm("" : "+r"(self));
    return self ? self->m_hWnd : nullptr;
}

// A live handle always yields an object, with the fallback made on first use; only unknown handles
// give null.
CWnd* CWnd::FromHandle(HWND hWnd) {
    WindowRecord* r = Find(hWnd);
    if (!r)
        return nullptr;
    return r->wnd ? r->wnd : FallbackFor(*r);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    return FromHandle(hWnd);
}

// Fails when this object is already bound or the handle is unknown. A previously bound object
// other than the fallback loses its handle. The fallback stays in the record for a later Detach.
BOOL CWnd::Attach(HWND hWndNew) {
    WindowRecord* r = Find(hWndNew);
    if (!r || m_hWnd)
        return FALSE;
    if (r->wnd && r->wnd != r->fallback.get())
        r->wnd->m_hWnd = nullptr;
    r->wnd = this;
    m_hWnd = hWndNew;
    return TRUE;
}

// The window goes back to its fallback. The handle is returned even when its record no longer
// exists.
HWND CWnd::Detach() {
    HWND h = m_hWnd;
    WindowRecord* r = Find(h);
    if (r && r->wnd == this)
        r->wnd = FallbackFor(*r);
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    return TRUE;
}

// Looks the control up by id among the parent's children; a null parent or unknown id fails.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND h = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    return Detach();
}

void CWnd::PreSubclassWindow() {}

BOOL CWnd::IsWindow() const {
    return Find(m_hWnd) != nullptr;
}

// ---- Creation and destruction ----------------------------------------------------------------

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    // WS_CHILD is always added, and the control id travels in the hMenu slot as for a child
    // window.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

// Creation order: PreCreateWindow may edit cs, then the record is made and bound, and
// PreSubclassWindow runs. After that come WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE and finally the
// show. Any handler can destroy the window, so each later step looks it up again.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = static_cast<LONG>(dwStyle);
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.lpCreateParams = lpParam;
    // PostNcDestroy runs on refusal, so an object that deletes itself there is gone when FALSE
    // comes back.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    DWORD style = static_cast<DWORD>(cs.style);
    // Refuses an object that is already bound, an unknown parent and a child without a parent;
    // nothing is created and PostNcDestroy is not called.
    if (m_hWnd || (cs.hwndParent && !Find(cs.hwndParent)) || ((style & WS_CHILD) && !cs.hwndParent))
        return FALSE;

    auto& t = Table();
    auto record = std::make_unique<WindowRecord>();
    // Handles come from the counter alone, so a destroyed window's handle is not handed out again
    // while the counter grows.
    HWND h = reinterpret_cast<HWND>(t.nextHandle);
    t.nextHandle += 4;
    record->hwnd = h;
    record->wnd = this;
    // A null or empty class name becomes "AfxWnd".
    record->className = cs.lpszClass && *cs.lpszClass ? cs.lpszClass : "AfxWnd";
    record->text = cs.lpszName ? cs.lpszName : "";
    // The window is created hidden and shown at the end, as WS_VISIBLE asks.
    record->style = style & ~WS_VISIBLE;
    record->exStyle = cs.dwExStyle;
    // For a child the hMenu argument is its id; for a top-level window it is the menu and the
    // parent argument becomes the owner.
    if (style & WS_CHILD) {
        record->parent = cs.hwndParent;
        record->id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs.hMenu));
    } else {
        SetOwnerLink(*record, cs.hwndParent);
        record->menu = cs.hMenu;
    }
    // CW_USEDEFAULT places the window at 0 and sizes it 640 by 480; negative sizes become 0.
    int cx = cs.x == CW_USEDEFAULT ? 0 : cs.x;
    int cy = cs.y == CW_USEDEFAULT ? 0 : cs.y;
    int w = cs.cx == CW_USEDEFAULT ? 640 : std::max(cs.cx, 0);
    int hgt = cs.cy == CW_USEDEFAULT ? 480 : std::max(cs.cy, 0);
    record->rect = CRect(cx, cy, cx + w, cy + hgt);
    WindowRecord* r = record.get();
    t.windows.emplace(h, std::move(record));
    // A new window goes to the end of its sibling list, the bottom of the z-order.
    Siblings(*r).push_back(h);
    SiblingsChanged(*r);
    m_hWnd = h;
    // As the framework does for every window it creates, the object sees its new window before
    // the first message (owner-drawn controls set themselves up here).
    PreSubclassWindow();

    // A refusal here or -1 from WM_CREATE destroys the window through the full destroy path, so
    // WM_DESTROY, WM_NCDESTROY and PostNcDestroy still reach the object.
    if (!::SendMessage(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        ::DestroyWindow(h);
        return FALSE;
    }
    if (::SendMessage(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        ::DestroyWindow(h);
        return FALSE;
    }
    // The creation handlers may have destroyed the window; creation then reports failure.
    if (!(r = Find(h)))
        return FALSE;
    CSize client = ClientSize(*r);
    ::SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.cx, client.cy));
    if ((r = Find(h))) {
        CPoint origin = r->IsChild() ? CPoint(r->rect.left + FrameInsets(*r).left,
                                              r->rect.top + FrameInsets(*r).top)
                                     : ClientOrigin(*r);
        ::SendMessage(h, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
    }
    // Showing last means WM_SHOWWINDOW arrives after the window has its size.
    if (style & WS_VISIBLE)
        ::ShowWindow(h, SW_SHOW);
    return Find(h) != nullptr;
}

BOOL CWnd::DestroyWindow() {
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    return TRUE;
}

void CWnd::PostNcDestroy() {}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
    WindowRecord* r = Find(m_hWnd);
    if (!r)
        return;
    CRect in = FrameInsets(*r);
    lpClientRect->left -= in.left;
    lpClientRect->top -= in.top;
    lpClientRect->right += in.right;
    lpClientRect->bottom += in.bottom;
}

// Owned top-level windows go first, each through a full DestroyWindow. The window is then checked
// again, since an owned window's handlers may have destroyed it. Its subtree is marked, focus
// leaves it, and the two message passes run.
BOOL DestroyWindow(HWND hWnd) {
    WindowRecord* r = Find(hWnd);
    if (!r || r->destroying)
        return FALSE;
    auto& t = Table();
    // Windows this one owns go first, as the window manager does.
    std::vector<HWND> owned;
    // Only top-level windows are scanned, so a child given an owner with SetOwner is not destroyed
    // along with that owner.
    for (HWND top : t.topLevels) {
        WindowRecord* o = Find(top);
        if (o && o->owner == hWnd)
            owned.push_back(top);
    }
    for (HWND o : owned)
        ::DestroyWindow(o);
    r = Find(hWnd);
    if (!r || r->destroying)
        return FALSE;
    // An explicit stack marks every descendant before any message goes out, so a handler's
    // DestroyWindow on any of them fails instead of starting a second destruction.
    std::vector<HWND> pending{hWnd};
    while (!pending.empty()) {
        WindowRecord* d = Find(pending.back());
        pending.pop_back();
        if (!d)
            continue;
        d->destroying = true;
        pending.insert(pending.end(), d->children.begin(), d->children.end());
    }
    MoveFocusAwayFrom(hWnd);
    DestroyDescend(hWnd);
    FinishDestroy(hWnd);
    return TRUE;
}

// ---- Window procedure ------------------------------------------------------------------------

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    switch (message) {
    case WM_COMMAND:
        // A handled command answers 1; an unhandled one goes on to DefWindowProc.
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 1;
        return TRUE;
    case WM_NOTIFY: {
        auto* nmhdr = reinterpret_cast<NMHDR*>(lParam);
        // A notification without a sender window is not routed at all.
        if (!nmhdr || !nmhdr->hwndFrom || !OnNotify(wParam, lParam, &result))
            return FALSE;
        *pResult = result;
        return TRUE;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        // One WM_CTLCOLOR for every kind; the control answers first (reflection).
        HWND hCtl = reinterpret_cast<HWND>(lParam);
        AFX_CTLCOLOR ctl{hCtl, CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
                         message - WM_CTLCOLORMSGBOX};
        if (hCtl && hCtl != m_hWnd &&
            ReflectMessage(hCtl, WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&ctl), pResult) &&
            *pResult)
            return TRUE;
        // Otherwise this window's own WM_CTLCOLOR entry decides, and the brush comes back in
        // call.result.
        const AFX_MSGMAP_ENTRY* e = FindMessageEntry(WM_CTLCOLOR, 0, 0);
        if (!e)
            return FALSE;
        AFX_MSGCALL call;
        call.message = WM_CTLCOLOR;
        call.lParam = reinterpret_cast<LPARAM>(&ctl);
        if (!e->pfn(this, call))
            return FALSE;
        *pResult = call.result;
        return TRUE;
    }
    default:
        break;
    }
    // Every other message needs an entry with code 0 and id 0; a thunk answering FALSE sends it on
    // to DefWindowProc.
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, 0, 0);
    if (!e)
        return FALSE;
    AFX_MSGCALL call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    if (!e->pfn(this, call))
        return FALSE;
    *pResult = call.result;
    return TRUE;
}

// Default answers for windows with no handler; an unknown handle answers 0 for every message.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* r = Find(m_hWnd);
    if (!r)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        // A close that reaches here destroys the window; a handler that takes WM_CLOSE keeps it.
        DestroyWindow();
        return 0;
    case WM_SETTEXT:
        r->text = lParam ? reinterpret_cast<LPCTSTR>(lParam) : "";
        return TRUE;
    case WM_GETTEXT: {
        // Copies at most wParam - 1 characters and terminates the text: "Hello" into a 4-character
        // buffer gives "Hel" and returns 3. A zero size or null buffer copies nothing and returns
        // 0.
        if (wParam == 0 || !lParam)
            return 0;
        size_t n = std::min(r->text.size(), static_cast<size_t>(wParam) - 1);
        std::memcpy(reinterpret_cast<LPTSTR>(lParam), r->text.data(), n);
        reinterpret_cast<LPTSTR>(lParam)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(r->text.size());
    case WM_SETFONT:
        r->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(r->font);
    case WM_SETICON: {
        // Big and small icons are separate slots; setting one returns the icon it replaced.
        HICON& slot = wParam == ICON_BIG ? r->iconBig : r->iconSmall;
        HICON old = slot;
        slot = reinterpret_cast<HICON>(lParam);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? r->iconBig : r->iconSmall);
    // Turns a completed position change into WM_MOVE and WM_SIZE, as NotifyPosChanged and
    // SetWindowPos expect.
    case WM_WINDOWPOSCHANGED: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        if (!wp)
            return 0;
        HWND h = m_hWnd;
        if (!(wp->flags & SWP_NOMOVE)) {
            CPoint origin = r->IsChild() ? CPoint(r->rect.left + FrameInsets(*r).left,
                                                  r->rect.top + FrameInsets(*r).top)
                                         : ClientOrigin(*r);
            ::SendMessage(h, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
        }
        // The record is looked up again because the WM_MOVE handler may have destroyed the window.
        if (!(wp->flags & SWP_NOSIZE) && (r = Find(h))) {
            CSize client = ClientSize(*r);
            ::SendMessage(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.cx, client.cy));
        }
        return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
        // Unhandled, these travel up to the parent.
        if (r->IsChild())
            return ::SendMessage(r->parent, message, wParam, lParam);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are masked off before the comparison.
        if ((wParam & 0xFFF0) == SC_CLOSE)
            ::SendMessage(m_hWnd, WM_CLOSE, 0, 0);
        return 0;
    // Background counts as erased, hit tests land in the client area, and mouse clicks activate.
    case WM_ERASEBKGND:
        return 1;
    case WM_NCHITTEST:
        return 1; // HTCLIENT
    case WM_MOUSEACTIVATE:
        return 1; // MA_ACTIVATE
    default:
        return 0;
    }
}

// A command with no control and id 0 is dropped. Menu and accelerator commands become CN_COMMAND.
// A control's notification goes to the control first, and reaches this window's map only if the
// control declines it.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (!hWndCtrl) {
        if (nID == 0)
            return FALSE;
        nCode = CN_COMMAND;
    } else if (ReflectMessage(hWndCtrl, WM_COMMAND, wParam, lParam, nullptr)) {
        return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// The id comes from the sender's record when it is a known window, else from idFrom. The control
// may take the notification first; otherwise it goes to OnCmdMsg as MAKELONG(code, WM_NOTIFY).
BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* nmhdr = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = nmhdr->hwndFrom;
    UINT nID = Find(hWndCtrl) ? static_cast<UINT>(::GetDlgCtrlID(hWndCtrl))
                              : static_cast<UINT>(nmhdr->idFrom);
    int nCode = static_cast<int>(nmhdr->code);
    if (hWndCtrl && ReflectMessage(hWndCtrl, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, nmhdr};
    return OnCmdMsg(nID, MAKELONG(nCode, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Searches this control's own maps under WM_REFLECT_BASE plus the message. CCmdTarget::OnCmdMsg
// and CWnd::OnWndMsg are named directly, so overrides in derived classes are bypassed. A declined
// reflection returns FALSE, and the parent then handles the message itself.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_COMMAND: {
        int nCode = HIWORD(wParam);
        if (!CCmdTarget::OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), nullptr,
                                  nullptr))
            return FALSE;
        if (pResult)
            *pResult = 1;
        return TRUE;
    }
    case WM_NOTIFY: {
        auto* nmhdr = reinterpret_cast<NMHDR*>(lParam);
        LRESULT dummy = 0;
        AFX_NOTIFY notify{pResult ? pResult : &dummy, nmhdr};
        return CCmdTarget::OnCmdMsg(
            0, MAKELONG(static_cast<int>(nmhdr->code), WM_REFLECT_BASE + WM_NOTIFY), &notify,
            nullptr);
    }
    default: {
        LRESULT dummy = 0;
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam,
                              pResult ? pResult : &dummy);
    }
    }
}

// The time is read from the clock on the first request for each message; later requests for the
// same message answer the same time.
const MSG* CWnd::GetCurrentMessage() {
    if (!g_currentMessage)
        return nullptr;
    if (!g_currentMessage->timed) {
        g_currentMessage->msg.time = static_cast<DWORD>(platform::NowMs());
        g_currentMessage->timed = true;
    }
    return &g_currentMessage->msg;
}

// Replays the innermost message through this object's DefWindowProc; with no message in progress
// it answers 0.
LRESULT CWnd::Default() {
    if (!g_currentMessage)
        return 0;
    const MSG& m = g_currentMessage->msg;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
    if (!g_currentMessage)
        return FALSE;
    const MSG& m = g_currentMessage->msg;
    return ReflectMessage(hWndChild, m.message, m.wParam, m.lParam, pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
    if (!g_currentMessage)
        return FALSE;
    const MSG& m = g_currentMessage->msg;
    LRESULT dummy = 0;
    return OnChildNotify(m.message, m.wParam, m.lParam, pResult ? pResult : &dummy);
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg) {
    return FALSE;
}

// ---- Messages --------------------------------------------------------------------------------

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// Depth-first: each child receives the message before its own descendants. The child list is
// copied and each child is checked again, since handlers may destroy windows along the way.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) {
    WindowRecord* r = Find(m_hWnd);
    if (!r)
        return;
    std::vector<HWND> children = r->children;
    for (HWND c : children) {
        if (!Find(c))
            continue;
        ::SendMessage(c, message, wParam, lParam);
        if (bDeep) {
            if (CWnd* child = FromHandle(c))
                child->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
        }
    }
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(::GetDlgItem(m_hWnd, nID), message, wParam, lParam);
}

// ---- Text, font, icon ------------------------------------------------------------------------

void CWnd::SetWindowText(LPCTSTR lpszString) {
    ::SetWindowText(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

// Asks for the length first and sizes the buffer one larger for the terminator.
void CWnd::GetWindowText(CString& rString) const {
    int n = GetWindowTextLength();
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    ::GetWindowText(m_hWnd, &buf[0], n + 1);
    rString = buf.c_str();
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLength(m_hWnd);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    HFONT h = pFont ? static_cast<HFONT>(pFont->GetSafeHandle()) : nullptr;
    ::SendMessage(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(h), bRedraw);
}

CFont* CWnd::GetFont() const {
    HFONT h = reinterpret_cast<HFONT>(::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
    return h ? CFont::FromHandle(h) : nullptr;
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    return reinterpret_cast<HICON>(::SendMessage(
        m_hWnd, WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const {
    return reinterpret_cast<HICON>(
        ::SendMessage(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

// ---- Style and identity ----------------------------------------------------------------------

DWORD CWnd::GetStyle() const {
    WindowRecord* r = Find(m_hWnd);
    return r ? r->style : 0;
}

DWORD CWnd::GetExStyle() const {
    WindowRecord* r = Find(m_hWnd);
    return r ? r->exStyle : 0;
}

// Answers FALSE when the style would not change. WithClientSizeWatch sends WM_SIZE if frame or
// scroll bar bits change the client size. Non-zero nFlags go to SetWindowPos with position, size
// and z-order held.
BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    WindowRecord* r = Find(hWnd);
    if (!r)
        return FALSE;
    DWORD style = (r->style & ~dwRemove) | dwAdd;
    if (style == r->style)
        return FALSE;
    WithClientSizeWatch(hWnd, [&](WindowRecord& w) { w.style = style; });
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    WindowRecord* r = Find(hWnd);
    if (!r)
        return FALSE;
    DWORD style = (r->exStyle & ~dwRemove) | dwAdd;
    if (style == r->exStyle)
        return FALSE;
    WithClientSizeWatch(hWnd, [&](WindowRecord& w) { w.exStyle = style; });
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyle(m_hWnd, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyleEx(m_hWnd, dwRemove, dwAdd, nFlags);
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

// Invalidates the parent's id index, so GetDlgItem finds the control under its new id.
int CWnd::SetDlgCtrlID(int nID) {
    WindowRecord* r = Find(m_hWnd);
    if (!r)
        return 0;
    int old = static_cast<int>(r->id);
    r->id = static_cast<UINT>(nID);
    SiblingsChanged(*r);
    return old;
}

CString CWnd::GetClassName() const {
    WindowRecord* r = Find(m_hWnd);
    return r ? CString(r->className.c_str()) : CString();
}

CMenu* CWnd::GetMenu() const {
    HMENU h = ::GetMenu(m_hWnd);
    return h ? CMenu::FromHandle(h) : nullptr;
}

BOOL CWnd::SetMenu(CMenu* pMenu) {
    return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr);
}

BOOL CWnd::IsFrameWnd() const {
    return FALSE;
}

// ---- Size and position -----------------------------------------------------------------------

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                 lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP, x, y, cx,
                          cy, nFlags);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}

// An unknown handle leaves the point unchanged.
void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    if (WindowRecord* r = Find(m_hWnd)) {
        CPoint o = ClientOrigin(*r);
        lpPoint->x += o.x;
        lpPoint->y += o.y;
    }
}

void CWnd::ClientToScreen(LPRECT lpRect) const {
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->left));
    ClientToScreen(reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    if (WindowRecord* r = Find(m_hWnd)) {
        CPoint o = ClientOrigin(*r);
        lpPoint->x -= o.x;
        lpPoint->y -= o.y;
    }
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->left));
    ScreenToClient(reinterpret_cast<LPPOINT>(&lpRect->right));
}

// Each point goes to screen coordinates and then into pwndTo's client coordinates; a null pwndTo
// leaves the points in screen coordinates.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
    for (UINT i = 0; i < nCount; ++i) {
        ClientToScreen(&lpPoint[i]);
        if (pwndTo)
            pwndTo->ScreenToClient(&lpPoint[i]);
    }
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
    MapWindowPoints(pwndTo, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// Centers on the alternate owner if given and live, else on a child's parent client area, else on
// the owner, else on the 1024 by 768 screen. A 200 by 100 window on the screen lands at (412,334).
// A child's result is converted back to its parent's client coordinates.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    WindowRecord* r = Find(m_hWnd);
    if (!r)
        return;
    CRect area(0, 0, kScreenWidth, kScreenHeight);
    if (pAlternateOwner && Find(pAlternateOwner->m_hWnd)) {
        area = ScreenRect(*Find(pAlternateOwner->m_hWnd));
    } else if (r->IsChild()) {
        WindowRecord* parent = Find(r->parent);
        CPoint o = ClientOrigin(*parent);
        CSize s = ClientSize(*parent);
        area = CRect(o, s);
    } else if (WindowRecord* owner = Find(r->owner)) {
        area = ScreenRect(*owner);
    }
    CRect self = ScreenRect(*r);
    CPoint topLeft(area.left + (area.Width() - self.Width()) / 2,
                   area.top + (area.Height() - self.Height()) / 2);
    if (r->IsChild()) {
        CPoint o = ClientOrigin(*Find(r->parent));
        topLeft -= CSize(o.x, o.y);
    }
    ::SetWindowPos(m_hWnd, nullptr, topLeft.x, topLeft.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::BringWindowToTop() {
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL CWnd::IsIconic() const {
    return (GetStyle() & WS_MINIMIZE) != 0;
}

BOOL CWnd::IsZoomed() const {
    return (GetStyle() & WS_MAXIMIZE) != 0;
}

// ---- State -----------------------------------------------------------------------------------

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus() {
    return FromHandle(Table().focus);
}

// Changes the table only for a live window and sends no activation messages; the previous active
// window is returned either way.
CWnd* CWnd::SetActiveWindow() {
    HWND old = Table().active;
    if (Find(m_hWnd))
        Table().active = m_hWnd;
    return FromHandle(old);
}

CWnd* CWnd::GetActiveWindow() {
    return FromHandle(Table().active);
}

BOOL CWnd::SetForegroundWindow() {
    SetActiveWindow();
    return IsWindow();
}

CWnd* CWnd::GetForegroundWindow() {
    return GetActiveWindow();
}

// Stores any handle, null included, without checking it.
CWnd* CWnd::SetCapture() {
    HWND old = Table().capture;
    Table().capture = m_hWnd;
    return FromHandle(old);
}

CWnd* CWnd::GetCapture() {
    return FromHandle(Table().capture);
}

CWnd* CWnd::GetDesktopWindow() {
    return nullptr;
}

// Each call allocates a new DC that ReleaseDC deletes, so every GetDC needs a matching ReleaseDC.
CDC* CWnd::GetDC() {
    return new CClientDC(this);
}

CDC* CWnd::GetWindowDC() {
    return new CWindowDC(this);
}

int CWnd::ReleaseDC(CDC* pDC) {
    delete pDC;
    return 1;
}

// ---- Scrolling -------------------------------------------------------------------------------

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    WindowRecord* r = Find(m_hWnd);
    if (!r || !lpScrollInfo || nBar < SB_HORZ || nBar > SB_CTL)
        return FALSE;
    WithClientSizeWatch(m_hWnd, [&](WindowRecord& w) {
        ScrollBarState& s = w.bars[nBar];
        UINT mask = lpScrollInfo->fMask;
        if (mask & SIF_RANGE) {
            s.nMin = lpScrollInfo->nMin;
            s.nMax = lpScrollInfo->nMax;
        }
        if (mask & SIF_PAGE)
            s.nPage = lpScrollInfo->nPage;
        if (mask & SIF_POS)
            s.nPos = lpScrollInfo->nPos;
        ClampBar(s);
        if (nBar == SB_CTL)
            return;
        bool shown = BarNeeded(s) || (s.shown && (mask & SIF_DISABLENOSCROLL));
        s.shown = shown;
        DWORD bit = nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
        w.style = shown ? (w.style | bit) : (w.style & ~bit);
    });
    return TRUE;
}

// A non-zero nMask replaces fMask as the selection and is written back into fMask.
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
    WindowRecord* r = Find(m_hWnd);
    if (!r || !lpScrollInfo || nBar < SB_HORZ || nBar > SB_CTL)
        return FALSE;
    const ScrollBarState& s = r->bars[nBar];
    UINT mask = nMask ? nMask : lpScrollInfo->fMask;
    if (mask & SIF_RANGE) {
        lpScrollInfo->nMin = s.nMin;
        lpScrollInfo->nMax = s.nMax;
    }
    if (mask & SIF_PAGE)
        lpScrollInfo->nPage = s.nPage;
    if (mask & SIF_POS)
        lpScrollInfo->nPos = s.nPos;
    if (mask & SIF_TRACKPOS)
        lpScrollInfo->nTrackPos = s.nTrackPos;
    lpScrollInfo->fMask = mask;
    return TRUE;
}

// Returns the position from before the call; the new position is clamped, so asking for 95 on
// 0..99 with a page of 10 stores 90.
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
    int old = GetScrollPos(nBar);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    si.nPos = nPos;
    SetScrollInfo(nBar, &si, bRedraw);
    return old;
}

int CWnd::GetScrollPos(int nBar) const {
    WindowRecord* r = Find(m_hWnd);
    return r && nBar >= SB_HORZ && nBar <= SB_CTL ? r->bars[nBar].nPos : 0;
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE;
    si.nMin = nMinPos;
    si.nMax = nMaxPos;
    SetScrollInfo(nBar, &si, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
    WindowRecord* r = Find(m_hWnd);
    const ScrollBarState s =
        r && nBar >= SB_HORZ && nBar <= SB_CTL ? r->bars[nBar] : ScrollBarState();
    if (lpMinPos)
        *lpMinPos = s.nMin;
    if (lpMaxPos)
        *lpMaxPos = s.nMax;
}

// The same limit ClampBar enforces: 0..99 with a page of 10 gives 90, and with no page gives 99.
int CWnd::GetScrollLimit(int nBar) {
    WindowRecord* r = Find(m_hWnd);
    if (!r || nBar < SB_HORZ || nBar > SB_CTL)
        return 0;
    const ScrollBarState& s = r->bars[nBar];
    return std::max(s.nMin, s.nMax - (s.nPage > 0 ? static_cast<int>(s.nPage) - 1 : 0));
}

// Shows or hides the bars regardless of their range; the next SetScrollInfo on a bar decides again
// from its range.
void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
    WithClientSizeWatch(m_hWnd, [&](WindowRecord& w) {
        if (nBar == SB_HORZ || nBar == SB_BOTH) {
            w.bars[SB_HORZ].shown = bShow != FALSE;
            w.style = bShow ? (w.style | WS_HSCROLL) : (w.style & ~WS_HSCROLL);
        }
        if (nBar == SB_VERT || nBar == SB_BOTH) {
            w.bars[SB_VERT].shown = bShow != FALSE;
            w.style = bShow ? (w.style | WS_VSCROLL) : (w.style & ~WS_VSCROLL);
        }
    });
}

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) {
    return IsWindow();
}

CScrollBar* CWnd::GetScrollBarCtrl(int nBar) const {
    return nullptr;
}

// Only the children's rectangles move, and no messages are sent; a non-null lpRect makes the call
// do nothing, and lpClipRect is not used.
void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect) {
    // Only a whole-window scroll moves the children, as on the original platform.
    WindowRecord* r = Find(m_hWnd);
    if (!r || lpRect)
        return;
    for (HWND c : r->children) {
        if (WindowRecord* child = Find(c))
            child->rect.OffsetRect(xAmount, yAmount);
    }
}

// ---- Relations -------------------------------------------------------------------------------

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

// Refuses an unknown parent and any descendant of this window, which would make a cycle. A child
// given no parent becomes top-level and loses WS_CHILD; a top-level window takes the new window as
// owner. The window joins the bottom of its new siblings, and the old parent or owner is returned.
CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
    WindowRecord* r = Find(m_hWnd);
    if (!r)
        return nullptr;
    HWND newParent = pWndNewParent ? pWndNewParent->m_hWnd : nullptr;
    if (newParent && (!Find(newParent) || InSubtree(m_hWnd, newParent)))
        return nullptr;
    HWND old = ParentOrOwner(*r);
    Unlink(Siblings(*r), m_hWnd);
    SiblingsChanged(*r);
    if (r->style & WS_CHILD) {
        r->parent = newParent;
        if (!newParent)
            r->style &= ~WS_CHILD;
    } else {
        SetOwnerLink(*r, newParent);
    }
    Siblings(*r).push_back(m_hWnd);
    SiblingsChanged(*r);
    return FromHandle(old);
}

CWnd* CWnd::GetOwner() const {
    WindowRecord* r = Find(m_hWnd);
    if (!r)
        return nullptr;
    // A child window answers the owner set with SetOwner, else its parent (as the framework's
    // CWnd keeps an owner of its own for child windows).
    if (r->IsChild())
        return FromHandle(r->owner && Find(r->owner) ? r->owner : r->parent);
    return FromHandle(r->owner);
}

void CWnd::SetOwner(CWnd* pOwnerWnd) {
    if (WindowRecord* r = Find(m_hWnd))
        SetOwnerLink(*r, pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr);
}

// Stops at the first ancestor whose parent record is gone; a top-level window answers itself.
CWnd* CWnd::GetTopLevelParent() const {
    WindowRecord* r = Find(m_hWnd);
    while (r && r->IsChild() && Find(r->parent))
        r = Find(r->parent);
    return r ? FromHandle(r->hwnd) : nullptr;
}

// From the top-level parent it follows owners until one is missing.
CWnd* CWnd::GetTopLevelOwner() const {
    CWnd* top = GetTopLevelParent();
    WindowRecord* r = top ? Find(top->m_hWnd) : nullptr;
    while (r && Find(r->owner))
        r = Find(r->owner);
    return r ? FromHandle(r->hwnd) : nullptr;
}

CFrameWnd* CWnd::GetParentFrame() const {
    // CFrameWnd derives from CWnd alone, so the object's address is that of its CWnd part.
    for (CWnd* p = GetParent(); p; p = p->GetParent()) {
        if (p->IsFrameWnd())
            return reinterpret_cast<CFrameWnd*>(p);
    }
    return nullptr;
}

// Walks outward to the outermost frame; a frame with no parent frame answers itself, and a window
// with no frame around it answers null.
CFrameWnd* CWnd::GetTopLevelFrame() const {
    const CWnd* frame = IsFrameWnd() ? this : reinterpret_cast<const CWnd*>(GetParentFrame());
    while (frame) {
        const CWnd* next = reinterpret_cast<const CWnd*>(frame->GetParentFrame());
        if (!next)
            break;
        frame = next;
    }
    return reinterpret_cast<CFrameWnd*>(const_cast<CWnd*>(frame));
}

BOOL CWnd::IsChild(const CWnd* pWnd) const {
    return pWnd ? ::IsChild(m_hWnd, pWnd->m_hWnd) : FALSE;
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetTopWindow() const {
    return GetWindow(GW_CHILD);
}

CWnd* CWnd::GetNextWindow(UINT nFlag) const {
    return GetWindow(nFlag);
}

std::vector<CWnd*> CWnd::GetChildren() const {
    std::vector<CWnd*> out;
    if (WindowRecord* r = Find(m_hWnd)) {
        for (HWND c : r->children) {
            if (CWnd* w = FromHandle(c))
                out.push_back(w);
        }
    }
    return out;
}

CWnd* CWnd::FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName) {
    return FromHandle(::FindWindow(lpszClassName, lpszWindowName));
}

// ---- Dialog items ----------------------------------------------------------------------------

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const {
    *phWnd = ::GetDlgItem(m_hWnd, nID);
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
    ::SetWindowText(::GetDlgItem(m_hWnd, nID), lpszString);
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const {
    return ::GetWindowText(::GetDlgItem(m_hWnd, nID), lpStr, nMaxCount);
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    rString = "";
    CWnd* item = GetDlgItem(nID);
    if (!item)
        return 0;
    item->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
    char buf[32];
    if (bSigned)
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(nValue));
    else
        std::snprintf(buf, sizeof buf, "%u", nValue);
    SetDlgItemText(nID, buf);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    CString text;
    GetDlgItemText(nID, text);
    const char* s = text;
    while (*s == ' ' || *s == '\t')
        ++s;
    char* end = nullptr;
    long long v =
        bSigned ? std::strtoll(s, &end, 10) : static_cast<long long>(std::strtoull(s, &end, 10));
    bool ok = end && end != s && (!bSigned ? *s != '-' : true);
    while (ok && end && (*end == ' ' || *end == '\t'))
        ++end;
    ok = ok && end && *end == '\0';
    if (ok && bSigned && (v < INT32_MIN || v > INT32_MAX))
        ok = false;
    if (ok && !bSigned && v > static_cast<long long>(UINT32_MAX))
        ok = false;
    if (lpTrans)
        *lpTrans = ok ? TRUE : FALSE;
    return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    SendDlgItemMessage(nIDButton, BM_SETCHECK, nCheck, 0);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    return static_cast<UINT>(::SendMessage(::GetDlgItem(m_hWnd, nIDButton), BM_GETCHECK, 0, 0));
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    }
    return 0;
}

namespace {
bool IsTabTarget(HWND h) {
    WindowRecord* r = Find(h);
    return r && (r->style & WS_VISIBLE) && !(r->style & WS_DISABLED);
}
} // namespace

// Steps through the children in z-order and wraps around, taking the first with WS_TABSTOP that is
// visible and enabled. Without a known start control, the forward search begins at the first child
// and the backward one at the last. After a full circle the start control itself can be the
// answer.
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
    WindowRecord* r = Find(m_hWnd);
    if (!r || r->children.empty())
        return nullptr;
    const std::vector<HWND>& kids = r->children;
    int n = static_cast<int>(kids.size());
    int start = -1;
    if (pWndCtl) {
        auto it = std::find(kids.begin(), kids.end(), pWndCtl->m_hWnd);
        if (it != kids.end())
            start = static_cast<int>(it - kids.begin());
    }
    int step = bPrevious ? -1 : 1;
    int i = start < 0 ? (bPrevious ? n : -1) : start;
    for (int k = 0; k < n; ++k) {
        i = ((i + step) % n + n) % n;
        WindowRecord* c = Find(kids[static_cast<size_t>(i)]);
        if (c && (c->style & WS_TABSTOP) && IsTabTarget(c->hwnd))
            return FromHandle(c->hwnd);
    }
    return nullptr;
}

// The group runs from the nearest WS_GROUP at or before the control to just before the next one.
// For children A(group) B C D(group), starting at C forward gives A, since the search wraps within
// A..C, when A can take focus.
CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
    WindowRecord* r = Find(m_hWnd);
    if (!r || !pWndCtl)
        return nullptr;
    const std::vector<HWND>& kids = r->children;
    auto it = std::find(kids.begin(), kids.end(), pWndCtl->m_hWnd);
    if (it == kids.end())
        return nullptr;
    // The group runs from the nearest WS_GROUP item at or before the control up to the next one.
    size_t pos = static_cast<size_t>(it - kids.begin());
    size_t first = pos;
    while (first > 0 && !(Find(kids[first])->style & WS_GROUP))
        --first;
    size_t last = pos;
    while (last + 1 < kids.size() && !(Find(kids[last + 1])->style & WS_GROUP))
        ++last;
    size_t count = last - first + 1;
    size_t i = pos - first;
    for (size_t k = 1; k < count; ++k) {
        size_t j = bPrevious ? (i + count - k) % count : (i + k) % count;
        HWND h = kids[first + j];
        if (IsTabTarget(h))
            return FromHandle(h);
    }
    // When no other item of the group can take focus, the control itself is returned.
    return pWndCtl;
}

void CWnd::DoDataExchange(CDataExchange* pDX) {}

// ---- Timers, message box, modal loop ---------------------------------------------------------

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse,
                        void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD)) {
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return ::KillTimer(m_hWnd, nIDEvent);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    LPCTSTR caption = lpszCaption ? lpszCaption : AfxGetAppName();
    return ::MessageBox(m_hWnd, lpszText, caption ? caption : "", nType);
}

// Pumps until EndModalLoop clears the flag or the window disappears. If the pump sees WM_QUIT, the
// quit is posted again so the outer loop also ends, and -1 is returned.
int CWnd::RunModalLoop(DWORD dwFlags) {
    HWND h = m_hWnd;
    m_bInModalLoop = TRUE;
    m_nModalResult = -1;
    while (ContinueModal()) {
        if (!AfxPumpMessage()) {
            // Leave the quit request for the outer loop.
            PostQuitMessage(0);
            return -1;
        }
        if (!Find(h))
            break;
    }
    m_bInModalLoop = FALSE;
    return m_nModalResult;
}

BOOL CWnd::ContinueModal() {
    return m_bInModalLoop;
}

// Posting WM_NULL wakes the pump, which is blocked waiting for a message, so the loop can notice
// the cleared flag.
void CWnd::EndModalLoop(int nResult) {
    m_nModalResult = nResult;
    if (m_bInModalLoop) {
        m_bInModalLoop = FALSE;
        // Wake the loop so that it sees the end.
        PostMessage(WM_NULL);
    }
}

// ---- Default handlers ------------------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) {
    // Each default handler replays the message being handled through DefWindowProc, using Default.
    return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnNcDestroy() {
    Default();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnMove(int, int) {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
void CWnd::OnNcPaint() {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) {
    return static_cast<BOOL>(Default());
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnEnable(BOOL) {
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL) {
    Default();
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) {
    return reinterpret_cast<HBRUSH>(Default());
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseLeave() {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT) {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnSysColorChange() {
    Default();
}
void CWnd::OnCancelMode() {
    Default();
}
LRESULT CWnd::OnMenuChar(UINT, UINT, CMenu*) {
    return Default();
}
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) {
    Default();
}
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) {
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {
    Default();
}
void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) {
    Default();
}
UINT CWnd::OnGetDlgCode() {
    return static_cast<UINT>(Default());
}
void CWnd::OnWindowPosChanged(WINDOWPOS*) {
    Default();
}
LRESULT CWnd::OnNcHitTest(CPoint) {
    return Default();
}

// ---- Win32 functions on handles --------------------------------------------------------------

LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    // Delivery is synchronous: the handler runs before this returns, and an unknown handle answers
    // 0.
    return platform::detail::CallWindowProcedure(hWnd, Msg, wParam, lParam);
}

LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return SendMessage(hWnd, Msg, wParam, lParam);
}

BOOL PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    return PostMessage(hWnd, Msg, wParam, lParam);
}

BOOL IsWindow(HWND hWnd) {
    return Find(hWnd) != nullptr;
}

// A window counts as visible only when it and every ancestor carry WS_VISIBLE.
BOOL IsWindowVisible(HWND hWnd) {
    WindowRecord* r = Find(hWnd);
    if (!r)
        return FALSE;
    for (; r; r = r->IsChild() ? Find(r->parent) : nullptr) {
        if (!(r->style & WS_VISIBLE))
            return FALSE;
    }
    return TRUE;
}

BOOL IsWindowEnabled(HWND hWnd) {
    WindowRecord* r = Find(hWnd);
    return r && !(r->style & WS_DISABLED);
}

// Returns the previous disabled state. An unchanged state returns at once without WM_ENABLE.
// Disabling a window also takes focus away from it and its descendants.
BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
    WindowRecord* r = Find(hWnd);
    if (!r)
        return FALSE;
    BOOL wasDisabled = (r->style & WS_DISABLED) != 0;
    if (wasDisabled == !bEnable)
        return wasDisabled;
    if (bEnable)
        r->style &= ~WS_DISABLED;
    else
        r->style |= WS_DISABLED;
    // A disabled window cannot keep the keyboard focus.
    if (!bEnable)
        MoveFocusAwayFrom(hWnd);
    ::SendMessage(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    return wasDisabled;
}

// Minimize and maximize bits change even when visibility does not. WM_SHOWWINDOW arrives before
// the visible bit changes. Every command except SW_HIDE counts as show, SW_SHOWNA included. The
// previous visibility is returned.
BOOL ShowWindow(HWND hWnd, int nCmdShow) {
    WindowRecord* r = Find(hWnd);
    if (!r)
        return FALSE;
    BOOL wasVisible = (r->style & WS_VISIBLE) != 0;
    bool show = nCmdShow != SW_HIDE;
    if (nCmdShow == SW_MAXIMIZE)
        r->style = (r->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    else if (nCmdShow == SW_MINIMIZE || nCmdShow == SW_SHOWMINIMIZED ||
             nCmdShow == SW_SHOWMINNOACTIVE)
        r->style = (r->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    else if (nCmdShow == SW_RESTORE || nCmdShow == SW_SHOWNORMAL)
        r->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    if (show == static_cast<bool>(wasVisible))
        return wasVisible;
    // The window learns of the change before it takes effect, as on the original platform.
    ::SendMessage(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    if ((r = Find(hWnd))) {
        if (show)
            r->style |= WS_VISIBLE;
        else
            r->style &= ~WS_VISIBLE;
    }
    return wasVisible;
}

// A top-level window answers its owner only when it has WS_POPUP; otherwise it answers null.
HWND GetParent(HWND hWnd) {
    WindowRecord* r = Find(hWnd);
    if (!r)
        return nullptr;
    if (r->IsChild())
        return r->parent;
    return (r->style & WS_POPUP) ? r->owner : nullptr;
}

// The hint tried first turns a walk through siblings with GW_HWNDNEXT into one step per window; on
// a miss a linear search refreshes it.
HWND GetWindow(HWND hWnd, UINT uCmd) {
    WindowRecord* r = Find(hWnd);
    if (!r)
        return nullptr;
    if (uCmd == GW_CHILD)
        return r->children.empty() ? nullptr : r->children.front();
    if (uCmd == GW_OWNER)
        return r->IsChild() ? nullptr : r->owner;
    const std::vector<HWND>& sib = Siblings(*r);
    auto it = r->siblingHint < sib.size() && sib[r->siblingHint] == hWnd
                  ? sib.begin() + static_cast<std::ptrdiff_t>(r->siblingHint)
                  : std::find(sib.begin(), sib.end(), hWnd);
    if (it == sib.end())
        return nullptr;
    r->siblingHint = static_cast<size_t>(it - sib.begin());
    if (uCmd == GW_HWNDNEXT && it + 1 != sib.end()) {
        // The next one is most likely asked for its own next one in turn.
        if (WindowRecord* next = Find(*(it + 1)))
            next->siblingHint = r->siblingHint + 1;
    }
    switch (uCmd) {
    case GW_HWNDFIRST:
        return sib.front();
    case GW_HWNDLAST:
        return sib.back();
    case GW_HWNDNEXT:
        return it + 1 == sib.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == sib.begin() ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

// Rebuilt lazily after SiblingsChanged. The children are scanned in z-order, and emplace keeps the
// first, so with duplicate ids the topmost child wins.
HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
    WindowRecord* r = Find(hDlg);
    if (!r)
        return nullptr;
    if (!r->idIndexValid) {
        r->idIndex.clear();
        for (HWND c : r->children) {
            if (WindowRecord* child = Find(c))
                r->idIndex.emplace(child->id, c);
        }
        r->idIndexValid = true;
    }
    auto it = r->idIndex.find(static_cast<UINT>(nIDDlgItem));
    return it == r->idIndex.end() ? nullptr : it->second;
}

// Top-level windows always answer 0.
int GetDlgCtrlID(HWND hWnd) {
    WindowRecord* r = Find(hWnd);
    return r && r->IsChild() ? static_cast<int>(r->id) : 0;
}

// A null class or title matches anything. The class compares without regard to case and the title
// exactly. The first match in z-order wins, and windows being destroyed are skipped.
HWND FindWindow(LPCTSTR lpClassName, LPCTSTR lpWindowName) {
    for (HWND h : Table().topLevels) {
        WindowRecord* r = Find(h);
        if (!r || r->destroying)
            continue;
        if (lpClassName && !EqualNoCase(r->className, lpClassName))
            continue;
        if (lpWindowName && r->text != lpWindowName)
            continue;
        return h;
    }
    return nullptr;
}

HWND FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName) {
    return FindWindow(lpClassName, lpWindowName);
}

// An unknown handle fails without changes, and setting the same focus sends nothing. The old
// window gets WM_KILLFOCUS before the focus moves, and then the new one gets WM_SETFOCUS. Focusing
// a window also makes its top-level ancestor the active window. Null clears the focus.
HWND SetFocus(HWND hWnd) {
    auto& t = Table();
    if (hWnd && !Find(hWnd))
        return nullptr;
    HWND old = t.focus;
    if (old == hWnd)
        return old;
    if (old && Find(old))
        ::SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
    t.focus = hWnd;
    if (hWnd) {
        WindowRecord* r = Find(hWnd);
        while (r && r->IsChild())
            r = Find(r->parent);
        if (r)
            t.active = r->hwnd;
        ::SendMessage(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    }
    return old;
}

HWND GetFocus() {
    return Table().focus;
}

BOOL SetWindowText(HWND hWnd, LPCTSTR lpString) {
    if (!Find(hWnd))
        return FALSE;
    return static_cast<BOOL>(
        ::SendMessage(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)));
}

// The buffer is emptied first, so an unknown window leaves an empty string.
int GetWindowText(HWND hWnd, LPTSTR lpString, int nMaxCount) {
    if (!lpString || nMaxCount <= 0)
        return 0;
    lpString[0] = '\0';
    if (!Find(hWnd))
        return 0;
    return static_cast<int>(::SendMessage(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount),
                                          reinterpret_cast<LPARAM>(lpString)));
}

int GetWindowTextLength(HWND hWnd) {
    return Find(hWnd) ? static_cast<int>(::SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

// Truncates like WM_GETTEXT: the count copied is at most nMaxCount - 1.
int GetClassName(HWND hWnd, LPTSTR lpClassName, int nMaxCount) {
    WindowRecord* r = Find(hWnd);
    if (!r || !lpClassName || nMaxCount <= 0)
        return 0;
    size_t n = std::min(r->className.size(), static_cast<size_t>(nMaxCount) - 1);
    std::memcpy(lpClassName, r->className.data(), n);
    lpClassName[n] = '\0';
    return static_cast<int>(n);
}

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
    WindowRecord* r = Find(hWnd);
    if (!r || !lpRect)
        return FALSE;
    *lpRect = ScreenRect(*r);
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
    WindowRecord* r = Find(hWnd);
    if (!r || !lpRect)
        return FALSE;
    CSize s = ClientSize(*r);
    *lpRect = CRect(0, 0, s.cx, s.cy);
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Unless SWP_NOZORDER is given, the window is moved in its sibling list. It goes after
// hWndInsertAfter, or to the top when that handle is not a sibling. SWP_NOMOVE is added when the
// position stays, and SWP_NOSIZE when the client size stays, unless SWP_FRAMECHANGED is given.
// Show and hide apply after the new rectangle, and WM_WINDOWPOSCHANGED follows only when something
// moved or resized.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
    WindowRecord* r = Find(hWnd);
    if (!r)
        return FALSE;
    UINT flags = uFlags;
    if (!(uFlags & SWP_NOZORDER)) {
        std::vector<HWND>& sib = Siblings(*r);
        Unlink(sib, hWnd);
        if (hWndInsertAfter == HWND_BOTTOM) {
            sib.push_back(hWnd);
        } else if (hWndInsertAfter == HWND_TOP || hWndInsertAfter == HWND_TOPMOST ||
                   hWndInsertAfter == HWND_NOTOPMOST) {
            sib.insert(sib.begin(), hWnd);
        } else {
            auto it = std::find(sib.begin(), sib.end(), hWndInsertAfter);
            sib.insert(it == sib.end() ? sib.begin() : it + 1, hWnd);
        }
        SiblingsChanged(*r);
    }
    CRect rc = r->rect;
    if (!(uFlags & SWP_NOMOVE))
        rc.MoveToXY(X, Y);
    if (!(uFlags & SWP_NOSIZE)) {
        rc.right = rc.left + std::max(cx, 0);
        rc.bottom = rc.top + std::max(cy, 0);
    }
    CSize clientBefore = ClientSize(*r);
    if (rc.TopLeft() == r->rect.TopLeft())
        flags |= SWP_NOMOVE;
    r->rect = rc;
    if (ClientSize(*r) == clientBefore && !(uFlags & SWP_FRAMECHANGED))
        flags |= SWP_NOSIZE;
    if (uFlags & SWP_SHOWWINDOW)
        ShowWindow(hWnd, SW_SHOWNA);
    else if (uFlags & SWP_HIDEWINDOW)
        ShowWindow(hWnd, SW_HIDE);
    if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE))
        NotifyPosChanged(hWnd, flags);
    return TRUE;
}

// True for descendants at any depth, never for the window itself or across owner links.
BOOL IsChild(HWND hWndParent, HWND hWnd) {
    WindowRecord* r = Find(hWnd);
    if (!r || !hWndParent || hWndParent == hWnd)
        return FALSE;
    while (r && r->IsChild()) {
        if (r->parent == hWndParent)
            return TRUE;
        r = Find(r->parent);
    }
    return FALSE;
}

// Nothing is painted here; the answer only tells whether the window exists.
BOOL InvalidateRect(HWND hWnd, const RECT*, BOOL) {
    return IsWindow(hWnd);
}

BOOL UpdateWindow(HWND hWnd) {
    return IsWindow(hWnd);
}

HMENU GetMenu(HWND hWnd) {
    WindowRecord* r = Find(hWnd);
    return r && !r->IsChild() ? r->menu : nullptr;
}

// Children cannot have menus. Setting or removing a menu changes the client height by the menu
// bar, which sends WM_SIZE.
BOOL SetMenu(HWND hWnd, HMENU hMenu) {
    WindowRecord* r = Find(hWnd);
    if (!r || r->IsChild())
        return FALSE;
    WithClientSizeWatch(hWnd, [&](WindowRecord& w) { w.menu = hMenu; });
    return TRUE;
}

LONG GetWindowLong(HWND hWnd, int nIndex) {
    WindowRecord* r = Find(hWnd);
    if (!r)
        return 0;
    switch (nIndex) {
    case GWL_STYLE:
        return static_cast<LONG>(r->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(r->exStyle);
    case GWL_ID:
        return static_cast<LONG>(r->id);
    default:
        return 0;
    }
}

// Returns the value from before the call; an unsupported index returns 0 and changes nothing.
LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong) {
    WindowRecord* r = Find(hWnd);
    if (!r)
        return 0;
    LONG old = GetWindowLong(hWnd, nIndex);
    switch (nIndex) {
    case GWL_STYLE:
        WithClientSizeWatch(hWnd,
                            [&](WindowRecord& w) { w.style = static_cast<DWORD>(dwNewLong); });
        break;
    case GWL_EXSTYLE:
        WithClientSizeWatch(hWnd,
                            [&](WindowRecord& w) { w.exStyle = static_cast<DWORD>(dwNewLong); });
        break;
    case GWL_ID:
        r->id = static_cast<UINT>(dwNewLong);
        SiblingsChanged(*r);
        break;
    default:
        return 0;
    }
    return old;
}

// Properties are keyed by string contents, and setting a name again replaces its value.
BOOL SetProp(HWND hWnd, LPCTSTR lpString, HANDLE hData) {
    WindowRecord* r = Find(hWnd);
    if (!r || !lpString)
        return FALSE;
    r->props[lpString] = hData;
    return TRUE;
}

HANDLE GetProp(HWND hWnd, LPCTSTR lpString) {
    WindowRecord* r = Find(hWnd);
    if (!r || !lpString)
        return nullptr;
    auto it = r->props.find(lpString);
    return it == r->props.end() ? nullptr : it->second;
}

HANDLE RemoveProp(HWND hWnd, LPCTSTR lpString) {
    WindowRecord* r = Find(hWnd);
    if (!r || !lpString)
        return nullptr;
    auto it = r->props.find(lpString);
    if (it == r->props.end())
        return nullptr;
    HANDLE h = it->second;
    r->props.erase(it);
    return h;
}

// Fixed answers for a screen of 1024 by 768; any index not listed answers 0.
int GetSystemMetrics(int nIndex) {
    switch (nIndex) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    case SM_CXMAXIMIZED:
        return kScreenWidth;
    case SM_CYSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CYMAXIMIZED:
        return kScreenHeight;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return kScrollBarSize;
    case SM_CYCAPTION:
    case SM_CXSIZE:
    case SM_CYSIZE:
        return kCaptionHeight;
    case SM_CYMENU:
        return kMenuHeight;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return kBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return kDialogFrame;
    case SM_CXFRAME:
    case SM_CYFRAME:
        return kSizingFrame;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return kClientEdge;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXMIN:
        return 112;
    case SM_CYMIN:
        return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    default:
        return 0;
    }
}

// The name encodes the four arguments in hex, e.g. style 3 with null handles gives "Afx:3:0:0:0".
// Equal arguments yield the same pointer. The set is never destroyed, so each returned pointer
// stays valid for the life of the process.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    static std::set<std::string>* names = new std::set<std::string>;
    char buf[96];
    std::snprintf(buf, sizeof buf, "Afx:%x:%lx:%lx:%lx", nClassStyle,
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(hCursor)),
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(hbrBackground)),
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(hIcon)));
    return names->insert(buf).first->c_str();
}
