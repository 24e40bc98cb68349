/*
 * Tests for a window layer that follows the CWnd model: probe window classes record the messages
 * they receive, either in the shared g_events log or in their own fields, and each test creates
 * windows, drives them through calls or sent and posted messages, then compares what was recorded
 * with the expected sequence. Message maps route messages to handlers, and a derived map falls
 * back to its base for entries it does not list. The fixture clears g_events and resets the
 * message loop before each test, so no test sees another's events or queued messages.
 */
#include "platform/wnd.h"

#include "platform/msg_loop.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Entries read "<name> <event>", appended by CProbeWnd handlers; tests compare the whole vector,
// so both order and count matter.
std::vector<std::string> g_events;

// A window that records the messages of its life and answers a few on its own.
class CProbeWnd : public CWnd {
public:
    // Appears in every event string, and is read back through a cast to CProbeWnd when another
    // window names this one as sender or focus partner.
    std::string name;
    // Returned by OnCreate; -1 makes creation fail, 0 lets it go on.
    int createResult = 0;
    // One entry per WM_COPYDATA received, as "dwData:payload:sender name".
    std::vector<std::string> copies;
    // The client size carried by each WM_SIZE, in arrival order.
    std::vector<CSize> sizes;
    // Counts IDOK clicks reaching the map entry, whether from the control or as a menu command.
    int commands = 0;
    // Counts NM_CLICK notifications from control id 300.
    int notifies = 0;
    LRESULT notifyResult = 0;

    explicit CProbeWnd(std::string n = "w") : name(std::move(n)) {}

    // Creates a window with no parent, turning the rectangle into position and size: the default
    // 10,20,210,170 gives x 10, y 20, width 200, height 150.
    BOOL CreateTop(LPCTSTR cls, LPCTSTR title, DWORD style = WS_POPUP | WS_VISIBLE,
                   CRect rc = CRect(10, 20, 210, 170)) {
        return CreateEx(0, cls, title, style, rc.left, rc.top, rc.Width(), rc.Height(), nullptr,
                        nullptr);
    }
    // Creates a "Probe" child with the given control id, titled with name; with a null parent
    // creation fails.
    BOOL CreateChild(CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE,
                     CRect rc = CRect(5, 5, 55, 25)) {
        return Create("Probe", name.c_str(), style, rc, parent, id);
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        g_events.push_back(name + " create");
        return createResult;
    }
    afx_msg void OnDestroy() { g_events.push_back(name + " destroy"); }
    // The base call comes after logging so the base's own end-of-window handling still runs once
    // the event is recorded.
    afx_msg void OnNcDestroy() {
        g_events.push_back(name + " ncdestroy");
        CWnd::OnNcDestroy();
    }
    // The payload is taken as exactly cbData bytes, not up to a terminator: cbData 6 over "Saving,
    // Please wait..." yields "Saving". A non-null sender must be a CProbeWnd because of the cast.
    afx_msg BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* cds) {
        copies.push_back(std::to_string(cds->dwData) + ":" +
                         std::string(static_cast<const char*>(cds->lpData), cds->cbData) + ":" +
                         (from ? static_cast<CProbeWnd*>(from)->name : std::string("none")));
        return TRUE;
    }
    afx_msg void OnSize(UINT, int cx, int cy) { sizes.emplace_back(cx, cy); }
    // old is the window that lost the focus, or null when no window had it.
    afx_msg void OnSetFocus(CWnd* old) {
        g_events.push_back(name + " setfocus from " +
                           (old ? static_cast<CProbeWnd*>(old)->name : "none"));
    }
    afx_msg void OnKillFocus(CWnd* next) {
        g_events.push_back(name + " killfocus to " +
                           (next ? static_cast<CProbeWnd*>(next)->name : "none"));
    }
    afx_msg void OnShowWindow(BOOL show, UINT) {
        g_events.push_back(name + (show ? " show" : " hide"));
    }
    afx_msg void OnOk() { ++commands; }
    // The value stored in *result becomes the return value of the WM_NOTIFY send.
    afx_msg void OnListClick(NMHDR* hdr, LRESULT* result) {
        ++notifies;
        *result = 5;
    }

    DECLARE_MESSAGE_MAP()
};

// BN_CLICKED is 0, so ON_BN_CLICKED(IDOK) also matches a WM_COMMAND whose high word is 0, which is
// how the menu-command case reaches OnOk.
BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_NCDESTROY()
ON_WM_COPYDATA()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_SHOWWINDOW()
ON_BN_CLICKED(IDOK, OnOk)
ON_NOTIFY(NM_CLICK, 300, OnListClick)
END_MESSAGE_MAP()

