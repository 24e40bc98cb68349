/*
 * Reads and writes snmprec records (OID|TYPE|VALUE lines) and a tab-separated object catalogue.
 * ParseValue turns a type tag and its text into a Value whose raw bytes hold the host's in-memory
 * form (long, counter64, SubId array, in_addr). FormatValue, FormatRecord and SaveSnmprec turn
 * such values back into text that LoadSnmprec reads again. ForEachDataLine is the shared line
 * walker: LoadSnmprec, Catalogue::Load and other callers get each line with blank and '#' lines
 * already skipped. Catalogue keeps entries by OID plus a name-to-OID index, and Find maps an
 * instance OID to its longest catalogued prefix.
 */
#include "tools/devsim/snmprec.h"

#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>

#include <arpa/inet.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <type_traits>

namespace devsim {

// OBJECT_ID raw bytes are arrays of SubId and ParseOid limits length by MAX_OID_LEN, so SubId must
// be net-snmp's oid type for those bytes to match.
static_assert(std::is_same<SubId, oid>::value, "SubId must match net-snmp's oid");

namespace {

// The unsigned char cast keeps isspace defined for bytes above 0x7f. An all-space string gives "".
std::string Trim(const std::string& s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

// Spaces and colons are ignored anywhere, so "00:1A:2b" and "001a2b" both give three bytes. An odd
// digit count or any other character gives nullopt.
std::optional<std::string> FromHex(const std::string& text) {
    std::string out;
    int nibble = -1;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)) || c == ':')
            continue;
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            return std::nullopt;
        if (nibble < 0) {
            nibble = v;
        } else {
            out.push_back(static_cast<char>(nibble * 16 + v));
            nibble = -1;
        }
    }
    if (nibble >= 0)
        return std::nullopt;
    return out;
}

// Lowercase, two digits per byte, no separators. For example bytes 0x0a,0xff give "0aff".
std::string ToHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

// Limited to the 32-bit INTEGER range even where long is wider.
bool ParseSigned(const std::string& text, long* out) {
    return ParseNumber(text, INT32_MIN, INT32_MAX, out);
}

bool ParseUnsigned(const std::string& text, unsigned long long max, unsigned long long* out) {
    // strtoull accepts "-1" and negates it, so "-1" against the Counter64 limit ~0ull would become
    // 2^64-1. Rejecting '-' first prevents that.
    if (text.empty() || text[0] == '-')
        return false;
    // strtoull sets errno only on overflow, so it is cleared beforehand.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v > max)
        return false;
    *out = v;
    return true;
}

// Copies the object's bytes as they are, so raw values use host byte order and host sizes.
std::string RawOf(const void* p, size_t n) {
    return std::string(static_cast<const char*>(p), n);
}

} // namespace

bool ForEachDataLine(const std::string& path, std::string* error,
                     const std::function<bool(const std::string&, int)>& onLine) {
    // Binary mode plus stripping '\r' lets CRLF files parse like LF files.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot open";
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts every line, including skipped ones, so errors name the line as it is in the file.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        // Trimming is used only for the blank and comment test. The callback gets the untrimmed
        // line.
        if (!onLine(line, number))
            return false;
    }
    return true;
}

// Base 10, and the whole text must be consumed: "12abc" and "" fail, while "080" gives 80.
bool ParseNumber(const std::string& text, long min, long max, long* out) {
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < min || v > max)
        return false;
    *out = v;
    return true;
}

// An optional leading dot is dropped. Each arc must fit 32 bits, and an empty arc as in "1..3"
// fails ParseUnsigned.
std::optional<Oid> ParseOid(const std::string& textIn) {
    std::string text = Trim(textIn);
    if (!text.empty() && text[0] == '.')
        text.erase(0, 1);
    if (text.empty())
        return std::nullopt;
    Oid oid;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, '.')) {
        unsigned long long v;
        if (!ParseUnsigned(part, 0xFFFFFFFFull, &v))
            return std::nullopt;
        oid.push_back(static_cast<SubId>(v));
    }
    // getline yields no empty last part for "1.3.", hence the explicit trailing-dot test. A single
    // arc such as "1" is also refused.
    if (oid.size() < 2 || oid.size() > MAX_OID_LEN || text.back() == '.')
        return std::nullopt;
    return oid;
}

