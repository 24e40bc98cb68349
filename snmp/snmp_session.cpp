/*
 * CSnmpSession turns its variable list into SNMP requests and reads the replies back into the
 * items' texts. Get and GetAsync build a target (BuildTarget) and a binding list (BuildPdu), send
 * them synchronously or through StartAsync, and pass the reply through NormaliseExceptions,
 * TranslateSnmpError and ReadReply; ReadReply picks the row of a table walk, and FinishRow splits
 * its instance into key texts and computes derived values. Set and SetAsync first apply an index
 * list and the set expressions under a ListRestorer, so the session's list is back as it was once
 * the request is built or sent. The text conversions run both ways: VbToItemText and ItemTextToVb
 * for values, InstanceOidToKeys and KeysToInstanceOid for table keys. Asynchronous requests are
 * tracked in m_outstanding and m_nPending, which Close waits on and then cancels.
 */
#include "snmp/snmp_session.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "common/condition.h"
#include "common/date_and_time.h"
#include "common/exception.h"
#include "common/option_list.h"
#include "snmp/catalogue_loader.h"
#include "snmp/snmp_event_pump.h"

using snmpio::Oid;
using snmpio::VarBind;
using namespace snmp_text;

namespace {

// How long Close lets the pump run, through WaitForSnmpCondition, for outstanding asynchronous
// requests to finish before it cancels them.
constexpr DWORD kDestroyWaitMs = 6000;
// StartAsync keeps at most this many request contexts for reuse; a request started while all
// pooled ones are busy gets a context that is freed once its reply has been handled.
constexpr std::size_t kContextPoolSize = 4;

// Marked noreturn so a switch default or a value-returning path that ends in Fail needs no return
// after it.
[[noreturn]] void Fail(int code) {
    ThrowSnmpError(code);
}

// The syntaxes whose value is a plain octet string; VbToItemText keeps an empty value of these as
// empty hex text instead of the null text.
bool IsOctetSyntax(int syntax) {
    return syntax == SNMP_SYNTAX_BITSTR || syntax == SNMP_SYNTAX_OCTETSTR ||
           syntax == SNMP_SYNTAX_OPAQUE || syntax == SNMP_SYNTAX_MACADDRESS;
}

// Integers are written backwards from the end of the buffer: -42 gives v = 42, then '2', '4' and
// '-', so "-42". The negation is done on the unsigned type, so the smallest long long is turned
// positive without overflow, and 24 characters hold its 20 digits and the sign.
CString Fmt(const char* format, long long value) {
    // The two forms every integer value takes, without formatted output.
    if (std::strcmp(format, "%lld") == 0 || std::strcmp(format, "%llu") == 0) {
        char buffer[24];
        char* end = buffer + sizeof(buffer);
        char* p = end;
        const bool negative = value < 0;
        unsigned long long v = negative ? 0ull - static_cast<unsigned long long>(value)
                                        : static_cast<unsigned long long>(value);
        do {
            *--p = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        if (negative)
            *--p = '-';
        return CString(p, static_cast<int>(end - p));
    }
    // Any other format goes through snprintf with the value passed as a long long, so the format
    // must take exactly one long long.
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), format, value);
    return CString(buffer);
}

// An OID text that snmpio cannot parse fails with -417 rather than sending an empty OID.
Oid RequireOid(const CString& text) {
    Oid oid;
    if (!snmpio::ParseOid(text.str(), oid))
        Fail(-417);
    return oid;
}

CString OidText(const Oid& oid) {
    return CString(snmpio::FormatOid(oid));
}

// Sub-identifiers of an instance text; an empty text has none.
bool InstanceSubIds(const CString& text, Oid& subIds) {
    subIds.clear();
    if (text.IsEmpty())
        return true;
    // A non-empty text that does not parse makes the caller's key reading fail.
    return snmpio::ParseOid(text.str(), subIds);
}

// The text of the sub-identifiers from position from onwards; a position at or past the end gives
// the empty text, which ends the key reading in SplitInstance.
CString JoinSubIds(const Oid& subIds, std::size_t from) {
    if (from >= subIds.size())
        return CString();
    return OidText(Oid(subIds.begin() + static_cast<std::ptrdiff_t>(from), subIds.end()));
}

// With a value map, the text shown to the user is turned into the device value; without one the
// text is already the value.
CString MapToValue(const SnmpVarItem* item, const CString& text) {
    return item->pValueMap ? item->pValueMap->TextToValue(text) : text;
}

// The reverse of MapToValue, used wherever a value read from the device is stored in an item.
CString MapToText(const SnmpVarItem* item, const CString& value) {
    return item->pValueMap ? item->pValueMap->ValueToHeldText(value) : value;
}

// Whether the binding carries an exception in place of a value, as v2c and v3 agents answer for an
// object or row they do not have.
bool IsException(const VarBind& vb) {
    return vb.value.IsException();
}

} // namespace

