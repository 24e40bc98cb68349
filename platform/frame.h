// Frame windows, views, documents and document templates; status bars and splitters.
//
// The single-document road: CWinApp::OnFileNew asks the first document template for a new
// document; CSingleDocTemplate makes the document, the frame and the view from their run-time
// classes (CRuntimeClass::CreateObject), the frame's WM_CREATE runs OnCreateClient with the
// creation context (which makes the view), the document's OnNewDocument runs, and the template's
// InitialUpdateFrame gives every view of the frame its OnInitialUpdate and shows the frame. The
// first frame becomes the application's main window.
//
// Lifetime as on the original platform: frames and views delete themselves when their windows
// are destroyed (PostNcDestroy); a document deletes itself when its last view goes; the document
// manager deletes its templates; the application's main-window pointer is cleared when the main
// frame is destroyed.
//
// Commands: a frame offers a command to its active view first, then to itself, then to the
// application. Before a popup menu of the frame is shown (WM_INITMENUPOPUP, which the test
// driver sends when it opens a menu), each item's ON_UPDATE_COMMAND_UI handler runs; with
// m_bAutoMenuEnable, an item whose command nobody handles is greyed.
#pragma once

#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/wnd.h"

#include <vector>

#define WM_INITIALUPDATE 0x0364
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_PANE_LAST 0xE9FF
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)
#define ID_FILE_NEW 0xE100
#define ID_APP_EXIT 0xE141
#define ID_APP_ABOUT 0xE140

class CDocument;
class CView;
class CFrameWnd;
class CDocTemplate;

struct PLATFORM_API CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// ---- Documents -------------------------------------------------------------------------------
class PLATFORM_API CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    virtual void SetTitle(LPCTSTR title);
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetPathName(LPCTSTR path, BOOL addToMRU = TRUE);
    const CString& GetPathName() const { return m_strPathName; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR path);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}
    virtual BOOL SaveModified() { return TRUE; }
    virtual BOOL CanCloseFrame(CFrameWnd*) { return TRUE; }
    void Serialize(CArchive&) override {}

    void AddView(CView* view);
    void RemoveView(CView* view);
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& pos) const;
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bModified = FALSE;
    BOOL m_bAutoDelete = TRUE;
    std::vector<CView*> m_viewList;

protected:
    DECLARE_MESSAGE_MAP()
};

// ---- Views -----------------------------------------------------------------------------------
class PLATFORM_API CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;
    CDocument* GetDocument() const { return m_pDocument; }
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnDraw(CDC*) {}
    virtual void OnActivateView(BOOL, CView*, CView*) {}

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();

    CDocument* m_pDocument = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
};

// ---- Control bars ----------------------------------------------------------------------------
class PLATFORM_API CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    void EnableDocking(DWORD) {}
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }
    // Height a bar takes in its frame's layout.
    virtual int BarHeight() const { return 20; }
    DWORD m_dwStyle = 0;
};

class PLATFORM_API CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    using CWnd::Create;
    virtual BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT id = AFX_IDW_STATUS_BAR);
    using CWnd::CreateEx;
    virtual BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = 0,
                          DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                          UINT id = AFX_IDW_STATUS_BAR);
    // One pane per id; ID_SEPARATOR panes start empty, others with the id's string.
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetItemRect(int index, LPRECT rect) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    void GetPaneText(int index, CString& text) const;
    CStatusBarCtrl& GetStatusBarCtrl() const;

private:
    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
    };
    void Layout();
    std::vector<Pane> m_panes;
    // The bar's window seen as a status-bar control: an unbound object on the same handle.
    mutable CStatusBarCtrl m_ctrlView;

public:
    ~CStatusBar() override;
};

