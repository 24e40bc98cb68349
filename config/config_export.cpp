/*
 * Reads chosen groups of a device's settings over one SNMP session and writes them as one text
 * file. For each group the session's variable list is replaced by that group's descriptor table,
 * the second radio's rows are marked invalid on a single-band model, the whole list is read in one
 * request, and key=value lines are taken from fixed indexes of it. Lines collect in memory, so a
 * failed request throws before anything is written.
 */
#include "config/config_export.h"

#include <cerrno>
#include <string>
#include <vector>

#include "common/exception.h"
#include "config/config_mib_tables.h"
#include "platform/file.h"
#include "snmp/snmp_session.h"

namespace {

// Null until SetConfigSessionAimer installs a function; while null, AimConfigSession sets only the
// agent address.
ConfigSessionAimer g_aimer = nullptr;

// Reads one list in one request; a failure is thrown on with its own text and code.
void ReadList(CSnmpSession& session) {
    // Only CVRException* is caught: its text and code are copied out, the original is deleted, and
    // a new exception with the same text and code is thrown in its place. Other exceptions pass
    // through untouched.
    try {
        session.Get(true);
    } catch (CVRException* e) {
        CString text = e->GetMessageText();
        int code = e->GetCode();
        e->Delete();
        ThrowVRException(text, code);
    }
}

// An index past the list and an item marked invalid both give an empty string, which is how
// skipped or invalid rows become empty values.
CString ValueOf(CSnmpVarList& list, int item) {
    const SnmpVarItem* p = list.GetItem(item);
    if (!p || (p->nAccess & SNMP_ACCESS_INVALID))
        return CString();
    return p->strValue;
}

// Indexes the list lacks are skipped, since GetItem then gives null.
void Invalidate(CSnmpVarList& list, int first, int count) {
    for (int i = first; i < first + count; ++i) {
        if (SnmpVarItem* p = list.GetItem(i))
            p->nAccess = SNMP_ACCESS_INVALID;
    }
}

void Add(std::vector<CString>& lines, const char* key, const CString& value) {
    lines.push_back(CString(key) + value);
}

} // namespace

// Returns the replaced function so a caller can restore it; passing nullptr goes back to the
// address-only default.
ConfigSessionAimer SetConfigSessionAimer(ConfigSessionAimer aimer) {
    ConfigSessionAimer previous = g_aimer;
    g_aimer = aimer;
    return previous;
}

void AimConfigSession(CSnmpSession& session, const char* device) {
    if (g_aimer) {
        g_aimer(session, device);
        return;
    }
    session.m_strAgentAddress = device ? device : "";
}

const char* ConfigModelName() {
    return "KWR-5170";
}

bool IsDualBandModelName(const char* model) {
    const std::string name = model ? model : "";
    // Positions 4 to 7 must read "5580": "XYZ-5580" has 8 characters and compares equal, so it is
    // dual band; a null or shorter name never is.
    return name.size() >= 8 && name.compare(4, 4, "5580") == 0;
}

