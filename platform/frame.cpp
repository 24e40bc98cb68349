/*
 * Implements documents, views, frames, status bars, splitters and single-document templates.
 * CSingleDocTemplate makes the document and then the frame through LoadFrame with a
 * CCreateContext; the frame's OnCreate builds the view, which joins the document in its own
 * OnCreate. InitialUpdateFrame then sends WM_INITIALUPDATE to the views, picks an active view and
 * sets the title. Commands go from the frame to the active view, its document and its template,
 * then to the frame and then to the application. Frames and views delete themselves in
 * PostNcDestroy, a view leaves its document as it goes, and an auto-delete document closes itself
 * when its last view leaves.
 */
#include "platform/frame.h"

#include "platform/string_table.h"
#include "platform/winapp.h"

#include <algorithm>
#include <cstdio>

namespace {

// Every view below a window, depth first in z-order.
void CollectViews(CWnd* wnd, std::vector<CView*>& out) {
    // The recursion also descends into views, so views nested inside other windows (a splitter's
    // panes, for example) are found; each view comes before its own children.
    for (CWnd* child : wnd->GetChildren()) {
        if (auto* view = dynamic_cast<CView*>(child))
            out.push_back(view);
        CollectViews(child, out);
    }
}

// Returns the resource string up to its first newline, for example "Main\nDoc" gives "Main". A
// missing string gives an empty title.
CString ResourceTitle(UINT id) {
    CString text;
    if (!platform::LookupString(id, text))
        return CString();
    int nl = text.Find('\n');
    return nl >= 0 ? text.Left(nl) : text;
}

} // namespace

// ---- CDocument -------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

CDocument::CDocument() = default;

// Clears each view's back-pointer, so a view destroyed later does not call RemoveView on this
// object. It also detaches from the template, which lets a single-document template drop its
// pointer.
CDocument::~CDocument() {
    for (CView* v : m_viewList)
        v->m_pDocument = nullptr;
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR title) {
    m_strTitle = title ? title : "";
}

void CDocument::SetPathName(LPCTSTR path, BOOL) {
    m_strPathName = path ? path : "";
}

// Resets the contents, the path and the modified flag. The title is left to the caller;
// OpenDocumentFile sets it before calling this.
BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR) {
    return FALSE;
}

void CDocument::OnCloseDocument() {
    // Closing destroys the frames of the views, which removes them; the document goes last.
    BOOL autoDelete = m_bAutoDelete;
    // Auto-delete is switched off while the views go; otherwise RemoveView on the last view would
    // call OnCloseDocument again and delete the document in the middle of this loop.
    m_bAutoDelete = FALSE;
    while (!m_viewList.empty()) {
        CView* view = m_viewList.front();
        CFrameWnd* frame = view->GetParentFrame();
        if (frame)
            frame->DestroyWindow();
        else
            view->DestroyWindow();
        // When destroying the window left the same view at the front, it is removed here so that
        // the loop always moves on.
        if (!m_viewList.empty() && m_viewList.front() == view)
            RemoveView(view);
    }
    m_bAutoDelete = autoDelete;
    DeleteContents();
    // The saved flag decides deletion only after DeleteContents has run, so the contents are
    // cleared before the object goes.
    if (m_bAutoDelete)
        delete this;
}

void CDocument::AddView(CView* view) {
    // Null and duplicate views are ignored, so a view appears in the list at most once.
    if (!view || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end())
        return;
    m_viewList.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    auto it = std::find(m_viewList.begin(), m_viewList.end(), view);
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    view->m_pDocument = nullptr;
    // Removing the last view of an auto-delete document closes it, and OnCloseDocument can delete
    // it; a caller must not use the document after this call.
    if (m_viewList.empty() && m_bAutoDelete)
        OnCloseDocument();
}

POSITION CDocument::GetFirstViewPosition() const {
    // A POSITION holds a 1-based index, with nullptr meaning the end. With two views: position 1,
    // GetNextView gives view 0 and position 2, then view 1 and nullptr.
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(1));
}

