/*
 * Builds dialogs from in-program templates, runs them modeless or modal, and moves values between
 * member variables and controls. CreateFromTemplate looks up a template, creates a hidden "#32770"
 * window sized from dialog units, adds the controls through CreateTemplateControls, sends
 * WM_INITDIALOG (answered by OnInitDialog, which loads the controls with UpdateData(FALSE)) and
 * shows the window. DoModal disables the owner, asks a replaceable modal handler whether to run a
 * modal loop, and EndDialog records the result and ends that loop. UpdateData runs DoDataExchange;
 * each DDX_/DDV_ function handles one control and calls Fail on bad input, which throws a user
 * exception that UpdateData turns into FALSE.
 */
#include "platform/dialog.h"

#include "platform/datetime.h"
#include "platform/msgbox.h"
#include "platform/winapp.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <strings.h>

#ifndef DM_GETDEFID
// Defined only when the headers lack them; a DM_GETDEFID reply whose high word is DC_HASDEFID
// carries a default button id in its low word, which PreTranslateMessage checks for.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B
#endif

namespace {

// A function-local static, built on first use and empty until SetModalDialogHandler fills it;
// while it is empty DoModal uses DefaultModal.
platform::ModalDialogHandler& ModalHandler() {
    static platform::ModalDialogHandler h;
    return h;
}

// With no handler installed, the dialog is logged to stderr and false is returned, so DoModal ends
// it with IDCANCEL without running a loop.
bool DefaultModal(CDialog& dialog) {
    CString caption;
    dialog.GetWindowText(caption);
    std::fprintf(stderr, "[dialog] %s (template %u): no one to answer, cancelled\n",
                 caption.GetString(), dialog.m_nIDTemplate);
    return false;
}

// A name made from an integer id carries the id in the pointer value; any other name is read as
// decimal digits, and strtoul yields 0 when none lead, e.g. "130" gives 130 and "IDD_MAIN" gives
// 0.
UINT TemplateIdOf(LPCTSTR name) {
    if (IS_INTRESOURCE(name))
        return static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
    return static_cast<UINT>(std::strtoul(name, nullptr, 10));
}

bool IsEditClass(HWND h) {
    char cls[64] = {};
    ::GetClassName(h, cls, sizeof(cls));
    return strcasecmp(cls, WC_EDIT) == 0;
}

} // namespace

namespace platform {

// A kind missing from the table is used as the class name itself; the returned pointer then points
// into kind, so it is valid only while that string lives unchanged.
const char* ControlClassName(const std::string& kind) {
    struct Kind {
        const char* kind;
        const char* cls;
    };
    static const Kind kKinds[] = {
        {"STATIC", WC_STATIC},       {"BUTTON", WC_BUTTON},         {"EDIT", WC_EDIT},
        {"COMBOBOX", WC_COMBOBOX},   {"LISTBOX", WC_LISTBOX},       {"LISTVIEW", WC_LISTVIEW},
        {"IPADDRESS", WC_IPADDRESS}, {"DATETIME", WC_DATETIMEPICK}, {"TAB", WC_TABCONTROL},
        {"ANIMATE", WC_ANIMATE},     {"PROGRESS", WC_PROGRESS},     {"SCROLLBAR", WC_SCROLLBAR},
        {"SPIN", WC_UPDOWN},         {"HEADER", WC_HEADER},
    };
    // Matching is exact and case-sensitive: "Edit" is not mapped.
    for (const Kind& k : kKinds)
        if (kind == k.kind)
            return k.cls;
    return kind.c_str();
}

// Stops with FALSE at the first control that cannot be created, leaving the earlier ones in place;
// CreateFromTemplate then destroys the whole dialog.
BOOL CreateTemplateControls(CWnd* parent, const DialogTemplate& dlgTemplate) {
    for (const DialogControlTemplate& c : dlgTemplate.controls) {
        // Each corner is converted on its own, e.g. x = 10 and cx = 50 give the corners 10 and 60,
        // each then turned into pixels.
        CRect rc(c.x, c.y, c.x + c.cx, c.y + c.cy);
        rc.left = DialogUnitsToPixelsX(rc.left);
        rc.right = DialogUnitsToPixelsX(rc.right);
        rc.top = DialogUnitsToPixelsY(rc.top);
        rc.bottom = DialogUnitsToPixelsY(rc.bottom);
        // The window is created through a plain object and then left unbound: the control
        // class of its window answers its messages until a member object subclasses it.
        CWnd creator;
        std::string text = c.text;
        // An icon static's text holds a decimal icon resource id rather than a caption, so it is
        // created with empty text and the icon is set afterwards via STM_SETICON.
        bool icon = c.kind == "STATIC" && (c.style & SS_TYPEMASK) == SS_ICON;
        if (!creator.CreateEx(c.exStyle, ControlClassName(c.kind), icon ? "" : text.c_str(),
                              c.style | WS_CHILD, rc, parent, static_cast<UINT>(c.id)))
            return FALSE;
        HWND h = creator.Detach();
        if (icon && !text.empty())
            ::SendMessage(h, STM_SETICON,
                          reinterpret_cast<WPARAM>(LoadIconResource(
                              static_cast<UINT>(std::strtoul(text.c_str(), nullptr, 10)))),
                          0);
        // Combo boxes get their entries by CB_ADDSTRING; for other kinds entries are added only
        // when FromHandle yields a CListBox object, and are dropped otherwise.
        for (const std::string& entry : c.entries) {
            if (c.kind == "COMBOBOX")
                ::SendMessage(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
            else if (auto* lb = dynamic_cast<CListBox*>(CWnd::FromHandle(h)))
                lb->AddString(entry.c_str());
        }
    }
    return TRUE;
}

// Returns the previous handler so a caller can put it back later.
ModalDialogHandler SetModalDialogHandler(ModalDialogHandler handler) {
    ModalDialogHandler old = ModalHandler();
    ModalHandler() = std::move(handler);
    return old;
}

} // namespace platform

// ---- CDataExchange ---------------------------------------------------------------------------
CDataExchange::CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dlgWnd) {}

