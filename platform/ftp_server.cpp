/*
 * Keeps an in-memory table of users, each with a password and a home directory, plus a
 * current-user name and an IP address string. AddUser fills the table, and the first user added
 * becomes current. SetCurrentUser accepts only names already in the table. The getters look users
 * up by name and clear their output strings when the name is missing.
 */
#include "platform/ftp_server.h"

CFTPServer::CFTPServer() = default;

CFTPServer::~CFTPServer() = default;

BOOL CFTPServer::GetCurrentUser(CString& strUser, CString& strPassword) {
    auto it = m_users.find(std::string(static_cast<LPCTSTR>(m_strCurrentUser)));
    // Fails, with both outputs emptied, when no current user is set or the name is no longer in
    // the table.
    if (m_strCurrentUser.IsEmpty() || it == m_users.end()) {
        strUser.Empty();
        strPassword.Empty();
        return FALSE;
    }
    strUser = m_strCurrentUser;
    strPassword = it->second.strPassword;
    return TRUE;
}

BOOL CFTPServer::GetHomeDir(CString strUser, CString& strHomeDir) {
    auto it = m_users.find(std::string(static_cast<LPCTSTR>(strUser)));
    if (it == m_users.end()) {
        strHomeDir.Empty();
        return FALSE;
    }
    strHomeDir = it->second.strHomeDir;
    return TRUE;
}

int CFTPServer::UpdateHomeDir(CString strUser, CString strHomeDir) {
    auto it = m_users.find(std::string(static_cast<LPCTSTR>(strUser)));
    // Returns 0 and changes nothing for an unknown user or an empty directory. Otherwise trailing
    // separators are trimmed, so "/home//" is stored as "/home".
    if (it == m_users.end() || strHomeDir.IsEmpty())
        return 0;
    // The root folder keeps its one separator.
    while (strHomeDir.GetLength() > 1 &&
           (strHomeDir.Right(1) == "/" || strHomeDir.Right(1) == "\\"))
        strHomeDir = strHomeDir.Left(strHomeDir.GetLength() - 1);
    it->second.strHomeDir = strHomeDir;
    return 1;
}

CString CFTPServer::GetIpAddress() {
    return m_strIpAddress;
}

void CFTPServer::AddUser(const CString& strUser, const CString& strPassword,
                         const CString& strHomeDir) {
    // operator[] creates the entry for a new name or overwrites the password and home directory of
    // an existing one.
    User& user = m_users[std::string(static_cast<LPCTSTR>(strUser))];
    user.strPassword = strPassword;
    user.strHomeDir = strHomeDir;
    // The current user is set only while none has been chosen.
    if (m_strCurrentUser.IsEmpty())
        m_strCurrentUser = strUser;
}

BOOL CFTPServer::SetCurrentUser(const CString& strUser) {
    // An unknown name is rejected and the current user is left as it was.
    if (m_users.find(std::string(static_cast<LPCTSTR>(strUser))) == m_users.end())
        return FALSE;
    m_strCurrentUser = strUser;
    return TRUE;
}

void CFTPServer::SetIpAddress(const CString& strAddress) {
    m_strIpAddress = strAddress;
}