CView* CDocument::GetNextView(POSITION& pos) const {
    // A null position becomes 0 - 1, the largest size_t, so the range check below returns nullptr
    // instead of reading out of range.
    size_t i = static_cast<size_t>(reinterpret_cast<intptr_t>(pos)) - 1;
    if (i >= m_viewList.size()) {
        pos = nullptr;
        return nullptr;
    }
    pos = i + 1 < m_viewList.size() ? reinterpret_cast<POSITION>(static_cast<intptr_t>(i + 2))
                                    : nullptr;
    return m_viewList[i];
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
    // Walks a copy, so an OnUpdate that adds or removes views cannot disturb the loop. The sender
    // itself is not told.
    for (CView* v : std::vector<CView*>(m_viewList))
        if (v != sender)
            v->OnUpdate(sender, hint, hintObject);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The document's own message map goes first, then its template's.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- CView -----------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

// An initial update is an update with no sender and no hint, which by default only repaints.
void CView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) {
    Invalidate(TRUE);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = "AfxFrameOrView";
    return CWnd::PreCreateWindow(cs);
}

// The view deletes itself once its window is gone, so views must be allocated with new, as
// CreateObject does.
void CView::PostNcDestroy() {
    delete this;
}

LRESULT CView::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // WM_INITIALUPDATE is handled here rather than in the message map;
    // CFrameWnd::InitialUpdateFrame sends it.
    if (message == WM_INITIALUPDATE) {
        OnInitialUpdate();
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The view's map goes first, then its document's, which in turn falls back to the template.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

int CView::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // lpCreateParams carries the CCreateContext given to Create by CFrameWnd::CreateView or
    // CSplitterWnd::CreateView; a view made without one joins no document.
    auto* context = cs ? static_cast<CCreateContext*>(cs->lpCreateParams) : nullptr;
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

// Clears the frame's active view first, so the frame keeps no pointer to a view that is about to
// be deleted.
void CView::OnDestroy() {
    CFrameWnd* frame = GetParentFrame();
    if (frame && frame->GetActiveView() == this)
        frame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

void CView::OnPaint() {
    // The CPaintDC lives just for the duration of OnDraw.
    CPaintDC dc(this);
    OnDraw(&dc);
}

// ---- Control bars ----------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
    return CreateEx(parent, 0, style, id);
}

BOOL CStatusBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id) {
    // Only the low word of the style is kept as the bar style (the alignment bits RecalcLayout
    // reads); the window gets the high word with the control style and WS_CHILD.
    m_dwStyle = style & 0xFFFF;
    CRect rc;
    if (parent)
        parent->GetClientRect(&rc);
    // The bar starts along the bottom of the parent's client area, at the bar's height.
    CRect bar(0, rc.bottom - BarHeight(), rc.right, rc.bottom);
    if (!CWnd::Create(WC_STATUSBAR, "", (style & 0xFFFF0000u) | ctrlStyle | WS_CHILD, bar, parent,
                      id))
        return FALSE;
    // Starts with one separator pane, so the bar always has a pane 0, which SetMessageText writes
    // to.
    UINT sep = ID_SEPARATOR;
    return SetIndicators(&sep, 1);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
    // An empty or null list is refused and the old panes stay.
    if (count <= 0 || !ids)
        return FALSE;
    m_panes.clear();
    std::vector<CString> texts;
    for (int i = 0; i < count; ++i) {
        Pane p;
        p.id = ids[i];
        CString text;
        if (p.id != ID_SEPARATOR)
            platform::LookupString(p.id, text);
        p.style = SBPS_NORMAL;
        // A separator pane gets width 0 (it is usually the one made to stretch); any other pane is
        // as wide as its id's string text.
        p.width = p.id == ID_SEPARATOR ? 0 : platform::TextWidth(text);
        m_panes.push_back(p);
        texts.push_back(text);
    }
    // Layout runs before the texts are written, since it only restores texts already in the
    // control; the new texts then replace them.
    Layout();
    for (int i = 0; i < count; ++i)
        GetStatusBarCtrl().SetText(texts[static_cast<size_t>(i)], i, 0);
    return TRUE;
}

