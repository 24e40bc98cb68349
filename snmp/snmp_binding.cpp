/*
 * Binds an owner window to an SNMP session so a page can read values with Refresh and write them
 * with Save, either blocking (MODE_SYNC) or through completions (MODE_ASYNC). Both paths keep a
 * busy count through SetBusy and call the overridable hooks around each exchange. An asynchronous
 * table read is a chain: OnAsyncGetDone hands each row to ReceiveRow and queues the request for
 * the next, until a result carries bEnd. Failures travel as CVRException pointers, which are
 * deleted and then either rethrown as fresh objects or turned into an SnmpResult for the done
 * callbacks. The static conversions turn value text into a syntax's octets and back, storing
 * 32-bit parts little-endian and 16-bit parts big-endian.
 */
#include "snmp/snmp_binding.h"

#include <cstring>

#include "common/date_and_time.h"
#include "common/exception.h"
#include "common/trace.h"
#include "platform/msgbox.h"
#include "platform/wnd.h"
#include "snmp/catalogue_loader.h"

using namespace snmp_text;

namespace {

// Rethrows a failure as a fresh object with the same text and code, as every layer passes
// failures on.
[[noreturn]] void Rethrow(CVRException* e) {
    // Text and code are copied out before Delete, because the object no longer exists afterwards.
    const CString text = e->GetMessageText();
    const int code = e->GetCode();
    e->Delete();
    ThrowVRException(text, code);
}

// Builds the result a done callback receives for a failure raised while a reply is handled. Peer
// address and port come from that reply when one is given, and code and text come from the
// exception. bEnd is set so the road reads as finished. The caller still deletes e.
SnmpResult FailureResult(CVRException* e, const SnmpResult* context) {
    SnmpResult failed;
    if (context) {
        failed.strPeerAddress = context->strPeerAddress;
        failed.nPeerPort = context->nPeerPort;
    }
    failed.nCode = e->GetCode();
    failed.strMessage = e->GetMessageText();
    failed.bEnd = true;
    return failed;
}

// Numbers in the octets of a value part; the empty text is 0, other text that is not a number
// is refused instead of becoming 0.
long long PartNumber(const CString& text) {
    long long value = 0;
    if (!ParseInteger(text, value))
        ThrowSnmpError(VRSNMP_BAD_PART_VALUE);
    return value;
}

// Appends v least significant octet first: 0x01020304 becomes 04 03 02 01.
void PutLE32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Reads four octets from at, least significant first. in[] is not bounds-checked, so at+4 must not
// exceed the size.
std::uint32_t GetLE32(const std::string& in, std::size_t at = 0) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

// Reads the first two octets most significant first: 01 02 gives 258. The string must hold at
// least two octets.
std::uint16_t GetBE16(const std::string& in) {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(in[0]) << 8) |
                                      static_cast<unsigned char>(in[1]));
}

} // namespace

// Both done-callback data pointers start as the owner window, so a done callback receives pOwner
// as its data until that is changed.
CSnmpBinding::CSnmpBinding(CWnd* pOwner)
    : m_pGetDoneData(pOwner), m_pSetDoneData(pOwner), m_pOwner(pOwner) {}

// The busy state and every callback are cleared before Close, so a road that ends while Close
// waits leaves no busy count and calls no page callback.
CSnmpBinding::~CSnmpBinding() {
    m_nRunningRoads = 0;
    m_bBusy = false;
    m_pfnGetDone = nullptr;
    m_pfnSetDone = nullptr;
    m_pGetDoneData = nullptr;
    m_pSetDoneData = nullptr;
    // Outstanding replies are waited for here, while every member still exists; their
    // completions find no callbacks and only the base hooks.
    m_session.Close();
}

// These hooks are empty for derived classes to fill; Refresh, Save and the completions call them
// at fixed points.
void CSnmpBinding::OnBeforeGet() {}
void CSnmpBinding::OnBeforeSet() {}
void CSnmpBinding::OnRowReceived(CSnmpVarList*) {}
void CSnmpBinding::UpdateValuesFromCtrls() {}
void CSnmpBinding::OnAfterGet() {}
void CSnmpBinding::OnAfterSet() {}
void CSnmpBinding::OnSetError(const SnmpResult*) {}