// No leading dot, so the output parses back through ParseOid unchanged.
std::string FormatOid(const Oid& oid) {
    std::string out;
    for (size_t i = 0; i < oid.size(); ++i) {
        if (i)
            out.push_back('.');
        out += std::to_string(oid[i]);
    }
    return out;
}

// Equal OIDs count as a prefix, and an empty prefix matches every OID.
bool IsPrefix(const Oid& prefix, const Oid& oid) {
    return prefix.size() <= oid.size() && std::equal(prefix.begin(), prefix.end(), oid.begin());
}

// Tags outside this switch give nullopt, so ParseValue rejects the record.
std::optional<unsigned char> AsnTypeOfTag(int tag) {
    switch (tag) {
    case 2:
        return ASN_INTEGER;
    case 4:
        return ASN_OCTET_STR;
    case 5:
        return ASN_NULL;
    case 6:
        return ASN_OBJECT_ID;
    case 64:
        return ASN_IPADDRESS;
    case 65:
        return ASN_COUNTER;
    case 66:
        return ASN_GAUGE;
    case 67:
        return ASN_TIMETICKS;
    case 68:
        return ASN_OPAQUE;
    case 70:
        return ASN_COUNTER64;
    }
    return std::nullopt;
}

// Inverts AsnTypeOfTag by trying its tags, so a new tag must be added to both the switch and this
// list.
std::optional<int> TagOfAsnType(unsigned char asnType) {
    for (int tag : {2, 4, 5, 6, 64, 65, 66, 67, 68, 70}) {
        if (AsnTypeOfTag(tag) == asnType)
            return tag;
    }
    return std::nullopt;
}

// A trailing x means hex. For example "4x|41 42" gives the octet string "AB", while "2x|3432"
// decodes to the text "42" and then the integer 42.
std::optional<Value> ParseValue(const std::string& tagText, const std::string& text) {
    std::string t = Trim(tagText);
    bool hex = false;
    if (!t.empty() && (t.back() == 'x' || t.back() == 'X')) {
        hex = true;
        t.pop_back();
    }
    long tagNumber;
    if (!ParseSigned(t, &tagNumber))
        return std::nullopt;
    auto asn = AsnTypeOfTag(static_cast<int>(tagNumber));
    if (!asn)
        return std::nullopt;
    Value v;
    v.asnType = *asn;
    std::string body = text;
    if (hex) {
        auto bytes = FromHex(text);
        if (!bytes)
            return std::nullopt;
        if (*asn == ASN_OCTET_STR || *asn == ASN_OPAQUE || *asn == ASN_IPADDRESS) {
            // Hex IpAddress values must be exactly four bytes.
            if (*asn == ASN_IPADDRESS && bytes->size() != 4)
                return std::nullopt;
            v.raw = *bytes;
            return v;
        }
        body = *bytes; // other types: the hex spells the text form
    }
    switch (*asn) {
    case ASN_INTEGER: {
        long n;
        if (!ParseSigned(Trim(body), &n))
            return std::nullopt;
        // Stored as a native long, which is the size IntegerOf expects.
        v.raw = RawOf(&n, sizeof n);
        return v;
    }
    case ASN_COUNTER:
    case ASN_GAUGE:
    case ASN_TIMETICKS: {
        unsigned long long n;
        if (!ParseUnsigned(Trim(body), 0xFFFFFFFFull, &n))
            return std::nullopt;
        // Stored in an unsigned long, so IntegerOf reads these back as a long of the same size.
        unsigned long u = static_cast<unsigned long>(n);
        v.raw = RawOf(&u, sizeof u);
        return v;
    }
    case ASN_COUNTER64: {
        unsigned long long n;
        if (!ParseUnsigned(Trim(body), ~0ull, &n))
            return std::nullopt;
        // Split into net-snmp's 32-bit halves. For example 4294967301 gives high 1 and low 5.
        struct counter64 c;
        c.high = static_cast<u_long>(n >> 32);
        c.low = static_cast<u_long>(n & 0xFFFFFFFFull);
        v.raw = RawOf(&c, sizeof c);
        return v;
    }
    case ASN_OCTET_STR:
    case ASN_OPAQUE:
        // Kept untrimmed, so the spaces around the text are part of the value.
        v.raw = body;
        return v;
    // NULL carries empty raw bytes, and the text is ignored.
    case ASN_NULL:
        return v;
    case ASN_OBJECT_ID: {
        auto o = ParseOid(body);
        if (!o)
            return std::nullopt;
        v.raw = RawOf(o->data(), o->size() * sizeof(SubId));
        return v;
    }
    case ASN_IPADDRESS: {
        in_addr a;
        // Accepts dotted-quad text only and stores the four address bytes as in_addr holds them.
        if (inet_pton(AF_INET, Trim(body).c_str(), &a) != 1)
            return std::nullopt;
        v.raw = RawOf(&a, 4);
        return v;
    }
    }
    return std::nullopt;
}