// The first pane with SBPS_STRETCH takes the width left over and every other pane its own width.
// For a 300-wide bar with a stretching separator and panes of 50 and 60, fixed is 110 and the
// edges are 190, 240 and -1.
void CStatusBar::Layout() {
    if (!m_hWnd || m_panes.empty())
        return;
    CRect rc;
    GetClientRect(&rc);
    int fixed = 0;
    int stretch = -1;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        if ((m_panes[i].style & SBPS_STRETCH) && stretch < 0)
            stretch = static_cast<int>(i);
        else
            fixed += m_panes[i].width;
    }
    std::vector<int> edges;
    int x = 0;
    for (size_t i = 0; i < m_panes.size(); ++i) {
        int w = static_cast<int>(i) == stretch ? std::max(0, static_cast<int>(rc.Width()) - fixed)
                                               : m_panes[i].width;
        x += w;
        // -1 as the last edge lets the final part reach the right end of the control.
        edges.push_back(i + 1 == m_panes.size() ? -1 : x);
    }
    CStatusBarCtrl& ctrl = GetStatusBarCtrl();
    // Pane texts are read before SetParts and written back afterwards, so a new partition keeps
    // what each pane showed.
    std::vector<CString> keep;
    for (size_t i = 0; i < m_panes.size(); ++i)
        keep.push_back(ctrl.GetText(static_cast<int>(i)));
    ctrl.SetParts(static_cast<int>(edges.size()), edges.data());
    for (size_t i = 0; i < keep.size(); ++i)
        ctrl.SetText(keep[i], static_cast<int>(i), 0);
}

int CStatusBar::CommandToIndex(UINT id) const {
    // The first pane with the id wins; -1 when no pane has it.
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].id == id)
            return static_cast<int>(i);
    return -1;
}

UINT CStatusBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].id : 0;
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const {
    GetStatusBarCtrl().GetRect(index, rect);
}

// Replaces the whole pane and lays out again; an index out of range does nothing.
void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
    if (index < 0 || index >= GetCount())
        return;
    m_panes[static_cast<size_t>(index)] = {id, style, width};
    Layout();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
    if (index < 0 || index >= GetCount()) {
        id = style = 0;
        width = 0;
        return;
    }
    const Pane& p = m_panes[static_cast<size_t>(index)];
    id = p.id;
    style = p.style;
    width = p.width;
}

UINT CStatusBar::GetPaneStyle(int index) const {
    return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style) {
    if (index < 0 || index >= GetCount())
        return;
    m_panes[static_cast<size_t>(index)].style = style;
    Layout();
}

// The text goes only to the control, not into m_panes, so Layout's read-back is what keeps it
// across re-layouts. The third argument is ignored.
BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL) {
    if (index < 0 || index >= GetCount())
        return FALSE;
    return GetStatusBarCtrl().SetText(text, index, 0);
}

CString CStatusBar::GetPaneText(int index) const {
    if (index < 0 || index >= GetCount())
        return CString();
    return GetStatusBarCtrl().GetText(index);
}

void CStatusBar::GetPaneText(int index, CString& text) const {
    text = GetPaneText(index);
}

CStatusBarCtrl& CStatusBar::GetStatusBarCtrl() const {
    // The bar's window is a status-bar control; the control's operations need only the handle,
    // so an unbound object on the same handle serves (it never owns or destroys the window).
    m_ctrlView.m_hWnd = m_hWnd;
    return m_ctrlView;
}

// Clears the borrowed handle, so the helper control object holds none when it is destroyed along
// with the bar.
CStatusBar::~CStatusBar() {
    m_ctrlView.m_hWnd = nullptr;
}

