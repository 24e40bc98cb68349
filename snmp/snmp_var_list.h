// MIB object descriptors and variable lists.
//
// A page, export or job describes each group of device objects by a static table of
// SnmpVarItem rows ended by a row whose OID is null. CSnmpVarList copies such a table into items
// it owns and carries, besides the descriptors, each object's current value text and walk
// position; a session turns the list into requests and fills it from replies.
//
// Value texts are display texts: device values converted by syntax and, where the item has a
// value map, mapped to the map's text. A value whose text the map would carry back to another
// value (two entries sharing one text) is held as the value itself, so that it goes back to the
// device unchanged (COptionList::ValueToHeldText). Two texts have fixed meanings: "(NULL)" (no value) and
// "(NOTDONE)" (a table column that had no entry in the row just read).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/cstring.h"
#include "platform/win_types.h"

class COptionList;

// Syntax codes: up to 0x47 the ASN.1 tags of the SNMP types, above that the layer's own.
enum SnmpSyntax {
    SNMP_SYNTAX_BOOLEAN = 0x01,
    SNMP_SYNTAX_INTEGER = 0x02,
    SNMP_SYNTAX_BITSTR = 0x03,
    SNMP_SYNTAX_OCTETSTR = 0x04,
    SNMP_SYNTAX_NULL = 0x05,
    SNMP_SYNTAX_OBJECTID = 0x06,
    SNMP_SYNTAX_IPADDRESS = 0x40,
    SNMP_SYNTAX_COUNTER = 0x41,
    SNMP_SYNTAX_GAUGE = 0x42,
    SNMP_SYNTAX_TIMETICKS = 0x43,
    SNMP_SYNTAX_OPAQUE = 0x44,
    SNMP_SYNTAX_NSAPADDR = 0x45,
    SNMP_SYNTAX_COUNTER64 = 0x46,
    SNMP_SYNTAX_UINTEGER = 0x47,
    SNMP_SYNTAX_DOUBLE = 0x48,
    SNMP_SYNTAX_MACADDRESS = 0x49,
    SNMP_SYNTAX_DATETIME = 0x4A,
    SNMP_SYNTAX_BCDATETIME = 0x4B,
    SNMP_SYNTAX_DISPLAYSTR = 0x4C,
    // Parts of a larger value only (value text conversion); no descriptor row uses them.
    SNMP_SYNTAX_BOOL8 = 0xC1,
    SNMP_SYNTAX_INT8 = 0xC2,
    SNMP_SYNTAX_UINT8 = 0xC3,
    SNMP_SYNTAX_BOOL16 = 0xC4,
    SNMP_SYNTAX_INT16 = 0xC5,
    SNMP_SYNTAX_UINT16 = 0xC6,
};

// Access flags (one word per item).
enum SnmpAccess {
    SNMP_ACCESS_NOTACCESS = 0x01, // an index column shown but never read or sent by itself
    SNMP_ACCESS_READONLY = 0x02,
    SNMP_ACCESS_WRITEONLY = 0x04,
    SNMP_ACCESS_READWRITE = 0x06,
    SNMP_ACCESS_DERIVED = 0x08,
    SNMP_ACCESS_HIDDEN = 0x10,
    SNMP_ACCESS_INVALID = 0x20, // excluded from reading, sending and showing
    SNMP_ACCESS_IMPLIED = 0x40, // last index encoded without a length sub-identifier
};

// Item types of a list.
enum SnmpItemType {
    SVT_SV = 0,  // scalars: each readable item requested at its OID plus ".0" with get
    MVT_SV = 1,  // one table row: each OID carries its instance; get
    MVT_FMV = 2, // a table walked row by row with get-next; leading key-count items are indexes
    MVT_UMV = 3, // as MVT_FMV (the control binding treats them differently)
};

extern const char* const kSnmpNullText;    // "(NULL)"
extern const char* const kSnmpNotDoneText; // "(NOTDONE)"

// One MIB object: a row of a static descriptor table and an item of a variable list. In a
// table, only the first eight fields are written; a row with a null OID ends the table.
struct SnmpVarItem {
    // Table rows are written {oid, name, syntax, access, map, get, set, third}; a trailing part
    // may be left out, and {nullptr} ends a table.
    SnmpVarItem(LPCTSTR oid = nullptr, LPCTSTR name = nullptr, int syntax = 0, int access = 0,
                COptionList* map = nullptr, LPCTSTR getExpr = nullptr, LPCTSTR setExpr = nullptr,
                LPCTSTR thirdExpr = nullptr)
        : pszOid(oid), pszName(name), nSyntax(syntax), nAccess(access), pValueMap(map),
          pszGetExpr(getExpr), pszSetExpr(setExpr), pszThirdExpr(thirdExpr) {}

