/*
 * Reads a key=value template file and pushes its values to a device over SNMP, one group at a
 * time, chosen by the nGroups flags: system, wireless, and security (MAC filter plus security). An
 * Import object carries the device name and job record; it bumps the job's set counter before each
 * send and reports refusals through the job callback without stopping the run. Each group builds a
 * session whose variable items all start invalid, marks as read-write only the items the template
 * supplies, and sends. ImportDeviceTemplate first requires Multi-SSID to be disabled, then reads
 * the template and the AP mode, runs the groups, and finally sets the apply item.
 */
#include "config/template_import.h"

#include <cstdlib>
#include <memory>

#include "common/exception.h"
#include "common/plugin_records.h"
#include "config/config_export.h"
#include "config/config_mib_tables.h"
#include "config/config_text.h"
#include "platform/file.h"
#include "snmp/snmp_session.h"

namespace {

// One import: the job's callback, its progress text and the status record of the refusals.
class Import {
public:
    // The progress text is "NOEND" followed by "|" and each of the five job fields in turn, and is
    // passed to every refusal callback.
    Import(const char* device, PlugJobInfo* job) : m_device(device ? device : ""), m_job(job) {
        m_progress = "NOEND";
        if (job) {
            for (const char* field : {job->szDeviceIp, job->szIpField2, job->szIpField3,
                                      job->szArgField1, job->szTemplatePath})
                m_progress += CString("|") + field;
            // The counter belongs to the job record's owner from here on.
            job->pnSetCount = new int32_t(1);
        }
    }

    void Count() {
        if (m_job && m_job->pnSetCount)
            ++*m_job->pnSetCount;
    }

    // Reports one failed item with the given text; the import carries on. pszMessage points at
    // text's buffer, which may be a temporary, so the callback must not keep it.
    void Refuse(const CString& text) {
        if (!m_job || !m_job->pfnCallback)
            return;
        PlugStatusInfo status{};
        status.nFailed = 1;
        status.pszMessage = text.GetString();
        m_job->pfnCallback(&status, m_progress.GetString(), m_job->pUser);
    }

    // A session aimed at the device holding a list whose items are all invalid at first.
    std::unique_ptr<CSnmpSession> Session(const SnmpVarItem* table, int itemType = MVT_SV) {
        auto session = std::make_unique<CSnmpSession>();
        AimConfigSession(*session, m_device.GetString());
        // Items stay invalid unless Mark or Read changes them, so a send writes only the items a
        // caller marked.
        session->m_varList = CSnmpVarList(table, itemType, 0);
        for (int i = 0; i < session->m_varList.GetItemCount(); ++i)
            session->m_varList.GetItem(i)->nAccess = SNMP_ACCESS_INVALID;
        return session;
    }

    static void Mark(CSnmpSession& session, int item, const CString& value) {
        SnmpVarItem* p = session.m_varList.GetItem(item);
        p->nAccess = SNMP_ACCESS_READWRITE;
        p->strValue = value;
    }
    static void Unmark(CSnmpSession& session, int item) {
        session.m_varList.GetItem(item)->nAccess = SNMP_ACCESS_INVALID;
    }

    // Reads the items given; every other item stays invalid.
    static void Read(CSnmpSession& session, std::initializer_list<int> items) {
        // Only the listed items are fetched; Get's result is read back with Value.
        for (int i : items)
            session.m_varList.GetItem(i)->nAccess = SNMP_ACCESS_READONLY;
        Rethrow([&] { session.Get(true); });
    }
    static void Send(CSnmpSession& session) {
        Rethrow([&] { session.Set(false, CString(), nullptr); });
    }
    // A thrown CVRException pointer is deleted and replaced by a new exception with the same text
    // and code; any other exception type passes through unchanged.
    template <typename F> static void Rethrow(F f) {
        try {
            f();
        } catch (CVRException* e) {
            CString text = e->GetMessageText();
            int code = e->GetCode();
            e->Delete();
            ThrowVRException(text, code);
        }
    }
    static CString Value(CSnmpSession& session, int item) {
        return session.m_varList.GetItem(item)->strValue;
    }