// A missing control is logged and Fail throws, so the bookkeeping below runs only for a found
// control; the edit flag is cleared here and set again by PrepareEditCtrl.
HWND CDataExchange::PrepareCtrl(int id) {
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (!h) {
        std::fprintf(stderr, "data exchange: no control with id %d\n", id);
        Fail();
    }
    m_hWndLastControl = h;
    m_idLastControl = static_cast<UINT>(id);
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
    HWND h = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return h;
}

// Only while saving does focus go back to the last prepared control, with all of its text selected
// if it was an edit; the throw happens in both directions.
void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_hWndLastControl && ::IsWindow(m_hWndLastControl)) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

// Dialog data exchange belongs to every window, not only to dialogs.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    // Only CUserException pointers are caught and deleted; members assigned before the failing
    // control keep their new values, and other exceptions pass through.
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// ---- CDialog ---------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {
    // The help id defaults to the template id; the constructor taking a name leaves it unset.
    m_nIDHelp = templateId;
}

CDialog::CDialog(LPCTSTR templateName, CWnd* parent)
    : m_nIDTemplate(TemplateIdOf(templateName)), m_lpszTemplateName(templateName),
      m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

// Modeless creation; a null parent keeps the one given to the constructor.
BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDTemplate = templateId;
    if (parent)
        m_pParentWnd = parent;
    m_bModal = FALSE;
    return CreateFromTemplate(templateId, m_pParentWnd);
}

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent) {
    m_lpszTemplateName = templateName;
    return Create(TemplateIdOf(templateName), parent);
}

