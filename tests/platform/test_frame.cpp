// The single-document road: template, document, frame with status bar and splitter, view.
#include "platform/frame.h"
#include "platform/kits/outbar.h"
#include "platform/resources.h"
#include "platform/winapp.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

namespace {

int g_initialUpdates = 0;
// Live TestDoc count, raised by the constructor and lowered by the destructor, so tests can see
// when a frame's destruction deletes its document. SetUp does not reset it, so each test must end
// with it back at zero.
int g_docsAlive = 0;

class TestDoc : public CDocument {
    DECLARE_DYNCREATE(TestDoc)
public:
    TestDoc() { ++g_docsAlive; }
    ~TestDoc() override { --g_docsAlive; }
};
IMPLEMENT_DYNCREATE(TestDoc, CDocument)

class TestView : public CView {
    DECLARE_DYNCREATE(TestView)
public:
    void OnInitialUpdate() override {
        CView::OnInitialUpdate();
        ++g_initialUpdates;
    }
};
IMPLEMENT_DYNCREATE(TestView, CView)

class TestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(TestFrame)
public:
    CStatusBar m_status;
    CSplitterWnd m_splitter;
    CXTOutBarCtrl m_bar;
    int commands = 0;

    // A fixed caption-style frame of 824 by 568; FWS_ADDTOTITLE puts the document title in front
    // of the frame's name, giving "Untitled - Frame test".
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        if (!CFrameWnd::PreCreateWindow(cs))
            return FALSE;
        cs.style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | FWS_ADDTOTITLE;
        cs.cx = 824;
        cs.cy = 568;
        return TRUE;
    }
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        if (CFrameWnd::OnCreate(cs) == -1)
            return -1;
        // Returning -1 from OnCreate makes the frame's creation fail.
        if (!m_status.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 1))
            return -1;
        // A single separator indicator stretched with SBPS_STRETCH makes pane 0 the text pane used
        // as the status line.
        UINT sep = ID_SEPARATOR;
        m_status.SetIndicators(&sep, 1);
        m_status.SetPaneInfo(0, ID_SEPARATOR, SBPS_STRETCH, 0);
        // Laid out again so the status bar takes its place at the bottom before the client area is
        // split.
        RecalcLayout();
        return 0;
    }
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* context) override {
        // Column 0 holds the shortcut bar, made as a child of the splitter with the splitter's id
        // for pane (0,0) so the splitter treats it as that pane; column 1 holds the view built
        // from the creation context.
        if (!m_splitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
            return FALSE;
        if (!m_bar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), &m_splitter,
                          m_splitter.IdFromRowCol(0, 0), 0xFC))
            return FALSE;
        if (!m_splitter.CreateView(0, 1, context->m_pNewViewClass, CSize(100, 100), context))
            return FALSE;
        CRect rc;
        GetClientRect(&rc);
        // The first column gets a seventh of the frame's client width, so a client area 700 wide
        // gives 100.
        m_splitter.SetColumnInfo(0, rc.Width() / 7, 0);
        m_splitter.RecalcLayout();
        return TRUE;
    }
    afx_msg void OnCommand1() { ++commands; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND(32789, OnCommand1)
END_MESSAGE_MAP()

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("FrameTest") {}
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The menu and the string share id 9109 with the document template; the string's first
        // field is the frame name that the title test reads back as "Frame test".
        ASSERT_TRUE(platform::RegisterResourceText(R"(MENU 9109
POPUP "&Home"
  ITEM 32792 "&Information"
  SEPARATOR
  ITEM 32789 "&Close"
END
STRING 9109 "Frame test\n\nFrame"
)"));
        g_initialUpdates = 0;
    }
};

} // namespace

TEST_F(FrameTest, NewDocumentBuildsFrameViewAndMainWindow) {
    TestApp app;
    app.AddDocTemplate(new CSingleDocTemplate(9109, RUNTIME_CLASS(TestDoc),
                                              RUNTIME_CLASS(TestFrame), RUNTIME_CLASS(TestView)));
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    // ProcessShellCommand with default command-line info runs File New, which builds the document,
    // frame and view and makes the frame the main window.
    ASSERT_TRUE(app.ProcessShellCommand(info));
    auto* frame = dynamic_cast<TestFrame*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    // A single OnInitialUpdate shows the view was initialized once, after the frame was built.
    EXPECT_EQ(g_initialUpdates, 1);
    EXPECT_EQ(g_docsAlive, 1);
    EXPECT_TRUE(frame->IsWindowVisible());
    CString title;
    frame->GetWindowText(title);
    EXPECT_STREQ(title, "Untitled - Frame test");
    // Layout: status bar at the bottom, the splitter above it, the bar a seventh of the width.
    CRect client, bar, status;
    frame->GetClientRect(&client);
    frame->m_status.GetWindowRect(&status);
    frame->ScreenToClient(&status);
    EXPECT_EQ(status.bottom, client.bottom);
    int current = 0, minimum = 0;
    frame->m_splitter.GetColumnInfo(0, current, minimum);
    EXPECT_EQ(current, client.Width() / 7);
    // The view must sit in pane (0,1) and be the active view, while pane (0,0) is the bar.
    CWnd* viewPane = frame->m_splitter.GetPane(0, 1);
    ASSERT_NE(viewPane, nullptr);
    EXPECT_EQ(frame->GetActiveView(), viewPane);
    EXPECT_EQ(frame->m_splitter.GetPane(0, 0), &frame->m_bar);
    CView* view = frame->GetActiveView();
    ASSERT_NE(view->GetDocument(), nullptr);
    EXPECT_STREQ(view->GetDocument()->GetTitle(), "Untitled");
    // The status line.
    EXPECT_TRUE(frame->m_status.SetPaneText(0, "Refresh..."));
    EXPECT_STREQ(frame->m_status.GetPaneText(0), "Refresh...");
    // Menu commands reach the frame; destroying the frame clears the main window and the document.
    frame->SendMessage(WM_COMMAND, 32789, 0);
    EXPECT_EQ(frame->commands, 1);
    // Destroying the frame must clear the main window and delete the document, bringing the live
    // count back to zero.
    frame->DestroyWindow();
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(g_docsAlive, 0);
}