// When the owner has a live window handle, the failure text goes in a box owned by it; otherwise
// it goes through the platform request, which has no owner.
void CSnmpBinding::OnGetError(const SnmpResult* pResult) {
    if (m_pOwner && m_pOwner->GetSafeHwnd()) {
        m_pOwner->MessageBox(pResult->strMessage, "", MB_OK);
        return;
    }
    platform::MessageBoxRequest request;
    request.caption = "";
    request.text = pResult->strMessage;
    request.type = MB_OK;
    platform::ShowMessageBox(request);
}

// Counts overlapping roads: each true adds one, and each false takes one but never goes below
// zero. m_bBusy is true while any road remains, so two queued async refreshes give 2, and the
// first completion still leaves the binding busy.
void CSnmpBinding::SetBusy(bool bBusy) {
    if (bBusy)
        ++m_nRunningRoads;
    else if (m_nRunningRoads > 0)
        --m_nRunningRoads;
    m_bBusy = m_nRunningRoads > 0;
}

// Empty when there is no source or no filter text; otherwise the stored filter with the source's
// variables expanded.
CString CSnmpBinding::GetRowFilterText() {
    if (!m_pRowFilterSource || m_strRowFilter.IsEmpty())
        return CString();
    return ExpandVariables(m_pRowFilterSource, m_strRowFilter, true, '#');
}

// A row is counted and passed to OnRowReceived only when the session accepts both the condition
// text and its own row filter; a rejected row changes nothing.
void CSnmpBinding::ReceiveRow(CSnmpVarList* pList, const CString& strFilter) {
    if (!m_session.CheckCondition(strFilter) || !m_session.CheckRowFilter())
        return;
    ++m_nRowCount;
    OnRowReceived(pList);
}

// ---- Refresh ---------------------------------------------------------------------------------

BOOL CSnmpBinding::Refresh() {
    // The filter is expanded once per refresh into m_strActiveFilter, so every row of an
    // asynchronous walk is tested against the same text.
    OnBeforeGet();
    m_strActiveFilter = GetRowFilterText();
    m_nRowCount = 0;
    if (m_nMode == MODE_SYNC) {
        SetBusy(true);
        try {
            // For a table, Get(true) starts the walk and Get(false) continues it; each true return
            // is followed by one ReceiveRow.
            if (m_session.m_varList.IsTable()) {
                bool more = m_session.Get(true);
                while (more) {
                    ReceiveRow(&m_session.m_varList, m_strActiveFilter);
                    more = m_session.Get(false);
                }
            } else {
                m_session.Get(true);
                ReceiveRow(&m_session.m_varList, m_strActiveFilter);
            }
            OnAfterGet();
        } catch (CVRException* e) {
            SetBusy(false);
            Rethrow(e);
        }
        SetBusy(false);
        return TRUE;
    }
    // Returns TRUE as soon as the first request is queued; OnAsyncGetDone later releases the busy
    // count.
    if (m_nMode == MODE_ASYNC) {
        SetBusy(true);
        // With a disabled session, busy is raised and dropped at once, nothing is sent, and the
        // result is still TRUE.
        if (!m_session.m_bEnabled) {
            SetBusy(false);
            return TRUE;
        }
        try {
            m_session.GetAsync(&CSnmpBinding::OnAsyncGetDone, true, this);
        } catch (CVRException* e) {
            SetBusy(false);
            Rethrow(e);
        }
    }
    // Any other mode does nothing and still reports TRUE.
    return TRUE;
}

// Ends a read road: it drops one busy count, then calls get-done only when asked to and when one
// is set.
void CSnmpBinding::EndGetRoad(const SnmpResult* pResult, bool bCallBack) {
    SetBusy(false);
    if (bCallBack && m_pfnGetDone)
        m_pfnGetDone(this, pResult, m_pGetDoneData);
}

