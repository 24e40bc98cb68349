// File open and save dialogs without a screen.
//
// DoModal hands the request (open or save, default extension, file name, filter, title, initial
// folder, owner) to the file-dialog handler, which answers the chosen path or cancels. Tests
// script the answers (platform/test_driver.h); without a handler the dialog is printed to stderr
// and cancelled.
#pragma once

#include "platform/cstring.h"
#include "platform/wnd.h"

#include <functional>

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_ALLOWMULTISELECT 0x00000200
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    LPCTSTR lpstrFilter = nullptr;
    LPTSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    LPCTSTR lpstrDefExt = nullptr;
    DWORD nFilterIndex = 1;
};

namespace platform {

struct FileDialogRequest {
    bool open = true;
    HWND owner = nullptr;
    CString defaultExt;
    CString fileName;
    CString filter;
    CString title;
    CString initialDir;
    DWORD flags = 0;
};

struct FileDialogAnswer {
    bool ok = false;
    CString path;
};

using FileDialogHandler = std::function<FileDialogAnswer(const FileDialogRequest&)>;
PLATFORM_API FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

} // namespace platform

class PLATFORM_API CFileDialog : public CWnd {
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defExt = nullptr, LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCTSTR filter = nullptr, CWnd* parent = nullptr);
    virtual INT_PTR DoModal();
    // The chosen file: full path, name with extension, extension, name without extension, folder.
    CString GetPathName() const { return m_path; }
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    CString GetFolderPath() const;

    OPENFILENAME m_ofn;

private:
    BOOL m_bOpen;
    CString m_defExt;
    CString m_fileName;
    CString m_filter;
    CWnd* m_pParent;
    CString m_path;
};
