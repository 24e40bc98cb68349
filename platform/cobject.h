// CObject with run-time class information, the archive interface and the exception classes.
//
// Run-time class records are plain aggregates initialised from constants, so RUNTIME_CLASS() and
// IsKindOf() work from static constructors of any library in any order. CArchive exists so that
// Serialize overrides compile; nothing in this system archives objects, so it stores nothing.
//
// Exceptions follow the framework: they are created with new, thrown and caught as pointers and
// ended with Delete(), which frees heap exceptions and leaves ones built with bAutoDelete FALSE
// (on the stack) alone.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

class CObject;
class CArchive;
class CDumpContext;
class CFile;
class CDocument;

struct PLATFORM_API CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    // A new object of this class, or NULL when the class is not dynamically creatable.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// GetRuntimeClass is declared without "override" so that classes written either way (with or
// without "override" on their own overrides) compile cleanly; clang's consistency warning is
// silenced for this one declaration.
#ifdef __clang__
#define PLATFORM_NO_OVERRIDE_WARNING_BEGIN                                                         \
    _Pragma("clang diagnostic push")                                                               \
        _Pragma("clang diagnostic ignored \"-Winconsistent-missing-override\"")
#define PLATFORM_NO_OVERRIDE_WARNING_END _Pragma("clang diagnostic pop")
#else
#define PLATFORM_NO_OVERRIDE_WARNING_BEGIN
#define PLATFORM_NO_OVERRIDE_WARNING_END
#endif

#define DECLARE_DYNAMIC(class_name)                                                                \
public:                                                                                            \
    static CRuntimeClass class##class_name;                                                        \
    PLATFORM_NO_OVERRIDE_WARNING_BEGIN                                                             \
    virtual CRuntimeClass* GetRuntimeClass() const;                                                \
    PLATFORM_NO_OVERRIDE_WARNING_END

#define DECLARE_DYNCREATE(class_name)                                                              \
    DECLARE_DYNAMIC(class_name)                                                                    \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                                                 \
    DECLARE_DYNCREATE(class_name)                                                                  \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                       \
    CRuntimeClass class_name::class##class_name = {#class_name,                                    \
                                                   static_cast<int>(sizeof(class_name)), wSchema,  \
                                                   pfnNew, RUNTIME_CLASS(base_class_name)};        \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                           \
        return RUNTIME_CLASS(class_name);                                                          \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                             \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                           \
    CObject* class_name::CreateObject() {                                                          \
        return new class_name;                                                                     \
    }                                                                                              \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                     \
    CObject* class_name::CreateObject() {                                                          \
        return new class_name;                                                                     \
    }                                                                                              \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)         \
    [[maybe_unused]] CArchive& operator>>(CArchive& ar, class_name*& pOb) {                        \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                  \
        return ar;                                                                                 \
    }

#define VERSIONABLE_SCHEMA (0x80000000u)

class PLATFORM_API CObject {
public:
    static CRuntimeClass classCObject;
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject();

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}
    virtual void Dump(CDumpContext& dc) const;

protected:
    CObject() = default;

private:
    // Framework objects are not copyable unless a class says otherwise.
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
};

// Diagnostic output of Dump(); goes nowhere.
class PLATFORM_API CDumpContext {
public:
    template <typename T> CDumpContext& operator<<(const T&) { return *this; }
};

// Interface-only archive: storing writes nothing, loading reads nothing and leaves values as
// they are.
class PLATFORM_API CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    ~CArchive();

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    CFile* GetFile() const { return m_pFile; }
    void Close() {}
    void Flush() {}
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    void WriteString(LPCTSTR lpsz);
    BOOL ReadString(CString& rString);
    CObject* ReadObject(const CRuntimeClass* pClass);
    void WriteObject(const CObject* pOb);

    template <typename T> CArchive& operator<<(const T&) { return *this; }
    template <typename T> CArchive& operator>>(T&) { return *this; }

    CDocument* m_pDocument = nullptr;

private:
    CFile* m_pFile;
    UINT m_nMode;
};

// --- Exceptions -------------------------------------------------------------------------------

class PLATFORM_API CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
    ~CException() override;

    // Ends a caught exception: frees it when it was made with new (bAutoDelete TRUE).
    void Delete();
    // Copies the message (truncated to nMaxError - 1 characters, always terminated); FALSE when
    // the exception has no message.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr);
    // Shows the message through the message-box handler (or the string nMessageID, or a generic
    // text when there is neither) and returns the box's answer.
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

    BOOL m_bAutoDelete;
};

class PLATFORM_API CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException() = default;
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) override;
};

class PLATFORM_API CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException() = default;
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) override;
};

// Thrown after the user has already been told about a failure; it reports nothing itself.
class PLATFORM_API CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() = default;
};

class PLATFORM_API CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = CFileException::none, LONG lOsError = -1,
                            LPCTSTR lpszArchiveName = nullptr);

    void Clear();
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) override;

    // The framework's mapping from an operating-system error (here: errno) to a cause.
    static int ErrnoToException(int nErrno);
    static int OsErrorToException(LONG lOsError);
    static void ThrowErrno(int nErrno, LPCTSTR lpszFileName = nullptr);
    static void ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = nullptr);

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class PLATFORM_API CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum { none, generic, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };
    explicit CArchiveException(int cause = CArchiveException::none,
                               LPCTSTR lpszArchiveName = nullptr);
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) override;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] PLATFORM_API void AfxThrowMemoryException();
[[noreturn]] PLATFORM_API void AfxThrowNotSupportedException();
[[noreturn]] PLATFORM_API void AfxThrowUserException();
[[noreturn]] PLATFORM_API void AfxThrowFileException(int cause, LONG lOsError = -1,
                                                     LPCTSTR lpszFileName = nullptr);
[[noreturn]] PLATFORM_API void AfxThrowArchiveException(int cause,
                                                        LPCTSTR lpszArchiveName = nullptr);

namespace platform {
// Deletes a caught framework exception when the catch block ends, unless it was thrown on.
class ExceptionAutoDelete {
public:
    explicit ExceptionAutoDelete(CException* e) : m_e(e) {}
    ~ExceptionAutoDelete() {
        if (m_e)
            m_e->Delete();
    }
    void Release() { m_e = nullptr; }
    ExceptionAutoDelete(const ExceptionAutoDelete&) = delete;
    ExceptionAutoDelete& operator=(const ExceptionAutoDelete&) = delete;

private:
    CException* m_e;
};
} // namespace platform

// The framework's TRY/CATCH macros. As there, an exception caught by CATCH is deleted when its
// block ends unless THROW_LAST() passes it on.
#define TRY try
#define CATCH(class_name, e)                                                                       \
    catch (class_name * e) {                                                                       \
        ::platform::ExceptionAutoDelete _afx_auto_delete(e);
#define AND_CATCH(class_name, e)                                                                   \
    }                                                                                              \
    catch (class_name * e) {                                                                       \
        ::platform::ExceptionAutoDelete _afx_auto_delete(e);
#define END_CATCH }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) AND_CATCH(CException, e)
#define END_CATCH_ALL }
#define THROW(e) throw e
#define THROW_LAST()                                                                               \
    do {                                                                                           \
        _afx_auto_delete.Release();                                                                \
        throw;                                                                                     \
    } while (0)
