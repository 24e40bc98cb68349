// Building the records handed to host callbacks.
//
// Every record, row and text handed to a callback is owned by the module and valid only while the
// callback runs; the holders below own them and free them when they go out of scope, after the
// callback has returned.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "common/plugin_records.h"
#include "platform/cstring.h"
#include "plugin/plugin_requests.h"

class CSnmpVarList;

// Owns copies of texts with stable addresses.
class PlugTextPool {
public:
    const char* Add(const CString& text) { return Add(std::string(static_cast<LPCTSTR>(text))); }
    const char* Add(const std::string& text) {
        m_texts.push_back(text);
        return m_texts.back().c_str();
    }
    const char* Add(const char* text) { return Add(std::string(text ? text : "")); }

private:
    std::deque<std::string> m_texts;
};

// A status record whose texts it owns. Fields left NULL stay NULL.
class PlugStatus {
public:
    explicit PlugStatus(int nFailed) { m_info.nFailed = nFailed; }
    PlugStatus& Message(const CString& text) {
        m_info.pszMessage = m_pool.Add(text);
        return *this;
    }
    PlugStatus& Device(const CString& text) {
        m_info.pszDevice = m_pool.Add(text);
        return *this;
    }
    PlugStatus& Extra(const CString& text) {
        m_info.pszExtra = m_pool.Add(text);
        return *this;
    }
    PlugStatus& Model();
    PlugStatusInfo* Get() { return &m_info; }

private:
    PlugStatusInfo m_info{};
    PlugTextPool m_pool;
};

// Copies at most nSize - 1 characters and always ends the field with a NUL.
void CopyToField(char* pField, size_t nSize, const char* pszText);
template <size_t N> void CopyToField(char (&field)[N], const char* pszText) {
    CopyToField(field, N, pszText);
}

// Inside a catch: throws a new CVRException* with the caught failure's text and code (other
// exceptions become code -528), for the exports that let failures leave as CVRException*.
[[noreturn]] void RethrowAsVRException();

// The address a completion reports: the replying address, or the one the request named when
// the reply carries none (a request that never left).
CString ReplyingAddress(const CString& strPeer, const CString& strRequested);

// The value text of a reply's item, or an empty text when the reply carries no list or no such
// item.
CString ItemText(const CSnmpVarList* pList, int nIndex);