// Only the four integer-like types qualify, and their raw size must equal sizeof(long). Anything
// else gives nullopt.
std::optional<long> IntegerOf(const Value& value) {
    switch (value.asnType) {
    case ASN_INTEGER:
    case ASN_COUNTER:
    case ASN_GAUGE:
    case ASN_TIMETICKS: {
        if (value.raw.size() != sizeof(long))
            return std::nullopt;
        long n;
        std::memcpy(&n, value.raw.data(), sizeof n);
        return n;
    }
    }
    return std::nullopt;
}

Value MakeInteger(long n) {
    return Value{ASN_INTEGER, RawOf(&n, sizeof n)};
}

Value MakeString(const std::string& s) {
    return Value{ASN_OCTET_STR, s};
}

// A type with no tag is written as a hex octet string, so the record still loads, though as tag 4.
std::string FormatValue(const Value& value) {
    auto tag = TagOfAsnType(value.asnType);
    if (!tag)
        return "4x|" + ToHex(value.raw);
    std::string t = std::to_string(*tag);
    switch (value.asnType) {
    case ASN_INTEGER: {
        auto n = IntegerOf(value);
        // Raw bytes of the wrong size print as 0.
        return t + "|" + (n ? std::to_string(*n) : std::string("0"));
    }
    case ASN_COUNTER:
    case ASN_GAUGE:
    case ASN_TIMETICKS: {
        auto n = IntegerOf(value);
        // Masked to 32 bits, because the long read back holds the unsigned value.
        return t + "|" + std::to_string(n ? static_cast<unsigned long>(*n) & 0xFFFFFFFFul : 0ul);
    }
    case ASN_COUNTER64: {
        struct counter64 c {};
        // Copies at most sizeof(counter64) bytes. Shorter raw leaves the remaining bytes zero from
        // the initializer.
        std::memcpy(&c, value.raw.data(), std::min(value.raw.size(), sizeof c));
        unsigned long long n =
            (static_cast<unsigned long long>(c.high) << 32) | (c.low & 0xFFFFFFFFul);
        return t + "|" + std::to_string(n);
    }
    case ASN_NULL:
        return t + "|";
    case ASN_OBJECT_ID: {
        // Only whole SubIds are copied, and leftover bytes are dropped.
        Oid o(value.raw.size() / sizeof(SubId));
        std::memcpy(o.data(), value.raw.data(), o.size() * sizeof(SubId));
        return t + "|" + FormatOid(o);
    }
    case ASN_IPADDRESS: {
        if (value.raw.size() != 4)
            return t + "x|" + ToHex(value.raw);
        char buf[INET_ADDRSTRLEN];
        inet_ntop(AF_INET, value.raw.data(), buf, sizeof buf);
        return t + "|" + buf;
    }
    }
    // Octet strings and opaques stay plain only if every byte is printable ASCII and not '|'.
    // Otherwise they are written as hex with "x", which FromHex reads back byte for byte. Empty
    // raw gives "4|".
    bool plain = true;
    for (unsigned char c : value.raw) {
        if (c < 0x20 || c > 0x7e || c == '|')
            plain = false;
    }
    if (plain)
        return t + "|" + value.raw;
    return t + "x|" + ToHex(value.raw);
}

