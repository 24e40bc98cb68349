#include "snmp/snmp_var_list.h"

#include <charconv>

#include "snmp/netsnmp_adapter.h"

const char* const kSnmpNullText = "(NULL)";
const char* const kSnmpNotDoneText = "(NOTDONE)";

namespace {

// A dotted OID text with its sub-identifiers (valid: the text is an OID).
struct ParsedOid {
    std::string text;
    std::vector<std::uint32_t> subIds;
    bool valid = false;
    bool formatted = false; // text was written from subIds, in the plain dotted form
};

// Made once and never changed, so copies of an item can share it.
std::shared_ptr<const ParsedOid> Parse(const char* text) {
    auto parsed = std::make_shared<ParsedOid>();
    parsed->text = text ? text : "";
    parsed->valid = snmpio::ParseOid(parsed->text, parsed->subIds);
    return parsed;
}

} // namespace

// The texts an item's pointers aim at. They never change once the item is made, so copies of a
// list share them instead of copying every descriptor text for every request.
struct CSnmpVarList::OwnedTexts {
    CString oid, name, getExpr, setExpr, thirdExpr;
    bool hasGet = false, hasSet = false, hasThird = false;
    ParsedOid parsedOid; // oid, parsed when the item is made
};

struct CSnmpVarList::OwnedItem {
    SnmpVarItem item;
    std::shared_ptr<const OwnedTexts> texts;
    // Parsed forms of an OID a page aimed the item at and of the walk position, each for the text
    // it was parsed from.
    mutable std::shared_ptr<const ParsedOid> aimedOid;
    // The walk position parsed, for the text in walk.text (at first the empty text, which is no
    // OID). A copy starts without it, except a copy that takes it over (CopyTakingWalkState),
    // whose storage then serves every row.
    mutable ParsedOid walk;

    OwnedItem() = default;
    OwnedItem(const OwnedItem& other)
        : item(other.item), texts(other.texts), aimedOid(other.aimedOid) {}
    OwnedItem& operator=(const OwnedItem&) = delete;

    // The pointers are re-aimed at the item's own texts whenever it is made or copied.
    void Aim() {
        item.pszOid = texts->oid.GetString();
        item.pszName = texts->name.GetString();
        item.pszGetExpr = texts->hasGet ? texts->getExpr.GetString() : nullptr;
        item.pszSetExpr = texts->hasSet ? texts->setExpr.GetString() : nullptr;
        item.pszThirdExpr = texts->hasThird ? texts->thirdExpr.GetString() : nullptr;
    }

    static std::unique_ptr<OwnedItem> Make(LPCTSTR pszOid, LPCTSTR pszName, int nSyntax,
                                           int nAccess, COptionList* pMap, LPCTSTR pszGet,
                                           LPCTSTR pszSet, LPCTSTR pszThird) {
        auto texts = std::make_shared<OwnedTexts>();
        texts->oid = pszOid ? pszOid : "";
        texts->name = pszName ? pszName : "";
        // An empty expression is stored as absent.
        texts->hasGet = pszGet && *pszGet;
        texts->hasSet = pszSet && *pszSet;
        texts->hasThird = pszThird && *pszThird;
        if (texts->hasGet)
            texts->getExpr = pszGet;
        if (texts->hasSet)
            texts->setExpr = pszSet;
        if (texts->hasThird)
            texts->thirdExpr = pszThird;
        texts->parsedOid.text = texts->oid.str();
        texts->parsedOid.valid = snmpio::ParseOid(texts->parsedOid.text, texts->parsedOid.subIds);
        auto owned = std::make_unique<OwnedItem>();
        owned->texts = std::move(texts);
        owned->item.nSyntax = nSyntax;
        owned->item.nAccess = nAccess;
        owned->item.pValueMap = pMap;
        owned->Aim();
        return owned;
    }
};

int CountSnmpVarItems(const SnmpVarItem* pTable) {
    if (!pTable)
        return 0;
    int n = 0;
    while (pTable[n].pszOid)
        ++n;
    return n;
}

CSnmpVarList::CSnmpVarList() = default;

CSnmpVarList::CSnmpVarList(const SnmpVarItem* pTable, int nItemType, int nKeyCount)
    : m_nKeyCount(nKeyCount), m_nItemType(nItemType) {
    AddItems(pTable);
}

CSnmpVarList::CSnmpVarList(const CSnmpVarList& other) {
    CopyFrom(other);
}

CSnmpVarList& CSnmpVarList::operator=(const CSnmpVarList& other) {
    if (this != &other)
        CopyFrom(other);
    return *this;
}