// pUserData is the binding passed to GetAsync. A failed reply ends the road: busy is dropped,
// OnGetError shows the failure, and get-done sees the same result.
void CSnmpBinding::OnAsyncGetDone(const SnmpResult* pResult, CSnmpVarList* pList, void* pUserData) {
    CSnmpBinding* self = static_cast<CSnmpBinding*>(pUserData);
    if (pResult->nCode != 0) {
        self->SetBusy(false);
        self->OnGetError(pResult);
        if (self->m_pfnGetDone)
            self->m_pfnGetDone(self, pResult, self->m_pGetDoneData);
        return;
    }
    try {
        // There are three cases. A scalar list is a single row and ends the road. A table result
        // with bEnd carries no row and only finishes. Any other table result delivers its row and
        // queues the next request.
        if (!pList->IsTable()) {
            self->ReceiveRow(pList, self->m_strActiveFilter);
            self->OnAfterGet();
        } else if (pResult->bEnd) {
            self->OnAfterGet();
        } else {
            self->ReceiveRow(pList, self->m_strActiveFilter);
            if (self->m_session.m_bEnabled) {
                // The next row continues from the walk positions of this one; the request's
                // copy is not read again once this returns, so it is taken over, not copied.
                self->m_session.m_varList.Swap(*pList);
                self->m_session.GetAsync(&CSnmpBinding::OnAsyncGetDone, false, self);
                return;
            }
            // The binding is being destroyed: end quietly.
            self->OnAfterGet();
            // Neither EndGetRoad nor get-done runs on this path.
            self->SetBusy(false);
            return;
        }
    } catch (CVRException* e) {
        // A hook or the next request failed: the road ends here, and the page still hears of
        // it, so nothing waits for a callback that never comes.
        const SnmpResult failed = FailureResult(e, pResult);
        e->Delete();
        self->EndGetRoad(&failed, true);
        return;
    }
    // On success the road ends and get-done receives the reply's own result.
    self->EndGetRoad(pResult, true);
}

// ---- Save ------------------------------------------------------------------------------------

BOOL CSnmpBinding::Save(bool bReread, bool bFromCtrls, const CString& strIndexList,
                        const CStringList* pValues) {
    // Kept for OnAsyncSetDone, which decides after the write whether to re-read a table.
    m_bRereadAfterSave = bReread;
    OnBeforeSet();
    // Values are taken from the controls before either mode sends them.
    if (bFromCtrls)
        UpdateValuesFromCtrls();
    if (m_nMode == MODE_SYNC) {
        SetBusy(true);
        try {
            m_session.Set(false, strIndexList, pValues);
            OnAfterSet();
        } catch (CVRException* e) {
            SetBusy(false);
            Rethrow(e);
        }
        SetBusy(false);
        // Only tables are re-read after a synchronous write, and the re-read's result is what Save
        // returns.
        if (m_session.m_varList.IsTable() && bReread)
            return Refresh();
        return TRUE;
    }
    if (m_nMode == MODE_ASYNC) {
        SetBusy(true);
        if (!m_session.m_bEnabled) {
            SetBusy(false);
            return TRUE;
        }
        try {
            m_session.SetAsync(&CSnmpBinding::OnAsyncSetDone, false, strIndexList, pValues, this);
        } catch (CVRException* e) {
            SetBusy(false);
            Rethrow(e);
        }
    }
    return TRUE;
}

// pUserData is the binding passed to SetAsync. A failed write drops busy, calls OnSetError, and
// passes the same result to set-done.
void CSnmpBinding::OnAsyncSetDone(const SnmpResult* pResult, CSnmpVarList*, void* pUserData) {
    CSnmpBinding* self = static_cast<CSnmpBinding*>(pUserData);
    if (pResult->nCode != 0) {
        self->SetBusy(false);
        self->OnSetError(pResult);
        if (self->m_pfnSetDone)
            self->m_pfnSetDone(self, pResult, self->m_pSetDoneData);
        return;
    }
    try {
        // If OnAfterSet throws, set-done receives the exception as its result instead of the
        // reply, and no re-read follows.
        self->OnAfterSet();
    } catch (CVRException* e) {
        const SnmpResult failed = FailureResult(e, pResult);
        e->Delete();
        self->SetBusy(false);
        if (self->m_pfnSetDone)
            self->m_pfnSetDone(self, &failed, self->m_pSetDoneData);
        return;
    }
    self->SetBusy(false);
    if (self->m_pfnSetDone)
        self->m_pfnSetDone(self, pResult, self->m_pSetDoneData);
    // The re-read starts only after set-done has run. Its failures are only traced, because this
    // completion has no caller to throw to.
    if (self->m_session.m_varList.IsTable() && self->m_bRereadAfterSave &&
        self->m_session.m_bEnabled) {
        try {
            self->Refresh();
        } catch (CVRException* e) {
            TracePrintf("(VrSNMP++) %s", e->GetMessageText().GetString());
            e->Delete();
        }
    }
}

// ---- value text conversion -------------------------------------------------------------------