// One line in exactly the form LoadSnmprec reads.
std::string FormatRecord(const Oid& oid, const Value& value) {
    return FormatOid(oid) + "|" + FormatValue(value);
}

bool LoadSnmprec(const std::string& path, Store* store, std::string* error) {
    // Splits at the first two '|' only, so a value may itself contain '|'. A later line for the
    // same OID overwrites an earlier one, and entries already in the store are kept.
    return ForEachDataLine(path, error, [&](const std::string& line, int number) {
        size_t a = line.find('|');
        size_t b = a == std::string::npos ? a : line.find('|', a + 1);
        if (b == std::string::npos) {
            *error = path + ":" + std::to_string(number) + ": expected OID|TYPE|VALUE";
            return false;
        }
        auto oid = ParseOid(line.substr(0, a));
        auto value = ParseValue(line.substr(a + 1, b - a - 1), line.substr(b + 1));
        if (!oid || !value) {
            *error = path + ":" + std::to_string(number) + ": bad " + (oid ? "value" : "OID");
            return false;
        }
        (*store)[*oid] = *value;
        return true;
    });
}

bool SaveSnmprec(const std::string& path, const Store& store, std::string* error) {
    std::string tmp = path + ".tmp";
    {
        // Records are written to a .tmp file that is renamed over the path, so a reader sees
        // either the old file or the complete new one.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            *error = tmp + ": cannot create";
            return false;
        }
        for (const auto& [oid, value] : store)
            out << FormatRecord(oid, value) << "\n";
        // The stream state after the loop catches any failed write among the records.
        if (!out) {
            *error = tmp + ": write failed";
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        *error = path + ": rename failed";
        return false;
    }
    return true;
}

// An empty value list means every value is accepted.
bool CatalogueEntry::Knows(long value) const {
    return values.empty() || TextOf(value) != nullptr;
}

// Returns the first match. The pointer points into values, so it is invalidated when values grows,
// as Add does.
const std::string* CatalogueEntry::TextOf(long value) const {
    for (const auto& [v, text] : values) {
        if (v == value)
            return &text;
    }
    return nullptr;
}

// For example "1=up,2=down" gives {1,"up"},{2,"down"}, and "1=a,b,2=c" gives {1,"a,b"},{2,"c"}. A
// comma not followed by digits and '=' stays in the text, and anything before the first entry is
// dropped.
std::vector<std::pair<long, std::string>> ParseValueMap(const std::string& text) {
    // Entry starts: the text's start or a comma, then an optional minus, digits and '='.
    std::vector<size_t> starts; // index of the first digit (or minus) of each entry
    for (size_t i = 0; i < text.size(); ++i) {
        if (i != 0 && text[i - 1] != ',')
            continue;
        size_t j = i + (text[i] == '-' ? 1 : 0);
        size_t digits = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
            ++j;
        if (j > digits && j < text.size() && text[j] == '=')
            starts.push_back(i);
    }
    std::vector<std::pair<long, std::string>> map;
    for (size_t k = 0; k < starts.size(); ++k) {
        size_t eq = text.find('=', starts[k]);
        // The end is the comma just before the next entry's start.
        size_t end = k + 1 < starts.size() ? starts[k + 1] - 1 : text.size();
        map.emplace_back(std::strtol(text.c_str() + starts[k], nullptr, 10),
                         text.substr(eq + 1, end - eq - 1));
    }
    return map;
}