namespace snmp_text {

namespace {
// Numbers typed or shown as text. Text that is not a number is refused rather than sent as 0;
// the empty text stays 0, as the controls of a table row that nobody filled are sent empty.
// convert reads the number at the first non-blank character; only blanks may follow it.
template <class T, class Convert>
bool ParseNumberText(const CString& text, T& value, Convert convert) {
    // Leading blanks and tabs are skipped, so "  12" reads as 12; a text of blanks only counts as
    // empty and reads as 0.
    const char* s = text.GetString();
    while (*s == ' ' || *s == '\t')
        ++s;
    if (!*s) {
        value = 0;
        return true;
    }
    // errno is cleared first, so an ERANGE left by an earlier call is not taken for this one's
    // overflow.
    errno = 0;
    char* end = nullptr;
    const T parsed = convert(s, &end);
    // end equal to s means convert read no digit at all, as for "abc".
    if (end == s || errno == ERANGE)
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    // Only blanks may follow the number: "12 " reads as 12, "12a" is refused.
    if (*end != '\0')
        return false;
    value = parsed;
    return true;
}
} // namespace

// Signed decimal through strtoll; a number beyond long long sets ERANGE and is refused instead of
// being clamped.
bool ParseInteger(const CString& text, long long& value) {
    return ParseNumberText(text, value,
                           [](const char* s, char** end) { return std::strtoll(s, end, 10); });
}

bool ParseUnsigned64(const CString& text, std::uint64_t& value) {
    return ParseNumberText(text, value, [](const char* s, char** end) -> std::uint64_t {
        // strtoull would take a minus sign and wrap the number round.
        if (*s < '0' || *s > '9') {
            *end = const_cast<char*>(s);
            return 0;
        }
        return std::strtoull(s, end, 10);
    });
}

// The strict form for values sent to the device: any text ParseInteger refuses throws
// VRSNMP_BAD_SYNTAX.
long long RequireInteger(const CString& text) {
    long long value = 0;
    if (!ParseInteger(text, value))
        ThrowSnmpError(VRSNMP_BAD_SYNTAX);
    return value;
}

// Unlike the integer readers this one is lenient: text that is no number reads as 0.0 and anything
// after the number is ignored, so "2.5x" reads as 2.5.
double ParseDoubleText(const CString& text) {
    const char* s = text.GetString();
    char* end = nullptr;
    double value = std::strtod(s, &end);
    if (end == s)
        return 0.0;
    return value;
}

// The time-ticks text this layer shows ("1 day 2:03:04.05"); reads back either that form or a
// plain number of ticks.
bool ParseTimeTicks(const CString& text, long long& ticks) {
    // A plain tick count such as "9378405" is taken first, before the formatted forms are tried.
    if (ParseInteger(text, ticks))
        return true;
    unsigned long days = 0, hours = 0, minutes = 0, seconds = 0, hundredths = 0;
    const char* s = text.GetString();
    // The two forms with days are the ones FormatTimeTicks writes: "%lu days, " for several days
    // and "1 day " for one; "1 day 2:03:04.05" fails the first pattern at the missing 's' and
    // matches the second.
    if (std::sscanf(s, "%lu days, %lu:%lu:%lu.%lu", &days, &hours, &minutes, &seconds,
                    &hundredths) == 5 ||
        std::sscanf(s, "%lu day %lu:%lu:%lu.%lu", &days, &hours, &minutes, &seconds, &hundredths) ==
            5) {
    } else if (std::sscanf(s, "%lu:%lu:%lu.%lu", &hours, &minutes, &seconds, &hundredths) == 4) {
        days = 0;
    } else {
        return false;
    }
    // For "1 day 2:03:04.05": ((1*24+2)*60+3)*60+4 = 93784 seconds, times 100 plus 5 gives 9378405
    // ticks.
    ticks = static_cast<long long>(((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 100 +
            static_cast<long long>(hundredths);
    return true;
}

bool ParseDottedAddress(const CString& text, std::string& octets) {
    unsigned a = 0, b = 0, c = 0, d = 0;
    char tail = 0;
    if (std::sscanf(text.GetString(), " %u.%u.%u.%u %c", &a, &b, &c, &d, &tail) != 4)
        return false;
    if (a > 255 || b > 255 || c > 255 || d > 255)
        return false;
    octets = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c),
              static_cast<char>(d)};
    return true;
}

// Fewer than four octets show as the null text; octets after the fourth are ignored.
CString DottedAddress(const std::string& octets) {
    char buffer[32];
    const unsigned char* o = reinterpret_cast<const unsigned char*>(octets.data());
    if (octets.size() < 4)
        return CString(kSnmpNullText);
    std::snprintf(buffer, sizeof(buffer), "%u.%u.%u.%u", o[0], o[1], o[2], o[3]);
    return CString(buffer);
}

// The double's eight bytes in the machine's byte order, as the DOUBLE and BCDATETIME syntaxes
// carry them in an octet string.
std::string DoubleOctets(double value) {
    std::string octets(sizeof(double), '\0');
    std::memcpy(&octets[0], &value, sizeof(double));
    return octets;
}

// Reads the first eight octets; its callers check the length is at least eight before they call
// it.
double OctetsDouble(const std::string& octets) {
    double value = 0;
    std::memcpy(&value, octets.data(), sizeof(double));
    return value;
}

// The value starts from the current time before the text is parsed into it, and is then written
// out as a fixed-size octet string.
std::string DateAndTimeOctets(const CString& text) {
    CDateAndTime value;
    value.SetToNow();
    value.Parse(text);
    BYTE octets[CDateAndTime::kWireSize];
    value.ToOctets(octets);
    return std::string(reinterpret_cast<const char*>(octets), sizeof(octets));
}

CString DateAndTimeText(const std::string& octets) {
    CDateAndTime value;
    // Octets that CDateAndTime cannot read show as the null text rather than as a wrong date.
    if (!value.FromOctets(reinterpret_cast<const BYTE*>(octets.data()), octets.size()))
        return CString(kSnmpNullText);
    return value.Format();
}

// BCDATETIME values are day counts in the OLE date form, parsed from and formatted to text by
// these two helpers.
double OleDayCount(const CString& text) {
    return ParseDateTimeText(text).m_dt;
}

CString OleDayText(double days) {
    return FormatOleDate(days, "%Y/%m/%d %H:%M:%S %p");
}

} // namespace snmp_text

// Worked example: 9378405 ticks gives 5 hundredths, 93784 % 60 = 4 seconds, 1563 % 60 = 3 minutes,
// 26 % 24 = 2 hours and 1 day, so "1 day 2:03:04.05"; no day gives "2:03:04.05", several give "N
// days, ...".
CString FormatTimeTicks(std::uint32_t ticks) {
    const unsigned long hundredths = ticks % 100;
    const unsigned long seconds = (ticks / 100) % 60;
    const unsigned long minutes = (ticks / 6000) % 60;
    const unsigned long hours = (ticks / 360000) % 24;
    const unsigned long days = ticks / 8640000;
    char buffer[64];
    if (days == 0)
        std::snprintf(buffer, sizeof(buffer), "%lu:%02lu:%02lu.%02lu", hours, minutes, seconds,
                      hundredths);
    else if (days == 1)
        std::snprintf(buffer, sizeof(buffer), "1 day %lu:%02lu:%02lu.%02lu", hours, minutes,
                      seconds, hundredths);
    else
        std::snprintf(buffer, sizeof(buffer), "%lu days, %lu:%02lu:%02lu.%02lu", days, hours,
                      minutes, seconds, hundredths);
    return CString(buffer);
}

CString FormatCounter64(double value) {
    // The negated test also catches NaN, so NaN and any value up to 0 show as "0".
    if (!(value > 0))
        return CString("0");
    // Values at or past 2^64 are clamped to the largest 64-bit count instead of going through a
    // conversion that would be undefined.
    const double limit = 18446744073709551615.0;
    unsigned long long n =
        value >= limit ? 18446744073709551615ull : static_cast<unsigned long long>(value);
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%llu", n);
    return CString(buffer);
}

// ---- request context -------------------------------------------------------------------------

struct CSnmpSession::RequestContext {
    // The reply is read into this copy of the list, not into the session's own, and the callback
    // receives it; the session's list is left as it was when the request started.
    CSnmpVarList list;
    // Kept only for reads, so ReadReply can check each column against what the request actually
    // asked.
    std::shared_ptr<const std::vector<VarBind>> sent; // the request's bindings (reads only)
    bool bReadValues = false;
    bool bGet = false;
    SnmpCompletionCallback pfnCallback = nullptr;
    void* pUserData = nullptr;
    // The adapter's handle, used to drop the request from m_outstanding when its reply arrives.
    snmpio::RequestHandle handle = 0;
    // The peer the request went to, copied into the result the callback receives.
    CString strPeerAddress;
    USHORT nPeerPort = 0;
};

// ---- construction ----------------------------------------------------------------------------

CSnmpSession::CSnmpSession() {
    // Every session starts from the process-wide defaults that InitGlobalSnmpSession fills.
    LoadDefaults();
}

CSnmpSession::~CSnmpSession() {
    // Waiting for and cancelling outstanding requests here keeps any completion from running for a
    // session that no longer exists.
    Close();
}

void CSnmpSession::Close() {
    // Disabling first makes Get, Set and the asynchronous starts return at once while the wait
    // below runs ticks.
    m_bEnabled = false;
    if (m_nPending > 0) {
        // Each completion lowers m_nPending, so the wait ends as soon as the last reply has been
        // handled or after six seconds.
        WaitForSnmpCondition(
            [](void* self) { return static_cast<CSnmpSession*>(self)->m_nPending <= 0; }, this,
            kDestroyWaitMs);
    }
    // Whatever is still outstanding completes with nothing done.
    for (snmpio::RequestHandle handle : m_outstanding)
        snmpio::CancelRequest(handle);
    m_outstanding.clear();
    m_nPending = 0;
}

// Copies each default field; m_nRetries is not among them and keeps whatever value it has.
void CSnmpSession::LoadDefaults() {
    const SnmpSessionDefaults& d = GetSnmpSessionDefaults();
    m_strAgentAddress = d.strAgentAddress;
    m_nAgentPort = d.nAgentPort;
    m_strContextEngineId = d.strContextEngineId;
    m_strContextName = d.strContextName;
    m_nVersion = d.nVersion;
    m_strReadCommunity = d.strReadCommunity;
    m_strWriteCommunity = d.strWriteCommunity;
    m_nSecurityModel = d.nSecurityModel;
    m_nSecurityLevel = d.nSecurityLevel;
    m_strSecurityName = d.strSecurityName;
    m_strAuthPassPhrase = d.strAuthPassPhrase;
    m_strPrivPassPhrase = d.strPrivPassPhrase;
    m_nAuthProtocol = d.nAuthProtocol;
    m_nPrivProtocol = d.nPrivProtocol;
    m_nTimeout = d.nTimeout;
}

// ---- target and PDU --------------------------------------------------------------------------

snmpio::Target CSnmpSession::BuildTarget(bool bWrite) const {
    snmpio::Target t;
    t.address = m_strAgentAddress.str();
    t.port = m_nAgentPort;
    // Only 3 and 1 pass as they are; any other version value is sent as 0, SNMPv1.
    t.version = m_nVersion == 3 ? 3 : (m_nVersion == 1 ? 1 : 0);
    // A set uses the write community and every read the read community.
    t.community = (bWrite ? m_strWriteCommunity : m_strReadCommunity).str();
    t.securityModel = m_nSecurityModel;
    t.securityLevel = m_nSecurityLevel;
    t.securityName = m_strSecurityName.str();
    t.authPassPhrase = m_strAuthPassPhrase.str();
    t.privPassPhrase = m_strPrivPassPhrase.str();
    t.authProtocol = m_nAuthProtocol;
    t.privProtocol = m_nPrivProtocol;
    t.contextName = m_strContextName.str();
    t.contextEngineId = m_strContextEngineId.str();
    t.timeoutHundredths = m_nTimeout;
    t.retries = m_nRetries;
    // An address the adapter cannot use throws VRSNMP_BAD_ADDRESS; any other refusal is translated
    // into its own code and text.
    const int status = snmpio::CheckTarget(t);
    if (status == snmpio::kClassInvalidAddress)
        Fail(VRSNMP_BAD_ADDRESS);
    if (status != snmpio::kOk) {
        int code = 0;
        CString text;
        TranslateSnmpError(status, code, text);
        ThrowVRException(text, code);
    }
    return t;
}

// The bindings for one request: a first read, a continued walk, or a set; reads and sets pick
// different items and build their OIDs differently.
void CSnmpSession::BuildPdu(RequestKind kind, std::vector<VarBind>& varbinds) {
    varbinds.clear();
    varbinds.reserve(static_cast<std::size_t>(m_varList.GetItemCount()));
    // The list's item type must be one of the kinds from SVT_SV to MVT_UMV, or no request is
    // built.
    if (m_varList.GetItemType() < SVT_SV || m_varList.GetItemType() > MVT_UMV)
        Fail(VRSNMP_BAD_ITEM_TYPE);
    const int type = m_varList.GetItemType();
    if (kind == REQUEST_FIRST)
        m_varList.SetWalkRowCount(0);
    for (int i = 0; i < m_varList.GetItemCount(); ++i) {
        SnmpVarItem* item = m_varList.GetItem(i);
        VarBind vb;
        switch (kind) {
        case REQUEST_FIRST:
            // An unreadable item gets no binding, so the reply's bindings line up one to one with
            // the readable items in order, as ReadReply expects.
            if (!m_varList.IsReadable(i))
                continue;
            // The walk position is cleared, so a later continue starts again from the column's own
            // OID.
            item->strWalkOid.Empty();
            if (const Oid* parsed = m_varList.GetOidSubIds(i))
                vb.oid = *parsed;
            else
                Fail(-417);
            // A scalar's instance is ".0"; for a column the walk starts at the column OID and
            // get-next finds its first row.
            if (type == SVT_SV)
                vb.oid.push_back(0);
            break;
        case REQUEST_CONTINUE:
            if (!m_varList.IsReadable(i))
                continue;
            if (type == SVT_SV || type == MVT_SV)
                Fail(VRSNMP_GETNEXT_ON_SCALARS);
            // A column that has not moved yet continues from its own OID, one that has from where
            // it stopped.
            if (const Oid* parsed = item->strWalkOid.IsEmpty() ? m_varList.GetOidSubIds(i)
                                                               : m_varList.GetWalkOidSubIds(i))
                vb.oid = *parsed;
            else
                Fail(-417);
            break;
        case REQUEST_SET: {
            // The keys of a table row are written as the instance of every other column, not set
            // as values of their own.
            if (m_varList.IsTable() && i < m_varList.GetKeyCount())
                continue;
            if (!m_varList.IsSent(i))
                continue;
            CString oid = item->pszOid;
            if (type == SVT_SV)
                oid += ".0";
            else if (m_varList.IsTable())
                oid += "." + JoinKeyValues(&m_varList);
            vb.oid = RequireOid(oid);
            ItemTextToVb(i, vb);
            break;
        }
        }
        varbinds.push_back(std::move(vb));
    }
}

// Scalars are read with a get; a list of scalars with a get, or a get-next when
// m_bSingleRowGetNext is set; every other kind walks with get-next.
snmpio::PduKind CSnmpSession::ReadKind() const {
    switch (m_varList.GetItemType()) {
    case SVT_SV:
        return snmpio::PduKind::Get;
    case MVT_SV:
        return m_bSingleRowGetNext ? snmpio::PduKind::GetNext : snmpio::PduKind::Get;
    default:
        return snmpio::PduKind::GetNext;
    }
}

namespace {

// A v2c/v3 exception in a get answers like SNMPv1's noSuchName; in a table walk it is the end
// of that column and is handled binding by binding.
void NormaliseExceptions(snmpio::Reply& reply, bool table) {
    // The first binding carrying an exception turns the reply into noSuchName with a 1-based
    // index, so a reply whose third binding is an exception reports error index 3.
    if (table || reply.status != snmpio::kOk)
        return;
    for (std::size_t i = 0; i < reply.varbinds.size(); ++i) {
        if (IsException(reply.varbinds[i])) {
            reply.status = snmpio::kNoSuchName;
            reply.errorIndex = static_cast<int>(i + 1);
            return;
        }
    }
}

// The binding a get's reply carries for an item: the item's OID, plus ".0" for scalars.
bool AnswersItem(const Oid& item, bool scalar, const Oid& received) {
    if (!scalar)
        return received == item;
    return received.size() == item.size() + 1 && received.back() == 0 &&
           std::equal(item.begin(), item.end(), received.begin());
}

// Whether a value of that type can be the value of an item of that syntax. NULL (no value) fits
// every item and reads "(NULL)".
bool ValueFitsSyntax(std::uint8_t type, int syntax) {
    // Used only on replies to a get, where a value of the wrong type makes the whole reply
    // worthless.
    if (type == snmpio::kNull)
        return true;
    switch (syntax) {
    case SNMP_SYNTAX_BOOLEAN:
    case SNMP_SYNTAX_INTEGER:
        return type == snmpio::kInteger;
    case SNMP_SYNTAX_BITSTR:
    case SNMP_SYNTAX_OCTETSTR:
    case SNMP_SYNTAX_OPAQUE:
    case SNMP_SYNTAX_DOUBLE:
    case SNMP_SYNTAX_MACADDRESS:
    case SNMP_SYNTAX_DATETIME:
    case SNMP_SYNTAX_BCDATETIME:
    case SNMP_SYNTAX_DISPLAYSTR:
        return type == snmpio::kOctetString || type == snmpio::kOpaque;
    case SNMP_SYNTAX_OBJECTID:
        return type == snmpio::kObjectId;
    case SNMP_SYNTAX_IPADDRESS:
        return type == snmpio::kIpAddress;
    case SNMP_SYNTAX_NSAPADDR:
        return type == snmpio::kIpAddress || type == snmpio::kOctetString;
    case SNMP_SYNTAX_COUNTER:
    case SNMP_SYNTAX_GAUGE:
    case SNMP_SYNTAX_UINTEGER:
        return type == snmpio::kCounter32 || type == snmpio::kGauge32 ||
               type == snmpio::kUInteger32;
    case SNMP_SYNTAX_TIMETICKS:
        return type == snmpio::kTimeTicks;
    case SNMP_SYNTAX_COUNTER64:
        return type == snmpio::kCounter64;
    case SNMP_SYNTAX_NULL:
        return true;
    }
    // A syntax the conversions refuse anyway.
    return true;
}

// The most rows a table walk may read before its reply counts as bad; shared by every session in
// the process.
int g_nWalkRowLimit = kDefaultSnmpWalkRowLimit;

} // namespace

int GetSnmpWalkRowLimit() {
    return g_nWalkRowLimit;
}

void SetSnmpWalkRowLimit(int nRows) {
    // A value outside 1 to kMaxSnmpWalkRowLimit, including 0 or a negative number, sets the
    // default instead.
    g_nWalkRowLimit = nRows > 0 && nRows <= kMaxSnmpWalkRowLimit ? nRows : kDefaultSnmpWalkRowLimit;
}

// ---- reply reading ---------------------------------------------------------------------------

CSnmpSession::ReadOutcome CSnmpSession::ReadReply(const snmpio::Reply& reply, int nCode,
                                                  CSnmpVarList* pList, CString* pInstance,
                                                  bool bGet, const std::vector<VarBind>* pSent) {
    pInstance->Empty();
    // Reply bindings are matched to these indices by position, as BuildPdu left out unreadable
    // items.
    std::vector<int> readable;
    for (int i = 0; i < pList->GetItemCount(); ++i)
        if (pList->IsReadable(i))
            readable.push_back(i);

    // A noSuchName whose first binding repeats the OID asked for the first readable item is the
    // SNMPv1 end of view, a quiet end; any other is a real noSuchName.
    if (nCode == kSnmpCodeNoSuchName) {
        // SNMPv1 at the end of its view repeats the request: the walk ends quietly there.
        if (readable.empty() || reply.varbinds.empty())
            return ReadOutcome::QuietEnd;
        SnmpVarItem* item = pList->GetItem(readable[0]);
        const CString requested =
            item->strWalkOid.IsEmpty() ? CString(item->pszOid) : item->strWalkOid;
        Oid asked, received = reply.varbinds[0].oid;
        snmpio::ParseOid(requested.str(), asked);
        return received == asked ? ReadOutcome::QuietEnd : ReadOutcome::NoSuchName;
    }
    // Fewer bindings than readable items cannot be read position by position.
    if (reply.varbinds.size() < readable.size())
        return ReadOutcome::BadReply;
    // A get is answered binding for binding: a binding that names another object, or carries a
    // value no agent would give that object, makes the whole reply worthless.
    if (bGet) {
        std::size_t u = 0;
        for (int i : readable) {
            const Oid* asked = pList->GetOidSubIds(i);
            const VarBind& vb = reply.varbinds[u++];
            if (!asked || !AnswersItem(*asked, pList->GetItemType() == SVT_SV, vb.oid) ||
                !ValueFitsSyntax(vb.value.type, pList->GetItem(i)->nSyntax))
                return ReadOutcome::BadReply;
        }
    }

    const bool table = pList->IsTable();
    // A plain session checks columns on the parsed OIDs; a derived one may have its own check,
    // which is asked with the texts.
    const bool ownColumnCheck = typeid(*this) == typeid(CSnmpSession);
    // Per readable item: whether its binding is still inside its column, and where the instance
    // begins in the received OID.
    struct Column {
        int item;
        bool inside;
        std::size_t skip; // where the instance starts in the received OID
    };
    // Instances are compared where they lie, in the reply's OIDs.
    auto instanceLess = [&](const Oid& a, std::size_t skipA, const Oid& b, std::size_t skipB) {
        return std::lexicographical_compare(a.begin() + static_cast<std::ptrdiff_t>(skipA),
                                            a.end(),
                                            b.begin() + static_cast<std::ptrdiff_t>(skipB),
                                            b.end());
    };
    std::vector<Column> columns;
    columns.reserve(readable.size());
    std::size_t u = 0;
    for (int i : readable) {
        const std::size_t sent = u;
        const VarBind& vb = reply.varbinds[u++];
        SnmpVarItem* item = pList->GetItem(i);
        Column column{i, true, 0};
        // What the column asked for is the binding the request carried for it, else its walk
        // position.
        const Oid* asked = pSent && sent < pSent->size() ? &(*pSent)[sent].oid : nullptr;
        if (table && !asked)
            asked =
                item->strWalkOid.IsEmpty() ? pList->GetOidSubIds(i) : pList->GetWalkOidSubIds(i);
        // An exception in a walk ends only that column; the others may still have rows.
        if (table && IsException(vb)) {
            column.inside = false;
        } else if (table && asked && snmpio::CompareOids(vb.oid, *asked) <= 0) {
            // An agent at the end of its table answers with an OID further on, or with an
            // exception; one that answers with the same OID or an earlier one is broken, and
            // the rows read so far are no table.
            return ReadOutcome::NotIncreasing;
        } else if (table && ownColumnCheck) {
            column.inside = !IsOutOfColumn(pList, i, vb.oid, asked);
        } else if (table) {
            column.inside = !IsOutOfTable(item->pszOid, item->strWalkOid, OidText(vb.oid), pList);
        }
        if (column.inside && table) {
            const Oid* base = pList->GetOidSubIds(i);
            // The instance starts after the column's own sub-identifiers: column 1.2.3 receiving
            // 1.2.3.7.1 gives skip 3 and instance 7.1.
            column.skip = base ? std::min(base->size(), vb.oid.size()) : 0;
        }
        columns.push_back(column);
    }

    // The row is the smallest instance any column reached; a column that jumped past it has no
    // entry in this row and keeps its position for the next request.
    const Oid* row = nullptr;
    std::size_t rowSkip = 0;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const Column& c = columns[k];
        const Oid& received = reply.varbinds[k].oid;
        if (c.inside && table && (!row || instanceLess(received, c.skip, *row, rowSkip))) {
            row = &received;
            rowSkip = c.skip;
        }
    }
    auto inRow = [&](const Oid& received, std::size_t skip) {
        return std::equal(received.begin() + static_cast<std::ptrdiff_t>(skip), received.end(),
                          row->begin() + static_cast<std::ptrdiff_t>(rowSkip), row->end());
    };