// ---- CFrameWnd -------------------------------------------------------------------------------
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect,
                       CWnd* parent, LPCTSTR menuName, DWORD exStyle, CCreateContext* context) {
    m_strTitle = title ? title : "";
    // A menu already loaded (by LoadFrame, for example) wins; otherwise menuName is loaded once
    // and remembered in m_hMenuDefault.
    HMENU menu = m_hMenuDefault;
    if (menuName && !menu) {
        if (m_menu.LoadMenu(menuName))
            menu = m_hMenuDefault = m_menu.m_hMenu;
    }
    // A left edge of CW_USEDEFAULT, as in rectDefault, makes all four coordinates default; the
    // other fields of the rectangle are then ignored.
    bool byDefault = rect.left == CW_USEDEFAULT;
    int x = byDefault ? CW_USEDEFAULT : rect.left;
    int y = byDefault ? CW_USEDEFAULT : rect.top;
    int w = byDefault ? CW_USEDEFAULT : rect.right - rect.left;
    int h = byDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    return CreateEx(exStyle, className, title, style, x, y, w, h,
                    parent ? parent->GetSafeHwnd() : nullptr, menu, context);
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    // The resource id serves as the help id, the menu id and the title string id; the title is
    // that string's text before its first newline.
    m_nIDHelp = resourceId;
    if (!m_hMenuDefault && m_menu.LoadMenu(resourceId))
        m_hMenuDefault = m_menu.m_hMenu;
    CString title = ResourceTitle(resourceId);
    return Create(nullptr, title, style, rectDefault, parent, nullptr, 0, context);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = "AfxFrameOrView";
    return CWnd::PreCreateWindow(cs);
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
    if (context && context->m_pNewViewClass)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
    if (!context || !context->m_pNewViewClass)
        return nullptr;
    CObject* object = context->m_pNewViewClass->CreateObject();
    // An object that is not a window is deleted here, since nothing else would free it.
    auto* view = dynamic_cast<CWnd*>(object);
    if (!view) {
        delete object;
        return nullptr;
    }
    // A failed creation has already deleted the view (its PostNcDestroy).
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, id, context))
        return nullptr;
    return view;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    auto* context = cs ? static_cast<CCreateContext*>(cs->lpCreateParams) : nullptr;
    // The client (the view) is built before the first layout; failing it returns -1, which fails
    // the frame's creation.
    if (!OnCreateClient(cs, context))
        return -1;
    // The context's document is kept for the title and for GetActiveDocument until a view carries
    // one.
    if (context)
        m_pDocumentForTitle = context->m_pCurrentDoc;
    RecalcLayout();
    return 0;
}