TEST_F(FrameTest, DeletingTheDocManagerDeletesItsTemplates) {
    TestApp app;
    app.AddDocTemplate(new CSingleDocTemplate(9109, RUNTIME_CLASS(TestDoc),
                                              RUNTIME_CLASS(TestFrame), RUNTIME_CLASS(TestView)));
    EXPECT_EQ(app.DocTemplates().size(), 1u);
    // The pointer is nulled after the delete so that OnFileNew finds no manager.
    delete app.m_pDocManager;
    app.m_pDocManager = nullptr;
    EXPECT_TRUE(app.DocTemplates().empty());
    app.OnFileNew(); // no template: nothing happens
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

namespace {
class FailingFrame : public CFrameWnd {
    DECLARE_DYNCREATE(FailingFrame)
public:
    // Refusing to build the client area makes the whole frame fail to load.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext*) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(FailingFrame, CFrameWnd)
} // namespace

TEST_F(FrameTest, AFrameThatFailsLeavesNoWindowAndNoDocument) {
    TestApp app;
    app.AddDocTemplate(new CSingleDocTemplate(
        9109, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(FailingFrame), RUNTIME_CLASS(TestView)));
    CCommandLineInfo info;
    EXPECT_FALSE(app.ProcessShellCommand(info));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    // The document made for the failed frame must already be deleted.
    EXPECT_EQ(g_docsAlive, 0);
}

TEST(Splitter, LastColumnTakesTheRest) {
    RecordingParent parent;
    CSplitterWnd splitter;
    // A bare splitter outside any frame, with two plain statics standing in as the panes under the
    // splitter's own pane ids.
    ASSERT_TRUE(splitter.CreateStatic(&parent, 1, 2));
    splitter.MoveWindow(0, 0, 700, 300);
    CStatic left, right;
    left.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &splitter,
                static_cast<UINT>(splitter.IdFromRowCol(0, 0)));
    right.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &splitter,
                 static_cast<UINT>(splitter.IdFromRowCol(0, 1)));
    splitter.SetColumnInfo(0, 100, 0);
    splitter.RecalcLayout();
    CRect rl, rr;
    left.GetWindowRect(&rl);
    right.GetWindowRect(&rr);
    EXPECT_EQ(rl.Width(), 100);
    // The last column takes what is left after column 0 and one splitter bar: 700 - 100 -
    // kBarSize.
    EXPECT_EQ(rr.Width(), 700 - 100 - CSplitterWnd::kBarSize);
    int cur = 0, min = 0;
    splitter.GetColumnInfo(1, cur, min);
    EXPECT_EQ(cur, rr.Width());
}

namespace {
class CommandView : public CView {
    DECLARE_DYNCREATE(CommandView)
public:
    // Static so the test can reset and read the count without holding the view.
    static int handled;
    afx_msg void OnViewCommand() { ++handled; }
    DECLARE_MESSAGE_MAP()
};
int CommandView::handled = 0;
IMPLEMENT_DYNCREATE(CommandView, CView)
BEGIN_MESSAGE_MAP(CommandView, CView)
ON_COMMAND(32792, OnViewCommand)
END_MESSAGE_MAP()
} // namespace

TEST_F(FrameTest, CommandsReachTheActiveViewBeforeTheFrame) {
    TestApp app;
    app.AddDocTemplate(new CSingleDocTemplate(
        9109, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CommandView)));
    app.OnFileNew();
    auto* frame = dynamic_cast<CFrameWnd*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(dynamic_cast<CommandView*>(frame->GetActiveView()), nullptr);
    CommandView::handled = 0;
    // The plain CFrameWnd has no handler for 32792, so the count rising shows the command was
    // routed to the active view.
    frame->SendMessage(WM_COMMAND, 32792, 0);
    EXPECT_EQ(CommandView::handled, 1);
    // The view fills the frame's client area.
    CRect client, view;
    frame->GetClientRect(&client);
    frame->GetActiveView()->GetWindowRect(&view);
    // With no splitter, the single view fills the whole client width.
    EXPECT_EQ(view.Width(), client.Width());
    frame->DestroyWindow();
    EXPECT_EQ(g_docsAlive, 0);
}