    std::size_t outside = 0;
    // Where a column that ended goes back to: the keys of the row the list holds before this
    // reply is read into it.
    const bool anyEnded =
        std::any_of(columns.begin(), columns.end(), [](const Column& c) { return !c.inside; });
    const CString keys = table && anyEnded ? JoinKeyValues(pList) : CString();
    u = 0;
    for (const Column& c : columns) {
        const VarBind& vb = reply.varbinds[u++];
        SnmpVarItem* item = pList->GetItem(c.item);
        if (!c.inside) {
            ++outside;
            // An ended column shows the not-done text and its walk position goes back to its
            // column OID followed by the keys of the row the list held before this reply.
            item->strValue = kSnmpNotDoneText;
            item->strWalkOid =
                keys.IsEmpty() ? CString(item->pszOid) : CString(item->pszOid) + "." + keys;
            continue;
        }
        // A column inside its table but at a later row than the chosen one keeps its previous walk
        // position, so it will return the same later row again.
        if (table && row && !inRow(vb.oid, c.skip)) {
            item->strValue = kSnmpNotDoneText;
            if (item->strWalkOid.IsEmpty())
                item->strWalkOid = item->pszOid;
            continue;
        }
        // The value is stored as text and the received OID becomes the column's walk position for
        // the next get-next.
        VbToItemText(c.item, vb, pList);
        pList->SetWalkOid(c.item, vb.oid);
    }
    if (row)
        *pInstance = JoinSubIds(*row, rowSkip);
    // When every readable column has left its table the walk is over and no row is reported.
    if (outside == readable.size())
        return ReadOutcome::WalkEnd;
    if (table) {
        // An agent that answers every get-next with a larger OID would keep a walk going for
        // ever.
        pList->SetWalkRowCount(pList->GetWalkRowCount() + 1);
        if (pList->GetWalkRowCount() > GetSnmpWalkRowLimit())
            return ReadOutcome::BadReply;
    }
    return ReadOutcome::Row;
}