    const CString& Device() const { return m_device; }

private:
    CString m_device;
    PlugJobInfo* m_job;
    CString m_progress;
};

using KeyMap = std::map<std::string, std::string>;

bool Has(const KeyMap& keys, const std::string& key) {
    return keys.count(key) != 0;
}

// A missing key yields an empty string, so callers use Has to tell a missing key from an empty
// value.
CString Get(const KeyMap& keys, const std::string& key) {
    auto it = keys.find(key);
    return it == keys.end() ? CString() : CString(it->second.c_str());
}

KeyMap ReadTemplateMap(const char* path) {
    KeyMap keys;
    try {
        CStdioFile file(path, CFile::modeRead | CFile::typeText);
        CString line;
        while (file.ReadString(line)) {
            std::string text = line.GetString();
            // The value is everything after the first '=', e.g. "A=b=c" gives key "A" and value
            // "b=c". A later duplicate key overwrites the earlier one, and every line without '='
            // is stored under the empty key, each replacing the last.
            size_t eq = text.find('=');
            if (eq == std::string::npos)
                keys[std::string()] = text;
            else
                keys[text.substr(0, eq)] = text.substr(eq + 1);
        }
    } catch (CFileException* e) {
        // File errors are reported, then rethrown as a VR exception with code -10001 carrying the
        // file error's text.
        e->ReportError();
        char text[512] = {};
        e->GetErrorMessage(text, sizeof text);
        e->Delete();
        ThrowVRException(CString(text), -10001);
    }
    return keys;
}

CString RemoveAll(CString text, const char* part) {
    std::string s = text.GetString();
    const std::string p = part;
    // The search resumes at the erase position, so adjacent copies are all removed; e.g. "54 Mbps"
    // without " Mbps" becomes "54".
    for (size_t at = s.find(p); at != std::string::npos; at = s.find(p, at))
        s.erase(at, p.size());
    return CString(s.c_str());
}

CString Clamped(const CString& text, long low, long high) {
    long value = config_text::LeadingNumber(text.GetString());
    // E.g. with bounds 25 and 500, "600" becomes "500" and "10" becomes "25".
    value = value < low ? low : value > high ? high : value;
    return CString(std::to_string(value).c_str());
}

void ImportSystem(Import& import, const KeyMap& keys) {
    auto session = import.Session(kConfigSystemItems);
    CSnmpSession& s = *session;
    // "Disable" selects static addressing; any other value selects DHCP.
    if (Has(keys, "SYS_DHCPclient"))
        Import::Mark(s, kSysAddressFrom,
                     Get(keys, "SYS_DHCPclient") == "Disable" ? "Static (Manual)"
                                                              : "Dynamic (DHCP)");
    if (Has(keys, "SYS_Mask"))
        Import::Mark(s, kSysMask, Get(keys, "SYS_Mask"));
    if (Has(keys, "SYS_Gateway"))
        Import::Mark(s, kSysGateway, Get(keys, "SYS_Gateway"));
    if (Has(keys, "SYS_Username"))
        Import::Mark(s, kSysUserName, Get(keys, "SYS_Username"));
    if (Has(keys, "SYS_Password"))
        Import::Mark(s, kSysPassword, Get(keys, "SYS_Password"));
    if (Has(keys, "SYS_Telnet_option")) {
        // Any Telnet value other than Enable disables both Telnet and SSH. With Enable, SSH Enable
        // marks only the SSH item, and SSH Disable marks only the Telnet item.
        if (Get(keys, "SYS_Telnet_option") != "Enable") {
            Import::Mark(s, kSysTelnet, "Disable");
            Import::Mark(s, kSysSsh, "Disable");
        } else if (Get(keys, "SYS_IsSSH") == "Enable") {
            Import::Mark(s, kSysSsh, "Enable");
        } else if (Get(keys, "SYS_IsSSH") == "Disable") {
            Import::Mark(s, kSysTelnet, "Enable");
        }
        // Without a usable SYS_IsSSH the console protocols are left as the device has them.
    }
    if (Has(keys, "SYS_Telnet_timeout"))
        Import::Mark(s, kSysTimeout, Get(keys, "SYS_Telnet_timeout"));
    import.Count();
    // Count runs before Send, so the counter also counts a send that then throws.
    Import::Send(s);
}

void ImportWireless(Import& import, const KeyMap& keys, bool band5, const CString& apMode) {
    const std::string p = band5 ? "AWS_80211a" : "AWS_80211g";
    auto session = import.Session(kConfigRadioItems);
    CSnmpSession& s = *session;
    if (Has(keys, p + "_SSID"))
        Import::Mark(s, kRadioSsid, Get(keys, p + "_SSID"));
    if (Has(keys, p + "_SSID_Broadcast"))
        Import::Mark(s, kRadioSsidBroadcast, Get(keys, p + "_SSID_Broadcast"));
    if (Has(keys, p + "_Channel")) {
        const CString channel = Get(keys, p + "_Channel");
        // The device's automatic channel scan is read first and, when enabled, turned off in its
        // own send before the channel is applied.
        auto scan = import.Session(kConfigAutoChannelItems);
        Import::Read(*scan, {0});
        if (Import::Value(*scan, 0) == "Enable") {
            Import::Mark(*scan, 0, "Disable");
            import.Count();
            Import::Send(*scan);
        }
        auto lists = import.Session(kConfigChannelListItems);
        // The 5 GHz band reads only list item 0; the 2.4 GHz band reads items 0 and 1 and uses
        // item 1.
        if (band5)
            Import::Read(*lists, {0});
        else
            Import::Read(*lists, {0, 1});
        std::vector<CString> channels;
        SplitStringList(Import::Value(*lists, band5 ? 0 : 1), channels);
        bool listed = false;
        for (const CString& c : channels)
            listed = listed || c == channel;
        // A channel in the device's list is set directly. "Auto" re-enables scanning only in
        // Access Point mode and is refused in any other mode; any other unlisted channel is
        // dropped without a refusal.
        if (listed) {
            Import::Mark(s, kRadioChannel, channel);
        } else if (channel == "Auto") {
            if (apMode == "Access Point")
                Import::Mark(s, kRadioAutoChannelScan, "Enable");
            else
                import.Refuse(
                    "AutoChannelScan can't be enabled when AP Mode is not \"Access Point\"!");
        }
    }
    if (Has(keys, p + "_Rate"))
        Import::Mark(s, kRadioDataRate,
                     RemoveAll(RemoveAll(Get(keys, p + "_Rate"), " Mbps"), " Mbp"));
    if (Has(keys, p + "_Beacon_Interval"))
        Import::Mark(s, kRadioBeaconInterval, Clamped(Get(keys, p + "_Beacon_Interval"), 25, 500));
    if (Has(keys, p + "_DTIM"))
        Import::Mark(s, kRadioDtim, Clamped(Get(keys, p + "_DTIM"), 1, 15));
    if (Has(keys, p + "_Radio_Wave"))
        Import::Mark(s, kRadioWave, Get(keys, p + "_Radio_Wave"));
    if (Has(keys, p + "_11nChannel_Width")) {
        // The channel width goes out in a separate session, sent before the main radio session.
        auto width = import.Session(kConfigChannelWidthItems);
        Import::Mark(*width, 0, Get(keys, p + "_11nChannel_Width"));
        import.Count();
        Import::Send(*width);
    }
    import.Count();
    Import::Send(s);
}

void ImportMacFilter(Import& import, const KeyMap& keys, bool band5, const CString& apMode) {
    const std::string v = band5 ? "Flt_80211a" : "Flt_80211g";
    // In any AP mode containing Client, the refusal is sent even when the template has no MAC
    // filter keys.
    if (apMode.Find("Client") >= 0) {
        import.Refuse("When AP Mode is \"Wireless Client\",Mac Filter can't be activated!");
        return;
    }
    if (!Has(keys, v + "_filter_mac_acl"))
        return;
    // The device's existing access list is cleared before the new one is written, whether or not
    // the clearing succeeds.
    ClearMacAccessList(import.Device().GetString());
    auto session = import.Session(kConfigMacAccessItems);
    CSnmpSession& s = *session;
    Import::Mark(s, 0, Get(keys, v + "_filter_mac_acl"));
    // One MAC item is appended per address key, from add1 onward, until the first missing number;
    // colons are removed, e.g. "AA:BB:CC:DD:EE:FF" is sent as "AABBCCDDEEFF".
    for (int j = 1; j <= 256; ++j) {
        const std::string key = v + "_filter_mac_add" + std::to_string(j);
        if (!Has(keys, key))
            break;
        s.m_varList.AddItem(kMacAccessAddOid, "MAC Address", SNMP_SYNTAX_MACADDRESS,
                            SNMP_ACCESS_READWRITE, nullptr);
        s.m_varList.GetItem(s.m_varList.GetItemCount() - 1)->strValue =
            RemoveAll(Get(keys, key), ":");
    }
    import.Count();
    Import::Send(s);
}

void ImportSecurity(Import& import, const KeyMap& keys, bool band5, const CString& apMode) {
    const std::string p = band5 ? "SCR_80211a" : "SCR_80211g";
    const CString auth = Get(keys, p + "_auth_type");
    const CString keyType = Get(keys, p + "_keytype");
    const bool wdsMode = apMode.Find("WDS") >= 0;
    const bool wdsOnly = apMode == "WDS";
    const bool wdsWithAp = apMode.CompareNoCase("WDS with AP") == 0;
    const bool client = apMode.Find("Client") >= 0;

    bool rejected = false;
    if (!auth.IsEmpty()) {
        // Open System / Shared Key is always rejected; the other rejections depend on AP mode:
        // Enterprise in any WDS mode, WPA types other than WPA2-Personal in WDS alone,
        // WPA-Personal in WDS with AP, and Shared Key or Enterprise in client modes.
        rejected = auth == "Open System / Shared Key" ||
                   (wdsMode && auth.Find("Enterprise") >= 0) ||
                   (wdsOnly && auth.Find("WPA") >= 0 && auth != "WPA2-Personal") ||
                   (wdsWithAp && auth == "WPA-Personal") ||
                   (client && (auth == "Shared Key" || auth.Find("Enterprise") >= 0));
    }
    // Each of the four keys may be at most 13 characters for ASCII and 26 otherwise; an absent key
    // counts as empty and passes.
    const int maxKey = keyType == "ASCII" ? 13 : 26;
    bool keysOk = true;
    for (int k = 1; k <= 4; ++k)
        keysOk = keysOk && Get(keys, p + "_key" + std::to_string(k)).GetLength() <= maxKey;

    // Both sessions are created before the checks and sent after them, so after a refusal they
    // still go out, with no item marked.
    auto session = import.Session(kConfigSecurityItems);
    auto methods = import.Session(kConfigKeyEntryMethodItems);
    CSnmpSession& s = *session;
    if (rejected) {
        import.Refuse("Data of security is rejected when AP Mode is \"" + apMode + "\".");
    } else if (!keysOk) {
        import.Refuse("Data of security is error!");
    } else {
        if (Has(keys, p + "_auth_type")) {
            // The search for Personal starts at position 1, and any match first sets the
            // auto-rekey item to "0" in its own session.
            if (std::string(auth.GetString()).find("Personal", 1) != std::string::npos) {
                auto rekey = import.Session(kConfigAutoRekeyItems);
                Import::Mark(*rekey, 0, "0");
                import.Count();
                Import::Send(*rekey);
            }
            Import::Mark(s, kSecAuthentication, auth);
        }
        if (Has(keys, p + "_wep_status"))
            Import::Mark(s, kSecEncryption, Get(keys, p + "_wep_status"));
        if (Has(keys, p + "_active_key_index"))
            Import::Mark(s, kSecKeyIndex, Get(keys, p + "_active_key_index"));
        if (Has(keys, p + "_passphrase"))
            Import::Mark(s, kSecPassPhrase, Get(keys, p + "_passphrase"));
        if (Has(keys, p + "_cipher_type")) {
            CString cipher = Get(keys, p + "_cipher_type");
            // A forbidden cipher is replaced, TKIP by AUTO in WDS with AP and anything but AES by
            // AES in WDS, and the replacement is still written after the refusal.
            if (wdsWithAp && cipher == "TKIP") {
                cipher = "AUTO";
                import.Refuse("Value of cipher_type can't be set as \"TKIP\" when AP Mode is "
                              "\"WDS with AP\"!");
            } else if (wdsOnly && cipher != "AES") {
                import.Refuse("Value of Cipher_type can't be set as \"" + cipher +
                              "\" when AP Mode is \"WDS\"!");
                cipher = "AES";
            }
            Import::Mark(s, kSecCipherType, cipher);
        }
        if (Has(keys, p + "_group_key_update_interval"))
            Import::Mark(s, kSecGroupKeyInterval, Get(keys, p + "_group_key_update_interval"));
        if (Has(keys, p + "_keytype")) {
            const CString index =
                Has(keys, p + "_active_key_index") ? Get(keys, p + "_active_key_index") : CString();
            // The active key index word picks which key entry method item gets the key type, item
            // number minus one; a number of 0 or less marks nothing.
            const int number = config_text::KeyNumberOfWord(
                std::string(index.GetString(), static_cast<size_t>(index.GetLength())));
            if (number > 0)
                Import::Mark(*methods, number - 1, keyType);
        }
        if (Has(keys, p + "_radius_server"))
            Import::Mark(s, kSecRadiusServer, Get(keys, p + "_radius_server"));
        if (Has(keys, p + "_radius_port"))
            Import::Mark(s, kSecRadiusPort, Get(keys, p + "_radius_port"));
        if (Has(keys, p + "_radius_secret"))
            Import::Mark(s, kSecRadiusSecret, Get(keys, p + "_radius_secret"));
        for (int k = 1; k <= 4; ++k) {
            const std::string key = p + "_key" + std::to_string(k);
            if (!Has(keys, key))
                continue;
            CString value = Get(keys, key);
            // Only keys 3 and 4 are converted with HexTextToOctets when the key type is ASCII;
            // keys 1 and 2 are sent as given.
            if (k >= 3 && keyType == "ASCII")
                value = CString(HexTextToOctets(value).c_str());
            // The four WEP key items are taken as consecutive, starting at kSecWepKey1.
            Import::Mark(s, kSecWepKey1 + k - 1, value);
        }
    }
    import.Count();
    // The key entry methods are sent before the main security session.
    Import::Send(*methods);
    Import::Send(s);
}

} // namespace