std::string CSnmpBinding::TextToOctets(const CString& strText, int nSyntax) {
    // The null text yields no octets, whatever the syntax.
    std::string out;
    if (strText == kSnmpNullText)
        return out;
    switch (nSyntax) {
    case SNMP_SYNTAX_BOOLEAN:
        // Only the exact text "true" gives 1; any other text gives 0, as four little-endian
        // octets.
        PutLE32(out, strText == "true" ? 1 : 0);
        break;
    case SNMP_SYNTAX_INTEGER:
    case SNMP_SYNTAX_COUNTER:
    case SNMP_SYNTAX_GAUGE:
    case SNMP_SYNTAX_UINTEGER:
        // The number is cut to 32 bits: -1 becomes FF FF FF FF, and 4294967296 becomes 00 00 00
        // 00.
        PutLE32(out, static_cast<std::uint32_t>(PartNumber(strText)));
        break;
    case SNMP_SYNTAX_BITSTR:
    case SNMP_SYNTAX_OCTETSTR:
    case SNMP_SYNTAX_OPAQUE:
    case SNMP_SYNTAX_MACADDRESS:
        out = HexTextToOctets(strText);
        break;
    case SNMP_SYNTAX_NULL:
        break;
    case SNMP_SYNTAX_OBJECTID: {
        snmpio::Oid oid;
        // An empty text gives no octets. Each sub-id takes four little-endian octets, so "1.3.6"
        // gives 12 octets.
        if (!strText.IsEmpty() && !snmpio::ParseOid(strText.str(), oid))
            ThrowSnmpError(VRSNMP_BAD_PART_VALUE);
        for (std::uint32_t sub : oid)
            PutLE32(out, sub);
        break;
    }
    case SNMP_SYNTAX_IPADDRESS:
    case SNMP_SYNTAX_NSAPADDR: {
        int start = 0;
        for (;;) {
            const int dot = strText.Find('.', start);
            const CString field = dot < 0 ? strText.Mid(start) : strText.Mid(start, dot - start);
            out.push_back(static_cast<char>(PartNumber(field) & 0xFF));
            if (dot < 0)
                break;
            start = dot + 1;
        }
        break;
    }
    case SNMP_SYNTAX_TIMETICKS: {
        long long ticks = 0;
        if (!ParseTimeTicks(strText, ticks))
            ThrowSnmpError(VRSNMP_BAD_PART_VALUE);
        PutLE32(out, static_cast<std::uint32_t>(ticks));
        break;
    }
    case SNMP_SYNTAX_COUNTER64: {
        // Zero, negative or non-numeric-to-zero text gives 0. The value passes through a double,
        // so large counters keep only double precision, and it is stored low word first.
        const double d = ParseDoubleText(strText);
        const std::uint64_t n = d > 0 ? static_cast<std::uint64_t>(d) : 0;
        PutLE32(out, static_cast<std::uint32_t>(n & 0xFFFFFFFFu));
        PutLE32(out, static_cast<std::uint32_t>(n >> 32));
        break;
    }
    case SNMP_SYNTAX_DOUBLE:
        out = DoubleOctets(ParseDoubleText(strText));
        break;
    case SNMP_SYNTAX_DATETIME:
        out = DateAndTimeOctets(strText);
        break;
    case SNMP_SYNTAX_BCDATETIME:
        out = DoubleOctets(OleDayCount(strText));
        break;
    case SNMP_SYNTAX_DISPLAYSTR:
        out = strText.str();
        break;
    case SNMP_SYNTAX_BOOL8:
        out.push_back(strText == "true" ? 1 : 0);
        break;
    case SNMP_SYNTAX_INT8:
    case SNMP_SYNTAX_UINT8:
        out.push_back(static_cast<char>(PartNumber(strText) & 0xFF));
        break;
    case SNMP_SYNTAX_BOOL16:
        // Two octets, high first, so true is 00 01 and false is 00 00.
        out.push_back(0);
        out.push_back(strText == "true" ? 1 : 0);
        break;
    case SNMP_SYNTAX_INT16:
    case SNMP_SYNTAX_UINT16: {
        // Keeps the low 16 bits, high octet first: 258 gives 01 02, and -1 gives FF FF.
        const std::uint16_t v = static_cast<std::uint16_t>(PartNumber(strText) & 0xFFFF);
        out.push_back(static_cast<char>(v >> 8));
        out.push_back(static_cast<char>(v & 0xFF));
        break;
    }
    default:
        // An unknown syntax throws VRSNMP_BAD_SYNTAX.
        ThrowSnmpError(VRSNMP_BAD_SYNTAX);
    }
    return out;
}