// The synchronous reading of a reply: the ends give false, the failures throw, and a row is
// finished into the session's own list.
bool CSnmpSession::ReadSyncReply(const snmpio::Reply& reply, int nCode, const CString& strText,
                                 bool bGet) {
    CString instance;
    switch (ReadReply(reply, nCode, &m_varList, &instance, bGet)) {
    case ReadOutcome::QuietEnd:
    case ReadOutcome::WalkEnd:
        return false;
    case ReadOutcome::NoSuchName:
        ThrowVRException(strText, nCode);
    case ReadOutcome::BadReply:
        Fail(kSnmpCodeInvalidPdu);
    case ReadOutcome::NotIncreasing:
        Fail(VRSNMP_OID_NOT_INCREASING);
    case ReadOutcome::Row:
        break;
    }
    // Only a row that was read has its instance split into keys and its get expressions computed.
    FinishRow(instance, &m_varList);
    return true;
}

// In a table the instance is split into the key items first, so the get expressions can refer to
// the keys of this row.
void CSnmpSession::FinishRow(const CString& strInstance, CSnmpVarList* pList) {
    if (pList->IsTable())
        SplitInstance(strInstance, pList);
    for (int i = 0; i < pList->GetItemCount(); ++i)
        ComputeDerivedValue(i, true, pList);
}

// ---- synchronous -----------------------------------------------------------------------------

bool CSnmpSession::Get(bool bFirst) {
    // Returns true only when a table row was read, telling the caller to call again with bFirst
    // false; a scalar read that succeeds returns false, and so does a disabled session.
    if (!m_bEnabled)
        return false;
    if (m_varList.GetItemType() < SVT_SV || m_varList.GetItemType() > MVT_UMV)
        Fail(VRSNMP_BAD_ITEM_TYPE);
    const snmpio::Target target = BuildTarget(false);
    std::vector<VarBind> varbinds;
    BuildPdu(bFirst ? REQUEST_FIRST : REQUEST_CONTINUE, varbinds);
    snmpio::Reply reply;
    snmpio::SyncRequest(target, ReadKind(), varbinds, reply);
    const bool table = m_varList.IsTable();
    NormaliseExceptions(reply, table);
    int code = 0;
    CString text;
    TranslateSnmpError(reply.status, code, text);
    // In a table a noSuchName is left to ReadReply, which tells the SNMPv1 end of view from a real
    // error.
    if (code != 0 && !(code == kSnmpCodeNoSuchName && table))
        ThrowVRException(text, code);
    // The reply is checked binding by binding only when it answers a get.
    if (!ReadSyncReply(reply, code, text, ReadKind() == snmpio::PduKind::Get))
        return false;
    return table;
}

// A comma-separated list of item indices: "0,2" keeps items 0 and 2 valid and marks every other
// item invalid; with values ("a", "b") item 0 gets "a" and item 2 gets "b".
void CSnmpSession::ApplyIndexList(const CString& strIndexList, const CStringList* pValues) {
    if (strIndexList.IsEmpty())
        return;
    std::vector<int> indices;
    int start = 0;
    for (;;) {
        const int comma = strIndexList.Find(',', start);
        const CString field =
            comma < 0 ? strIndexList.Mid(start) : strIndexList.Mid(start, comma - start);
        // atoi reads a field that is no number as 0, so "x" selects item 0.
        indices.push_back(std::atoi(field.GetString()));
        if (comma < 0)
            break;
        start = comma + 1;
    }
    std::vector<CString> values;
    if (pValues) {
        for (POSITION pos = pValues->GetHeadPosition(); pos;)
            values.push_back(pValues->GetNext(pos));
    }
    for (int i = 0; i < m_varList.GetItemCount(); ++i) {
        SnmpVarItem* item = m_varList.GetItem(i);
        // For a duplicate index find stops at its first place, so the item gets the value paired
        // with that first place.
        auto found = std::find(indices.begin(), indices.end(), i);
        if (found == indices.end()) {
            item->nAccess |= SNMP_ACCESS_INVALID;
            continue;
        }
        item->nAccess &= ~SNMP_ACCESS_INVALID;
        const std::size_t j = static_cast<std::size_t>(found - indices.begin());
        if (j < values.size())
            item->strValue = values[j];
    }
}

