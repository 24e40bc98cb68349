// CSnmpBinding: a session bound to a page, running the page's two roads.
//
// Refresh reads the session's list and hands every row (or the one scalar row) to
// OnRowReceived; Save writes the list. In synchronous mode (0) a road is over when the call
// returns and failures are thrown as CVRException*. In asynchronous mode (1) the call starts the
// first request and returns; the completions run in pump ticks, a table walk asking for its next
// row from the completion of the previous one, and the road ends by calling the page's get-done
// or set-done callback exactly once, also when a hook or the next request fails on the way.
//
// Busy: every road counts itself in when it starts and out when it ends, so two overlapping
// roads leave the binding busy until the later one ends. Pages read m_bBusy directly.
//
// The control binding (CSnmpCtrlBinding) derives from this class and overrides the hooks; the
// value text conversions at the end serve it.
#pragma once

#include <string>

#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/win_types.h"
#include "snmp/snmp_session.h"

class CWnd;
class CSnmpBinding;

// Both pointers are valid only during the call.
typedef void (*SnmpBindingCallback)(CSnmpBinding* pBinding, const SnmpResult* pResult,
                                    void* pUserData);

class CSnmpBinding {
public:
    enum Mode { MODE_SYNC = 0, MODE_ASYNC = 1 };

    explicit CSnmpBinding(CWnd* pOwner);
    virtual ~CSnmpBinding();
    CSnmpBinding(const CSnmpBinding&) = delete;
    CSnmpBinding& operator=(const CSnmpBinding&) = delete;

    // ---- hooks (slot order) ----
    virtual void OnBeforeGet();
    virtual void OnBeforeSet();
    virtual void OnRowReceived(CSnmpVarList* pList);
    virtual void UpdateValuesFromCtrls();
    // Shows the result's text in a message box on the owner (empty caption, OK).
    virtual void OnGetError(const SnmpResult* pResult);
    virtual void OnSetError(const SnmpResult* pResult);
    virtual void OnAfterGet();
    virtual void OnAfterSet();

    // Returns TRUE; throws CVRException*.
    BOOL Refresh();
    // Throws CVRException*. Index and value lists as CSnmpSession::Set.
    BOOL Save(bool bReread, bool bFromCtrls, const CString& strIndexList = CString(),
              const CStringList* pValues = nullptr);

    CString GetRowFilterText();
    void SetBusy(bool bBusy);
    bool IsBusy() const { return m_bBusy; }

    static void OnAsyncGetDone(const SnmpResult* pResult, CSnmpVarList* pList, void* pUserData);
    static void OnAsyncSetDone(const SnmpResult* pResult, CSnmpVarList* pList, void* pUserData);

    // ---- value text conversion (octets are bytes in a std::string) ----
    // Throws -511 for an unknown syntax and -518 for a text the syntax cannot hold.
    static std::string TextToOctets(const CString& strText, int nSyntax);
    // Throws -511 for an unknown syntax and -518 when there are fewer octets than it needs.
    static CString OctetsToText(const std::string& octets, int nSyntax);
    // Throws -511 for an unknown syntax and -519 when the part reaches past the end.
    static std::string CutPartialData(const std::string& octets, int nByteIndex, int nSyntax);

    // ---- state (public: pages read and set them directly) ----
    CSnmpSession m_session;
    SnmpBindingCallback m_pfnGetDone = nullptr;
    SnmpBindingCallback m_pfnSetDone = nullptr;
    void* m_pGetDoneData = nullptr;
    void* m_pSetDoneData = nullptr;
    int m_nMode = MODE_ASYNC;
    bool m_bBusy = false;
    CWnd* m_pOwner = nullptr;
    int m_nRowCount = 0;
    bool m_bRereadAfterSave = true;
    CSnmpSession* m_pRowFilterSource = nullptr;
    CString m_strRowFilter;

protected:
    // Applies the row check to a received row and hands it on when it passes.
    void ReceiveRow(CSnmpVarList* pList, const CString& strFilter);
    void EndGetRoad(const SnmpResult* pResult, bool bCallBack);

    int m_nRunningRoads = 0;
    CString m_strActiveFilter;
};