CString CSnmpBinding::OctetsToText(const std::string& octets, int nSyntax) {
    // needs is the fewest octets a value of this syntax must have before it is read. The syntax is
    // checked first, so an unknown one fails even for empty octets.
    std::size_t needs = 0;
    switch (nSyntax) {
    case SNMP_SYNTAX_BOOLEAN:
    case SNMP_SYNTAX_INTEGER:
    case SNMP_SYNTAX_IPADDRESS:
    case SNMP_SYNTAX_NSAPADDR:
    case SNMP_SYNTAX_COUNTER:
    case SNMP_SYNTAX_GAUGE:
    case SNMP_SYNTAX_UINTEGER:
    case SNMP_SYNTAX_TIMETICKS:
        needs = 4;
        break;
    case SNMP_SYNTAX_BITSTR:
    case SNMP_SYNTAX_OCTETSTR:
    case SNMP_SYNTAX_OPAQUE:
    case SNMP_SYNTAX_OBJECTID:
    case SNMP_SYNTAX_DISPLAYSTR:
    case SNMP_SYNTAX_BOOL8:
    case SNMP_SYNTAX_INT8:
    case SNMP_SYNTAX_UINT8:
        needs = 1;
        break;
    case SNMP_SYNTAX_NULL:
        needs = 0;
        break;
    case SNMP_SYNTAX_COUNTER64:
    case SNMP_SYNTAX_DOUBLE:
    case SNMP_SYNTAX_BCDATETIME:
        needs = 8;
        break;
    case SNMP_SYNTAX_MACADDRESS:
        needs = 6;
        break;
    case SNMP_SYNTAX_DATETIME:
        // The 8-octet DateAndTime carries no offset from UTC.
        needs = 8;
        break;
    case SNMP_SYNTAX_BOOL16:
    case SNMP_SYNTAX_INT16:
    case SNMP_SYNTAX_UINT16:
        needs = 2;
        break;
    default:
        ThrowSnmpError(VRSNMP_BAD_SYNTAX);
    }
    // Empty octets mean no value: they read as the null text, except display strings, which read
    // as empty text.
    if (octets.empty())
        return nSyntax == SNMP_SYNTAX_DISPLAYSTR ? CString() : CString(kSnmpNullText);
    // Shorter input is refused, which keeps the fixed-width reads below inside the string; longer
    // input is read from its start and the extra octets are ignored.
    if (octets.size() < needs)
        ThrowSnmpError(VRSNMP_BAD_PART_VALUE);
    char buffer[64];
    switch (nSyntax) {
    case SNMP_SYNTAX_BOOLEAN:
        return GetLE32(octets) ? "true" : "false";
    case SNMP_SYNTAX_INTEGER:
        // The 32 bits are read as signed, so FF FF FF FF gives -1.
        std::snprintf(buffer, sizeof(buffer), "%d", static_cast<int>(GetLE32(octets)));
        return buffer;
    case SNMP_SYNTAX_BITSTR:
    case SNMP_SYNTAX_OCTETSTR:
    case SNMP_SYNTAX_OPAQUE:
    case SNMP_SYNTAX_MACADDRESS:
        return OctetsToHexText(octets);
    case SNMP_SYNTAX_NULL:
        return kSnmpNullText;
    case SNMP_SYNTAX_OBJECTID: {
        snmpio::Oid oid;
        // Only whole groups of four octets become sub-ids; any trailing octets short of four are
        // dropped.
        for (std::size_t at = 0; at + 4 <= octets.size(); at += 4)
            oid.push_back(GetLE32(octets, at));
        return CString(snmpio::FormatOid(oid));
    }
    case SNMP_SYNTAX_IPADDRESS:
    case SNMP_SYNTAX_NSAPADDR:
        return DottedAddress(octets);
    case SNMP_SYNTAX_COUNTER:
    case SNMP_SYNTAX_GAUGE:
    case SNMP_SYNTAX_UINTEGER:
        std::snprintf(buffer, sizeof(buffer), "%u", GetLE32(octets));
        return buffer;
    case SNMP_SYNTAX_TIMETICKS:
        return FormatTimeTicks(GetLE32(octets));
    case SNMP_SYNTAX_COUNTER64: {
        // The low word is at offset 0 and the high word at 4, as TextToOctets writes them; the
        // value is shown through a double.
        const std::uint64_t n =
            (static_cast<std::uint64_t>(GetLE32(octets, 4)) << 32) | GetLE32(octets);
        return FormatCounter64(static_cast<double>(n));
    }
    case SNMP_SYNTAX_DOUBLE:
        std::snprintf(buffer, sizeof(buffer), "%f", OctetsDouble(octets));
        return buffer;
    case SNMP_SYNTAX_DATETIME:
        return DateAndTimeText(octets);
    case SNMP_SYNTAX_BCDATETIME: {
        // The letters am/pm stay as written.
        return FormatOleDate(OctetsDouble(octets), "%Y/%m/%d %H:%M:%S am/pm");
    }
    case SNMP_SYNTAX_DISPLAYSTR:
        return CString(octets);
    case SNMP_SYNTAX_BOOL8:
        return octets[0] ? "true" : "false";
    case SNMP_SYNTAX_INT8:
        // The octet is read as signed, so FF gives -1; UINT8 below reads the same FF as 255.
        std::snprintf(buffer, sizeof(buffer), "%d", static_cast<signed char>(octets[0]));
        return buffer;
    case SNMP_SYNTAX_UINT8:
        std::snprintf(buffer, sizeof(buffer), "%u", static_cast<unsigned char>(octets[0]));
        return buffer;
    case SNMP_SYNTAX_BOOL16:
        return GetBE16(octets) ? "true" : "false";
    case SNMP_SYNTAX_INT16:
        std::snprintf(buffer, sizeof(buffer), "%d", static_cast<std::int16_t>(GetBE16(octets)));
        return buffer;
    case SNMP_SYNTAX_UINT16:
        std::snprintf(buffer, sizeof(buffer), "%u", GetBE16(octets));
        return buffer;
    }
    // Every syntax that passed the first switch returns above, so this throw only closes the
    // function.
    ThrowSnmpError(VRSNMP_BAD_SYNTAX);
}