// A control that handles its own click first; `passOn` decides whether its parent sees it too.
class CReflectingButton : public CWnd {
public:
    // Clicks this control handled itself.
    int own = 0;
    // FALSE makes the reflected handler return TRUE, keeping the click from the parent.
    BOOL passOn = FALSE;

protected:
    afx_msg BOOL OnReflectedClick() {
        ++own;
        return !passOn; // TRUE keeps the notification from the parent
    }
    DECLARE_MESSAGE_MAP()
};

// A BN_CLICKED that the parent receives from this control is reflected here first; the BOOL the
// handler returns decides whether the parent's map is searched afterwards.
BEGIN_MESSAGE_MAP(CReflectingButton, CWnd)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
END_MESSAGE_MAP()

// Derived map: its own OnSize entry hides the base's; every other entry is inherited.
class CDerivedProbe : public CProbeWnd {
public:
    // Counts WM_SIZE reaching the derived handler; the base's sizes vector must stay empty when
    // the override wins.
    int ownSizes = 0;

protected:
    afx_msg void OnSize(UINT, int, int) { ++ownSizes; }
    DECLARE_MESSAGE_MAP()
};

// Only WM_SIZE is listed here; every other message is looked up in CProbeWnd's map.
BEGIN_MESSAGE_MAP(CDerivedProbe, CProbeWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

class CSelfDeleting : public CWnd {
public:
    // Static so the count can still be read after the object has deleted itself.
    static int deleted;
    ~CSelfDeleting() override { ++deleted; }

protected:
    // Runs after the window's final message; the object must come from new, and no pointer to it
    // may be used once the window is gone.
    void PostNcDestroy() override { delete this; }
};
int CSelfDeleting::deleted = 0;

// Records how handlers see the parameters of packed messages.
class CCrackWnd : public CWnd {
public:
    // One string per handled message, in the order handled.
    std::vector<std::string> seen;
    // When set, PreTranslateMessage swallows WM_KEYDOWN before it is dispatched.
    BOOL eatKeys = FALSE;
    // When nonzero, OnTimer ends the modal loop and RunModalLoop returns this value.
    int modalResultOnTimer = 0;

    // Returning TRUE stops the message from being dispatched. The test posts the key to a child
    // and expects the parent's override to catch it, so the hook is tried on the target and then
    // on each parent.
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (eatKeys && pMsg->message == WM_KEYDOWN) {
            seen.push_back("pretranslated " + std::to_string(pMsg->wParam));
            return TRUE;
        }
        return FALSE;
    }

protected:
    // flags comes from the low word of wParam and delta from its signed high word:
    // MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA) gives flags 8 and delta -120. The point keeps the sign
    // of both lParam halves.
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint pt) {
        seen.push_back("wheel " + std::to_string(flags) + " " + std::to_string(delta) + " " +
                       std::to_string(pt.x) + "," + std::to_string(pt.y));
        return TRUE;
    }
    // code is the low word of wParam and pos its high word; bar is null when lParam carries no
    // control handle.
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
        seen.push_back("vscroll " + std::to_string(code) + " " + std::to_string(pos) +
                       (bar ? " bar" : " nobar"));
    }
    afx_msg void OnLButtonDown(UINT flags, CPoint pt) {
        seen.push_back("lbutton " + std::to_string(flags) + " " + std::to_string(pt.x) + "," +
                       std::to_string(pt.y));
    }
    // ch holds the character and rep the repeat count from the low word of lParam.
    afx_msg void OnChar(UINT ch, UINT rep, UINT flags) {
        seen.push_back("char " + std::string(1, static_cast<char>(ch)) + " " + std::to_string(rep));
    }
    afx_msg void OnKeyDown(UINT key, UINT, UINT) {
        seen.push_back("keydown " + std::to_string(key));
    }
    afx_msg void OnTimer(UINT_PTR id) {
        seen.push_back("timer " + std::to_string(id));
        if (modalResultOnTimer)
            EndModalLoop(modalResultOnTimer);
    }
    afx_msg LRESULT OnPing(WPARAM w, LPARAM) {
        seen.push_back("ping " + std::to_string(w));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCrackWnd, CWnd)
ON_WM_MOUSEWHEEL()
ON_WM_VSCROLL()
ON_WM_LBUTTONDOWN()
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_TIMER()
ON_MESSAGE(WM_USER + 9, OnPing)
END_MESSAGE_MAP()