void CFrameWnd::OnDestroy() {
    // Drops the active view pointer so the destroyed view is not used for focus or commands.
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::OnClose() {
    DestroyWindow();
}

void CFrameWnd::PostNcDestroy() {
    // Clears any main-window pointers to this frame in the thread and the application before the
    // delete, so they do not point at freed memory.
    CWinThread* thread = AfxGetThread();
    if (thread && thread->m_pMainWnd == this)
        thread->m_pMainWnd = nullptr;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    delete this;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    // Focus goes to the active view while its window exists.
    if (m_pViewActive && m_pViewActive->IsWindow())
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CWnd::OnActivate(nState, pWndOther, bMinimized);
}

void CFrameWnd::OnTimer(UINT_PTR nIDEvent) {
    CWnd::OnTimer(nIDEvent);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
    // System menus are skipped; other popups get their items updated through the command-UI
    // handlers, disabling unhandled items when auto-enable is on.
    if (bSysMenu || !pPopupMenu)
        return;
    platform::UpdateMenuCommandUI(pPopupMenu, this, m_bAutoMenuEnable != FALSE);
}

// Visible control bars, in child order, take their height off the top (CBRS_ALIGN_TOP) or the
// bottom of the client rectangle; the non-bar child with id AFX_IDW_PANE_FIRST gets what is left.
// A 400-high client with a 20-high bottom bar leaves the pane at 0..380.
void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_hWnd)
        return;
    CRect rc;
    GetClientRect(&rc);
    CWnd* pane = nullptr;
    for (CWnd* child : GetChildren()) {
        auto* bar = dynamic_cast<CControlBar*>(child);
        if (bar && (bar->GetStyle() & WS_VISIBLE)) {
            int h = bar->BarHeight();
            if (bar->m_dwStyle & CBRS_ALIGN_TOP) {
                bar->MoveWindow(rc.left, rc.top, rc.Width(), h);
                rc.top += h;
            } else {
                bar->MoveWindow(rc.left, rc.bottom - h, rc.Width(), h);
                rc.bottom -= h;
            }
            if (auto* status = dynamic_cast<CStatusBar*>(bar)) {
                // Stretching panes follow the new width.
                UINT id, style;
                int width;
                // Setting pane 0 to its own values is only a way to run Layout at the bar's new
                // width.
                if (status->GetCount() > 0) {
                    status->GetPaneInfo(0, id, style, width);
                    status->SetPaneInfo(0, id, style, width);
                }
            }
        } else if (!bar && child->GetDlgCtrlID() == AFX_IDW_PANE_FIRST) {
            pane = child;
        }
    }
    // If several children carry the pane id, the last one found is the one moved; the height never
    // goes below 0 when the bars take everything.
    if (pane)
        pane->MoveWindow(rc.left, rc.top, rc.Width(), std::max(0L, static_cast<long>(rc.Height())));
}

void CFrameWnd::ActivateFrame(int cmdShow) {
    // -1 means SW_SHOW.
    ShowWindow(cmdShow == -1 ? SW_SHOW : cmdShow);
    BringWindowToTop();
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible) {
    std::vector<CView*> views;
    CollectViews(this, views);
    // Each view still having a window is sent WM_INITIALUPDATE; its handler may destroy windows,
    // which is why both the views and the frame are checked.
    for (CView* v : views)
        if (v->IsWindow())
            v->SendMessage(WM_INITIALUPDATE, 0, 0);
    if (!IsWindow())
        return;
    // The list is collected again before a view is chosen, because initial updates may have
    // destroyed and deleted views in the first list; the first view in depth-first order becomes
    // active.
    if (!m_pViewActive && !views.empty()) {
        views.clear();
        CollectViews(this, views);
        if (!views.empty())
            SetActiveView(views.front(), FALSE);
    }
    if (doc)
        m_pDocumentForTitle = doc;
    OnUpdateFrameTitle(TRUE);
    if (makeVisible)
        ActivateFrame(-1);
}

// Only a new, non-null view is told it is active; the previous view is not told it is inactive,
// and the second argument is ignored.
void CFrameWnd::SetActiveView(CView* view, BOOL) {
    CView* old = m_pViewActive;
    m_pViewActive = view;
    if (view && view != old)
        view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
    // The active view's document wins; otherwise the one remembered from the creation context or
    // InitialUpdateFrame.
    if (m_pViewActive && m_pViewActive->GetDocument())
        return m_pViewActive->GetDocument();
    return m_pDocumentForTitle;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL) {
    if (!bar)
        return;
    bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
    RecalcLayout();
}

CWnd* CFrameWnd::GetMessageBar() {
    return GetDlgItem(AFX_IDW_STATUS_BAR);
}

void CFrameWnd::SetMessageText(LPCTSTR text) {
    if (auto* bar = dynamic_cast<CStatusBar*>(GetMessageBar()))
        bar->SetPaneText(0, text);
}

