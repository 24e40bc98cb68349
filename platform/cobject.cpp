/*
 * Implements the run-time class records, the interface-only archive and the exception classes
 * declared in the header. Class identity is a chain of CRuntimeClass records linked through
 * m_pBaseClass, and IsKindOf walks that chain starting from the object's own record. The AfxThrow
 * functions create exceptions on the heap and throw them as pointers. Each GetErrorMessage
 * override builds its text and copies it out through CopyMessage, and ReportError shows that text
 * with AfxMessageBox. CFileException's static helpers turn an errno or OS error code into a cause
 * before throwing.
 */
#include "platform/cobject.h"

#include "platform/msgbox.h"

#include <cerrno>
#include <cstring>
#include <new>

// --- Run-time classes -------------------------------------------------------------------------

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF,
                                       nullptr, nullptr};

// Only records made by IMPLEMENT_DYNCREATE or IMPLEMENT_SERIAL carry a factory. IMPLEMENT_DYNAMIC
// stores nullptr, so those classes yield NULL here.
CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    // Starts at this record itself, so a class counts as derived from itself. The walk stops at
    // CObject, whose base pointer is nullptr. Example: CFileException reaches CException and then
    // CObject, so asking for RUNTIME_CLASS(CException) returns TRUE on the second step.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass) {
        if (c == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CObject::~CObject() = default;

CRuntimeClass* CObject::GetRuntimeClass() const {
    return RUNTIME_CLASS(CObject);
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    // GetRuntimeClass is virtual, so the walk starts from the most-derived class's record, not
    // from CObject's.
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

BOOL CObject::IsSerializable() const {
    // 0xFFFF is the schema that IMPLEMENT_DYNAMIC and IMPLEMENT_DYNCREATE store; only
    // IMPLEMENT_SERIAL passes its own value.
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

void CObject::Serialize(CArchive&) {}

void CObject::Dump(CDumpContext&) const {}

// --- CArchive ---------------------------------------------------------------------------------

CArchive::CArchive(CFile* pFile, UINT nMode, int, void*) : m_pFile(pFile), m_nMode(nMode) {}

CArchive::~CArchive() = default;

UINT CArchive::Read(void*, UINT) {
    // Always reports zero bytes read; the buffer is left untouched.
    return 0;
}

void CArchive::Write(const void*, UINT) {}

void CArchive::WriteString(LPCTSTR) {}

BOOL CArchive::ReadString(CString& rString) {
    // The target is emptied and FALSE returned, so a read-lines loop ends on its first pass.
    rString.Empty();
    return FALSE;
}

CObject* CArchive::ReadObject(const CRuntimeClass*) {
    // With no stored data there is no object to build. The operator>> generated by
    // IMPLEMENT_SERIAL therefore hands back a null pointer.
    return nullptr;
}

void CArchive::WriteObject(const CObject*) {}

// --- Exceptions -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

namespace {

BOOL CopyMessage(const CString& text, LPTSTR lpszError, UINT nMaxError) {
    // A null or zero-sized buffer has no room even for the terminator, so nothing is written.
    if (!lpszError || nMaxError == 0)
        return FALSE;
    // At most nMaxError - 1 characters are copied, leaving one slot for '\0'. Example: "Out of
    // memory." (14 characters) with nMaxError 10 copies 9 characters and writes '\0' at index 9.
    const size_t n =
        std::min(static_cast<size_t>(text.GetLength()), static_cast<size_t>(nMaxError) - 1);
    std::memcpy(lpszError, text.GetString(), n);
    lpszError[n] = '\0';
    return TRUE;
}

CString FileNameForMessage(const CString& name) {
    // Example: "data.txt" becomes "'data.txt'" inside the message; an empty name gives the fixed
    // phrase instead.
    return name.IsEmpty() ? CString("An unnamed file") : "'" + name + "'";
}

} // namespace

CException::~CException() = default;

void CException::Delete() {
    // Only values greater than zero free the object. An exception built with bAutoDelete FALSE (or
    // any value not above zero) is left for its owner.
    if (m_bAutoDelete > 0)
        delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
    // The base class has no text. It clears the outputs so callers see an empty string, and
    // returns FALSE so ReportError falls back.
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (lpszError && nMaxError > 0)
        *lpszError = '\0';
    return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID) {
    // Messages longer than 511 characters are cut to fit this buffer.
    char text[512];
    // Fallback order: the exception's own text, then the resource string nMessageID when nonzero,
    // then the fixed text.
    if (GetErrorMessage(text, sizeof(text)))
        return AfxMessageBox(text, nType);
    if (nMessageID != 0)
        return AfxMessageBox(nMessageID, nType);
    return AfxMessageBox("No error message is available.", nType);
}

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage("Out of memory.", lpszError, nMaxError);
}

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                             PUINT pnHelpContext) {
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage("The operation is not supported.", lpszError, nMaxError);
}

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

void CFileException::Clear() {
    // Restores the constructor's defaults: cause none and OS error -1.
    m_cause = none;
    m_lOsError = -1;
    m_strFileName.Empty();
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
    if (pnHelpContext)
        *pnHelpContext = static_cast<UINT>(m_cause);
    const CString name = FileNameForMessage(m_strFileName);
    CString text;
    // Any cause without a case, genericException included, takes the default text. Example:
    // fileNotFound with "a.txt" gives "'a.txt' was not found."
    switch (m_cause) {
    case none:
        text = "No error occurred.";
        break;
    case fileNotFound:
        text = name + " was not found.";
        break;
    case badPath:
        text = name + " contains an invalid path.";
        break;
    case tooManyOpenFiles:
        text = name + " could not be opened because there are too many open files.";
        break;
    case accessDenied:
        text = "Access to " + name + " was denied.";
        break;
    case invalidFile:
        text = "An invalid file handle was associated with " + name + ".";
        break;
    case removeCurrentDir:
        text = name + " could not be removed because it is the current folder.";
        break;
    case directoryFull:
        text = name + " could not be created because the folder is full.";
        break;
    case badSeek:
        text = "Seek failed on " + name + ".";
        break;
    case hardIO:
        text = "A hardware input/output error was reported while accessing " + name + ".";
        break;
    case sharingViolation:
        text = "A sharing violation occurred while accessing " + name + ".";
        break;
    case lockViolation:
        text = "A locking violation occurred while accessing " + name + ".";
        break;
    case diskFull:
        text = "Disk full while accessing " + name + ".";
        break;
    case endOfFile:
        text = "An attempt was made to access " + name + " past its end.";
        break;
    default:
        text = "An unexpected error occurred while accessing " + name + ".";
        break;
    }
    return CopyMessage(text, lpszError, nMaxError);
}

int CFileException::ErrnoToException(int nErrno) {
    // Several errno values fold into one cause. Any value not listed, such as EINTR, becomes
    // genericException. endOfFile is not produced here.
    switch (nErrno) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case ENOLCK:
    case EDEADLK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    case ESPIPE:
    case EINVAL:
        return badSeek;
    case EIO:
        return hardIO;
    default:
        return genericException;
    }
}