// Cuts one part out of a value, starting at nByteIndex. Fixed-width syntaxes take exactly their
// width there, string-like syntaxes take everything from the index to the end, and DateAndTime is
// cut as 11 octets.
std::string CSnmpBinding::CutPartialData(const std::string& octets, int nByteIndex, int nSyntax) {
    std::size_t width = 0;
    bool rest = false;
    switch (nSyntax) {
    case SNMP_SYNTAX_BOOLEAN:
    case SNMP_SYNTAX_INTEGER:
    case SNMP_SYNTAX_IPADDRESS:
    case SNMP_SYNTAX_COUNTER:
    case SNMP_SYNTAX_GAUGE:
    case SNMP_SYNTAX_TIMETICKS:
    case SNMP_SYNTAX_NSAPADDR:
    case SNMP_SYNTAX_UINTEGER:
        width = 4;
        break;
    case SNMP_SYNTAX_COUNTER64:
    case SNMP_SYNTAX_DOUBLE:
    case SNMP_SYNTAX_BCDATETIME:
        width = 8;
        break;
    case SNMP_SYNTAX_MACADDRESS:
        width = 6;
        break;
    case SNMP_SYNTAX_DATETIME:
        width = 11;
        break;
    case SNMP_SYNTAX_BOOL8:
    case SNMP_SYNTAX_INT8:
    case SNMP_SYNTAX_UINT8:
        width = 1;
        break;
    case SNMP_SYNTAX_BOOL16:
    case SNMP_SYNTAX_INT16:
    case SNMP_SYNTAX_UINT16:
        width = 2;
        break;
    case SNMP_SYNTAX_BITSTR:
    case SNMP_SYNTAX_OCTETSTR:
    case SNMP_SYNTAX_OBJECTID:
    case SNMP_SYNTAX_OPAQUE:
    case SNMP_SYNTAX_DISPLAYSTR:
        rest = true;
        break;
    case SNMP_SYNTAX_NULL:
        return std::string();
    default:
        ThrowSnmpError(VRSNMP_BAD_SYNTAX);
    }
    // Empty input gives empty output for every accepted syntax, before any range check.
    if (octets.empty())
        return std::string();
    // A negative index counts as 0 for the string-like syntaxes, giving the whole value, but is
    // refused for fixed widths.
    const std::size_t index = nByteIndex > 0 ? static_cast<std::size_t>(nByteIndex) : 0;
    if (rest)
        return index >= octets.size() ? std::string() : octets.substr(index);
    // With 8 octets, an INTEGER part at index 4 gives octets 4 to 7. At index 6 it throws
    // VRSNMP_PART_OUT_OF_RANGE, because 6+4 is more than 8.
    if (nByteIndex < 0 || octets.size() < index + width)
        ThrowSnmpError(VRSNMP_PART_OUT_OF_RANGE);
    return octets.substr(index, width);
}