namespace {
// Puts the list back as it was when the set began, whatever way the set ends.
class ListRestorer {
public:
    // A full copy of the list, put back by the destructor on any way out, including a throw,
    // unless RestoreNow already did it.
    ListRestorer(CSnmpVarList& list) : m_list(list), m_saved(list) {}
    ~ListRestorer() {
        if (m_armed)
            m_list = m_saved;
    }
    void RestoreNow() {
        m_list = m_saved;
        m_armed = false;
    }

private:
    CSnmpVarList& m_list;
    CSnmpVarList m_saved;
    bool m_armed = true;
};
} // namespace

// Sends a set built from the list with the index list and set expressions applied, then restores
// the list before reading any read-back into it; returns true only when a table row was read back.
bool CSnmpSession::Set(bool bReadBack, const CString& strIndexList, const CStringList* pValues) {
    if (!m_bEnabled)
        return false;
    snmpio::Reply reply;
    {
        ListRestorer restorer(m_varList);
        ApplyIndexList(strIndexList, pValues);
        for (int i = 0; i < m_varList.GetItemCount(); ++i)
            ComputeDerivedValue(i, false, &m_varList);
        const snmpio::Target target = BuildTarget(true);
        std::vector<VarBind> varbinds;
        BuildPdu(REQUEST_SET, varbinds);
        snmpio::SyncRequest(target, snmpio::PduKind::Set, varbinds, reply);
        // The list is restored before the reply is read, so an error thrown below leaves no
        // applied value behind.
        restorer.RestoreNow();
    }
    int code = 0;
    CString text;
    TranslateSnmpError(reply.status, code, text);
    if (code != 0)
        ThrowVRException(text, code);
    // Without read-back a successful set returns false and leaves the list as it was before the
    // call.
    if (!bReadBack)
        return false;
    // The read-back is not read as a get's reply: a set's bindings are not checked against the
    // items.
    if (!ReadSyncReply(reply, code, text, false))
        return false;
    return m_varList.IsTable();
}

// ---- asynchronous ----------------------------------------------------------------------------

void CSnmpSession::StartAsync(snmpio::PduKind kind, const snmpio::Target& target,
                              std::vector<VarBind> varbinds, const CSnmpVarList& list,
                              bool bReadValues, SnmpCompletionCallback pfnCallback,
                              void* pUserData) {
    // A pooled context whose only owner is the pool holds no request; one still captured by a
    // pending request's lambda has a use count above one and is passed over.
    std::shared_ptr<RequestContext> context;
    for (const auto& pooled : m_contextPool)
        if (pooled.use_count() == 1) {
            context = pooled;
            break;
        }
    if (!context) {
        context = std::make_shared<RequestContext>();
        if (m_contextPool.size() < kContextPoolSize)
            m_contextPool.push_back(context);
    }
    context->list.CopyTakingWalkState(list);
    context->sent.reset();
    context->bReadValues = bReadValues;
    context->bGet = kind == snmpio::PduKind::Get;
    context->pfnCallback = pfnCallback;
    context->pUserData = pUserData;
    context->strPeerAddress = CString(target.address);
    context->nPeerPort = target.port;
    snmpio::RequestHandle handle = 0;
    // The request and the reply's reading share one copy of the bindings.
    auto shared = std::make_shared<const std::vector<VarBind>>(std::move(varbinds));
    const int status = snmpio::AsyncRequest(
        target, kind, shared,
        [this, context](snmpio::Reply& reply) { OnAsyncResponse(*context, reply); }, &handle);
    // On a refused start nothing is recorded as pending and the error is thrown with its
    // translated code.
    if (status != snmpio::kOk) {
        int code = 0;
        CString text;
        TranslateSnmpError(status, code, text);
        ThrowVRException(text, code);
    }
    context->handle = handle;
    // A read's reply is read against what each item asked for; a set's bindings are not the
    // items read back.
    if (kind != snmpio::PduKind::Set)
        context->sent = std::move(shared);
    // Every started request is counted here and uncounted in OnAsyncResponse, and Close waits for
    // the count to reach zero.
    m_outstanding.insert(handle);
    ++m_nPending;
}

// The asynchronous form of Get: the same checks and bindings, with the reply handled later in a
// pump tick and handed to pfnCallback.
void CSnmpSession::GetAsync(SnmpCompletionCallback pfnCallback, bool bFirst, void* pUserData) {
    if (!m_bEnabled)
        return;
    if (m_varList.GetItemType() < SVT_SV || m_varList.GetItemType() > MVT_UMV)
        Fail(VRSNMP_BAD_ITEM_TYPE);
    const snmpio::Target target = BuildTarget(false);
    std::vector<VarBind> varbinds;
    BuildPdu(bFirst ? REQUEST_FIRST : REQUEST_CONTINUE, varbinds);
    StartAsync(ReadKind(), target, std::move(varbinds), m_varList, true, pfnCallback, pUserData);
}

// The asynchronous form of Set: the target and bindings are built with the index list and set
// expressions applied, and the list is restored before StartAsync copies it, so any read-back is
// read into the unchanged list.
void CSnmpSession::SetAsync(SnmpCompletionCallback pfnCallback, bool bReadBack,
                            const CString& strIndexList, const CStringList* pValues,
                            void* pUserData) {
    if (!m_bEnabled)
        return;
    snmpio::Target target;
    std::vector<VarBind> varbinds;
    {
        ListRestorer restorer(m_varList);
        ApplyIndexList(strIndexList, pValues);
        for (int i = 0; i < m_varList.GetItemCount(); ++i)
            ComputeDerivedValue(i, false, &m_varList);
        target = BuildTarget(true);
        BuildPdu(REQUEST_SET, varbinds);
    }
    StartAsync(snmpio::PduKind::Set, target, std::move(varbinds), m_varList, bReadBack, pfnCallback,
               pUserData);
}

void CSnmpSession::OnAsyncResponse(RequestContext& context, snmpio::Reply& reply) {
    // The request is over for this session before anyone is called back: the callback may
    // destroy the session, and nothing below touches it after the call.
    m_outstanding.erase(context.handle);
    --m_nPending;

    // Reading goes into the context's list, so the session's own list is not touched by an
    // asynchronous reply.
    SnmpResult result =
        CompleteReplyTo(reply, context.list, context.bReadValues, context.bGet, context.sent.get());
    result.strPeerAddress = context.strPeerAddress;
    result.nPeerPort = context.nPeerPort;
    if (context.pfnCallback)
        context.pfnCallback(&result, &context.list, context.pUserData);
}

// The same reading for a caller that has no record of the sent bindings.
SnmpResult CSnmpSession::CompleteReply(snmpio::Reply& reply, CSnmpVarList& list, bool bReadValues,
                                       bool bGet) {
    return CompleteReplyTo(reply, list, bReadValues, bGet, nullptr);
}

// Turns a reply into the result a completion sees: the error code and text, the error index, and
// bEnd, which tells a walk whether to ask for the next row.
SnmpResult CSnmpSession::CompleteReplyTo(snmpio::Reply& reply, CSnmpVarList& list,
                                         bool bReadValues, bool bGet,
                                         const std::vector<VarBind>* pSent) {
    const bool table = list.IsTable();
    NormaliseExceptions(reply, table);
    SnmpResult result;
    TranslateSnmpError(reply.status, result.nCode, result.strMessage);
    result.nErrorIndex = reply.errorIndex;
    try {
        bool read = true;
        // An error other than a table's noSuchName ends the request without reading any value.
        if (result.nCode != 0 && !(result.nCode == kSnmpCodeNoSuchName && table)) {
            result.bEnd = true;
            read = false;
        } else if (result.nCode == 0 && !bReadValues) {
            result.bEnd = true;
            read = false;
        }
        if (read) {
            // An empty list ends at once; otherwise bEnd starts false and the outcome decides.
            result.bEnd = list.GetItemCount() == 0;
            CString instance;
            switch (ReadReply(reply, result.nCode, &list, &instance, bGet, pSent)) {
            case ReadOutcome::QuietEnd:
                // The SNMPv1 end of view is no error: the code is reset to 0 so the callback sees
                // a finished walk.
                TranslateSnmpError(0, result.nCode, result.strMessage);
                result.bEnd = true;
                break;
            case ReadOutcome::NoSuchName:
                result.bEnd = true;
                break;
            case ReadOutcome::WalkEnd:
                result.bEnd = true;
                break;
            case ReadOutcome::BadReply:
                result.nCode = kSnmpCodeInvalidPdu;
                result.strMessage = GetSnmpErrorText(kSnmpCodeInvalidPdu);
                result.bEnd = true;
                break;
            case ReadOutcome::NotIncreasing:
                result.nCode = VRSNMP_OID_NOT_INCREASING;
                result.strMessage = GetSnmpErrorText(VRSNMP_OID_NOT_INCREASING);
                result.bEnd = true;
                break;
            case ReadOutcome::Row:
                FinishRow(instance, &list);
                // A scalar read ends with its one row; a table row leaves bEnd false so the caller
                // asks for the next.
                if (!table)
                    result.bEnd = true;
                break;
            }
        }
    } catch (CVRException* e) {
        // A failure while reading the reply ends the request; the caller still hears of it.
        result.nCode = e->GetCode();
        result.strMessage = e->GetMessageText();
        result.bEnd = true;
        e->Delete();
    }
    return result;
}

