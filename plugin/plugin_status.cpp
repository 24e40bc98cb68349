/*
 * Fills the model field of status records and holds the helpers the completions share for copying
 * texts and reading reply items. Each helper accepts missing input: a null field, zero size, null
 * text, empty peer address, null list or absent item.
 */
#include "plugin/plugin_status.h"

#include <cstring>

#include "plugin/plugin_app.h"
#include "snmp/snmp_var_list.h"

PlugStatus& PlugStatus::Model() {
    m_info.pszModel = m_pool.Add(g_strModelName);
    return *this;
}

void CopyToField(char* pField, size_t nSize, const char* pszText) {
    if (pField == nullptr || nSize == 0)
        return;
    const size_t nLength = pszText ? std::strlen(pszText) : 0;
    // With nSize 256 and a 300-character text, 255 characters are copied and the NUL goes at index
    // 255; a null or empty text leaves just the NUL.
    const size_t nCopy = nLength < nSize - 1 ? nLength : nSize - 1;
    if (nCopy > 0)
        std::memcpy(pField, pszText, nCopy);
    pField[nCopy] = '\0';
}

CString ReplyingAddress(const CString& strPeer, const CString& strRequested) {
    return strPeer.IsEmpty() ? strRequested : strPeer;
}

CString ItemText(const CSnmpVarList* pList, int nIndex) {
    const SnmpVarItem* pItem = pList ? pList->GetItem(nIndex) : nullptr;
    return pItem ? pItem->strValue : CString();
}
