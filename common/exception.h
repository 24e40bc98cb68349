// CVRException: the one exception type of the module.
//
// Every failure inside the module is thrown as a pointer to a CVRException created with new; the
// handler reads the text and the code and ends the object with Delete(). A layer that passes a
// failure upward throws a fresh object carrying the same text and code rather than rethrowing the
// one it caught, so every object is deleted by exactly one handler.
//
// NOTE: some exports let the pointer leave libkwr5170.so for the host to catch, so the class is
// exported (the module is built with hidden visibility) and its key function lives in
// exception.cpp; the host and the module then agree on a single type_info for catch clauses.
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"

class __attribute__((visibility("default"))) CVRException : public CException {
    DECLARE_DYNCREATE(CVRException)

public:
    // Used by dynamic creation: empty text, code 0.
    CVRException();
    CVRException(CString strText, int nCode);
    ~CVRException() override;

    CString GetMessageText() const { return m_strMessage; }
    int GetCode() const { return m_nCode; }

    // Lets a host that catches the object as a CException* read the same text.
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                         PUINT pnHelpContext = nullptr) override;

private:
    CString m_strMessage;
    int m_nCode = 0;
};

// Creates a CVRException with new and throws the pointer.
[[noreturn]] void ThrowVRException(const CString& strText, int nCode);