bool Catalogue::Load(const std::string& path, std::string* error) {
    // Columns by position (name, OID, syntax, access, type) unless a header line names them;
    // "kind" and "values" are read only from a header's columns.
    size_t colName = 0, colOid = 1, colSyntax = 2, colAccess = 3, colType = 4;
    size_t colKind = SIZE_MAX, colValues = SIZE_MAX;
    return ForEachDataLine(path, error, [&](const std::string& line, int number) {
        std::vector<std::string> cols;
        std::string col;
        std::istringstream ls(line);
        while (std::getline(ls, col, '\t'))
            cols.push_back(Trim(col));
        // Also applies to a header line, which needs at least four columns.
        if (cols.size() < 4) {
            *error = path + ":" + std::to_string(number) + ": expected name, OID, syntax, access";
            return false;
        }
        auto oid = ParseOid(cols[colOid]);
        if (!oid) {
            // A header is recognised only on the first physical line and only before any entry, so
            // a comment line above it turns it into a "bad OID" error.
            if (m_byOid.empty() && number == 1) {
                for (size_t i = 0; i < cols.size(); ++i) {
                    std::string h = cols[i];
                    for (auto& c : h)
                        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    if (h == "name")
                        colName = i;
                    else if (h == "oid")
                        colOid = i;
                    else if (h == "syntax")
                        colSyntax = i;
                    else if (h == "access")
                        colAccess = i;
                    else if (h == "type")
                        colType = i;
                    else if (h == "kind")
                        colKind = i;
                    else if (h == "values")
                        colValues = i;
                }
                return true;
            }
            *error = path + ":" + std::to_string(number) + ": bad OID";
            return false;
        }
        // Columns missing from a short line read as "".
        auto at = [&cols](size_t i) { return i < cols.size() ? cols[i] : std::string(); };
        CatalogueEntry e;
        e.name = at(colName);
        e.oid = *oid;
        e.syntax = at(colSyntax);
        std::string access = at(colAccess);
        // "read-write" and "read-create" count as writable, and "read-only" does not.
        e.writable =
            access.find("write") != std::string::npos || access.find("create") != std::string::npos;
        std::string t = at(colType);
        if (!t.empty() && (t.back() == 'x' || t.back() == 'X'))
            t.pop_back();
        // The hex marker is stripped before atoi. Non-numeric text gives 0.
        e.tag = std::atoi(t.c_str());
        e.kind = colKind == SIZE_MAX ? std::string() : at(colKind);
        e.values = ParseValueMap(at(colValues));
        Add(std::move(e));
        return true;
    });
}

// A duplicate OID is merged rather than replaced: writable is ORed, syntax is replaced only by a
// MAC-address syntax, and values are unioned with the first text kept. emplace keeps a name's
// first OID.
void Catalogue::Add(CatalogueEntry entry) {
    m_byName.emplace(entry.name, entry.oid);
    auto it = m_byOid.find(entry.oid);
    if (it == m_byOid.end()) {
        m_byOid.emplace(entry.oid, std::move(entry));
        return;
    }
    CatalogueEntry& kept = it->second;
    kept.writable = kept.writable || entry.writable;
    if (entry.IsMacAddress())
        kept.syntax = entry.syntax;
    for (auto& v : entry.values) {
        if (!kept.TextOf(v.first))
            kept.values.push_back(std::move(v));
    }
}

const CatalogueEntry* Catalogue::Find(const Oid& oid) const {
    // Tries the longest prefix first. For example an instance like 1.3.6.1.2.1.2.2.1.2.5 finds the
    // entry for 1.3.6.1.2.1.2.2.1.2 when that column is catalogued.
    for (size_t n = oid.size(); n > 0; --n) {
        auto it = m_byOid.find(Oid(oid.begin(), oid.begin() + static_cast<long>(n)));
        if (it != m_byOid.end())
            return &it->second;
    }
    return nullptr;
}

const CatalogueEntry* Catalogue::FindByName(const std::string& name) const {
    auto it = m_byName.find(name);
    if (it == m_byName.end())
        return nullptr;
    // at() cannot throw here: Add always stores an entry under each OID it records for a name.
    return &m_byOid.at(it->second);
}

} // namespace devsim
