// CSnmpSession: the target parameters of one agent with one variable list, and the synchronous
// and asynchronous get, get-next table walk and set of that list.
//
// A session copies the process-wide defaults when it is created; owners then set the public
// target fields directly. Synchronous calls block until the reply or the time-out after all
// retries and throw CVRException* on failure. Asynchronous calls return at once; their
// completion runs later inside a pump tick with an SnmpResult and the request's own copy of the
// list (the session's list is never touched by a reply). The destructor stops sending, waits up
// to 6 s (running pump ticks) for outstanding replies and then cancels what is left, so no
// completion ever runs for a destroyed session.
//
// Walk hygiene: a column ends when the received OID leaves it (compared by sub-identifiers); a
// column without an entry for the row just read shows "(NOTDONE)" for that row and keeps its
// position; a reply with fewer bindings than requested is a failure (-411), and so is a get
// answered with bindings of other objects or of types the items cannot have, and a walk that goes
// past the row limit. A get-next answered with an OID that does not come after the one asked
// ends the walk as a failure of its own (-530, "OID not increasing"). Replies count only when
// they come from the agent asked.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/collections.h"
#include "platform/cstring.h"
#include "platform/win_types.h"
#include "snmp/netsnmp_adapter.h"
#include "snmp/snmp_var_list.h"

struct SnmpResult {
    int nCode = 0;       // the layer's code (0 success)
    int nErrorIndex = 0; // the reply's error index
    CString strMessage;  // the catalogue text of the code
    CString strPeerAddress;
    USHORT nPeerPort = 0;
    bool bEnd = false; // nothing further follows for this request, or the walk is over
};

// Both pointers are valid only during the call.
typedef void (*SnmpCompletionCallback)(const SnmpResult* pResult, CSnmpVarList* pList,
                                       void* pUserData);

// NOTE: part of the module's export table (hosts read command 2's reply through this header), so
// the class keeps default visibility in the hidden-by-default module.
class __attribute__((visibility("default"))) CSnmpSession {
public:
    enum RequestKind { REQUEST_FIRST, REQUEST_CONTINUE, REQUEST_SET };

    CSnmpSession();
    virtual ~CSnmpSession();
    CSnmpSession(const CSnmpSession&) = delete;
    CSnmpSession& operator=(const CSnmpSession&) = delete;

    void LoadDefaults();
    // What the destructor does first: stops sending, waits up to 6 s (running pump ticks) for
    // outstanding replies, then cancels what is left. An owner that embeds a session calls it
    // before its own members go, so late completions still find it whole.
    void Close();

    // True only when a table row came back and the walk goes on.
    bool Get(bool bFirst);
    void GetAsync(SnmpCompletionCallback pfnCallback, bool bFirst, void* pUserData);
    // strIndexList: decimal item indices separated by commas ("0,3,4"); empty: every sent item.
    bool Set(bool bReadBack, const CString& strIndexList, const CStringList* pValues);
    void SetAsync(SnmpCompletionCallback pfnCallback, bool bReadBack, const CString& strIndexList,
                  const CStringList* pValues, void* pUserData);

    // ---- hooks ----
    // Decodes key nKey from the front of the instance into the item's value; returns the rest.
    virtual CString InstanceOidToKeys(int nKey, const CString& strInstance, CSnmpVarList* pList);
    // The key's value encoded as dotted sub-identifiers.
    virtual CString KeysToInstanceOid(int nKey, CSnmpVarList* pList);
    virtual void VbToItemText(int nItem, const snmpio::VarBind& vb, CSnmpVarList* pList);
    // Puts item nItem's value of the session's own list into the binding (type included).
    virtual void ItemTextToVb(int nItem, snmpio::VarBind& vb);
    virtual void ComputeDerivedValue(int nItem, bool bOnGet, CSnmpVarList* pList);
    virtual bool EvaluateCondition(const CString& strExpression);
    virtual bool IsOutOfTable(const CString& strColumn, const CString& strWalkOid,
                              const CString& strReceived, CSnmpVarList* pList);

    void SplitInstance(const CString& strInstance, CSnmpVarList* pList);
    CString JoinKeyValues(CSnmpVarList* pList);
    bool CheckRowFilter();
    bool CheckCondition(const CString& strExpression);

    // Reads one reply into the list the way an asynchronous completion does (bReadValues: a get,
    // or a set read back; bGet: the request was a get) and returns what the caller is told. The
    // peer fields stay empty.
    SnmpResult CompleteReply(snmpio::Reply& reply, CSnmpVarList& list, bool bReadValues, bool bGet);

    // Outstanding asynchronous requests of this session.
    int GetPendingCount() const { return m_nPending; }

