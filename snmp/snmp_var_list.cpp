#include "snmp/snmp_var_list.h"

#include "snmp/netsnmp_adapter.h"

const char* const kSnmpNullText = "(NULL)";
const char* const kSnmpNotDoneText = "(NOTDONE)";

// The item hands out plain pointers to its texts, so it keeps owned copies next to them; the
// pointers are re-aimed whenever the copies are made.
struct CSnmpVarList::OwnedItem {
    SnmpVarItem item;
    CString oid, name, getExpr, setExpr, thirdExpr;
    bool hasGet = false, hasSet = false, hasThird = false;
    // The parsed form of item.pszOid and the text it was parsed from.
    mutable std::vector<std::uint32_t> subIds;
    mutable std::string parsedFrom;
    mutable bool parsedValid = false;

    void Aim() {
        item.pszOid = oid.GetString();
        item.pszName = name.GetString();
        item.pszGetExpr = hasGet ? getExpr.GetString() : nullptr;
        item.pszSetExpr = hasSet ? setExpr.GetString() : nullptr;
        item.pszThirdExpr = hasThird ? thirdExpr.GetString() : nullptr;
    }

    static std::unique_ptr<OwnedItem> Make(LPCTSTR pszOid, LPCTSTR pszName, int nSyntax,
                                           int nAccess, COptionList* pMap, LPCTSTR pszGet,
                                           LPCTSTR pszSet, LPCTSTR pszThird) {
        auto owned = std::make_unique<OwnedItem>();
        owned->oid = pszOid ? pszOid : "";
        owned->name = pszName ? pszName : "";
        // An empty expression is stored as absent.
        owned->hasGet = pszGet && *pszGet;
        owned->hasSet = pszSet && *pszSet;
        owned->hasThird = pszThird && *pszThird;
        if (owned->hasGet)
            owned->getExpr = pszGet;
        if (owned->hasSet)
            owned->setExpr = pszSet;
        if (owned->hasThird)
            owned->thirdExpr = pszThird;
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
    const char* text = owned.item.pszOid ? owned.item.pszOid : "";
    if (owned.parsedFrom != text) {
        owned.parsedFrom = text;
        owned.parsedValid = snmpio::ParseOid(owned.parsedFrom, owned.subIds);
    }
    return owned.parsedValid ? &owned.subIds : nullptr;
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