// ---- hooks -----------------------------------------------------------------------------------

CString CSnmpSession::InstanceOidToKeys(int nKey, const CString& strInstance, CSnmpVarList* pList) {
    // Reads key nKey from the front of an instance, stores its text in the key item and returns
    // the sub-identifiers after it; an integer key read from "7.1" stores "7" and returns "1".
    SnmpVarItem* item = pList->GetItem(nKey);
    if (!item)
        Fail(VRSNMP_BAD_KEY_COUNT);
    Oid sub;
    if (!InstanceSubIds(strInstance, sub))
        Fail(VRSNMP_BAD_KEY_COUNT);
    // Only the last key may be IMPLIED, and then it has no length prefix and takes every
    // sub-identifier left.
    const bool impliedLast = nKey + 1 == pList->GetKeyCount() && pList->IsImplied(nKey);
    std::size_t taken = 0;
    CString value;
    // An instance shorter than the key needs is refused instead of read past its end.
    auto need = [&](std::size_t n) {
        if (sub.size() < n)
            Fail(VRSNMP_BAD_KEY_COUNT);
    };
    // A length-prefixed string "3.97.98.99.5" gives length 3, octets from position 1, so the key
    // holds three octets and 5 is left for the next key.
    auto lengthPrefixed = [&](std::size_t& from) -> std::size_t {
        if (impliedLast) {
            from = 0;
            return sub.size();
        }
        need(1);
        const std::size_t length = sub[0];
        need(1 + length);
        from = 1;
        return length;
    };
    // Each sub-identifier of a string key carries one octet.
    auto octetsAt = [&](std::size_t from, std::size_t length) {
        std::string octets;
        for (std::size_t k = 0; k < length; ++k)
            octets.push_back(static_cast<char>(sub[from + k] & 0xFF));
        return octets;
    };
    // A double key is its 64 bits in two sub-identifiers, the low half first.
    auto doubleOfWords = [&]() {
        need(2);
        // sub[0] is the low word and sub[1] the high word, the order KeysToInstanceOid writes
        // them.
        const std::uint64_t bits = (static_cast<std::uint64_t>(sub[1]) << 32) | sub[0];
        double d = 0;
        std::memcpy(&d, &bits, sizeof(d));
        return d;
    };
    switch (item->nSyntax) {
    case SNMP_SYNTAX_BOOLEAN:
        need(1);
        value = sub[0] ? "true" : "false";
        taken = 1;
        break;
    case SNMP_SYNTAX_INTEGER:
        need(1);
        // The sub-identifier is read as a signed int, so 4294967295 shows as "-1".
        value = Fmt("%lld", static_cast<int>(sub[0]));
        taken = 1;
        break;
    case SNMP_SYNTAX_COUNTER:
    case SNMP_SYNTAX_GAUGE:
    case SNMP_SYNTAX_UINTEGER:
        need(1);
        value = Fmt("%llu", sub[0]);
        taken = 1;
        break;
    case SNMP_SYNTAX_TIMETICKS:
        need(1);
        value = FormatTimeTicks(sub[0]);
        taken = 1;
        break;
    case SNMP_SYNTAX_BITSTR:
    case SNMP_SYNTAX_OCTETSTR:
    case SNMP_SYNTAX_OPAQUE:
    case SNMP_SYNTAX_DISPLAYSTR: {
        std::size_t from = 0;
        const std::size_t length = lengthPrefixed(from);
        const std::string octets = octetsAt(from, length);
        value = item->nSyntax == SNMP_SYNTAX_DISPLAYSTR ? CString(octets) : OctetsToHexText(octets);
        taken = from + length;
        break;
    }
    case SNMP_SYNTAX_OBJECTID: {
        std::size_t from = 0;
        const std::size_t length = lengthPrefixed(from);
        value = OidText(Oid(sub.begin() + static_cast<std::ptrdiff_t>(from),
                            sub.begin() + static_cast<std::ptrdiff_t>(from + length)));
        taken = from + length;
        break;
    }
    case SNMP_SYNTAX_IPADDRESS:
    case SNMP_SYNTAX_NSAPADDR: {
        need(4);
        value = DottedAddress(octetsAt(0, 4));
        taken = 4;
        break;
    }
    case SNMP_SYNTAX_MACADDRESS: {
        need(6);
        value = OctetsToHexText(octetsAt(0, 6));
        taken = 6;
        break;
    }
    case SNMP_SYNTAX_COUNTER64: {
        need(2);
        // A Counter64 key is the other way round from a double: high word first, so {1, 2} is
        // 4294967298.
        const std::uint64_t n = (static_cast<std::uint64_t>(sub[0]) << 32) | sub[1];
        value = FormatCounter64(static_cast<double>(n));
        taken = 2;
        break;
    }
    case SNMP_SYNTAX_DOUBLE: {
        value.Format("%f", doubleOfWords());
        taken = 2;
        break;
    }
    case SNMP_SYNTAX_DATETIME: {
        // A DateAndTime key is eleven sub-identifiers, one octet each.
        need(11);
        value = DateAndTimeText(octetsAt(0, 11));
        taken = 11;
        break;
    }
    case SNMP_SYNTAX_BCDATETIME: {
        value = OleDayText(doubleOfWords());
        taken = 2;
        break;
    }
    case SNMP_SYNTAX_NULL:
        value = kSnmpNullText;
        taken = 0;
        break;
    default:
        // Any syntax not listed cannot form a key.
        Fail(VRSNMP_BAD_SYNTAX);
    }
    // The key's text goes through the item's value map, the same as a value read from a column.
    item->strValue = MapToText(item, value);
    return JoinSubIds(sub, taken);
}

// The reverse of InstanceOidToKeys: the instance sub-identifiers of key nKey as text; NULL gives
// none and returns the empty text, which JoinKeyValues leaves out.
CString CSnmpSession::KeysToInstanceOid(int nKey, CSnmpVarList* pList) {
    SnmpVarItem* item = pList->GetItem(nKey);
    if (!item)
        Fail(VRSNMP_BAD_KEY_COUNT);
    // The key is built from the device value behind the shown text.
    const CString text = MapToValue(item, item->strValue);
    const bool impliedLast = nKey + 1 == pList->GetKeyCount() && pList->IsImplied(nKey);
    Oid sub;
    auto addOctets = [&](const std::string& octets, bool withLength) {
        if (withLength)
            sub.push_back(static_cast<std::uint32_t>(octets.size()));
        for (unsigned char c : octets)
            sub.push_back(c);
    };
    switch (item->nSyntax) {
    case SNMP_SYNTAX_BOOLEAN:
        sub.push_back(text == "true" ? 1 : 0);
        break;
    case SNMP_SYNTAX_INTEGER:
    case SNMP_SYNTAX_COUNTER:
    case SNMP_SYNTAX_GAUGE:
    case SNMP_SYNTAX_UINTEGER:
        // atol reads text that is no number as 0 here; keys are not refused the way ItemTextToVb
        // refuses values.
        sub.push_back(static_cast<std::uint32_t>(std::atol(text.GetString())));
        break;
    case SNMP_SYNTAX_TIMETICKS: {
        long long ticks = 0;
        if (!ParseTimeTicks(text, ticks))
            ticks = std::atol(text.GetString());
        sub.push_back(static_cast<std::uint32_t>(ticks));
        break;
    }
    case SNMP_SYNTAX_BITSTR:
    case SNMP_SYNTAX_OCTETSTR:
    case SNMP_SYNTAX_OPAQUE:
        // Hex text becomes octets with a length prefix, except for the IMPLIED last key.
        addOctets(HexTextToOctets(text), !impliedLast);
        break;
    case SNMP_SYNTAX_DISPLAYSTR:
        addOctets(text.str(), !impliedLast);
        break;
    case SNMP_SYNTAX_OBJECTID: {
        Oid value;
        snmpio::ParseOid(text.str(), value);
        if (!impliedLast)
            sub.push_back(static_cast<std::uint32_t>(value.size()));
        sub.insert(sub.end(), value.begin(), value.end());
        break;
    }
    case SNMP_SYNTAX_IPADDRESS:
    case SNMP_SYNTAX_NSAPADDR: {
        unsigned a[4] = {0, 0, 0, 0};
        std::sscanf(text.GetString(), "%u.%u.%u.%u", &a[0], &a[1], &a[2], &a[3]);
        for (unsigned v : a)
            sub.push_back(v);
        break;
    }
    case SNMP_SYNTAX_MACADDRESS: {
        const std::string octets = HexTextToOctets(text);
        // A MAC key with fewer than six octets adds no sub-identifiers; extra octets past six are
        // dropped.
        if (octets.size() >= 6)
            addOctets(octets.substr(0, 6), false);
        break;
    }
    case SNMP_SYNTAX_COUNTER64: {
        std::uint64_t n = 0;
        if (!ParseUnsigned64(text, n))
            n = static_cast<std::uint64_t>(std::atol(text.GetString()));
        // High word first, matching the order InstanceOidToKeys reads a Counter64 key.
        sub.push_back(static_cast<std::uint32_t>(n >> 32));
        sub.push_back(static_cast<std::uint32_t>(n & 0xFFFFFFFFu));
        break;
    }
    case SNMP_SYNTAX_DOUBLE:
    case SNMP_SYNTAX_BCDATETIME: {
        const double d = item->nSyntax == SNMP_SYNTAX_DOUBLE ? snmp_text::ParseDoubleText(text)
                                                             : OleDayCount(text);
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof(d));
        // The double's bits go low word first, matching doubleOfWords.
        sub.push_back(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
        sub.push_back(static_cast<std::uint32_t>(bits >> 32));
        break;
    }
    case SNMP_SYNTAX_DATETIME:
        addOctets(DateAndTimeOctets(text), false);
        break;
    case SNMP_SYNTAX_NULL:
        break;
    default:
        Fail(VRSNMP_BAD_SYNTAX);
    }
    return sub.empty() ? CString() : OidText(sub);
}