// Needs FWS_ADDTOTITLE. With the frame title "Editor" and the document title "Untitled" the window
// shows "Untitled - Editor"; an empty frame title gives the document title alone, and a document
// without a title leaves the frame title.
void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    if (!addToTitle || !(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* doc = GetActiveDocument();
    CString title = m_strTitle;
    if (doc && !doc->GetTitle().IsEmpty())
        title = m_strTitle.IsEmpty() ? doc->GetTitle() : doc->GetTitle() + " - " + m_strTitle;
    SetWindowText(title);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    CView* view = m_pViewActive;
    // The active view goes first, so view and document handlers take precedence over the frame's
    // and then the application's.
    if (view && view->IsWindow() && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- CSplitterWnd ----------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int cols, DWORD style, UINT id) {
    // At most 16 rows and columns, because pane ids are AFX_IDW_PANE_FIRST + row * 16 + col and
    // more columns would make ids collide.
    if (!parent || rows < 1 || cols < 1 || rows > 16 || cols > 16)
        return FALSE;
    m_nRows = rows;
    m_nCols = cols;
    // Sizes are reset; ideals then come from CreateView or SetColumnInfo and SetRowInfo.
    m_rows.assign(static_cast<size_t>(rows), Info());
    m_cols.assign(static_cast<size_t>(cols), Info());
    CRect rc;
    parent->GetClientRect(&rc);
    return CWnd::Create("AfxSplitter", "", style | WS_CHILD, rc, parent, id);
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* viewClass, SIZE initialSize,
                              CCreateContext* context) {
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || !viewClass)
        return FALSE;
    CObject* object = viewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(object);
    if (!view) {
        delete object;
        return FALSE;
    }
    // The initial size sets the ideal width of the whole column and height of the whole row; a
    // later pane in the same column or row overrides it.
    m_cols[static_cast<size_t>(col)].ideal = initialSize.cx;
    m_rows[static_cast<size_t>(row)].ideal = initialSize.cy;
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW,
                      CRect(0, 0, initialSize.cx, initialSize.cy), this,
                      static_cast<UINT>(IdFromRowCol(row, col)), context))
        return FALSE;
    return TRUE;
}

