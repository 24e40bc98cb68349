// Files: CFile (unbuffered, over a POSIX descriptor), CStdioFile (buffered text lines) and the
// Win32 file helpers.
//
// Paths: code written for the original platform joins paths with backslashes. Every function here
// takes such paths and turns each backslash into "/" first (platform::NativePath), so
// "folder\res\x.avi" and "folder/res/x.avi" name the same file. Nothing else is rewritten.
//
// Text: CStdioFile::ReadString accepts lines ended by CR LF or LF and returns them without the
// ending; WriteString writes exactly the characters it is given (callers that want CR LF write it).
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/win_types.h"

#include <cstdio>

namespace platform {
// The path with every backslash turned into "/".
PLATFORM_API CString NativePath(LPCTSTR path);
// TRUE when something (file or folder) exists at the path.
PLATFORM_API bool FileExists(LPCTSTR path);
PLATFORM_API bool IsDirectory(LPCTSTR path);
// Maps an errno value onto the Win32 error code that GetLastError reports for it.
PLATFORM_API DWORD ErrnoToWin32Error(int error);

// Files that can hold device secrets (configurations, text exports, their work files) are made
// only through the two functions below: readable by their owner alone (0600), always new, never
// written through a symbolic link or into a file that someone else prepared. Work folders for
// such files are kept private with MakePrivateFolder.
//
// Creates a new file named prefix + six random characters + suffix with mode 0600 and writes the
// bytes into it. TRUE with the name made in path; FALSE with errno when no file could be made and
// written (nothing is left behind then).
PLATFORM_API BOOL WriteNewOwnerOnlyFile(LPCTSTR prefix, LPCTSTR suffix, const void* data,
                                        size_t size, CString& path);
// Makes the file at path hold exactly the bytes given: they go into a new owner-only file beside
// it, which then takes the name (whatever the name held before, a symbolic link included, is
// replaced and never followed). FALSE with errno on failure; the name then keeps what it held and
// no work file stays behind.
PLATFORM_API BOOL WriteOwnerOnlyFile(LPCTSTR path, const void* data, size_t size);
// Makes sure a folder is private to this user: created with mode 0700 when it is missing; an
// existing one must be a folder of this user's (a symbolic link is refused, whatever it points
// to) and loses every right of group and others. FALSE with errno when it is not usable (EPERM:
// another user's; ENOTDIR: a symbolic link or no folder).
PLATFORM_API BOOL MakePrivateFolder(LPCTSTR folder);
} // namespace platform

class PLATFORM_API CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };
    enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };
    enum { hFileNull = -1 };

    CFile();
    // Opens at once; a failure throws CFileException*.
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    // Closes without throwing.
    ~CFile() override;

    // FALSE on failure, with the cause in *pError when given. Never throws.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    // The number of bytes read (0 at the end). Failures throw CFileException*.
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    // The new position from the start of the file.
    virtual LONG Seek(LONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    DWORD SeekToEnd() { return static_cast<DWORD>(Seek(0, end)); }
    virtual DWORD GetPosition() const;
    virtual DWORD GetLength() const;
    virtual void SetLength(DWORD dwNewLen);
    virtual void Flush();
    // Closes the file; a failing close throws CFileException*.
    virtual void Close();
    // Closes the file, ignoring failures.
    virtual void Abort();
    BOOL IsOpen() const { return m_hFile != hFileNull; }

    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;
    CString GetFileTitle() const;

    // Both throw CFileException* on failure.
    static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
    static void Remove(LPCTSTR lpszFileName);

    int m_hFile = hFileNull;
    BOOL m_bCloseOnDelete = FALSE;
    CString m_strFileName;

protected:
    // Opens the descriptor for a file in the framework's open modes; -1 and errno on failure.
    static int OpenDescriptor(const CString& path, UINT nOpenFlags);
};

class PLATFORM_API CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    // Takes over an open stream (not closed by the destructor, as in the framework).
    explicit CStdioFile(FILE* pOpenStream);
    // Opens at once; a failure throws CFileException*.
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    LONG Seek(LONG lOff, UINT nFrom) override;
    DWORD GetPosition() const override;
    DWORD GetLength() const override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    // Writes the text as it is, without adding or translating line ends.
    virtual void WriteString(LPCTSTR lpsz);
    // The next line without its CR LF or LF; FALSE when the file has no more lines.
    virtual BOOL ReadString(CString& rString);
    // At most nMax - 1 characters of the next line, ending with "\n" when the whole line fitted
    // (a CR before the LF is dropped); NULL at the end of the file.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);

    FILE* m_pStream = nullptr;
};

// --- Win32 file helpers (GetLastError tells why one failed) ---------------------------------

#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define INVALID_FILE_SIZE 0xFFFFFFFFu
#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_COPY_ALLOWED 0x00000002u

PLATFORM_API BOOL DeleteFile(LPCTSTR lpFileName);
PLATFORM_API BOOL CopyFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, BOOL bFailIfExists);
// Fails when the destination exists, as on the original platform.
PLATFORM_API BOOL MoveFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName);
PLATFORM_API BOOL MoveFileEx(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, DWORD dwFlags);
PLATFORM_API DWORD GetFileAttributes(LPCTSTR lpFileName);
PLATFORM_API BOOL CreateDirectory(LPCTSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
PLATFORM_API BOOL RemoveDirectory(LPCTSTR lpPathName);
PLATFORM_API BOOL PathFileExists(LPCTSTR pszPath);
// The current folder, ending without a separator; the same size rules as GetTempPath.
PLATFORM_API DWORD GetCurrentDirectory(DWORD nBufferLength, LPTSTR lpBuffer);