CSnmpVarList::~CSnmpVarList() = default;

void CSnmpVarList::CopyFrom(const CSnmpVarList& other) {
    m_items.clear();
    m_nItemType = other.m_nItemType;
    m_nKeyCount = other.m_nKeyCount;
    m_nWalkRows = other.m_nWalkRows;
    m_items.reserve(other.m_items.size());
    for (const auto& source : other.m_items) {
        auto copy = std::make_unique<OwnedItem>(*source);
        copy->Aim();
        m_items.push_back(std::move(copy));
    }
}

void CSnmpVarList::CopyTakingWalkState(const CSnmpVarList& other) {
    // A list made from the same descriptors is written over in place, keeping its storage.
    bool same = m_items.size() == other.m_items.size();
    for (std::size_t k = 0; same && k < m_items.size(); ++k)
        same = m_items[k]->texts == other.m_items[k]->texts;
    if (same) {
        m_nItemType = other.m_nItemType;
        m_nKeyCount = other.m_nKeyCount;
        m_nWalkRows = other.m_nWalkRows;
        for (std::size_t k = 0; k < m_items.size(); ++k) {
            OwnedItem& copy = *m_items[k];
            const OwnedItem& source = *other.m_items[k];
            copy.item = source.item;
            copy.aimedOid = source.aimedOid;
            copy.Aim();
        }
    } else {
        CopyFrom(other);
    }
    for (std::size_t k = 0; k < m_items.size(); ++k) {
        const OwnedItem& source = *other.m_items[k];
        OwnedItem& copy = *m_items[k];
        std::swap(copy.walk, source.walk);
    }
}

void CSnmpVarList::Swap(CSnmpVarList& other) noexcept {
    std::swap(m_items, other.m_items);
    std::swap(m_nItemType, other.m_nItemType);
    std::swap(m_nKeyCount, other.m_nKeyCount);
    std::swap(m_nWalkRows, other.m_nWalkRows);
}

void CSnmpVarList::AddItems(const SnmpVarItem* pTable) {
    const int n = CountSnmpVarItems(pTable);
    m_items.reserve(m_items.size() + n);
    for (int i = 0; i < n; ++i) {
        const SnmpVarItem& row = pTable[i];
        auto owned =
            OwnedItem::Make(row.pszOid, row.pszName, row.nSyntax, row.nAccess, row.pValueMap,
                            row.pszGetExpr, row.pszSetExpr, row.pszThirdExpr);
        owned->item.strValue = row.strValue;
        owned->item.strWalkOid = row.strWalkOid;
        m_items.push_back(std::move(owned));
    }
}

void CSnmpVarList::AddItem(LPCTSTR pszOid, LPCTSTR pszName, int nSyntax, int nAccess,
                           COptionList* pValueMap, LPCTSTR pszGetExpr, LPCTSTR pszSetExpr,
                           LPCTSTR pszThirdExpr) {
    m_items.push_back(OwnedItem::Make(pszOid, pszName, nSyntax, nAccess, pValueMap, pszGetExpr,
                                      pszSetExpr, pszThirdExpr));
}

void CSnmpVarList::RemoveAll() {
    m_items.clear();
}

SnmpVarItem* CSnmpVarList::GetItem(int nIndex) {
    if (nIndex < 0 || nIndex >= GetItemCount())
        return nullptr;
    return &m_items[nIndex]->item;
}

const SnmpVarItem* CSnmpVarList::GetItem(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetItemCount())
        return nullptr;
    return &m_items[nIndex]->item;
}

namespace {
int AccessOf(const CSnmpVarList& list, int i) {
    const SnmpVarItem* item = list.GetItem(i);
    return item ? item->nAccess : SNMP_ACCESS_INVALID;
}
} // namespace

bool CSnmpVarList::IsImplied(int i) const {
    return (AccessOf(*this, i) & SNMP_ACCESS_IMPLIED) != 0;
}

bool CSnmpVarList::IsReadable(int i) const {
    const int a = AccessOf(*this, i);
    return !(a & SNMP_ACCESS_INVALID) && (a & SNMP_ACCESS_READONLY);
}

bool CSnmpVarList::IsSent(int i) const {
    const int a = AccessOf(*this, i);
    if (a & SNMP_ACCESS_INVALID)
        return false;
    return (a & SNMP_ACCESS_WRITEONLY) || (IsTable() && i < m_nKeyCount);
}

