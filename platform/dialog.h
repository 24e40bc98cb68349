// Dialogs and dialog data exchange.
//
// A dialog is created from its template (platform/resources.h): the dialog window first (class
// "#32770", the template's caption and style, its size in dialog units mapped by MapDialogRect),
// then one child window per template control, in template order, which is also the tab order.
// Template controls are not bound to any object of the program: the window itself handles them
// as a control of its kind (see platform/controls.h), and DDX_Control or SubclassDlgItem binds a
// member object later. Then WM_INITDIALOG runs OnInitDialog, and the dialog is shown when the
// template has WS_VISIBLE.
//
// Modal dialogs: DoModal disables the owner, creates the dialog and hands it to the modal-dialog
// handler. The handler (a test, or the host) may act on the dialog as a person would, end it, or
// ask for the nested message loop to run until something calls EndDialog (a timer, a posted
// message). Without a handler the dialog is printed to stderr and ends as cancelled (IDCANCEL),
// since nobody can press its buttons. The dialog is destroyed and the owner enabled again before
// DoModal returns.
#pragma once

#include "platform/controls.h"
#include "platform/resources.h"
#include "platform/wnd.h"

#include <functional>

class COleDateTime;
class CTime;

class PLATFORM_API CDataExchange {
public:
    CDataExchange(CWnd* dlgWnd, BOOL saveAndValidate);
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
    UINT m_idLastControl = 0;

    // The control's window; a missing control is reported and fails the exchange.
    HWND PrepareCtrl(int id);
    HWND PrepareEditCtrl(int id);
    // Ends the exchange as failed (after the failing control took the focus).
    [[noreturn]] void Fail();
};

class PLATFORM_API CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(LPCTSTR templateName, CWnd* parent = nullptr);
    ~CDialog() override;

    // Modeless: creates the window from the template as a child of parent (for a child-style
    // template) or owned by it. FALSE when the template does not exist or creation fails.
    using CWnd::Create;
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    virtual BOOL Create(LPCTSTR templateName, CWnd* parent = nullptr);
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnSetFont(CFont*) {}

    void MapDialogRect(LPRECT rect) const;
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* control);
    void SetDefID(UINT id);
    DWORD GetDefID() const;
    void SetHelpID(UINT id) { m_nIDHelp = id; }
    BOOL IsModal() const { return m_bModal; }
    // What DoModal answered last (valid after EndDialog).
    int GetModalResult() const { return m_nModalResult; }

    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL CreateFromTemplate(UINT templateId, CWnd* parent);
    BOOL m_bModal = FALSE;
    BOOL m_bEnded = FALSE;

    DECLARE_MESSAGE_MAP()
};

namespace platform {

// Creates the controls of a template inside an existing window (dialogs and form views).
PLATFORM_API BOOL CreateTemplateControls(CWnd* parent, const DialogTemplate& dlgTemplate);
// The window class name a template control kind stands for ("EDIT" -> "Edit").
PLATFORM_API const char* ControlClassName(const std::string& kind);

// Decides what happens to a modal dialog once it is up: act on it (e.g. with the test driver),
// then return true to run its nested message loop until something calls EndDialog, or false to
// end it at once (as cancelled, unless the handler ended it already).
using ModalDialogHandler = std::function<bool(CDialog& dialog)>;
PLATFORM_API ModalDialogHandler SetModalDialogHandler(ModalDialogHandler handler);

} // namespace platform

// ---- Data exchange ---------------------------------------------------------------------------
PLATFORM_API void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
PLATFORM_API void DDX_Text(CDataExchange* pDX, int id, CString& value);
PLATFORM_API void DDX_Text(CDataExchange* pDX, int id, int& value);
PLATFORM_API void DDX_Text(CDataExchange* pDX, int id, UINT& value);
PLATFORM_API void DDX_Text(CDataExchange* pDX, int id, long& value);
// (DWORD is UINT here, so the UINT form serves both.)
PLATFORM_API void DDX_Text(CDataExchange* pDX, int id, BYTE& value);
PLATFORM_API void DDX_Text(CDataExchange* pDX, int id, short& value);
PLATFORM_API void DDX_Text(CDataExchange* pDX, int id, double& value);
PLATFORM_API void DDX_Check(CDataExchange* pDX, int id, int& value);
// The group runs from the control id (which should have WS_GROUP) to the next control with
// WS_GROUP; the value is the index of the checked radio button in it, -1 when none is.
PLATFORM_API void DDX_Radio(CDataExchange* pDX, int id, int& value);
PLATFORM_API void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
PLATFORM_API void DDX_CBString(CDataExchange* pDX, int id, CString& value);
PLATFORM_API void DDX_CBStringExact(CDataExchange* pDX, int id, CString& value);
PLATFORM_API void DDX_LBIndex(CDataExchange* pDX, int id, int& index);
PLATFORM_API void DDX_DateTimeCtrl(CDataExchange* pDX, int id, COleDateTime& value);
PLATFORM_API void DDX_DateTimeCtrl(CDataExchange* pDX, int id, CTime& value);
PLATFORM_API void DDX_IPAddress(CDataExchange* pDX, int id, DWORD& value);
// On load limits the text of the last exchanged edit; on save refuses a longer text.
PLATFORM_API void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);
PLATFORM_API void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
PLATFORM_API void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
PLATFORM_API void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
PLATFORM_API void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
PLATFORM_API void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);

PLATFORM_API void AfxSetWindowText(HWND hWnd, LPCTSTR text);