void SplitStringList(const CString& text, std::vector<CString>& list) {
    list.clear();
    std::string s = text.GetString();
    // Empty or all-space text gives an empty list.
    size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos)
        return;
    std::string token;
    for (; i < s.size(); ++i) {
        // A space ends a non-empty token. A space met while the token is empty is kept, so "1  2"
        // gives "1" and " 2"; a trailing space leaves a final empty item, so "1 2 " gives "1", "2"
        // and "".
        if (s[i] == ' ' && !token.empty()) {
            list.emplace_back(token.c_str());
            token.clear();
            continue;
        }
        token += s[i];
    }
    list.emplace_back(token.c_str());
}

int TemplateHasKeys(const std::map<std::string, std::string>& keys, int band) {
    // Band 0 looks for "11a_", band 1 for "11g_"; any other band returns 1.
    const char* marker = band == 0 ? "11a_" : band == 1 ? "11g_" : nullptr;
    if (!marker)
        return 1;
    for (const auto& entry : keys) {
        // Returns 0, meaning data exists, as soon as any key contains the band marker or "SYS_",
        // so a single system key satisfies either band.
        if (entry.first.find("SYS_") != std::string::npos ||
            entry.first.find(marker) != std::string::npos)
            return 0;
    }
    return 1;
}

bool ClearMacAccessList(const char* pszDevice) {
    try {
        std::vector<CString> entries;
        for (int n = 1; n <= 256; ++n) {
            CSnmpSession session;
            AimConfigSession(session, pszDevice);
            session.m_varList = CSnmpVarList();
            session.m_varList.SetItemType(MVT_SV);
            const std::string oid = std::string(kMacAccessListOid) + "." + std::to_string(n);
            session.m_varList.AddItem(oid.c_str(), "MAC Address", SNMP_SYNTAX_MACADDRESS,
                                      SNMP_ACCESS_READWRITE, nullptr);
            CString value;
            // Each read gets up to five attempts; if all fail the value stays empty and is still
            // queued for deletion.
            for (int attempt = 0; attempt < 5; ++attempt) {
                try {
                    session.Get(true);
                    value = session.m_varList.GetItem(0)->strValue;
                    break;
                } catch (CVRException* e) {
                    e->Delete();
                }
            }
            // An all-zero address ends the list, so at most 256 entries are collected.
            if (value == "000000000000")
                break;
            entries.push_back(value);
        }
        for (const CString& entry : entries) {
            CSnmpSession session;
            AimConfigSession(session, pszDevice);
            session.m_varList.SetItemType(MVT_SV);
            session.m_varList.AddItem(kMacAccessDeleteOid, "MAC Address", SNMP_SYNTAX_MACADDRESS,
                                      SNMP_ACCESS_READWRITE, nullptr);
            session.m_varList.GetItem(0)->strValue = entry;
            // Each delete also gets up to five attempts, and failures are dropped. false is
            // returned only when something throws outside these retry loops.
            for (int attempt = 0; attempt < 5; ++attempt) {
                try {
                    session.Set(false, CString(), nullptr);
                    break;
                } catch (CVRException* e) {
                    e->Delete();
                }
            }
        }
    } catch (...) {
        return false;
    }
    return true;
}

