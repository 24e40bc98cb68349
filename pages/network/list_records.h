// The records of the list pages: one row of a device table while its page edits it.
//
// A page that edits a device table as records keeps them in a CRecordList it owns, rebuilt after
// every read of the table, in the device table's order. A record is a serialisable CObject of
// text fields in a fixed order, each with a setter taking the new text by value and a getter
// returning a copy; Serialize reads or writes the fields in that order (nothing in the module
// archives a record, but the records stay archivable).
//
//     CArpSpoofing      the ARP spoofing page's gateway pairs
//     CSchedule         the schedule page's rules
//
// NOTE: the list owns its records: removing one through the list deletes it, and so do emptying
// the list and the list's destruction.
#pragma once

#include <vector>

#include "platform/collections.h"

// The text fields of a record and their serialisation; the records below name them.
class CTextRecord : public CObject {
    DECLARE_DYNAMIC(CTextRecord)
public:
    void Serialize(CArchive& ar) override;

    int GetFieldCount() const { return static_cast<int>(m_fields.size()); }
    CString GetField(int nField) const { return m_fields[static_cast<size_t>(nField)]; }
    void SetField(int nField, CString strText) {
        m_fields[static_cast<size_t>(nField)] = std::move(strText);
    }

protected:
    explicit CTextRecord(std::vector<CString> defaults) : m_fields(std::move(defaults)) {}

private:
    std::vector<CString> m_fields;
};

// One gateway of the ARP spoofing prevention list; every field defaults to the empty text.
class CArpSpoofing : public CTextRecord {
    DECLARE_SERIAL(CArpSpoofing)
public:
    enum Field { kIndex, kIpAddress, kMacAddress, kFieldCount };

    CArpSpoofing();

    void SetIndex(CString strText) { SetField(kIndex, std::move(strText)); }
    CString GetIndex() const { return GetField(kIndex); }
    void SetIpAddress(CString strText) { SetField(kIpAddress, std::move(strText)); }
    CString GetIpAddress() const { return GetField(kIpAddress); }
    void SetMacAddress(CString strText) { SetField(kMacAddress, std::move(strText)); }
    CString GetMacAddress() const { return GetField(kMacAddress); }
};

// One wireless schedule rule, keyed by its SSID index.
class CSchedule : public CTextRecord {
    DECLARE_SERIAL(CSchedule)
public:
    enum Field {
        kIndex,
        kName,
        kDays,
        kTimeFrame,
        kWirelessStatus,
        kSsidIndex,
        kSsid,
        kNodeStatus,
        kOverNight,
        kFieldCount
    };

    CSchedule();

    void SetIndex(CString strText) { SetField(kIndex, std::move(strText)); }
    CString GetIndex() const { return GetField(kIndex); }
    void SetName(CString strText) { SetField(kName, std::move(strText)); }
    CString GetName() const { return GetField(kName); }
    void SetDays(CString strText) { SetField(kDays, std::move(strText)); }
    CString GetDays() const { return GetField(kDays); }
    void SetTimeFrame(CString strText) { SetField(kTimeFrame, std::move(strText)); }
    CString GetTimeFrame() const { return GetField(kTimeFrame); }
    void SetWirelessStatus(CString strText) { SetField(kWirelessStatus, std::move(strText)); }
    CString GetWirelessStatus() const { return GetField(kWirelessStatus); }
    void SetSsidIndex(CString strText) { SetField(kSsidIndex, std::move(strText)); }
    CString GetSsidIndex() const { return GetField(kSsidIndex); }
    void SetSsid(CString strText) { SetField(kSsid, std::move(strText)); }
    CString GetSsid() const { return GetField(kSsid); }
    void SetNodeStatus(CString strText) { SetField(kNodeStatus, std::move(strText)); }
    CString GetNodeStatus() const { return GetField(kNodeStatus); }
    void SetOverNight(CString strText) { SetField(kOverNight, std::move(strText)); }
    CString GetOverNight() const { return GetField(kOverNight); }
};

// The records of one page, in table order, owned by the list.
template <class T> class CRecordList : public CObList {
public:
    CRecordList() : CObList(10) {}
    ~CRecordList() override { DeleteAll(); }

    // Deletes every record and empties the list.
    void DeleteAll() {
        while (!IsEmpty())
            delete RemoveHead();
    }
    void Append(T* pRecord) { AddTail(pRecord); }
    // The records in order (pointers stay owned by the list).
    std::vector<T*> Records() const {
        std::vector<T*> records;
        for (POSITION pos = GetHeadPosition(); pos;)
            records.push_back(static_cast<T*>(GetNext(pos)));
        return records;
    }
    // The first record the test accepts, or null.
    template <class Accept> T* FindFirst(Accept accept) const {
        for (POSITION pos = GetHeadPosition(); pos;) {
            auto* pRecord = static_cast<T*>(GetNext(pos));
            if (accept(*pRecord))
                return pRecord;
        }
        return nullptr;
    }
    // Deletes the first record the test accepts; false when there is none.
    template <class Accept> bool DeleteFirst(Accept accept) {
        for (POSITION pos = GetHeadPosition(); pos;) {
            const POSITION at = pos;
            auto* pRecord = static_cast<T*>(GetNext(pos));
            if (!accept(*pRecord))
                continue;
            RemoveAt(at);
            delete pRecord;
            return true;
        }
        return false;
    }
};
