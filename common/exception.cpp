#include "common/exception.h"

IMPLEMENT_DYNCREATE(CVRException, CException)

CVRException::CVRException() = default;

CVRException::CVRException(CString strText, int nCode)
    : m_strMessage(std::move(strText)), m_nCode(nCode) {}

CVRException::~CVRException() = default;

void ThrowVRException(const CString& strText, int nCode) {
    throw new CVRException(strText, nCode);
}