// Stores a received value as the item's text; the syntax decides the form, and values with nothing
// in them become the null text.
void CSnmpSession::VbToItemText(int nItem, const VarBind& vb, CSnmpVarList* pList) {
    SnmpVarItem* item = pList->GetItem(nItem);
    if (!item)
        return;
    const snmpio::Value& v = vb.value;
    const int syntax = item->nSyntax;
    CString text;
    // A binding with no value counts as empty for every syntax.
    bool empty = !v.HasValue();
    switch (syntax) {
    case SNMP_SYNTAX_BOOLEAN:
        text = v.integer ? "true" : "false";
        break;
    case SNMP_SYNTAX_INTEGER:
        // Cast to int first, so an INTEGER keeps its 32-bit sign.
        text = Fmt("%lld", static_cast<int>(v.integer));
        break;
    case SNMP_SYNTAX_BITSTR:
    case SNMP_SYNTAX_OCTETSTR:
    case SNMP_SYNTAX_OPAQUE:
    case SNMP_SYNTAX_MACADDRESS:
        text = OctetsToHexText(v.octets);
        break;
    case SNMP_SYNTAX_NULL:
        text = kSnmpNullText;
        break;
    case SNMP_SYNTAX_OBJECTID:
        text = OidText(v.oid);
        empty = empty || v.oid.empty();
        break;
    case SNMP_SYNTAX_IPADDRESS:
    case SNMP_SYNTAX_NSAPADDR:
        text = DottedAddress(v.octets);
        break;
    case SNMP_SYNTAX_COUNTER:
    case SNMP_SYNTAX_GAUGE:
    case SNMP_SYNTAX_UINTEGER:
        // Only the low 32 bits count for the 32-bit unsigned syntaxes.
        text = Fmt("%llu", static_cast<long long>(v.integer & 0xFFFFFFFFll));
        break;
    case SNMP_SYNTAX_TIMETICKS:
        text = FormatTimeTicks(static_cast<std::uint32_t>(v.integer));
        break;
    case SNMP_SYNTAX_COUNTER64:
        text = FormatCounter64(static_cast<double>(static_cast<std::uint64_t>(v.integer)));
        break;
    case SNMP_SYNTAX_DOUBLE:
        // DOUBLE and BCDATETIME need eight octets; a shorter value counts as empty rather than
        // being read past its end.
        empty = empty || v.octets.size() < 8;
        if (!empty)
            text.Format("%f", OctetsDouble(v.octets));
        break;
    case SNMP_SYNTAX_DATETIME:
        // A DateAndTime shorter than the short wire form counts as empty.
        empty = empty || v.octets.size() < CDateAndTime::kShortWireSize;
        if (!empty)
            text = DateAndTimeText(v.octets);
        break;
    case SNMP_SYNTAX_BCDATETIME:
        empty = empty || v.octets.size() < 8;
        if (!empty)
            text = OleDayText(OctetsDouble(v.octets));
        break;
    case SNMP_SYNTAX_DISPLAYSTR:
        text = CString(v.octets);
        empty = empty || v.octets.empty();
        break;
    default:
        Fail(VRSNMP_BAD_SYNTAX);
    }
    // An empty value of a non-octet syntax shows as the null text, except a display string, which
    // shows as empty text; octet syntaxes keep their empty hex text.
    if (!IsOctetSyntax(syntax) && empty)
        text = syntax == SNMP_SYNTAX_DISPLAYSTR ? CString() : CString(kSnmpNullText);
    item->strValue = MapToText(item, text);
}

// Builds the value of a set binding from the item's text; a text that does not fit the syntax
// throws VRSNMP_BAD_SYNTAX rather than sending something else.
void CSnmpSession::ItemTextToVb(int nItem, VarBind& vb) {
    SnmpVarItem* item = m_varList.GetItem(nItem);
    if (!item)
        Fail(VRSNMP_BAD_SYNTAX);
    const CString text = MapToValue(item, item->strValue);
    snmpio::Value& v = vb.value;
    v = snmpio::Value();
    // The null text is sent as a NULL value, whatever the item's syntax.
    if (text == kSnmpNullText) {
        v.type = snmpio::kNull;
        return;
    }
    const int syntax = item->nSyntax;
    switch (syntax) {
    case SNMP_SYNTAX_BOOLEAN:
        v.type = snmpio::kInteger;
        // Any text but "true" is sent as 0.
        v.integer = text == "true" ? 1 : 0;
        break;
    case SNMP_SYNTAX_INTEGER: {
        const long long n = RequireInteger(text);
        // An INTEGER must fit 32 bits signed: "2147483648" is refused.
        if (n < INT32_MIN || n > INT32_MAX)
            Fail(VRSNMP_BAD_SYNTAX);
        v.type = snmpio::kInteger;
        v.integer = n;
        break;
    }
    case SNMP_SYNTAX_BITSTR:
    case SNMP_SYNTAX_OCTETSTR:
    case SNMP_SYNTAX_OPAQUE:
    case SNMP_SYNTAX_MACADDRESS:
        v.type = syntax == SNMP_SYNTAX_OPAQUE ? snmpio::kOpaque : snmpio::kOctetString;
        v.octets = HexTextToOctets(text);
        break;
    case SNMP_SYNTAX_NULL:
        v.type = snmpio::kNull;
        break;
    case SNMP_SYNTAX_OBJECTID:
        v.type = snmpio::kObjectId;
        if (!snmpio::ParseOid(text.str(), v.oid))
            Fail(VRSNMP_BAD_SYNTAX);
        break;
    case SNMP_SYNTAX_IPADDRESS:
    case SNMP_SYNTAX_NSAPADDR:
        v.type = snmpio::kIpAddress;
        if (!ParseDottedAddress(text, v.octets))
            Fail(VRSNMP_BAD_SYNTAX);
        break;
    case SNMP_SYNTAX_COUNTER:
    case SNMP_SYNTAX_GAUGE:
    case SNMP_SYNTAX_UINTEGER: {
        const long long n = RequireInteger(text);
        // The 32-bit unsigned syntaxes take 0 to 4294967295; "-1" is refused.
        if (n < 0 || n > 0xFFFFFFFFll)
            Fail(VRSNMP_BAD_SYNTAX);
        v.type = syntax == SNMP_SYNTAX_COUNTER ? snmpio::kCounter32
                 : syntax == SNMP_SYNTAX_GAUGE ? snmpio::kGauge32
                                               : snmpio::kUInteger32;
        v.integer = n;
        break;
    }
    case SNMP_SYNTAX_TIMETICKS: {
        long long ticks = 0;
        // Either time-ticks form is accepted; the count must fit 32 bits unsigned.
        if (!ParseTimeTicks(text, ticks) || ticks < 0 || ticks > 0xFFFFFFFFll)
            Fail(VRSNMP_BAD_SYNTAX);
        v.type = snmpio::kTimeTicks;
        v.integer = ticks;
        break;
    }
    case SNMP_SYNTAX_COUNTER64: {
        std::uint64_t n = 0;
        if (!ParseUnsigned64(text, n))
            Fail(VRSNMP_BAD_SYNTAX);
        v.type = snmpio::kCounter64;
        // The full unsigned value is kept in the signed field by its bits.
        v.integer = static_cast<std::int64_t>(n);
        break;
    }
    case SNMP_SYNTAX_DOUBLE:
        v.type = snmpio::kOctetString;
        v.octets = DoubleOctets(snmp_text::ParseDoubleText(text));
        break;
    case SNMP_SYNTAX_DATETIME:
        v.type = snmpio::kOctetString;
        v.octets = DateAndTimeOctets(text);
        break;
    case SNMP_SYNTAX_BCDATETIME:
        v.type = snmpio::kOctetString;
        v.octets = DoubleOctets(OleDayCount(text));
        break;
    case SNMP_SYNTAX_DISPLAYSTR:
        v.type = snmpio::kOctetString;
        v.octets = text.str();
        break;
    default:
        Fail(VRSNMP_BAD_SYNTAX);
    }
}