BOOL CDialog::CreateFromTemplate(UINT templateId, CWnd* parent) {
    const platform::DialogTemplate* t = platform::FindDialogTemplate(templateId);
    if (!t) {
        std::fprintf(stderr, "dialog: no template %u\n", templateId);
        return FALSE;
    }
    // Child-style templates need a parent: the main window is used when none is given, and
    // creation fails if there is none either.
    bool child = (t->style & WS_CHILD) != 0;
    if (child && !parent)
        parent = AfxGetMainWnd();
    if (child && !parent)
        return FALSE;
    CRect rc(t->x, t->y, t->x + t->cx, t->y + t->cy);
    MapDialogRect(&rc);
    // WS_VISIBLE is stripped so controls and WM_INITDIALOG are set up before anything shows; the
    // window is shown at the end only if the template asked for it.
    if (!CreateEx(t->exStyle, "#32770", t->caption.c_str(), t->style & ~WS_VISIBLE, rc.left, rc.top,
                  rc.Width(), rc.Height(), parent ? parent->GetSafeHwnd() : nullptr, nullptr,
                  nullptr))
        return FALSE;
    // The template gives the client area; grow the window by its frame.
    CRect want(0, 0, rc.Width(), rc.Height());
    // CalcWindowRect grows the client rectangle by the frame; a resize is sent only when the sizes
    // differ.
    CalcWindowRect(&want);
    if (want.Width() != rc.Width() || want.Height() != rc.Height())
        SetWindowPos(nullptr, 0, 0, want.Width(), want.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A top-level template placed at 0,0 is centred over its parent instead.
    if (!child && t->x == 0 && t->y == 0)
        CenterWindow(parent);
    // OnInitDialog may destroy the window, so the handle is kept and checked with ::IsWindow
    // afterwards rather than through the object.
    HWND self = m_hWnd;
    if (!platform::CreateTemplateControls(this, *t)) {
        DestroyWindow();
        return FALSE;
    }
    // A nonzero WM_INITDIALOG reply asks for focus on the first tab stop; the default OnInitDialog
    // returns TRUE.
    BOOL focusDefault = static_cast<BOOL>(SendMessage(WM_INITDIALOG, 0, 0));
    if (!::IsWindow(self))
        return FALSE;
    if (focusDefault && !child) {
        CWnd* first = GetNextDlgTabItem(nullptr);
        if (first)
            first->SetFocus();
    }
    if (t->style & WS_VISIBLE)
        ShowWindow(SW_SHOW);
    return TRUE;
}

// The owner is the top-level parent, or else the main window, and is dropped if no longer a
// window. It is disabled only if it was enabled, and re-enabled only then. Returns -1 if creation
// fails, otherwise the value EndDialog recorded, still -1 if nothing ended the dialog.
INT_PTR CDialog::DoModal() {
    CWnd* owner = m_pParentWnd ? m_pParentWnd->GetTopLevelParent() : AfxGetMainWnd();
    if (owner && !owner->IsWindow())
        owner = nullptr;
    bool ownerWasEnabled = owner && owner->IsWindowEnabled();
    const HWND hOwner = owner ? owner->m_hWnd : nullptr;
    if (ownerWasEnabled)
        owner->EnableWindow(FALSE);
    m_bModal = TRUE;
    m_bEnded = FALSE;
    m_nModalResult = -1;
    UINT id = m_nIDTemplate;
    if (!CreateFromTemplate(id, owner)) {
        if (ownerWasEnabled && owner->IsWindow())
            owner->EnableWindow(TRUE);
        m_bModal = FALSE;
        return -1;
    }
    // OnInitDialog may already have called EndDialog; then the dialog is neither shown nor passed
    // to the handler.
    if (!m_bEnded)
        ShowWindow(SW_SHOW);
    if (!m_bEnded && IsWindow()) {
        // The handler is copied, so it keeps running even if it installs another handler during
        // the call.
        platform::ModalDialogHandler handler = ModalHandler();
        bool runLoop = handler ? handler(*this) : DefaultModal(*this);
        // The handler may itself end or destroy the dialog; true runs the modal loop without idle
        // messages, false cancels.
        if (!m_bEnded && IsWindow()) {
            if (runLoop)
                RunModalLoop(MLF_NOIDLEMSG);
            else
                EndDialog(IDCANCEL);
        }
    }
    int result = m_nModalResult;
    // The owner may have been destroyed (and its object deleted) while the dialog ran: only its
    // handle is trusted here.
    if (ownerWasEnabled && ::IsWindow(hOwner))
        ::EnableWindow(hOwner, TRUE);
    // Whatever way the dialog ended, its window is destroyed before returning.
    if (IsWindow())
        DestroyWindow();
    m_bModal = FALSE;
    return result;
}

// Modal dialogs record the result and stop a running loop; in every case the window is only
// hidden, and DoModal destroys it once the loop is over.
void CDialog::EndDialog(int result) {
    m_bEnded = TRUE;
    if (m_bModal) {
        m_nModalResult = result;
        if (m_bInModalLoop)
            EndModalLoop(result);
    }
    if (IsWindow())
        ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

// A failed validation leaves the dialog open with focus already moved to the offending control by
// Fail.
void CDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::MapDialogRect(LPRECT rect) const {
    rect->left = platform::DialogUnitsToPixelsX(rect->left);
    rect->right = platform::DialogUnitsToPixelsX(rect->right);
    rect->top = platform::DialogUnitsToPixelsY(rect->top);
    rect->bottom = platform::DialogUnitsToPixelsY(rect->bottom);
}

// Starts from the focused window; when GetNextDlgTabItem finds nothing, focus stays put.
void CDialog::NextDlgCtrl() const {
    CWnd* next = GetNextDlgTabItem(CWnd::GetFocus(), FALSE);
    if (next)
        next->SetFocus();
}

void CDialog::PrevDlgCtrl() const {
    CWnd* prev = GetNextDlgTabItem(CWnd::GetFocus(), TRUE);
    if (prev)
        prev->SetFocus();
}

// Edit controls get their whole text selected, as Fail does for a bad entry.
void CDialog::GotoDlgCtrl(CWnd* control) {
    if (!control)
        return;
    control->SetFocus();
    if (IsEditClass(control->m_hWnd))
        control->SendMessage(EM_SETSEL, 0, -1);
}

// Both default-button calls go through messages handled in DefWindowProc, so a subclass that
// answers them differently is honoured.
void CDialog::SetDefID(UINT id) {
    SendMessage(DM_SETDEFID, id, 0);
}

DWORD CDialog::GetDefID() const {
    return static_cast<DWORD>(const_cast<CDialog*>(this)->SendMessage(DM_GETDEFID, 0, 0));
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_CLOSE:
        // Closing is turned into an IDCANCEL command, so OnCancel or its override decides what
        // happens.
        SendMessage(WM_COMMAND, IDCANCEL, 0);
        return 0;
    // The dialog manager knows push buttons by their dialog codes, not by their styles, so an
    // owner-drawn button that answers as a (default) push button takes part like any other.
    case DM_GETDEFID:
        // The first child answering DLGC_DEFPUSHBUTTON wins; 0 means no default, and
        // PreTranslateMessage then falls back to IDOK.
        for (CWnd* c : GetChildren()) {
            if (c->SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON)
                return MAKELONG(c->GetDlgCtrlID(), DC_HASDEFID);
        }
        return 0;
    case DM_SETDEFID:
        // Every current default other than the new id is demoted, and the new id is promoted only
        // if it answers as a push button, e.g. SetDefID(IDOK) while IDCANCEL is default restyles
        // IDCANCEL as BS_PUSHBUTTON and IDOK as BS_DEFPUSHBUTTON.
        for (CWnd* c : GetChildren()) {
            const LRESULT code = c->SendMessage(WM_GETDLGCODE);
            const bool isNew = static_cast<UINT>(c->GetDlgCtrlID()) == static_cast<UINT>(wParam);
            if ((code & DLGC_DEFPUSHBUTTON) && !isNew)
                c->SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
            else if (isNew && (code & (DLGC_UNDEFPUSHBUTTON | DLGC_DEFPUSHBUTTON)))
                c->SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        }
        return TRUE;
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    // Only key-downs aimed at a child of this dialog are handled here; handled keys return TRUE so
    // they are not dispatched further.
    if (!msg || msg->message != WM_KEYDOWN || !::IsChild(m_hWnd, msg->hwnd))
        return CWnd::PreTranslateMessage(msg);
    switch (msg->wParam) {
    case VK_RETURN: {
        DWORD def = GetDefID();
        // A reply of MAKELONG(1002, DC_HASDEFID) sends BN_CLICKED for control 1002 with its
        // handle; a reply of 0 sends it for IDOK.
        UINT id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
        SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                    reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, static_cast<int>(id))));
        return TRUE;
    }
    case VK_ESCAPE:
        SendMessage(WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    case VK_TAB:
        // The Shift state is not read, so every Tab moves focus forward.
        NextDlgCtrl();
        return TRUE;
    default:
        return CWnd::PreTranslateMessage(msg);
    }
}