bool CSnmpVarList::IsVisibleColumn(int i) const {
    const int a = AccessOf(*this, i);
    if (a & (SNMP_ACCESS_INVALID | SNMP_ACCESS_HIDDEN))
        return false;
    return (a & (SNMP_ACCESS_NOTACCESS | SNMP_ACCESS_DERIVED | SNMP_ACCESS_READONLY)) != 0;
}

bool CSnmpVarList::IsHiddenColumn(int i) const {
    const int a = AccessOf(*this, i);
    return a == SNMP_ACCESS_WRITEONLY || (a & SNMP_ACCESS_INVALID) || (a & SNMP_ACCESS_HIDDEN);
}

const std::vector<std::uint32_t>* CSnmpVarList::GetOidSubIds(int i) const {
    if (i < 0 || i >= GetItemCount())
        return nullptr;
    const OwnedItem& owned = *m_items[i];
    const ParsedOid* parsed = &owned.texts->parsedOid;
    if (owned.item.pszOid != owned.texts->oid.GetString()) {
        const char* text = owned.item.pszOid ? owned.item.pszOid : "";
        if (!owned.aimedOid || owned.aimedOid->text != text)
            owned.aimedOid = Parse(text);
        parsed = owned.aimedOid.get();
    }
    return parsed->valid ? &parsed->subIds : nullptr;
}

const std::vector<std::uint32_t>* CSnmpVarList::GetWalkOidSubIds(int i) const {
    if (i < 0 || i >= GetItemCount())
        return nullptr;
    const OwnedItem& owned = *m_items[i];
    if (owned.walk.text != owned.item.strWalkOid.str()) {
        owned.walk.text = owned.item.strWalkOid.str();
        owned.walk.valid = snmpio::ParseOid(owned.walk.text, owned.walk.subIds);
        owned.walk.formatted = false;
    }
    return owned.walk.valid ? &owned.walk.subIds : nullptr;
}

void CSnmpVarList::SetWalkOid(int i, const std::vector<std::uint32_t>& subIds) {
    if (i < 0 || i >= GetItemCount())
        return;
    OwnedItem& owned = *m_items[i];
    ParsedOid& walk = owned.walk;
    // A walk goes on row by row: the new position mostly shares all but its last
    // sub-identifiers with the one before, and only the rest of its text is written again.
    std::size_t keep = 0;
    if (walk.formatted) {
        const std::size_t n = std::min(walk.subIds.size(), subIds.size());
        while (keep < n && walk.subIds[keep] == subIds[keep])
            ++keep;
    }
    if (keep == 0) {
        snmpio::FormatOid(subIds, walk.text);
    } else {
        // The text ends at the dot before the first sub-identifier that is not kept; there are
        // few of those, so they are counted off from the end.
        std::size_t end = walk.text.size();
        for (std::size_t dropped = walk.subIds.size() - keep; dropped > 0 && end > 0;) {
            if (walk.text[--end] == '.')
                --dropped;
        }
        walk.text.resize(end);
        char digits[12];
        for (std::size_t k = keep; k < subIds.size(); ++k) {
            digits[0] = '.';
            const auto written = std::to_chars(digits + 1, digits + sizeof digits, subIds[k]);
            walk.text.append(digits, static_cast<std::size_t>(written.ptr - digits));
        }
    }
    walk.subIds.assign(subIds.begin(), subIds.end());
    walk.valid = !subIds.empty();
    walk.formatted = true;
    owned.item.strWalkOid = walk.text;
}

int CSnmpVarList::GetVisibleColumnCount() const {
    int n = 0;
    for (int i = 0; i < GetItemCount(); ++i)
        n += IsVisibleColumn(i) ? 1 : 0;
    return n;
}

int CSnmpVarList::GetHiddenColumnCount() const {
    int n = 0;
    for (int i = 0; i < GetItemCount(); ++i)
        n += IsHiddenColumn(i) ? 1 : 0;
    return n;
}

CString OctetsToHexText(const std::string& octets) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(octets.size() * 2);
    for (unsigned char c : octets) {
        text.push_back(kDigits[c >> 4]);
        text.push_back(kDigits[c & 0x0F]);
    }
    return CString(text);
}

std::string HexTextToOctets(const CString& text) {
    std::string digits;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text.GetAt(i);
        if (c == ' ' || c == '\t')
            continue;
        int v = 0;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        digits.push_back(static_cast<char>(v));
    }
    std::string octets;
    std::size_t i = 0;
    if (digits.size() % 2) {
        octets.push_back(digits[0]);
        i = 1;
    }
    for (; i + 1 < digits.size(); i += 2)
        octets.push_back(static_cast<char>((digits[i] << 4) | digits[i + 1]));
    return octets;
}