int CFileException::OsErrorToException(LONG lOsError) {
    // ERROR_HANDLE_EOF is the only code in either mapping that yields endOfFile.
    switch (lOsError) {
    case NO_ERROR:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
        return invalidFile;
    case ERROR_SHARING_VIOLATION:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
        return lockViolation;
    case ERROR_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
        return hardIO;
    default:
        return genericException;
    }
}

void CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName) {
    // Zero means success, so the call returns without throwing. Otherwise the raw errno is kept as
    // m_lOsError next to the mapped cause.
    if (nErrno != 0)
        AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName) {
    // As with ThrowErrno, a zero code does not throw, and the raw code is stored beside the cause.
    if (lOsError != 0)
        AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName) {}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
    if (pnHelpContext)
        *pnHelpContext = static_cast<UINT>(m_cause);
    // Every cause gets the same text; the cause only reaches the caller through the help context.
    return CopyMessage("Unexpected file format in " + FileNameForMessage(m_strFileName) + ".",
                       lpszError, nMaxError);
}

void AfxThrowMemoryException() {
    // Thrown as a pointer with m_bAutoDelete TRUE, so the catcher must call Delete(), which the
    // CATCH macros arrange.
    throw new CMemoryException;
}

void AfxThrowNotSupportedException() {
    throw new CNotSupportedException;
}

void AfxThrowUserException() {
    throw new CUserException;
}

void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName) {
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) {
    throw new CArchiveException(cause, lpszArchiveName);
}