    // ---- target (public: owners set them directly) ----
    bool m_bSingleRowGetNext = false;
    // How often a request is sent again when its time-out runs out, unless the owner says.
    static constexpr int kDefaultRetries = 1;
    int m_nTimeout = 100; // hundredths of a second
    int m_nRetries = kDefaultRetries;
    CString m_strAgentAddress;
    USHORT m_nAgentPort = 161;
    CString m_strContextEngineId;
    CString m_strContextName;
    int m_nVersion = 0;
    CString m_strReadCommunity;
    CString m_strWriteCommunity;
    int m_nSecurityModel = 1;
    int m_nSecurityLevel = 1;
    CString m_strSecurityName;
    CString m_strAuthPassPhrase;
    CString m_strPrivPassPhrase;
    int m_nAuthProtocol = 1;
    int m_nPrivProtocol = 1;
    CSnmpVarList m_varList;
    CString m_strRowFilter;
    bool m_bEnabled = true;
    int m_nPending = 0;

protected:
    snmpio::Target BuildTarget(bool bWrite) const;
    void BuildPdu(RequestKind kind, std::vector<snmpio::VarBind>& varbinds);

private:
    struct RequestContext;
    // BadReply: fewer bindings than asked, a get answered with other objects or types, or a
    // walk past the row limit; reported like a short reply (-411). NotIncreasing: a get-next
    // answered with an OID not after the one asked (-530).
    enum class ReadOutcome { Row, WalkEnd, QuietEnd, NoSuchName, BadReply, NotIncreasing };

    // pSent: the bindings the request carried, one per readable item, when the caller has them.
    ReadOutcome ReadReply(const snmpio::Reply& reply, int nCode, CSnmpVarList* pList,
                          CString* pInstance, bool bGet,
                          const std::vector<snmpio::VarBind>* pSent = nullptr);
    // IsOutOfTable's test for item nItem on parsed OIDs; pAsked null: the item's walk position.
    bool IsOutOfColumn(CSnmpVarList* pList, int nItem, const snmpio::Oid& received,
                       const snmpio::Oid* pAsked);
    SnmpResult CompleteReplyTo(snmpio::Reply& reply, CSnmpVarList& list, bool bReadValues,
                               bool bGet, const std::vector<snmpio::VarBind>* pSent);
    void FinishRow(const CString& strInstance, CSnmpVarList* pList);
    // Reads a synchronous reply into m_varList: FALSE at the end of a walk, a refused reply
    // throws.
    bool ReadSyncReply(const snmpio::Reply& reply, int nCode, const CString& strText, bool bGet);
    void StartAsync(snmpio::PduKind kind, const snmpio::Target& target,
                    std::vector<snmpio::VarBind> varbinds, const CSnmpVarList& list,
                    bool bReadValues, SnmpCompletionCallback pfnCallback, void* pUserData);
    void OnAsyncResponse(RequestContext& context, snmpio::Reply& reply);
    void ApplyIndexList(const CString& strIndexList, const CStringList* pValues);
    snmpio::PduKind ReadKind() const;

    std::set<snmpio::RequestHandle> m_outstanding;
    // Contexts of finished requests, kept for the next ones (a walk sends one per row); a
    // context is free again once only this pool holds it.
    std::vector<std::shared_ptr<RequestContext>> m_contextPool;
};

// Every table walk reads at most this many rows (far above any real table of the device); the
// reply that would be one more ends the walk as a failed reply (-411). The start of the layer
// takes it from the setting "Module"/"SnmpWalkRowLimit"; a value outside 1 to
// kMaxSnmpWalkRowLimit restores the default, so no value turns the bound off.
constexpr int kDefaultSnmpWalkRowLimit = 4096;
constexpr int kMaxSnmpWalkRowLimit = 65536;
int GetSnmpWalkRowLimit();
void SetSnmpWalkRowLimit(int nRows);

// Replaces every reference (prefix and decimal digits) by the referenced item's value.
CString ExpandVariables(CSnmpSession* pSession, const CString& strExpression, bool bAllowQuoted,
                        TCHAR chPrefix, CSnmpVarList* pList = nullptr);

// Texts of values by syntax, shared with the bindings.
CString FormatTimeTicks(std::uint32_t nTicks);
CString FormatCounter64(double dValue);

// Text forms of values shared by the session hooks and the value text conversion.
namespace snmp_text {
// Leading and trailing blanks allowed; the empty text reads as 0; false for anything else.
bool ParseInteger(const CString& text, long long& value);
// An unsigned 64-bit number (Counter64): the same form as ParseInteger, no sign; false above
// 2^64 - 1.
bool ParseUnsigned64(const CString& text, std::uint64_t& value);
// As ParseInteger, throwing -511 for a text that is not a number.
long long RequireInteger(const CString& text);
double ParseDoubleText(const CString& text);
// A plain number of ticks or the shown form ("2 days, 3:04:05.06").
bool ParseTimeTicks(const CString& text, long long& ticks);
bool ParseDottedAddress(const CString& text, std::string& octets);
CString DottedAddress(const std::string& octets);
std::string DoubleOctets(double value);
double OctetsDouble(const std::string& octets);
std::string DateAndTimeOctets(const CString& text);
CString DateAndTimeText(const std::string& octets);
double OleDayCount(const CString& text);
CString OleDayText(double days);
} // namespace snmp_text