// Owns a child window's object and deletes it while its own window is being destroyed.
class COwnerWnd : public CProbeWnd {
public:
    // Owned by this object and deleted in OnDestroy, while the window tree is still being torn
    // down.
    CProbeWnd* child = nullptr;
    COwnerWnd() : CProbeWnd("owner") {}

protected:
    // Deletes the child's object after the owner's WM_DESTROY but before the child's window
    // receives its own; the test expects the child window to be destroyed anyway, with no events
    // from the deleted object.
    afx_msg void OnDestroy() {
        CProbeWnd::OnDestroy();
        delete child;
        child = nullptr;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerWnd, CProbeWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        platform::ResetMessageLoop();
    }
};

TEST_F(Windows, FindWindowMatchesTopLevelClassAndTitle) {
    CProbeWnd host("host"), log("log"), child("child");
    ASSERT_TRUE(host.CreateTop("HostClass", "Tarsella2"));
    ASSERT_TRUE(log.CreateTop("MfxTraceWindow", "trace"));
    ASSERT_TRUE(child.CreateChild(&host, 7));
    child.SetWindowText("Inner");

    struct Case {
        const char* cls;
        const char* title;
        HWND expected;
    };
    // A null class or title matches any value; a null expected handle means no top-level window
    // matches.
    const Case cases[] = {
        {nullptr, "Tarsella2", host.m_hWnd},
        {"HostClass", nullptr, host.m_hWnd},
        {"hostclass", "Tarsella2", host.m_hWnd}, // class names ignore case
        {"MfxTraceWindow", nullptr, log.m_hWnd},
        {"HostClass", "trace", nullptr}, // both must match
        {nullptr, "tarsella2", nullptr}, // titles do not ignore case
        {nullptr, "Inner", nullptr},     // child windows are not top-level
        {"Nothing", nullptr, nullptr},
        {nullptr, "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls ? c.cls : "(any)") + " / " + (c.title ? c.title : "(any)"));
        EXPECT_EQ(FindWindow(c.cls, c.title), c.expected);
    }
    // After destruction the title no longer matches and FromHandle returns null for the stale
    // handle.
    HWND h = host.m_hWnd;
    host.DestroyWindow();
    EXPECT_EQ(FindWindow(nullptr, "Tarsella2"), nullptr);
    EXPECT_FALSE(IsWindow(h));
    EXPECT_EQ(CWnd::FromHandle(h), nullptr);
}

// Controls are found by id, and children are walked in z-order, whatever has changed since the
// last time: new children, moves in the z-order, new ids, destruction and a new parent.
TEST_F(Windows, ChildrenByIdAndInOrderFollowEveryChange) {
    CProbeWnd host("host"), other("other"), a("a"), b("b"), c("c"), d("d");
    ASSERT_TRUE(host.CreateTop("Probe", "host"));
    ASSERT_TRUE(other.CreateTop("Probe", "other"));
    ASSERT_TRUE(a.CreateChild(&host, 1));
    ASSERT_TRUE(b.CreateChild(&host, 2));
    // Walks the children in z-order, first with GW_CHILD and then with GW_HWNDNEXT.
    auto order = [](CWnd& parent) {
        std::vector<HWND> seen;
        for (HWND h = ::GetWindow(parent.m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
            seen.push_back(h);
        return seen;
    };
    auto item = [&](int id) { return ::GetDlgItem(host.m_hWnd, id); };
    EXPECT_EQ(item(2), b.m_hWnd);
    EXPECT_EQ(item(3), nullptr);
    EXPECT_EQ(order(host), (std::vector<HWND>{a.m_hWnd, b.m_hWnd}));

    // A new child with an id already there comes after it; one with a new id is found.
    ASSERT_TRUE(c.CreateChild(&host, 2));
    // c takes id 2 as well, after b; d brings the new id 3.
    ASSERT_TRUE(d.CreateChild(&host, 3));
    EXPECT_EQ(item(2), b.m_hWnd);
    EXPECT_EQ(item(3), d.m_hWnd);
    EXPECT_EQ(order(host), (std::vector<HWND>{a.m_hWnd, b.m_hWnd, c.m_hWnd, d.m_hWnd}));

    // The first of an id in z-order is the one found.
    c.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(item(2), c.m_hWnd);
    EXPECT_EQ(order(host), (std::vector<HWND>{c.m_hWnd, a.m_hWnd, b.m_hWnd, d.m_hWnd}));
    // With c moved to the front, b's predecessor is a, not c.
    EXPECT_EQ(::GetWindow(b.m_hWnd, GW_HWNDPREV), a.m_hWnd);

    // New ids.
    c.SetDlgCtrlID(5);
    EXPECT_EQ(item(2), b.m_hWnd);
    EXPECT_EQ(item(5), c.m_hWnd);
    ::SetWindowLong(d.m_hWnd, GWL_ID, 2);
    EXPECT_EQ(item(3), nullptr);
    // The order is now c(5), a(1), b(2), d(2); moving b to id 7 leaves d as the first child with
    // id 2.
    b.SetDlgCtrlID(7);
    EXPECT_EQ(item(2), d.m_hWnd);

    // Destruction.
    d.DestroyWindow();
    EXPECT_EQ(item(2), nullptr);
    EXPECT_EQ(order(host), (std::vector<HWND>{c.m_hWnd, a.m_hWnd, b.m_hWnd}));

    // A new parent.
    a.SetParent(&other);
    EXPECT_EQ(item(1), nullptr);
    EXPECT_EQ(::GetDlgItem(other.m_hWnd, 1), a.m_hWnd);
    EXPECT_EQ(order(host), (std::vector<HWND>{c.m_hWnd, b.m_hWnd}));
    EXPECT_EQ(order(other), (std::vector<HWND>{a.m_hWnd}));

    // A window that is gone has no items.
    HWND gone = host.m_hWnd;
    host.DestroyWindow();
    // A handle to a destroyed window finds no items.
    EXPECT_EQ(::GetDlgItem(gone, 5), nullptr);
}

TEST_F(Windows, VisibleOnlyWhenEveryAncestorIsVisible) {
    CProbeWnd top("top"), mid("mid"), leaf("leaf");
    ASSERT_TRUE(top.CreateTop("Probe", "top", WS_POPUP));
    ASSERT_TRUE(mid.CreateChild(&top, 1));
    ASSERT_TRUE(leaf.CreateChild(&mid, 2));
    // The style bit is set on the leaf, but top was created without WS_VISIBLE, so the leaf does
    // not count as visible.
    EXPECT_TRUE(leaf.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(leaf.IsWindowVisible());

    g_events.clear();
    // ShowWindow returns whether the window was visible before the call.
    EXPECT_FALSE(top.ShowWindow(SW_SHOW)); // was hidden
    EXPECT_TRUE(leaf.IsWindowVisible());
    EXPECT_TRUE(top.ShowWindow(SW_SHOW)); // no change, no message
    // Only the first call changes visibility, so only one WM_SHOWWINDOW arrives.
    EXPECT_EQ(g_events, std::vector<std::string>({"top show"}));

    mid.ShowWindow(SW_HIDE);
    EXPECT_FALSE(leaf.IsWindowVisible());
    EXPECT_TRUE(top.IsWindowVisible());
    mid.ShowWindow(SW_SHOW);
    EXPECT_TRUE(leaf.IsWindowVisible());
}

TEST_F(Windows, CopyDataCarriesSenderPayloadAndLength) {
    CProbeWnd frame("frame"), page("page");
    ASSERT_TRUE(frame.CreateTop("Frame", "frame"));
    ASSERT_TRUE(page.CreateTop("Page", "page"));
    const char text[] = "Saving, Please wait...";
    // Fields in order: dwData 0, cbData 6, lpData.
    COPYDATASTRUCT cds{0, 6, const_cast<char*>(text)}; // only the first 6 bytes count
    // wParam names the sending window, which the handler prints as "page".
    EXPECT_EQ(frame.SendMessage(WM_COPYDATA, reinterpret_cast<WPARAM>(page.m_hWnd),
                                reinterpret_cast<LPARAM>(&cds)),
              TRUE);
    COPYDATASTRUCT log{3005, static_cast<DWORD>(std::strlen(text)), const_cast<char*>(text)};
    ::SendMessage(frame.m_hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&log));
    // The second send passes 0 as wParam, so no sender is named and the handler prints "none".
    EXPECT_EQ(frame.copies,
              std::vector<std::string>({"0:Saving:page", "3005:Saving, Please wait...:none"}));
    // A window without a handler answers FALSE.
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, "Plain", "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(plain.SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&log)), FALSE);
}

TEST_F(Windows, DestructionOrderAndSelfDeletion) {
    auto* top = new CProbeWnd("top");
    CProbeWnd a("a"), b("b"), a1("a1");
    ASSERT_TRUE(top->CreateTop("Probe", "top"));
    ASSERT_TRUE(a.CreateChild(top, 1));
    ASSERT_TRUE(b.CreateChild(top, 2));
    ASSERT_TRUE(a1.CreateChild(&a, 3));
    g_events.clear();
    EXPECT_TRUE(top->DestroyWindow());
    // WM_DESTROY reaches the parent before its children, walking the tree depth-first in z-order
    // (a, a1, b); WM_NCDESTROY goes the other way, so the deepest window hears it first and top
    // hears it last.
    EXPECT_EQ(g_events, std::vector<std::string>({"top destroy", "a destroy", "a1 destroy",
                                                  "b destroy", "a1 ncdestroy", "a ncdestroy",
                                                  "b ncdestroy", "top ncdestroy"}));
    EXPECT_EQ(a1.m_hWnd, nullptr);
    EXPECT_EQ(top->m_hWnd, nullptr);
    // With no handle left there is nothing to destroy, and the call reports failure.
    EXPECT_FALSE(top->DestroyWindow());
    delete top;

    // The counter is static, so it is reset before use.
    CSelfDeleting::deleted = 0;
    auto* self = new CSelfDeleting;
    ASSERT_TRUE(self->CreateEx(0, "Self", "self", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    HWND h = self->m_hWnd;
    ::SendMessage(h, WM_CLOSE, 0, 0); // default processing destroys the window
    EXPECT_EQ(CSelfDeleting::deleted, 1);
    EXPECT_FALSE(IsWindow(h));
}

// A window that names a destroyed owner falls back to its parent; one whose owner was moved on
// keeps the new owner when the old one goes.
TEST_F(Windows, OwnerLinksEndWithTheOwner) {
    CProbeWnd top("top"), other("other"), child("child"), moved("moved");
    ASSERT_TRUE(top.CreateTop("Probe", "top"));
    ASSERT_TRUE(child.CreateChild(&top, 1));
    ASSERT_TRUE(moved.CreateChild(&top, 2));
    ASSERT_TRUE(other.CreateChild(&top, 3));
    auto* owner = new CProbeWnd("owner");
    ASSERT_TRUE(owner->CreateTop("Probe", "owner"));
    child.SetOwner(owner);
    moved.SetOwner(owner);
    moved.SetOwner(&other);
    EXPECT_EQ(child.GetOwner(), owner);
    owner->DestroyWindow();
    delete owner;
    // The owner was destroyed, so child falls back to its parent, top.
    EXPECT_EQ(child.GetOwner(), &top);
    EXPECT_EQ(moved.GetOwner(), &other);
    other.DestroyWindow();
    // Once the new owner goes too, moved falls back to its parent, top.
    EXPECT_EQ(moved.GetOwner(), &top);
}

TEST_F(Windows, CreationFailsWhenOnCreateRefuses) {
    CProbeWnd w("w");
    w.createResult = -1;
    EXPECT_FALSE(w.CreateTop("Probe", "refused"));
    EXPECT_EQ(w.m_hWnd, nullptr);
    EXPECT_EQ(FindWindow(nullptr, "refused"), nullptr);
    // Even a refused creation delivers WM_DESTROY and WM_NCDESTROY, and leaves no handle and no
    // findable window behind.
    EXPECT_EQ(g_events, std::vector<std::string>({"w create", "w destroy", "w ncdestroy"}));
    // A child needs a parent.
    CProbeWnd orphan("orphan");
    EXPECT_FALSE(orphan.CreateChild(nullptr, 1));
}

TEST_F(Windows, CommandsReflectToTheControlFirst) {
    CProbeWnd dlg("dlg");
    ASSERT_TRUE(dlg.CreateTop("Probe", "dlg"));
    CReflectingButton ok;
    ASSERT_TRUE(ok.Create("Button", "OK", WS_CHILD, CRect(0, 0, 10, 10), &dlg, IDOK));
    // The low word carries the control id and the high word the notification code; the control
    // handle in lParam marks it as coming from a control.
    WPARAM click = MAKEWPARAM(IDOK, BN_CLICKED);
    auto send = [&] { dlg.SendMessage(WM_COMMAND, click, reinterpret_cast<LPARAM>(ok.m_hWnd)); };

    send(); // the control keeps it
    EXPECT_EQ(ok.own, 1);
    EXPECT_EQ(dlg.commands, 0);
    ok.passOn = TRUE;
    send(); // the control passes it on
    EXPECT_EQ(ok.own, 2);
    EXPECT_EQ(dlg.commands, 1);
    // A menu command (no control) goes straight to the map.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
    EXPECT_EQ(dlg.commands, 2);
    // An id without an entry falls to the default processing.
    EXPECT_EQ(dlg.SendMessage(WM_COMMAND, MAKEWPARAM(999, 0), 0), 0);

    // hwndFrom, idFrom 300, code NM_CLICK; the id matches the ON_NOTIFY entry.
    NMHDR hdr{ok.m_hWnd, 300, static_cast<UINT>(NM_CLICK)};
    ok.SetDlgCtrlID(300);
    // 5 is the value OnListClick wrote into *result.
    EXPECT_EQ(dlg.SendMessage(WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&hdr)), 5);
    EXPECT_EQ(dlg.notifies, 1);
}

TEST_F(Windows, DerivedMapHidesOnlyItsOwnEntries) {
    CDerivedProbe w;
    w.name = "derived";
    ASSERT_TRUE(w.CreateTop("Probe", "derived"));
    EXPECT_EQ(w.ownSizes, 1); // creation sends WM_SIZE
    EXPECT_TRUE(w.sizes.empty());
    // OnCreate is not overridden in CDerivedProbe, so the base's entry still logs the creation.
    EXPECT_EQ(g_events.front(), "derived create"); // inherited entry
}

TEST_F(Windows, FocusMovesWithKillAndSetFocus) {
    CProbeWnd dlg("dlg"), e1("e1"), e2("e2");
    ASSERT_TRUE(dlg.CreateTop("Probe", "dlg"));
    ASSERT_TRUE(e1.CreateChild(&dlg, 1));
    ASSERT_TRUE(e2.CreateChild(&dlg, 2));
    g_events.clear();
    e1.SetFocus();
    // SetFocus returns the window that held the focus before the call.
    EXPECT_EQ(e2.SetFocus(), &e1);
    EXPECT_EQ(CWnd::GetFocus(), &e2);
    EXPECT_EQ(g_events, std::vector<std::string>({"e1 setfocus from none", "e1 killfocus to e2",
                                                  "e2 setfocus from e1"}));
    // A disabled window loses the focus.
    g_events.clear();
    // EnableWindow returns whether the window was disabled before; here it was enabled, so FALSE.
    EXPECT_FALSE(e2.EnableWindow(FALSE));
    EXPECT_EQ(CWnd::GetFocus(), nullptr);
    EXPECT_EQ(g_events, std::vector<std::string>({"e2 killfocus to none"}));
    EXPECT_FALSE(e2.IsWindowEnabled());
    // TRUE because e2 was disabled before this call.
    EXPECT_TRUE(e2.EnableWindow(TRUE));
    // Destroying the focus window leaves no focus behind.
    e1.SetFocus();
    e1.DestroyWindow();
    EXPECT_EQ(CWnd::GetFocus(), nullptr);
}

TEST_F(Windows, GeometryFollowsFrameAndScrollBars) {
    CProbeWnd frame("frame");
    ASSERT_TRUE(frame.CreateTop("Frame", "frame", WS_POPUP | WS_CAPTION, CRect(100, 50, 500, 350)));
    CRect rc;
    frame.GetClientRect(&rc);
    // A 400 by 300 frame loses 6 to the 3-pixel border on each side and 19 to the caption, leaving
    // 394 by 275.
    EXPECT_EQ(rc, CRect(0, 0, 400 - 6, 300 - 6 - 19));

    CProbeWnd page("page"), field("field");
    ASSERT_TRUE(page.CreateChild(&frame, 1, WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 110)));
    ASSERT_TRUE(field.CreateChild(&page, 2, WS_CHILD | WS_VISIBLE, CRect(5, 6, 45, 26)));
    field.GetWindowRect(&rc);
    // Screen position = frame origin + border 3 + caption 19 (vertically only) + the page's offset
    // + the field's offset: left 100+3+10+5 = 118, top 50+3+19+10+6 = 88.
    EXPECT_EQ(rc, CRect(100 + 3 + 10 + 5, 50 + 3 + 19 + 10 + 6, 100 + 3 + 10 + 45,
                        50 + 3 + 19 + 10 + 26));
    page.ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(5, 6, 45, 26));

    // A vertical range larger than a page shows the bar, which narrows the client area.
    page.sizes.clear();
    // Fields: size, mask, min 0, max 999, page 100, pos 950, track position.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 999, 100, 950, 0};
    page.SetScrollInfo(SB_VERT, &si);
    EXPECT_TRUE(platform::IsScrollBarShown(page.m_hWnd, SB_VERT));
    EXPECT_EQ(page.GetScrollPos(SB_VERT), 900); // clamped to max - page + 1
    EXPECT_EQ(page.GetScrollLimit(SB_VERT), 900);
    ASSERT_EQ(page.sizes.size(), 1u);
    // The client width shrinks by the scroll bar width; the height is unchanged.
    EXPECT_EQ(page.sizes[0], CSize(200 - GetSystemMetrics(SM_CXVSCROLL), 100));
    // An empty range hides it again.
    SCROLLINFO none{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    page.SetScrollInfo(SB_VERT, &none);
    EXPECT_FALSE(platform::IsScrollBarShown(page.m_hWnd, SB_VERT));
    EXPECT_EQ(page.sizes.back(), CSize(200, 100));

    // ScrollWindow moves the children.
    page.ScrollWindow(0, -60);
    CRect moved;
    field.GetWindowRect(&moved);
    page.ScreenToClient(&moved);
    // Scrolling by -60 moves the field's top from 6 to -54 and its bottom from 26 to -34.
    EXPECT_EQ(moved, CRect(5, -54, 45, -34));

    // Moving without resizing sends no WM_SIZE.
    size_t sizesBefore = page.sizes.size();
    // Same size as before, so only the position changes.
    page.MoveWindow(20, 20, 200, 100);
    EXPECT_EQ(page.sizes.size(), sizesBefore);
    page.MoveWindow(20, 20, 300, 100);
    EXPECT_EQ(page.sizes.back(), CSize(300, 100));
}

TEST_F(Windows, TabOrderSkipsHiddenDisabledAndNonTabStops) {
    CProbeWnd dlg("dlg"), a("a"), b("b"), c("c"), d("d");
    ASSERT_TRUE(dlg.CreateTop("Probe", "dlg"));
    ASSERT_TRUE(a.CreateChild(&dlg, 1, WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    ASSERT_TRUE(b.CreateChild(&dlg, 2, WS_CHILD | WS_TABSTOP)); // hidden
    ASSERT_TRUE(c.CreateChild(&dlg, 3, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED));
    ASSERT_TRUE(d.CreateChild(&dlg, 4, WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    // b is hidden and c is disabled, so the next tab stop after a is d.
    EXPECT_EQ(dlg.GetNextDlgTabItem(&a), &d);
    EXPECT_EQ(dlg.GetNextDlgTabItem(&d), &a); // wraps
    EXPECT_EQ(dlg.GetNextDlgTabItem(&a, TRUE), &d);
    // With no starting control, the first tab stop is returned.
    EXPECT_EQ(dlg.GetNextDlgTabItem(nullptr), &a);
    EXPECT_EQ(dlg.GetDlgItem(3), &c);
    EXPECT_EQ(dlg.GetDlgItem(9), nullptr);
    EXPECT_EQ(dlg.GetWindow(GW_CHILD), &a);
    // GetWindow walks z-order without regard to visibility, so hidden b follows a.
    EXPECT_EQ(a.GetWindow(GW_HWNDNEXT), &b);
    EXPECT_EQ(d.GetWindow(GW_HWNDNEXT), nullptr);
    EXPECT_EQ(c.GetParent(), &dlg);
    EXPECT_TRUE(dlg.IsChild(&c));
    EXPECT_FALSE(c.IsChild(&dlg));
}

TEST_F(Windows, TextGoesThroughTheWindowProcedure) {
    CProbeWnd w("w");
    ASSERT_TRUE(w.CreateTop("Probe", "first"));
    CString text;
    w.GetWindowText(text);
    EXPECT_STREQ(text.GetString(), "first");
    w.SetWindowText("second title");
    EXPECT_EQ(w.GetWindowTextLength(), 12);
    char small[7];
    // The buffer holds 7 bytes including the terminator, so 6 characters are copied and returned.
    EXPECT_EQ(w.GetWindowText(small, sizeof small), 6);
    EXPECT_STREQ(small, "second");
    EXPECT_EQ(FindWindow(nullptr, "second title"), w.m_hWnd);

    CProbeWnd item("item");
    ASSERT_TRUE(item.CreateChild(&w, 42));
    // -17 passes through UINT; GetDlgItemInt reads it back as signed.
    w.SetDlgItemInt(42, static_cast<UINT>(-17));
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(w.GetDlgItemInt(42, &ok)), -17);
    EXPECT_TRUE(ok);
    w.SetDlgItemText(42, "12x");
    // "12x" is not a whole number, so the result is 0 and ok is cleared.
    EXPECT_EQ(w.GetDlgItemInt(42, &ok), 0u);
    EXPECT_FALSE(ok);
}

TEST_F(Windows, TextExtentIsAFixedMetric) {
    EXPECT_EQ(platform::TextExtent("abcd"), CSize(24, 13));
    EXPECT_EQ(platform::TextExtent("abcd", 2), CSize(12, 13));
    EXPECT_EQ(platform::TextExtent(""), CSize(0, 13));
}

TEST_F(Windows, SafeHwndThroughANullPointer) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "a call through a null pointer is what the sanitizers stop";
#else
    // Framework code asks a possibly missing window for its handle.
    EXPECT_EQ(CWnd::FromHandle(nullptr)->GetSafeHwnd(), nullptr);
#endif
}

TEST_F(Windows, HandlersSeeUnpackedParameters) {
    CCrackWnd top;
    ASSERT_TRUE(top.CreateEx(0, "Crack", "top", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CWnd child; // no handlers: the wheel travels up to the parent
    ASSERT_TRUE(child.Create("Plain", "", WS_CHILD, CRect(0, 0, 10, 10), &top, 5));

    // lParam carries the point as signed halves, giving -3,40; the child has no handler, so the
    // top window records the message.
    child.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA), MAKELPARAM(-3, 40));
    // Code 5 in the low word and position 700 in the high word; lParam 0 means no scroll bar
    // control.
    top.SendMessage(WM_VSCROLL, MAKEWPARAM(5, 700), 0);
    top.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, -7));
    top.SendMessage(WM_CHAR, 'x', 1);
    EXPECT_EQ(top.seen, std::vector<std::string>({"wheel 8 -120 -3,40", "vscroll 5 700 nobar",
                                                  "lbutton 1 12,-7", "char x 1"}));
}

TEST_F(Windows, PreTranslateWalksFromTheTargetUpItsParents) {
    CCrackWnd top, child;
    ASSERT_TRUE(top.CreateEx(0, "Crack", "top", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(child.Create("Crack", "", WS_CHILD, CRect(0, 0, 10, 10), &top, 5));
    top.eatKeys = TRUE;
    // Posted to the child, so its PreTranslateMessage runs first (eatKeys is off there) and then
    // top's, which swallows the key.
    child.PostMessage(WM_KEYDOWN, VK_RETURN);
    child.PostMessage(WM_CHAR, 'a', 1);
    // Each call takes and handles one posted message; two were posted.
    ASSERT_TRUE(AfxPumpMessage());
    ASSERT_TRUE(AfxPumpMessage());
    EXPECT_EQ(top.seen, std::vector<std::string>({"pretranslated 13"}));
    // The swallowed key never reaches OnKeyDown; the character goes through to the child.
    EXPECT_EQ(child.seen, std::vector<std::string>({"char a 1"}));
}

TEST_F(Windows, SendToDescendantsReachesEveryLevel) {
    CCrackWnd top, a, a1, b;
    ASSERT_TRUE(top.CreateEx(0, "Crack", "top", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(a.Create("Crack", "", WS_CHILD, CRect(0, 0, 10, 10), &top, 1));
    ASSERT_TRUE(a1.Create("Crack", "", WS_CHILD, CRect(0, 0, 10, 10), &a, 2));
    ASSERT_TRUE(b.Create("Crack", "", WS_CHILD, CRect(0, 0, 10, 10), &top, 3));
    // The default deep walk reaches the grandchild a1; the second call passes FALSE, so only the
    // direct children a and b get it.
    top.SendMessageToDescendants(WM_USER + 9, 1);
    top.SendMessageToDescendants(WM_USER + 9, 2, 0, FALSE);
    // The sending window itself is not among the receivers.
    EXPECT_TRUE(top.seen.empty());
    EXPECT_EQ(a.seen, std::vector<std::string>({"ping 1", "ping 2"}));
    EXPECT_EQ(a1.seen, std::vector<std::string>({"ping 1"}));
    EXPECT_EQ(b.seen, std::vector<std::string>({"ping 1", "ping 2"}));
}

TEST_F(Windows, ModalLoopRunsUntilEnded) {
    platform::ScopedManualClock clock;
    CCrackWnd dlg;
    ASSERT_TRUE(dlg.CreateEx(0, "Crack", "dlg", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    dlg.modalResultOnTimer = IDCANCEL;
    // Timer id 1 with a 10 ms interval.
    dlg.SetTimer(1, 10);
    // The timer is already due when the loop starts, so the loop needs no advancing.
    clock.clock().Set(clock.NowMs() + 10);
    // The timer's handler ends the loop with IDCANCEL, which the loop returns.
    EXPECT_EQ(dlg.RunModalLoop(), IDCANCEL);
    EXPECT_EQ(dlg.seen, std::vector<std::string>({"timer 1"}));
}

TEST_F(Windows, ChildObjectDeletedDuringParentDestructionIsSafe) {
    COwnerWnd owner;
    ASSERT_TRUE(owner.CreateTop("Probe", "owner"));
    owner.child = new CProbeWnd("kid");
    ASSERT_TRUE(owner.child->CreateChild(&owner, 1));
    HWND kid = owner.child->m_hWnd;
    g_events.clear();
    // OnDestroy deletes the child's object partway through destroying the window tree.
    EXPECT_TRUE(owner.DestroyWindow());
    // The child's object is gone before its window's messages; the window still goes away.
    EXPECT_EQ(g_events, std::vector<std::string>({"owner destroy", "owner ncdestroy"}));
    EXPECT_FALSE(IsWindow(kid));
}

} // namespace