// ---- Frames ----------------------------------------------------------------------------------
class PLATFORM_API CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    static const CRect rectDefault;
    CFrameWnd();
    ~CFrameWnd() override;

    using CWnd::Create;
    virtual BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style = WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CWnd* parent = nullptr,
                        LPCTSTR menuName = nullptr, DWORD exStyle = 0,
                        CCreateContext* context = nullptr);
    // Creates the frame with the menu of that resource id (when there is one) and the title of
    // the string of that id (its part before a '\n').
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
    virtual void RecalcLayout(BOOL notify = TRUE);
    virtual void ActivateFrame(int cmdShow = -1);
    void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    void EnableDocking(DWORD) {}
    void DockControlBar(CControlBar*, UINT = 0, LPCRECT = nullptr) {}
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    void SetMessageText(LPCTSTR text);
    CWnd* GetMessageBar();
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR title) { m_strTitle = title; }

    BOOL IsFrameWnd() const override { return TRUE; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnTimer(UINT_PTR nIDEvent);

    BOOL m_bAutoMenuEnable = TRUE;
    HMENU m_hMenuDefault = nullptr;
    UINT m_nIDHelp = 0;
    CString m_strTitle;

protected:
    CView* m_pViewActive = nullptr;
    CDocument* m_pDocumentForTitle = nullptr;
    CMenu m_menu; // the menu LoadFrame loaded; destroyed with the frame object

    DECLARE_MESSAGE_MAP()
};

// ---- Splitter --------------------------------------------------------------------------------
// A static splitter: panes in a fixed grid, laid out from the columns' and rows' ideal sizes
// (the last column and row take what is left), with a 4-pixel bar between panes.
class PLATFORM_API CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    static constexpr int kBarSize = 4;
    CSplitterWnd() = default;
    virtual BOOL CreateStatic(CWnd* parent, int rows, int cols, DWORD style = WS_CHILD | WS_VISIBLE,
                              UINT id = AFX_IDW_PANE_FIRST);
    virtual BOOL CreateView(int row, int col, CRuntimeClass* viewClass, SIZE initialSize,
                            CCreateContext* context);
    int IdFromRowCol(int row, int col) const;
    CWnd* GetPane(int row, int col) const;
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    void SetColumnInfo(int col, int ideal, int minimum);
    void GetColumnInfo(int col, int& current, int& minimum) const;
    void SetRowInfo(int row, int ideal, int minimum);
    void GetRowInfo(int row, int& current, int& minimum) const;
    virtual void RecalcLayout();
    virtual void SetActivePane(int row, int col, CWnd* wnd = nullptr);
    virtual CWnd* GetActivePane(int* row = nullptr, int* col = nullptr);

    afx_msg void OnSize(UINT nType, int cx, int cy);

protected:
    struct Info {
        int ideal = 0;
        int minimum = 0;
        int current = 0;
    };
    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<Info> m_cols;
    std::vector<Info> m_rows;
    int m_activeRow = -1;
    int m_activeCol = -1;

    DECLARE_MESSAGE_MAP()
};

// ---- Document templates ----------------------------------------------------------------------
class PLATFORM_API CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    CDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                 CRuntimeClass* viewClass);
    ~CDocTemplate() override;
    virtual CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) = 0;
    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);
    virtual void AddDocument(CDocument* doc);
    virtual void RemoveDocument(CDocument* doc);
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& pos) const = 0;

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
};

class PLATFORM_API CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT resourceId, CRuntimeClass* docClass, CRuntimeClass* frameClass,
                       CRuntimeClass* viewClass);
    ~CSingleDocTemplate() override;
    // NULL path: a new untitled document in a new frame (or the existing document renewed).
    CDocument* OpenDocumentFile(LPCTSTR path, BOOL makeVisible = TRUE) override;
    void AddDocument(CDocument* doc) override;
    void RemoveDocument(CDocument* doc) override;
    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& pos) const override;

    CDocument* m_pOnlyDoc = nullptr;
};

class PLATFORM_API CDocManager {
public:
    CDocManager() = default;
    virtual ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;
    virtual void AddDocTemplate(CDocTemplate* docTemplate);
    virtual void OnFileNew();
    virtual CDocument* OpenDocumentFile(LPCTSTR path);
    int GetDocumentCount() const;
    std::vector<CDocTemplate*> m_templateList;
};

class PLATFORM_API CCommandLineInfo : public CObject {
public:
    enum {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1
    } m_nShellCommand = FileNew;
    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    CString m_strFileName;
    virtual void ParseParam(LPCTSTR param, BOOL flag, BOOL last);
};
