#pragma once
// Object identifiers, typed values and the two data files devsim reads: the snmprec data file
// (one object a line, "OID|TYPE|VALUE", the tags snmpsim uses) and the object catalogue
// (tab-separated: name, OID, syntax, access, snmprec type).
//
// Values are kept in the raw form net-snmp's variable bindings carry (a long for the integer
// types, a struct counter64, an array of oid, four address octets, the octets of a string), so
// a value moves between the store and a request without conversion.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace devsim {

using SubId = unsigned long; // the width of net-snmp's oid type on this platform
using Oid = std::vector<SubId>;

std::optional<Oid> ParseOid(const std::string& text);

// A decimal number from min to max that is all of the text; false for anything else.
bool ParseNumber(const std::string& text, long min, long max, long* out);

// Hands onLine each line of a text file that is neither blank nor a '#' comment, without its
// trailing '\r', and the line's number counting every line. Stops at the first line that onLine
// refuses (onLine has then set *error). A file that cannot be opened: "PATH: cannot open".
bool ForEachDataLine(const std::string& path, std::string* error,
                     const std::function<bool(const std::string&, int)>& onLine);
std::string FormatOid(const Oid& oid);
bool IsPrefix(const Oid& prefix, const Oid& oid);

// snmprec type tags.
enum class Tag : int {
    Integer = 2,
    OctetString = 4,
    Null = 5,
    ObjectId = 6,
    IpAddress = 64,
    Counter32 = 65,
    Gauge32 = 66,
    TimeTicks = 67,
    Opaque = 68,
    Counter64 = 70,
};

struct Value {
    unsigned char asnType = 0; // ASN_INTEGER, ASN_OCTET_STR, ...
    std::string raw;           // bytes as net-snmp's netsnmp_variable_list::val holds them

    bool operator==(const Value& other) const {
        return asnType == other.asnType && raw == other.raw;
    }
};

std::optional<unsigned char> AsnTypeOfTag(int tag);
std::optional<int> TagOfAsnType(unsigned char asnType);

// Parses TAG and VALUE of an snmprec line ("4x" hex octets also for other tags).
std::optional<Value> ParseValue(const std::string& tag, const std::string& text);
// "TAG|VALUE"; octet strings that are not plain printable text (or hold '|') go out as "4x|hex".
std::string FormatValue(const Value& value);
std::string FormatRecord(const Oid& oid, const Value& value);

// Integer view of INTEGER, Counter32, Gauge32 and TimeTicks values.
std::optional<long> IntegerOf(const Value& value);
Value MakeInteger(long v);
Value MakeString(const std::string& s);

using Store = std::map<Oid, Value>;

// Loads an snmprec file; error gets "file:line: reason" of the first bad line.
bool LoadSnmprec(const std::string& path, Store* store, std::string* error);
bool SaveSnmprec(const std::string& path, const Store& store, std::string* error);

struct CatalogueEntry {
    std::string name;
    Oid oid;
    std::string syntax;
    bool writable = false;
    std::string kind; // "scalar", "column", or empty when the catalogue gave no kinds
    int tag = 0;      // 0 when the catalogue gave none
    // The value map (value and text, in map order); empty when the object has none. Names that
    // share the OID contribute their maps too, so a value is valid when any of them knows it.
    std::vector<std::pair<long, std::string>> values;

    bool IsMacAddress() const { return syntax == "MacAddress"; }
    bool Knows(long value) const;
    const std::string* TextOf(long value) const;
};

// "1=a,2=b, c" -> {1, "a"}, {2, "b, c"}: a comma only starts a new entry before "number=".
std::vector<std::pair<long, std::string>> ParseValueMap(const std::string& text);

// Several names may share one OID (the module's aliases of one object); they make one entry,
// writable when any of them is, with the union of their value maps. The first name keeps the
// entry; every name still resolves.
class Catalogue {
public:
    bool Load(const std::string& path, std::string* error);
    bool Empty() const { return m_byOid.empty(); }
    // The entry whose OID is the longest prefix of (or equal to) oid.
    const CatalogueEntry* Find(const Oid& oid) const;
    const CatalogueEntry* FindByName(const std::string& name) const;
    void Add(CatalogueEntry entry);

private:
    std::map<Oid, CatalogueEntry> m_byOid;
    std::map<std::string, Oid> m_byName;
};

} // namespace devsim