// ---- Data exchange ---------------------------------------------------------------------------
namespace {

CString ControlText(HWND h) {
    int n = ::GetWindowTextLength(h);
    // One extra character holds the terminator; an empty control gives "".
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    ::GetWindowText(h, &buf[0], n + 1);
    return CString(buf.c_str());
}

// Parses a whole signed number; false for anything else.
bool ParseLong(const CString& text, long long& out) {
    // Trims first, then rejects empty text, overflow reported through errno and trailing
    // characters: " 42 " gives 42, while "42x" and "" give false.
    CString t = text;
    t.Trim();
    if (t.IsEmpty())
        return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(t.GetString(), &end, 10);
    if (errno != 0 || *end != '\0')
        return false;
    out = v;
    return true;
}

// Loading writes the value as decimal text. Saving parses and checks the range before the cast, so
// a BYTE given "300" shows the prompt and fails; the member is assigned only when the text is
// valid, since Fail throws.
template <class T>
void ExchangeInteger(CDataExchange* pDX, int id, T& value, long long lo, long long hi,
                     const char* prompt) {
    HWND h = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        AfxSetWindowText(h, std::to_string(value).c_str());
        return;
    }
    long long v = 0;
    if (!ParseLong(ControlText(h), v) || v < lo || v > hi) {
        AfxMessageBox(prompt, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = static_cast<T>(v);
}

// Does nothing while loading; lo and hi are passed to the printf-style format, so its conversions
// must match T.
template <class T> void CheckRange(CDataExchange* pDX, T value, T lo, T hi, const char* format) {
    if (!pDX->m_bSaveAndValidate || (value >= lo && value <= hi))
        return;
    CString msg;
    msg.Format(format, lo, hi);
    AfxMessageBox(msg, MB_ICONEXCLAMATION);
    pDX->Fail();
}

} // namespace

void AfxSetWindowText(HWND hWnd, LPCTSTR text) {
    // Only a real change is written, so an exchange does not fire needless change notices.
    if (ControlText(hWnd) != CString(text ? text : ""))
        ::SetWindowText(hWnd, text);
}

// An already bound control is skipped, so repeated UpdateData calls subclass it only once; a
// failed subclass fails the exchange.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    if (control.m_hWnd)
        return;
    HWND h = pDX->PrepareCtrl(id);
    if (!control.SubclassWindow(h)) {
        std::fprintf(stderr, "data exchange: control %d is bound to another object\n", id);
        pDX->Fail();
    }
}

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    HWND h = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = ControlText(h);
    else
        AfxSetWindowText(h, value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    ExchangeInteger(pDX, id, value, INT32_MIN, INT32_MAX, "Please enter an integer.");
}

