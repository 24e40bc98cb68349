/*
 * Implements CVRException and ThrowVRException; GetErrorMessage copies the stored text out for a
 * host that catches the object as a CException.
 */
#include "common/exception.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CVRException, CException)

CVRException::CVRException() = default;

CVRException::CVRException(CString strText, int nCode)
    : m_strMessage(std::move(strText)), m_nCode(nCode) {}

CVRException::~CVRException() = default;

BOOL CVRException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
    if (pnHelpContext)
        *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0)
        return FALSE;
    // Copies at most nMaxError - 1 characters and then terminates: with nMaxError 4, "abcdef"
    // becomes "abc".
    const UINT length = std::min<UINT>(static_cast<UINT>(m_strMessage.GetLength()), nMaxError - 1);
    std::memcpy(lpszError, static_cast<LPCTSTR>(m_strMessage), length);
    lpszError[length] = '\0';
    return TRUE;
}

void ThrowVRException(const CString& strText, int nCode) {
    throw new CVRException(strText, nCode);
}
