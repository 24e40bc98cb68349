/*
 * Runs file open and save dialogs without a screen. DoModal packs the constructor's settings and
 * m_ofn into a request and passes it to one process-wide handler function, then keeps the answered
 * path. The name, extension, title and folder accessors all cut that stored path at its last slash
 * or backslash.
 */
#include "platform/file_dialog.h"

#include <algorithm>
#include <cstdio>

namespace {

// A function-local static, so the handler exists on first use. It stays empty until
// SetFileDialogHandler puts a function in it.
platform::FileDialogHandler& Handler() {
    static platform::FileDialogHandler h;
    return h;
}

// ReverseFind gives -1 when the character is absent, so the result is -1 when the path has neither
// separator; for "a\b/c.txt" the slash at 3 wins over the backslash at 1.
int LastSeparator(const CString& path) {
    return std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
}

} // namespace

namespace platform {
// Hands back the handler it replaced, so a caller can put it back afterwards.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
    FileDialogHandler old = Handler();
    Handler() = std::move(handler);
    return old;
}
} // namespace platform

IMPLEMENT_DYNAMIC(CFileDialog, CWnd)

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defExt, LPCTSTR fileName, DWORD flags,
                         LPCTSTR filter, CWnd* parent)
    : m_bOpen(openFileDialog), m_defExt(defExt ? defExt : ""), m_fileName(fileName ? fileName : ""),
      m_filter(filter ? filter : ""), m_pParent(parent) {
    m_ofn.Flags = flags;
}

INT_PTR CFileDialog::DoModal() {
    platform::FileDialogRequest request;
    request.open = m_bOpen != FALSE;
    // A parent window given to the constructor takes precedence over m_ofn.hwndOwner.
    request.owner = m_pParent ? m_pParent->GetSafeHwnd() : m_ofn.hwndOwner;
    request.defaultExt = m_defExt;
    request.fileName = m_fileName;
    request.filter = m_filter;
    request.title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "";
    request.initialDir = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "";
    request.flags = m_ofn.Flags;
    platform::FileDialogAnswer answer;
    if (Handler()) {
        answer = Handler()(request);
    } else {
        std::fprintf(stderr, "[file dialog] %s %s: no one to answer, cancelled\n",
                     request.open ? "open" : "save", request.title.GetString());
    }
    // A default answer has ok false, so a missing handler ends here with IDCANCEL and m_path
    // unchanged.
    if (!answer.ok)
        return IDCANCEL;
    m_path = answer.path;
    // A name typed without an extension gets the default one.
    if (!m_defExt.IsEmpty() && GetFileExt().IsEmpty())
        m_path += "." + m_defExt;
    // The copy is cut to nMaxFile - 1 characters and then terminated; with nMaxFile 5 and the path
    // "a/b.txt", the buffer gets "a/b.".
    if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0) {
        int n = std::min(m_path.GetLength(), static_cast<int>(m_ofn.nMaxFile) - 1);
        std::copy(m_path.GetString(), m_path.GetString() + n, m_ofn.lpstrFile);
        m_ofn.lpstrFile[n] = '\0';
    }
    return IDOK;
}

CString CFileDialog::GetFileName() const {
    return m_path.Mid(LastSeparator(m_path) + 1);
}

// Only the last component is searched for a dot, so "v1.2/readme" has an empty extension.
CString CFileDialog::GetFileExt() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

// Empty when the path has no separator; "/x" also gives an empty folder, because Left(0) is empty.
CString CFileDialog::GetFolderPath() const {
    int sep = LastSeparator(m_path);
    return sep < 0 ? CString() : m_path.Left(sep);
}