int ExportDeviceConfigText(const char* pszDevice, const char* pszPath, BYTE nGroups) {
    const bool dualBand = IsDualBandModelName(ConfigModelName());
    std::vector<CString> lines;
    CSnmpSession session;
    AimConfigSession(session, pszDevice);

    // Groups are written in the fixed order system, wireless, security, whatever the bit order;
    // nGroups 0 gives an empty file.
    if (nGroups & kConfigGroupSystem) {
        session.m_varList = CSnmpVarList(kConfigSystemItems, MVT_SV, 0);
        ReadList(session);
        CSnmpVarList& l = session.m_varList;
        Add(lines, "mask=", ValueOf(l, kSysMask));
        Add(lines, "gateway=", ValueOf(l, kSysGateway));
        Add(lines, "username=", ValueOf(l, kSysUserName));
        Add(lines, "password=", ValueOf(l, kSysPassword));
        Add(lines, "telnet_option=", ValueOf(l, kSysTelnet));
        Add(lines, "telnet_timeout=", ValueOf(l, kSysTimeout));
    }
    if (nGroups & kConfigGroupWireless) {
        session.m_varList = CSnmpVarList(kConfigChannelListItems, MVT_SV, 0);
        // Row 1 is read only on a dual-band model; marking it invalid leaves the second
        // channel-list line out.
        if (!dualBand)
            Invalidate(session.m_varList, 1, 1);
        ReadList(session);
        Add(lines, "80211g_channel_list=", ValueOf(session.m_varList, 0));
        if (dualBand)
            Add(lines, "80211g_channel_list=", ValueOf(session.m_varList, 1));

        session.m_varList = CSnmpVarList(kConfigRadioItems, MVT_SV, 0);
        if (!dualBand)
            Invalidate(session.m_varList, kRadioItemsPerRadio, kRadioItemsPerRadio);
        ReadList(session);
        for (int radio = 0; radio < (dualBand ? 2 : 1); ++radio) {
            CSnmpVarList& l = session.m_varList;
            const int b = radio * kRadioItemsPerRadio;
            Add(lines, "80211g_ssid=", ValueOf(l, b + kRadioSsid));
            Add(lines, "80211g_ssid_broadcast=", ValueOf(l, b + kRadioSsidBroadcast));
            Add(lines, "80211g_channel=", ValueOf(l, b + kRadioChannel));
            Add(lines, "80211g_rate=", ValueOf(l, b + kRadioDataRate));
            Add(lines, "80211g_beacon_interval=", ValueOf(l, b + kRadioBeaconInterval));
            Add(lines, "80211g_dtim=", ValueOf(l, b + kRadioDtim));
            // The radio list carries no fragmentation or RTS object: the lines stay empty.
            Add(lines, "80211g_frag_threshold=", CString());
            Add(lines, "80211g_rts_threshold=", CString());
            Add(lines, "80211g_radio_wave=", ValueOf(l, b + kRadioWave));
        }
    }
    if (nGroups & kConfigGroupSecurity) {
        session.m_varList = CSnmpVarList(kConfigSecurityItems, MVT_SV, 0);
        if (!dualBand)
            Invalidate(session.m_varList, kSecItemsPerRadio, kSecItemsPerRadio);
        ReadList(session);
        // Keys follow ConfigSecurityItem, so kKeys[i] pairs with item radio * kSecItemsPerRadio +
        // i; the table declares the key-entry-method row with invalid access, so ValueOf gives an
        // empty keytype value for it.
        static const char* const kKeys[kSecItemsPerRadio] = {
            "80211g_auth_type=",     "80211g_wep_status=",    "80211g_active_key_index=",
            "80211g_passphrase=",    "80211g_cipher_type=",   "80211g_group_key_update_interval=",
            "80211g_keytype=",       "80211g_radius_server=", "80211g_radius_port=",
            "80211g_radius_secret=", "80211g_key1=",          "80211g_key2=",
            "80211g_key3=",          "80211g_key4=",
        };
        for (int radio = 0; radio < (dualBand ? 2 : 1); ++radio) {
            for (int i = 0; i < kSecItemsPerRadio; ++i)
                Add(lines, kKeys[i], ValueOf(session.m_varList, radio * kSecItemsPerRadio + i));
        }
    }

    // The export holds passwords, the pass phrase, the RADIUS secret and the WEP keys: it is made
    // like every other file that holds device secrets, readable by its owner alone.
    CString text;
    for (const CString& line : lines)
        text += line + "\r\n";
    try {
        if (!platform::WriteOwnerOnlyFile(pszPath, text.GetString(),
                                          static_cast<size_t>(text.GetLength()))) {
            // errno is taken at once, before another call can change it, and thrown as a file
            // exception into the handler below so every write failure takes one path.
            const int error = errno;
            AfxThrowFileException(CFileException::ErrnoToException(error), error, pszPath);
        }
    } catch (CFileException* e) {
        // The standard file-error box is shown first; then the message is copied out, the
        // exception deleted, and a CVRException with code -10000 thrown instead.
        e->ReportError();
        char text[512] = {};
        e->GetErrorMessage(text, sizeof text);
        e->Delete();
        ThrowVRException(CString(text), -10000);
    }
    return 0;
}