int ImportDeviceTemplate(const char* pszDevice, const char* pszPath, BYTE nGroups,
                         PlugJobInfo* pJob) {
    Import import(pszDevice, pJob);

    auto mssid = import.Session(kConfigMssidStateItems);
    Import::Read(*mssid, {0});
    // Any state other than Disable stops the import with code 1 before the template file is read.
    if (Import::Value(*mssid, 0) != "Disable")
        ThrowVRException("Setting are rejected when Multi-SSID is enabled!", 1);

    const KeyMap keys = ReadTemplateMap(pszPath);

    auto ap = import.Session(kConfigApModeItems);
    Import::Read(*ap, {0});
    const CString apMode = Import::Value(*ap, 0);

    if (nGroups & kImportGroupSystem)
        ImportSystem(import, keys);

    bool band5 = false;
    // The band is read only for the wireless and security groups; the run stops with code 1 when
    // the template has no keys for that band.
    if (nGroups & (kImportGroupWireless | kImportGroupSecurity)) {
        auto band = import.Session(kConfigBandItems);
        Import::Read(*band, {0, 1});
        band5 = Import::Value(*band, 0) == "5GHz";
        if (TemplateHasKeys(keys, band5 ? 0 : 1) == 1)
            ThrowVRException(band5 ? "No data for 5GHz mode in template!"
                                   : "No data for 2.4GHz mode in template!",
                             1);
    }
    if (nGroups & kImportGroupWireless)
        ImportWireless(import, keys, band5, apMode);
    if (nGroups & kImportGroupSecurity) {
        ImportMacFilter(import, keys, band5, apMode);
        ImportSecurity(import, keys, band5, apMode);
    }

    // The apply item is set last, with item type SVT_SV, after every selected group; the function
    // returns 0, and errors reach the caller only as exceptions.
    auto apply = import.Session(kConfigApplyItems, SVT_SV);
    Import::Mark(*apply, 0, "apply");
    Import::Send(*apply);
    return 0;
}
