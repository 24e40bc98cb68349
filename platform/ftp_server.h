// CFTPServer: the host's FTP-server object as the module sees it.
//
// The host runs an FTP server on the PC and hands the module a pointer to this object. The module
// asks it for the login the device shall use, for a user's home folder, points that home folder at
// the folder of the file to transfer (so that a bare file name leads to the file), and asks for
// the address the device shall connect to. The object belongs to the host; the module never
// deletes it.
//
// This stand-in does not serve FTP itself: it is the configuration of a real FTP server that runs
// beside the host (in tests and in plughost, a server the host started or was pointed at). The
// host fills it with users, their passwords and home folders, the current user and the address.
// Every operation is virtual so that a test can derive from it and watch the calls and their order.
//
// NOTE: the password is held only in memory and is never written to any trace by this class.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <map>
#include <string>

class PLATFORM_API CFTPServer {
public:
    CFTPServer();
    virtual ~CFTPServer();
    CFTPServer(const CFTPServer&) = delete;
    CFTPServer& operator=(const CFTPServer&) = delete;

    // ---- the four operations the module calls ----

    // Fills the user name and the password of the login the device shall use. FALSE (both texts
    // emptied) when no current user is configured.
    virtual BOOL GetCurrentUser(CString& strUser, CString& strPassword);
    // Fills the user's current home folder; FALSE (text emptied) for an unknown user.
    virtual BOOL GetHomeDir(CString strUser, CString& strHomeDir);
    // Makes the folder the user's home folder. Returns 1 when changed, 0 for an unknown user or an
    // empty folder. A trailing separator is dropped so that the stored folder compares equal to
    // the folder part that the callers cut from a file path.
    virtual int UpdateHomeDir(CString strUser, CString strHomeDir);
    // The server's address as dotted text; empty or "0.0.0.0" when the server names none.
    virtual CString GetIpAddress();

    // ---- configuration by the host ----

    // Adds or replaces a user. The first user added becomes the current user.
    void AddUser(const CString& strUser, const CString& strPassword, const CString& strHomeDir);
    // FALSE for an unknown user.
    BOOL SetCurrentUser(const CString& strUser);
    void SetIpAddress(const CString& strAddress);
    // The TCP port the real server listens on (what the device must be told separately).
    void SetPort(UINT nPort) { m_nPort = nPort; }
    UINT GetPort() const { return m_nPort; }
    CString GetCurrentUserName() const { return m_strCurrentUser; }
    int GetUserCount() const { return static_cast<int>(m_users.size()); }

private:
    struct User {
        CString strPassword;
        CString strHomeDir;
    };
    std::map<std::string, User> m_users;
    CString m_strCurrentUser;
    CString m_strIpAddress;
    UINT m_nPort = 21;
};