    LPCTSTR pszOid = nullptr;  // dotted, without instance (table rows of MVT_SV: with it)
    LPCTSTR pszName = nullptr; // object name, also the list-view column header
    int nSyntax = 0;
    int nAccess = 0;
    COptionList* pValueMap = nullptr;
    LPCTSTR pszGetExpr = nullptr;   // derived value on get
    LPCTSTR pszSetExpr = nullptr;   // derived value on set
    LPCTSTR pszThirdExpr = nullptr; // kept and copied; nothing reads it
    CString strValue;               // current value text
    CString strWalkOid;             // the OID last requested or received for this item
};

// Number of rows before the ending row; 0 for a null table.
int CountSnmpVarItems(const SnmpVarItem* pTable);

// NOTE: part of the module's export table (command 2 hands a list to the host), so the class
// keeps default visibility in the hidden-by-default module.
class __attribute__((visibility("default"))) CSnmpVarList {
public:
    CSnmpVarList();
    CSnmpVarList(const SnmpVarItem* pTable, int nItemType, int nKeyCount);
    CSnmpVarList(const CSnmpVarList& other);
    CSnmpVarList& operator=(const CSnmpVarList& other);
    ~CSnmpVarList();

    void AddItems(const SnmpVarItem* pTable);
    void AddItem(LPCTSTR pszOid, LPCTSTR pszName, int nSyntax, int nAccess, COptionList* pValueMap,
                 LPCTSTR pszGetExpr = nullptr, LPCTSTR pszSetExpr = nullptr,
                 LPCTSTR pszThirdExpr = nullptr);
    // Frees every item; the type and key count stay.
    void RemoveAll();

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // Valid for 0..count-1; nullptr outside.
    SnmpVarItem* GetItem(int nIndex);
    const SnmpVarItem* GetItem(int nIndex) const;

    // What the next request carries is chosen by the items' access flags, switched just before
    // it (read-write 6 written, read-only 2 read only, invalid 0x20 left out). Out-of-range
    // indices are ignored.
    void SetAccess(int nIndex, int nAccess) {
        if (SnmpVarItem* pItem = GetItem(nIndex))
            pItem->nAccess = nAccess;
    }
    void SetAllAccess(int nAccess) {
        for (int i = 0; i < GetItemCount(); ++i)
            SetAccess(i, nAccess);
    }

    int GetItemType() const { return m_nItemType; }
    int GetKeyCount() const { return m_nKeyCount; }
    void SetItemType(int nItemType) { m_nItemType = nItemType; }
    void SetKeyCount(int nKeyCount) { m_nKeyCount = nKeyCount; }
    bool IsTable() const { return m_nItemType == MVT_FMV || m_nItemType == MVT_UMV; }

    bool IsImplied(int i) const;
    bool IsReadable(int i) const;
    bool IsSent(int i) const;
    bool IsVisibleColumn(int i) const;
    bool IsHiddenColumn(int i) const;
    int GetVisibleColumnCount() const;
    int GetHiddenColumnCount() const;

    // Item i's OID as sub-identifiers, parsed once and again only when its text changes; null
    // when the text is not a valid OID.
    const std::vector<std::uint32_t>* GetOidSubIds(int i) const;
    // Item i's walk position (strWalkOid) the same way.
    const std::vector<std::uint32_t>* GetWalkOidSubIds(int i) const;
    // Sets item i's walk position from sub-identifiers, keeping them for the next request.
    void SetWalkOid(int i, const std::vector<std::uint32_t>& subIds);
    // Becomes a copy of other and takes over the parsed walk positions other holds (other
    // parses its texts again when next asked): a walk's next request reuses their storage. A
    // list made from the same descriptors keeps its own storage too.
    void CopyTakingWalkState(const CSnmpVarList& other);

    // Exchanges the whole contents of two lists; item pointers stay valid and move with them.
    void Swap(CSnmpVarList& other) noexcept;

    // Rows a table walk has read so far; travels with the list from one step of the walk to the
    // next, and a walk's first request starts it again at 0.
    int GetWalkRowCount() const { return m_nWalkRows; }
    void SetWalkRowCount(int nRows) { m_nWalkRows = nRows; }

    // Public for pages that set them directly, as the descriptor records are.
    int m_nKeyCount = 0;
    int m_nItemType = SVT_SV;

private:
    struct OwnedTexts;
    struct OwnedItem;
    void CopyFrom(const CSnmpVarList& other);
    std::vector<std::unique_ptr<OwnedItem>> m_items;
    int m_nWalkRows = 0;
};

// Hex text: two upper-case digits per octet, no separator.
CString OctetsToHexText(const std::string& octets);
// Reading skips blanks, accepts both cases, takes any other character as the digit 0 and, for
// an odd number of digits, the first digit alone as the first octet.
std::string HexTextToOctets(const CString& text);