// Fills an item from its get or set expression: "$n" references are replaced by item values, the
// result is evaluated as a number and formatted by the item's syntax; an item with no expression
// is left alone.
void CSnmpSession::ComputeDerivedValue(int nItem, bool bOnGet, CSnmpVarList* pList) {
    SnmpVarItem* item = pList->GetItem(nItem);
    if (!item)
        return;
    const LPCTSTR expression = bOnGet ? item->pszGetExpr : item->pszSetExpr;
    if (!expression || !*expression)
        return;
    const CString expanded = ExpandVariables(this, expression, false, '$', pList);
    const double x = EvaluateDateTimeExpression(expanded);
    CString text;
    switch (item->nSyntax) {
    case SNMP_SYNTAX_BOOLEAN:
        text = x != 0 ? "true" : "false";
        break;
    case SNMP_SYNTAX_INTEGER:
        text = Fmt("%lld", static_cast<long long>(x));
        break;
    case SNMP_SYNTAX_COUNTER:
    case SNMP_SYNTAX_GAUGE:
    case SNMP_SYNTAX_UINTEGER:
        text = Fmt("%llu",
                   static_cast<long long>(static_cast<std::uint32_t>(static_cast<long long>(x))));
        break;
    case SNMP_SYNTAX_TIMETICKS:
        text = FormatTimeTicks(static_cast<std::uint32_t>(static_cast<long long>(x)));
        break;
    case SNMP_SYNTAX_COUNTER64:
        text = FormatCounter64(x);
        break;
    case SNMP_SYNTAX_DOUBLE:
        text.Format("%f", x);
        break;
    case SNMP_SYNTAX_BCDATETIME:
        text = OleDayText(x);
        break;
    // Only numeric syntaxes can take an evaluated expression; any other throws
    // VRSNMP_BAD_EXPRESSION_SYNTAX.
    default:
        Fail(VRSNMP_BAD_EXPRESSION_SYNTAX);
    }
    item->strValue = MapToText(item, text);
}

// An empty condition always holds; string values may appear quoted in a condition, unlike in a
// value expression.
bool CSnmpSession::EvaluateCondition(const CString& strExpression) {
    if (strExpression.IsEmpty())
        return true;
    const CString expanded = ExpandVariables(this, strExpression, true, '$');
    return EvaluateLogicExpression(expanded) != FALSE;
}

// The text form of the column check: a received OID outside the column, or not after the walk
// position (the column OID before the first row), is out of the table.
bool CSnmpSession::IsOutOfTable(const CString& strColumn, const CString& strWalkOid,
                                const CString& strReceived, CSnmpVarList* pList) {
    if (!pList->IsTable())
        return false;
    Oid column, received, walked;
    if (!snmpio::ParseOid(strColumn.str(), column) ||
        !snmpio::ParseOid(strReceived.str(), received))
        return true;
    // By sub-identifiers: ...3.1.20.1 is not inside the column ...3.1.2.
    if (!snmpio::OidIsUnder(received, column))
        return true;
    // An agent that answers a get-next with an OID not after the one asked would keep the walk
    // going for ever.
    const Oid& asked =
        strWalkOid.IsEmpty() || !snmpio::ParseOid(strWalkOid.str(), walked) ? column : walked;
    return snmpio::CompareOids(received, asked) <= 0;
}

// The parsed form of the IsOutOfTable test; a column whose OID did not parse counts as out.
bool CSnmpSession::IsOutOfColumn(CSnmpVarList* pList, int nItem, const Oid& received,
                                 const Oid* pAsked) {
    // The same test as IsOutOfTable, on the list's parsed forms of the same texts.
    const Oid* column = pList->GetOidSubIds(nItem);
    if (!column || !snmpio::OidIsUnder(received, *column))
        return true;
    if (!pAsked) {
        const SnmpVarItem* item = pList->GetItem(nItem);
        // Without the sent binding the walk position is used, and a column that has not moved
        // compares with its own OID.
        pAsked = item->strWalkOid.IsEmpty() ? nullptr : pList->GetWalkOidSubIds(nItem);
    }
    return snmpio::CompareOids(received, pAsked ? *pAsked : *column) <= 0;
}

// Hands the instance to each key in order; each takes its sub-identifiers from the front, and an
// instance that runs out before the last key fails with VRSNMP_BAD_KEY_COUNT.
void CSnmpSession::SplitInstance(const CString& strInstance, CSnmpVarList* pList) {
    CString rest = strInstance;
    for (int i = 0; i < pList->GetKeyCount(); ++i) {
        if (rest.IsEmpty())
            Fail(VRSNMP_BAD_KEY_COUNT);
        SnmpVarItem* item = pList->GetItem(i);
        if (!item)
            Fail(VRSNMP_BAD_KEY_COUNT);
        // A key that is not read from the device still gets a walk position, its column OID
        // followed by the row's instance.
        if (!pList->IsReadable(i)) {
            // Written in place: every row of a walk passes here.
            item->strWalkOid = item->pszOid;
            item->strWalkOid += ".";
            item->strWalkOid += strInstance;
        }
        rest = InstanceOidToKeys(i, rest, pList);
    }
}

CString CSnmpSession::JoinKeyValues(CSnmpVarList* pList) {
    CString joined;
    for (int i = 0; i < pList->GetKeyCount(); ++i) {
        const CString part = KeysToInstanceOid(i, pList);
        if (part.IsEmpty())
            continue;
        if (!joined.IsEmpty())
            joined += ".";
        joined += part;
    }
    return joined;
}

// The session's row filter, evaluated against the current list; an empty filter accepts every row.
bool CSnmpSession::CheckRowFilter() {
    return EvaluateCondition(m_strRowFilter);
}

bool CSnmpSession::CheckCondition(const CString& strExpression) {
    return EvaluateCondition(strExpression);
}

// Replaces each prefix-and-digits reference with the item's value: "$1+$2" with items 1 and 2
// holding "3" and "4" gives "3+4"; a prefix with no digits refers to item 0.
CString ExpandVariables(CSnmpSession* pSession, const CString& strExpression, bool bAllowQuoted,
                        TCHAR chPrefix, CSnmpVarList* pList) {
    CSnmpVarList* list = pList ? pList : &pSession->m_varList;
    CString text = strExpression;
    int from = 0;
    for (;;) {
        const int at = text.Find(chPrefix, from);
        if (at < 0)
            break;
        int end = at + 1;
        while (end < text.GetLength() && text.GetAt(end) >= '0' && text.GetAt(end) <= '9')
            ++end;
        const int index = end > at + 1 ? std::atoi(text.Mid(at + 1, end - at - 1).GetString()) : 0;
        const SnmpVarItem* item = list->GetItem(index);
        // A reference to an item the list does not have has no value to put in.
        if (!item)
            Fail(VRSNMP_NULL_IN_EXPRESSION);
        const CString value = MapToValue(item, item->strValue);
        // An item holding the null text has no value to compute with, so the expression fails.
        if (value == kSnmpNullText)
            Fail(VRSNMP_NULL_IN_EXPRESSION);
        CString replacement;
        switch (item->nSyntax) {
        case SNMP_SYNTAX_BOOLEAN:
        case SNMP_SYNTAX_BOOL8:
        case SNMP_SYNTAX_BOOL16:
            // Boolean values enter the expression as 1 or 0.
            replacement = value == "true" ? "1" : "0";
            break;
        case SNMP_SYNTAX_INTEGER:
        case SNMP_SYNTAX_COUNTER:
        case SNMP_SYNTAX_GAUGE:
        case SNMP_SYNTAX_COUNTER64:
        case SNMP_SYNTAX_UINTEGER:
        case SNMP_SYNTAX_DOUBLE:
        case SNMP_SYNTAX_INT8:
        case SNMP_SYNTAX_UINT8:
        case SNMP_SYNTAX_INT16:
        case SNMP_SYNTAX_UINT16:
            replacement = value;
            break;
        case SNMP_SYNTAX_TIMETICKS:
            replacement = Fmt("%llu", static_cast<long long>(static_cast<std::uint32_t>(
                                          std::atol(value.GetString()))));
            break;
        case SNMP_SYNTAX_BCDATETIME:
            // A BCDATETIME value enters as its day count.
            replacement.Format("%f", OleDayCount(value));
            break;
        default:
            // String values are only allowed in conditions, where they go in quoted.
            if (!bAllowQuoted)
                Fail(VRSNMP_BAD_EXPRESSION_SYNTAX);
            replacement = "\"" + value + "\"";
            break;
        }
        text = text.Left(at) + replacement + text.Mid(end);
        // The search continues after the replacement, so a prefix character inside a substituted
        // value is never expanded again.
        from = at + replacement.GetLength();
    }
    return text;
}