int CSplitterWnd::IdFromRowCol(int row, int col) const {
    // Row 1, column 2 gets AFX_IDW_PANE_FIRST + 18.
    return AFX_IDW_PANE_FIRST + row * 16 + col;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const {
    return GetDlgItem(IdFromRowCol(row, col));
}

void CSplitterWnd::SetColumnInfo(int col, int ideal, int minimum) {
    if (col < 0 || col >= m_nCols)
        return;
    m_cols[static_cast<size_t>(col)].ideal = ideal;
    m_cols[static_cast<size_t>(col)].minimum = minimum;
}

void CSplitterWnd::GetColumnInfo(int col, int& current, int& minimum) const {
    // Both outputs are 0 for an index out of range.
    current = minimum = 0;
    if (col < 0 || col >= m_nCols)
        return;
    current = m_cols[static_cast<size_t>(col)].current;
    minimum = m_cols[static_cast<size_t>(col)].minimum;
}

void CSplitterWnd::SetRowInfo(int row, int ideal, int minimum) {
    if (row < 0 || row >= m_nRows)
        return;
    m_rows[static_cast<size_t>(row)].ideal = ideal;
    m_rows[static_cast<size_t>(row)].minimum = minimum;
}

void CSplitterWnd::GetRowInfo(int row, int& current, int& minimum) const {
    current = minimum = 0;
    if (row < 0 || row >= m_nRows)
        return;
    current = m_rows[static_cast<size_t>(row)].current;
    minimum = m_rows[static_cast<size_t>(row)].minimum;
}

void CSplitterWnd::RecalcLayout() {
    if (!m_hWnd || m_nRows == 0 || m_nCols == 0)
        return;
    CRect rc;
    GetClientRect(&rc);
    // Each pane but the last takes its ideal, or 0 when the ideal is under its minimum, clipped to
    // what is left, and a bar of kBarSize follows it; the last takes the remainder. For 300 and a
    // first ideal of 100, the first gets 100 and the last 300 - 100 - kBarSize, never below 0.
    auto distribute = [](std::vector<Info>& infos, int total) {
        int left = total;
        for (size_t i = 0; i < infos.size(); ++i) {
            bool last = i + 1 == infos.size();
            int size = last ? left : infos[i].ideal;
            if (!last && size < infos[i].minimum)
                size = 0;
            size = std::max(0, std::min(size, left));
            infos[i].current = size;
            left -= size;
            if (!last)
                left = std::max(0, left - kBarSize);
        }
    };
    distribute(m_cols, rc.Width());
    distribute(m_rows, rc.Height());
    int y = 0;
    for (int r = 0; r < m_nRows; ++r) {
        int x = 0;
        int h = m_rows[static_cast<size_t>(r)].current;
        for (int c = 0; c < m_nCols; ++c) {
            int w = m_cols[static_cast<size_t>(c)].current;
            // A missing pane is skipped, but the offsets still advance, so the other panes keep
            // their places.
            if (CWnd* pane = GetPane(r, c))
                pane->MoveWindow(x, y, w, h);
            x += w + kBarSize;
        }
        y += h + kBarSize;
    }
}

void CSplitterWnd::SetActivePane(int row, int col, CWnd* wnd) {
    // A given window wins over the grid lookup, yet the row and column are still recorded; a view
    // also becomes its frame's active view.
    CWnd* pane = wnd ? wnd : GetPane(row, col);
    if (!pane)
        return;
    m_activeRow = row;
    m_activeCol = col;
    if (auto* view = dynamic_cast<CView*>(pane)) {
        if (CFrameWnd* frame = GetParentFrame())
            frame->SetActiveView(view);
    }
    pane->SetFocus();
}

CWnd* CSplitterWnd::GetActivePane(int* row, int* col) {
    if (row)
        *row = m_activeRow;
    if (col)
        *col = m_activeCol;
    // A negative active row gives nullptr.
    return m_activeRow >= 0 ? GetPane(m_activeRow, m_activeCol) : nullptr;
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

// ---- Document templates ----------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                           CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass),
      m_pViewClass(viewClass) {}

CDocTemplate::~CDocTemplate() = default;

CDocument* CDocTemplate::CreateNewDocument() {
    if (!m_pDocClass)
        return nullptr;
    CObject* object = m_pDocClass->CreateObject();
    auto* doc = dynamic_cast<CDocument*>(object);
    if (!doc) {
        delete object;
        return nullptr;
    }
    // Registering with the template sets the document's back-pointer and, for a single template,
    // makes it the only document.
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd* other) {
    if (!m_pFrameClass)
        return nullptr;
    // The context tells the frame's OnCreate which view class to make and which document the view
    // joins.
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = doc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    // A frame that fails to be created deletes itself.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible) {
    if (frame)
        frame->InitialUpdateFrame(doc, makeVisible);
}

void CDocTemplate::AddDocument(CDocument* doc) {
    // The base class only sets the back-pointer and keeps no list.
    if (doc)
        doc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* doc) {
    // Detaches only a document that belongs to this template.
    if (doc && doc->m_pDocTemplate == this)
        doc->m_pDocTemplate = nullptr;
}

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, CRuntimeClass* docClass,
                                       CRuntimeClass* frameClass, CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    // The document is detached first, so its destructor does not call RemoveDocument back into
    // this template; OnCloseDocument then deletes it when auto-delete is on.
    if (m_pOnlyDoc) {
        CDocument* doc = m_pOnlyDoc;
        RemoveDocument(doc);
        doc->OnCloseDocument();
    }
}

void CSingleDocTemplate::AddDocument(CDocument* doc) {
    CDocTemplate::AddDocument(doc);
    m_pOnlyDoc = doc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* doc) {
    CDocTemplate::RemoveDocument(doc);
    if (m_pOnlyDoc == doc)
        m_pOnlyDoc = nullptr;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const {
    // One document at most, so there is at most one position, and GetNextDoc ends the walk after
    // it.
    return m_pOnlyDoc ? reinterpret_cast<POSITION>(static_cast<intptr_t>(1)) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& pos) const {
    CDocument* doc = pos ? m_pOnlyDoc : nullptr;
    pos = nullptr;
    return doc;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR path, BOOL makeVisible) {
    // A path is refused; only a new document can be made.
    if (path) {
        std::fprintf(stderr, "document: opening files is not supported (%s)\n", path);
        return nullptr;
    }
    CDocument* doc = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    bool created = false;
    // An existing document is reused after SaveModified agrees, with the frame of its first view;
    // otherwise a new document and frame are made.
    if (doc) {
        if (!doc->SaveModified())
            return nullptr;
        if (!doc->m_viewList.empty())
            frame = doc->m_viewList.front()->GetParentFrame();
    } else {
        doc = CreateNewDocument();
        if (!doc)
            return nullptr;
        created = true;
    }
    if (created) {
        frame = CreateNewFrame(doc, nullptr);
        if (!frame) {
            // The failed frame may already have taken the document with its last view.
            if (m_pOnlyDoc == doc) {
                RemoveDocument(doc);
                // The document is deleted directly here, since no frame or view took it.
                delete doc;
            }
            return nullptr;
        }
    }
    doc->SetTitle("Untitled");
    // When OnNewDocument fails, only a newly made frame is destroyed; a reused document and frame
    // stay as they are.
    if (!doc->OnNewDocument()) {
        if (created && frame)
            frame->DestroyWindow();
        return nullptr;
    }
    CWinThread* thread = AfxGetThread();
    // The first frame made becomes the main window of the thread and of the application, if they
    // have none yet.
    if (created && thread && !thread->m_pMainWnd)
        thread->m_pMainWnd = frame;
    CWinApp* app = AfxGetApp();
    if (created && app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    InitialUpdateFrame(frame, doc, makeVisible);
    return doc;
}

// ---- Document manager and the application's new-document road --------------------------------
CDocManager::~CDocManager() {
    // The manager owns its templates and deletes them.
    for (CDocTemplate* t : m_templateList)
        delete t;
}

void CDocManager::AddDocTemplate(CDocTemplate* docTemplate) {
    if (docTemplate)
        m_templateList.push_back(docTemplate);
}

void CDocManager::OnFileNew() {
    if (m_templateList.empty()) {
        std::fprintf(stderr, "document: no document template\n");
        return;
    }
    // Only the first template is used.
    m_templateList.front()->OpenDocumentFile(nullptr);
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR path) {
    if (m_templateList.empty())
        return nullptr;
    return m_templateList.front()->OpenDocumentFile(path);
}

int CDocManager::GetDocumentCount() const {
    int n = 0;
    // Counts documents by walking each template's positions.
    for (CDocTemplate* t : m_templateList) {
        POSITION pos = t->GetFirstDocPosition();
        while (pos) {
            t->GetNextDoc(pos);
            ++n;
        }
    }
    return n;
}

void CCommandLineInfo::ParseParam(LPCTSTR param, BOOL flag, BOOL) {
    // A parameter that is not a flag is taken as a file to open; the last one given wins.
    if (!flag && param) {
        m_strFileName = param;
        m_nShellCommand = FileOpen;
    }
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    if (!pTemplate)
        return;
    // The manager is made on the first template added.
    if (!m_pDocManager)
        m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

std::vector<CDocTemplate*> CWinApp::DocTemplates() const {
    // Returns a copy of the list; an empty list when no template was added.
    return m_pDocManager ? m_pDocManager->m_templateList : std::vector<CDocTemplate*>();
}

void CWinApp::OnFileNew() {
    if (m_pDocManager)
        m_pDocManager->OnFileNew();
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(lpszFileName) : nullptr;
}

// The host's command line carries no document for the module, so nothing is parsed: the shell
// command stays "new document".
void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    rCmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // The new-document command counts as a success only if a main window exists afterwards;
        // commands with no case here return TRUE.
        OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    default:
        return TRUE;
    }
}

namespace platform {
void DeleteDocManager(CDocManager* manager) {
    // Deleting the manager also deletes every template it holds.
    delete manager;
}
} // namespace platform
