/*
 * Serialises a text record field by field in vector order, and gives each record type its default
 * texts: all empty for an ARP spoofing pair, a fixed set for a schedule rule.
 */
#include "pages/network/list_records.h"

IMPLEMENT_DYNAMIC(CTextRecord, CObject)

void CTextRecord::Serialize(CArchive& ar) {
    CObject::Serialize(ar);
    for (CString& strField : m_fields) {
        if (ar.IsStoring())
            ar << strField;
        else
            ar >> strField;
    }
}

IMPLEMENT_SERIAL(CArpSpoofing, CTextRecord, 0)

CArpSpoofing::CArpSpoofing() : CTextRecord(std::vector<CString>(kFieldCount)) {}

IMPLEMENT_SERIAL(CSchedule, CTextRecord, 0)

CSchedule::CSchedule() : CTextRecord({"1", "N/A", "", "", "on", "0", "Primary SSID", "1", "0"}) {}