void DDX_Text(CDataExchange* pDX, int id, UINT& value) {
    // The lower bound 0 rejects negative text such as "-1".
    ExchangeInteger(pDX, id, value, 0, UINT32_MAX, "Please enter a positive integer.");
}

void DDX_Text(CDataExchange* pDX, int id, long& value) {
    ExchangeInteger(pDX, id, value, INT32_MIN, INT32_MAX, "Please enter an integer.");
}

void DDX_Text(CDataExchange* pDX, int id, BYTE& value) {
    ExchangeInteger(pDX, id, value, 0, 255, "Please enter an integer between 0 and 255.");
}

void DDX_Text(CDataExchange* pDX, int id, short& value) {
    ExchangeInteger(pDX, id, value, INT16_MIN, INT16_MAX,
                    "Please enter an integer between -32768 and 32767.");
}

void DDX_Text(CDataExchange* pDX, int id, double& value) {
    HWND h = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        char buf[64];
        // Up to 15 significant digits, so 0.1 is written as "0.1".
        std::snprintf(buf, sizeof(buf), "%.15g", value);
        AfxSetWindowText(h, buf);
        return;
    }
    CString t = ControlText(h);
    t.Trim();
    char* end = nullptr;
    double v = std::strtod(t.GetString(), &end);
    // Empty text or any trailing character fails; strtod also accepts forms such as "1e3".
    if (t.IsEmpty() || *end != '\0') {
        AfxMessageBox("Please enter a number.", MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = v;
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    HWND h = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(h, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// Walks the dialog's children from the control with this id up to the next WS_GROUP child,
// counting only radio buttons. Saving stores the index of the first checked one, or -1 if none;
// loading checks the button at that index and clears the rest, so -1 clears all. Three buttons
// with the second checked give 1.
void DDX_Radio(CDataExchange* pDX, int id, int& value) {
    HWND first = pDX->PrepareCtrl(id);
    CWnd* parent = pDX->m_pDlgWnd;
    std::vector<CWnd*> children = parent->GetChildren();
    size_t start = 0;
    while (start < children.size() && children[start]->m_hWnd != first)
        ++start;
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (size_t i = start; i < children.size(); ++i) {
        CWnd* c = children[i];
        DWORD style = c->GetStyle();
        if (i != start && (style & WS_GROUP))
            break;
        UINT type = style & BS_TYPEMASK;
        if (c->GetClassName().CompareNoCase(WC_BUTTON) != 0 ||
            (type != BS_RADIOBUTTON && type != BS_AUTORADIOBUTTON))
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (c->SendMessage(BM_GETCHECK, 0, 0) == BST_CHECKED && value < 0)
                value = index;
        } else {
            c->SendMessage(BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
    HWND h = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(h, CB_GETCURSEL, 0, 0));
    else
        ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

namespace {
// Loading searches the whole list (start -1) with the given find message: CB_FINDSTRING matches a
// case-insensitive prefix, CB_FINDSTRINGEXACT the whole string. Saving reads the control's window
// text.
void ExchangeComboString(CDataExchange* pDX, int id, CString& value, UINT findMessage) {
    HWND h = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        value = ControlText(h);
        return;
    }
    int found = static_cast<int>(::SendMessage(h, findMessage, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(value.GetString())));
    if (found >= 0)
        ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    else
        AfxSetWindowText(h, value); // ignored by a drop-down list
}
} // namespace

void DDX_CBString(CDataExchange* pDX, int id, CString& value) {
    ExchangeComboString(pDX, id, value, CB_FINDSTRING);
}

void DDX_CBStringExact(CDataExchange* pDX, int id, CString& value) {
    ExchangeComboString(pDX, id, value, CB_FINDSTRINGEXACT);
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& index) {
    HWND h = pDX->PrepareCtrl(id);
    auto* lb = dynamic_cast<CListBox*>(CWnd::FromHandle(h));
    // Without a CListBox object bound to the control nothing is exchanged and no failure is
    // raised; the date-time exchanges below behave alike.
    if (!lb)
        return;
    if (pDX->m_bSaveAndValidate)
        index = lb->GetCurSel();
    else
        lb->SetCurSel(index);
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int id, COleDateTime& value) {
    HWND h = pDX->PrepareCtrl(id);
    auto* dt = dynamic_cast<CDateTimeCtrl*>(CWnd::FromHandle(h));
    if (!dt)
        return;
    if (pDX->m_bSaveAndValidate)
        dt->GetTime(value);
    else
        dt->SetTime(value);
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int id, CTime& value) {
    HWND h = pDX->PrepareCtrl(id);
    auto* dt = dynamic_cast<CDateTimeCtrl*>(CWnd::FromHandle(h));
    if (!dt)
        return;
    if (pDX->m_bSaveAndValidate)
        dt->GetTime(value);
    else
        dt->SetTime(&value);
}

void DDX_IPAddress(CDataExchange* pDX, int id, DWORD& value) {
    HWND h = pDX->PrepareCtrl(id);
    // The address travels as one packed DWORD in both directions.
    if (pDX->m_bSaveAndValidate)
        ::SendMessage(h, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&value));
    else
        ::SendMessage(h, IPM_SETADDRESS, 0, static_cast<LPARAM>(value));
}

// Loading limits the last prepared control, so this must follow its DDX call; combo boxes get
// CB_LIMITTEXT, all other classes EM_LIMITTEXT. Saving checks the length of the already exchanged
// value.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars) {
    if (!pDX->m_bSaveAndValidate) {
        HWND h = pDX->m_hWndLastControl;
        if (!h)
            return;
        char cls[64] = {};
        ::GetClassName(h, cls, sizeof(cls));
        if (strcasecmp(cls, WC_COMBOBOX) == 0)
            ::SendMessage(h, CB_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
        else
            ::SendMessage(h, EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
        return;
    }
    if (value.GetLength() > maxChars) {
        CString msg;
        msg.Format("Please enter no more than %d characters.", maxChars);
        AfxMessageBox(msg, MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    CheckRange(pDX, value, minVal, maxVal, "Please enter an integer between %d and %d.");
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    CheckRange(pDX, value, minVal, maxVal, "Please enter an integer between %u and %u.");
}

void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
    DDV_MinMaxUInt(pDX, value, minVal, maxVal);
}

void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
    CheckRange(pDX, value, minVal, maxVal, "Please enter an integer between %ld and %ld.");
}

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
    // The bytes are widened to int so they match the %d conversions in the message.
    CheckRange(pDX, static_cast<int>(value), static_cast<int>(minVal), static_cast<int>(maxVal),
               "Please enter an integer between %d and %d.");
}
