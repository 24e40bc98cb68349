// The template checks: hold a template against what the device can take before it is applied.
// A check drops a pair, changes its value or changes the document, and says so in the host log.
#include "config/template_engine.h"

#include <iterator>
#include <vector>

#include "config/config_text.h"
#include "platform/cstring.h"

using config_text::Contains;
using config_text::LeadingNumber;

namespace {

// clang-format off
constexpr const char kTextChannel5[] = "Device(%s), Current channel value of 5.0G template is %s, device don't support it, so program will skip this parameter.";
// Host log texts. Each begins with "Device(%s)", filled from m_strDeviceIp, and its remaining
// conversions are filled, in order, by the arguments each call site passes after the address.
constexpr const char kTextChannel24[] = "Device(%s), Device's channel range is %s, but current value of template is %s in 2.4G, so program will skip this parameter.";
constexpr const char kTextWidthGeneric[] = "Device(%s), %s mode, when authentication is %s, channel width can't be set to 'Auto 20/40MHz',it will be set to 20MHz automaticlly. ";
constexpr const char kTextApMode[] = "Device(%s), The device does not support Multi-Config in the current ap mode of %s, the program will skip the device Multi-config setting.";
constexpr const char kTextRate[] = "Device(%s), When current wireless mode include 11n in %s, can't set value for data rate, so program will skip this parameter.";
constexpr const char kTextBeacon[] = "Device(%s), Device's beacon interval range is 25~500, but current value of template is %d in %s, so program will skip this parameter.";
constexpr const char kTextDtim[] = "Device(%s), Device's DTIM Interval range is 1~15, but current value of template is %d in %s, so program will skip this parameter.";
constexpr const char kTextSharedTemplate[] = "Device(%s), If multi-ssid is enabled in the template, the Shared Key authentication will be set to Open System in %s mode.";
constexpr const char kTextSharedDevice[] = "Device(%s), If multi-ssid is enabled in device, the Shared Key authentication will be set to Open System in %s mode.";
constexpr const char kTextCombined[] = "Device(%s), The current device doesn't support 'Open System / Shared Key' authentication, it will be set to Open System in %s mode.";
constexpr const char kText152[] = "Device(%s), The device does not support key size of 152 bits, some parameters of wireless security of %s will not take effect.";
constexpr const char kTextMultiShared[] = "Device(%s), The device does not support Shared Key security in the Multi-SSID %d settings of %s, The Shared Key authentication will set to Open System in Multissid settings.";
constexpr const char kTextMulti152[] = "Device(%s), The device does not support key size of 152 bits, some parameters(Security,KeyIndex,KeyType,KeySize,Key) of Multi-SSID %d security of %s will not take effect.";
constexpr const char kTextChannelWidth5[] = "Device(%s), 5G mode, when channel is %d, channel width can't be set to 'Auto 20/40MHz',it will be set to 20MHz automaticlly. ";
constexpr const char kTextChannelWidth24[] = "Device(%s), 2.4G mode, when channel is %d, channel width can't be set to 'Auto 20/40MHz',it will be set to 20MHz automaticlly. ";
constexpr const char kTextTkip5[] = "Device(%s), 5G mode, when authentication is TKIP, channel width can't be set to 'Auto 20/40MHz',it will be set to 20MHz automaticlly. ";
constexpr const char kTextWep5[] = "Device(%s), 5G mode, when authentication is WEP, channel width can't be set to 'Auto 20/40MHz',it will be set to 20MHz automaticlly. ";
constexpr const char kTextTkip24[] = "Device(%s), 2.4G mode, when authentication is TKIP, channel width can't be set to 'Auto 20/40MHz',it will be set to 20MHz automaticlly. ";
constexpr const char kTextWep24[] = "Device(%s), 2.4G mode, when authentication is WEP, channel width can't be set to 'Auto 20/40MHz',it will be set to 20MHz automaticlly. ";
constexpr const char kTextRadiusMulti5[] = "Device(%s), In Multi-SSID %d of 5G mode, when authentication is set to WPA-Enterprise in application template, the Radius Server mode of External will arise automatically.";
constexpr const char kTextRadiusMulti24[] = "Device(%s), In Multi-SSID %d of 2.4G mode, when authentication is set to WPA-Enterprise in application template, the Radius Server mode of External will arise automatically.";
constexpr const char kTextRadius5[] = "Device(%s), In wireless of 5G mode, when authentication is set to WPA-Enterprise in application template, the Radius Server mode of External will arise automatically.";
constexpr const char kTextRadius24[] = "Device(%s), In wireless of 2.4G mode, when authentication is set to WPA-Enterprise in application template, the Radius Server mode of External will arise automatically.";
constexpr const char kTextInvalid[] = "Device(%s), There are some invalid characters(%s) in the parameters of the template configuration, and the procedure will skip the parameter(%s) setting.";
// Only shown in the invalid-character line; the test itself is the find_first_of set and the ':'
// rule in ValidateTemplate.
constexpr const char kInvalidCharacters[] = "'>' '<' '[' ']' ':' '\"' '|'";
// clang-format on

using platform::FormatRaw;

// Either word anywhere in the value counts, so "WPA2-Enterprise" and "802.1x" both qualify.
bool IsEnterprise(const std::string& value) {
    return Contains(value, "Enterprise") || Contains(value, "802.1x");
}

// Gives the first width pair of the band that asks for 20/40 MHz the value "20 MHz".
bool NarrowChannelWidth(KeyInfoList& aws, const char* widthKey) {
    // Only the first matching pair is changed. The return value lets callers write a host log line
    // only when a width was actually narrowed.
    for (KeyInfo& pair : aws) {
        if (Contains(pair.key, widthKey) && Contains(pair.value, "Auto 20/40 MHz")) {
            pair.value = "20 MHz";
            return true;
        }
    }
    return false;
}

} // namespace

// Drops the first channel pair of the band whose fixed channel the device's list does not offer.
// The document is only read, to pick the 5 GHz list.
void CMultiConfig::CheckChannel(int wirelessMode, CXmlConfigDoc& doc, const ChannelLists& lists) {
    // Modes above 5 are treated as the 5 GHz band; the rest as 2.4 GHz.
    bool band5 = wirelessMode > 5;
    std::string list;
    std::string range;
    const char* key;
    if (band5) {
        CXmlRuleValue application;
        long outdoor = 0;
        if (doc.GetByRule(XmlPathRuleTable[155], application) && application.hasValue)
            outdoor = LeadingNumber(application.value);
        // The value under rule 155 chooses the list: a leading number of 1 picks the outdoor list.
        // Anything else, a missing value included, picks the indoor list.
        list = outdoor == 1 ? lists.outdoor5 : lists.indoor5;
        key = "AWS_80211a_Channel";
    } else {
        list = lists.channels24;
        // The range is only message text. A 2.4 GHz list holding the word 12, such as "1 2 ... 12
        // 13", gives "1~13"; otherwise "1~11".
        range = ChannelListHas(list, "12") ? "1~13" : "1~11";
        key = "AWS_80211g_Channel";
    }
    list = config_text::Trim(list);
    // "Auto" values are skipped because they name no channel. The first fixed channel pair decides
    // the outcome, whether it is kept or dropped.
    for (auto it = m_awsList.begin(); it != m_awsList.end(); ++it) {
        if (it->key != key || Contains(it->value, "Auto"))
            continue;
        // The channel is offered, so the pair stays and no later pair is checked.
        if (ChannelListHas(list, it->value))
            return;
        if (band5)
            SendHostLog(FormatRaw(kTextChannel5, m_strDeviceIp.c_str(), it->value.c_str()));
        else
            SendHostLog(
                FormatRaw(kTextChannel24, m_strDeviceIp.c_str(), range.c_str(), it->value.c_str()));
        // erase invalidates the iterator, so the loop must end here rather than advance.
        m_awsList.erase(it);
        return;
    }
}

// Only wepMode 1 (WEP) and 2 (TKIP) narrow the width. Any other value leaves the list alone.
void CMultiConfig::CheckChannelWidth(int wepMode, int wirelessMode) {
    const char* security = wepMode == 1 ? "WEP" : wepMode == 2 ? "TKIP" : nullptr;
    if (!security)
        return;
    const char* label = wirelessMode > 5 ? "5G" : "2.4G";
    // The width key of either band matches, whatever wirelessMode says; only the first "Auto 20/40
    // MHz" pair is changed and logged.
    for (KeyInfo& pair : m_awsList) {
        if ((Contains(pair.key, "AWS_80211g_11nChannel_Width") ||
             Contains(pair.key, "AWS_80211a_11nChannel_Width")) &&
            Contains(pair.value, "Auto 20/40 MHz")) {
            pair.value = "20 MHz";
            SendHostLog(FormatRaw(kTextWidthGeneric, m_strDeviceIp.c_str(), label, security));
            return;
        }
    }
}

// Steps run in order over the area lists before they are merged. Steps 3 to 10 still run after
// step 1 empties the lists, and then find little or nothing to act on.
void CMultiConfig::CheckWirelessSettings(int apMode, int wirelessMode) {
    const bool band5 = wirelessMode > 5;
    const char* bandText = band5 ? "_80211a_" : "_80211g_";
    const char* label = band5 ? "5G" : "2.4G";
    const char* ip = m_strDeviceIp.c_str();

    // 1. Only the access-point mode takes wireless settings.
    if (apMode != 0) {
        // A non-zero AP mode discards every wireless area, plus this band's other-area pairs whose
        // value is "Enable". The remaining other-area pairs and the system area survive.
        SendHostLog(FormatRaw(kTextApMode, ip, label));
        for (KeyInfoList& list : m_ssidLists)
            list.clear();
        m_scrList.clear();
        m_awsList.clear();
        m_fltList.clear();
        m_otherList.remove_if([&](const KeyInfo& pair) {
            return Contains(pair.key, bandText) && pair.value == "Enable";
        });
    } else {
        // 2. Rate, beacon interval and DTIM against the device's ranges.
        for (auto it = m_awsList.begin(); it != m_awsList.end();) {
            const std::string& k = it->key;
            bool remove = false;
            if (Contains(k, "AWS_80211a_Rate") || Contains(k, "AWS_80211g_Rate")) {
                // Only wireless modes 2 and 7 keep a data rate pair.
                if (wirelessMode != 2 && wirelessMode != 7) {
                    SendHostLog(FormatRaw(kTextRate, ip, label));
                    remove = true;
                }
            } else if (Contains(k, "AWS_80211a_Beacon_Interval") ||
                       Contains(k, "AWS_80211g_Beacon_Interval")) {
                // For example, "100" passes. "20" is dropped and logged with 20; "600" is dropped
                // as above 500.
                long n = LeadingNumber(it->value);
                if (n < 25 || n > 500) {
                    SendHostLog(FormatRaw(kTextBeacon, ip, static_cast<int>(n), label));
                    remove = true;
                }
            } else if (Contains(k, "AWS_80211a_DTIM") || Contains(k, "AWS_80211g_DTIM")) {
                long n = LeadingNumber(it->value);
                if (n < 1 || n > 15) {
                    SendHostLog(FormatRaw(kTextDtim, ip, static_cast<int>(n), label));
                    remove = true;
                }
            }
            // erase returns the following element, so the loop advances the same way whether or
            // not the pair was removed.
            it = remove ? m_awsList.erase(it) : std::next(it);
        }
    }

    // 3. Shared Key authentication of the primary SSID.
    bool templateMulti = false;
    // Multi-SSID counts as enabled by the template when any other-area pair of this band has the
    // value "Enable".
    for (const KeyInfo& pair : m_otherList) {
        if (Contains(pair.key, bandText) && pair.value == "Enable") {
            templateMulti = true;
            break;
        }
    }
    // Only the first Shared Key auth_type pair of the band is handled. Plain "Shared Key" survives
    // only when neither the template nor the device (m_nDeviceMultiState) has multi-SSID on.
    for (KeyInfo& pair : m_scrList) {
        if (!Contains(pair.key, bandText) || !Contains(pair.key, "auth_type"))
            continue;
        if (pair.value != "Shared Key" && pair.value != "Open System / Shared Key")
            continue;
        if (templateMulti) {
            pair.value = "Open System";
            SendHostLog(FormatRaw(kTextSharedTemplate, ip, label));
        } else if (m_nDeviceMultiState != 0) {
            pair.value = "Open System";
            SendHostLog(FormatRaw(kTextSharedDevice, ip, label));
        } else if (pair.value == "Open System / Shared Key") {
            pair.value = "Open System";
            SendHostLog(FormatRaw(kTextCombined, ip, label));
        }
        break;
    }

    // 4. 152-bit keys of the primary SSID void its whole security area.
    for (const KeyInfo& pair : m_scrList) {
        // The key match is on lower-case "keysize".
        if (Contains(pair.key, bandText) && Contains(pair.key, "keysize") &&
            pair.value == "152 Bits") {
            SendHostLog(FormatRaw(kText152, ip, label));
            // clear() empties the whole security area, the other band's pairs included. The break
            // is then required, since the loop must not touch the destroyed list.
            m_scrList.clear();
            break;
        }
    }

    // 5. Multi-SSIDs take no Shared Key.
    for (int i = 1; i <= 7; ++i) {
        for (KeyInfo& pair : m_ssidLists[i - 1]) {
            // Contains also matches "Open System / Shared Key". Only the first such Security pair
            // of each SSID is rewritten.
            if (Contains(pair.key, "Security") && Contains(pair.value, "Shared Key")) {
                pair.value = "Open System";
                SendHostLog(FormatRaw(kTextMultiShared, ip, i, label));
                break;
            }
        }
    }

    // 6. Nor 152-bit keys.
    for (int i = 1; i <= 7; ++i) {
        KeyInfoList& list = m_ssidLists[i - 1];
        for (const KeyInfo& pair : list) {
            if (!Contains(pair.key, "KeySize") || !Contains(pair.value, "152 Bits"))
                continue;
            SendHostLog(FormatRaw(kTextMulti152, ip, i, label));
            // "Key" also matches KeyType, KeySize and KeyIndex pairs, so the 152-bit pair itself
            // goes too. The break that follows is required because the loop's element may be gone.
            list.remove_if([](const KeyInfo& p) {
                return Contains(p.key, "Security") || Contains(p.key, "Wep_Status") ||
                       Contains(p.key, "Key") || Contains(p.key, "Cipher");
            });
            break;
        }
    }

    // 7, 8. Channels at the band edges allow 20 MHz only.
    struct EdgeChannels {
        const char* channelKey;
        const char* widthKey;
        int first;
        int second;
        const char* text;
    };
    // Channels 140 and 165 at 5 GHz, and 12 and 13 at 2.4 GHz. Both bands are checked whatever
    // wirelessMode is.
    static const EdgeChannels kEdges[2] = {
        {"AWS_80211a_Channel", "AWS_80211a_11nChannel_Width", 140, 165, kTextChannelWidth5},
        {"AWS_80211g_Channel", "AWS_80211g_11nChannel_Width", 12, 13, kTextChannelWidth24},
    };
    for (const EdgeChannels& edge : kEdges) {
        for (const KeyInfo& pair : m_awsList) {
            // Only the first fixed channel pair of each band is looked at; the break below ends
            // the search even when it is not an edge channel.
            if (!Contains(pair.key, edge.channelKey) || Contains(pair.value, "Auto"))
                continue;
            long channel = LeadingNumber(pair.value);
            if (channel != edge.first && channel != edge.second)
                continue;
            // The log line is written only when a width pair actually asked for 20/40 MHz.
            if (NarrowChannelWidth(m_awsList, edge.widthKey))
                SendHostLog(FormatRaw(edge.text, ip, static_cast<int>(channel)));
            break;
        }
    }

    // 9, 10. TKIP and WEP allow 20 MHz only.
    struct SecurityWidth {
        const char* cipherKey;
        const char* wepKey;
        const char* widthKey;
        const char* tkipText;
        const char* wepText;
    };
    static const SecurityWidth kSecurity[2] = {
        {"SCR_80211a_cipher_type", "SCR_80211a_wep_status", "AWS_80211a_11nChannel_Width",
         kTextTkip5, kTextWep5},
        {"SCR_80211g_cipher_type", "SCR_80211g_wep_status", "AWS_80211g_11nChannel_Width",
         kTextTkip24, kTextWep24},
    };
    // Per band, the first pair showing TKIP as cipher or WEP as enabled decides. Its text names
    // whichever of the two matched.
    for (const SecurityWidth& sec : kSecurity) {
        for (const KeyInfo& pair : m_scrList) {
            bool tkip = Contains(pair.key, sec.cipherKey) && pair.value == "TKIP";
            bool wep = Contains(pair.key, sec.wepKey) && pair.value == "Enable";
            if (!tkip && !wep)
                continue;
            if (NarrowChannelWidth(m_awsList, sec.widthKey))
                SendHostLog(FormatRaw(tkip ? sec.tkipText : sec.wepText, ip));
            break;
        }
    }
}

// For each SSID, the first Enterprise Security pair of a known band sets that band's external
// RADIUS rule (86 or 87, formatted with the SSID twice). The primary SSID's first Enterprise
// auth_type pair sets rule 84 or 85.
void CMultiConfig::CheckEnterpriseRadius(CXmlConfigDoc& doc) {
    const char* ip = m_strDeviceIp.c_str();
    for (int i = 1; i <= 7; ++i) {
        for (const KeyInfo& pair : m_ssidLists[i - 1]) {
            if (!Contains(pair.key, "Security") || !IsEnterprise(pair.value))
                continue;
            bool band5 = Contains(pair.key, "11a");
            // A Security key naming neither band changes nothing and is passed over.
            if (!band5 && !Contains(pair.key, "11g"))
                continue;
            SendHostLog(FormatRaw(band5 ? kTextRadiusMulti5 : kTextRadiusMulti24, ip, i));
            doc.SetByRule(FormatRule(XmlPathRuleTable[band5 ? 86 : 87], i, i).c_str(), true);
            break;
        }
    }
    for (const KeyInfo& pair : m_scrList) {
        bool band5 = pair.key == "SCR_80211a_auth_type";
        if ((!band5 && pair.key != "SCR_80211g_auth_type") || !IsEnterprise(pair.value))
            continue;
        SendHostLog(FormatRaw(band5 ? kTextRadius5 : kTextRadius24, ip));
        doc.SetByRule(XmlPathRuleTable[band5 ? 84 : 85], true);
        break;
    }
}

// Auto-rekey is set only when the document already holds the path of rule 92 to 95. A device
// without that element is left untouched.
void CMultiConfig::CheckPersonalAutoRekey(CXmlConfigDoc& doc) {
    for (const KeyInfo& pair : m_scrList) {
        bool band5 = pair.key == "SCR_80211a_auth_type";
        if ((!band5 && pair.key != "SCR_80211g_auth_type") || !Contains(pair.value, "Personal"))
            continue;
        // The first primary Personal auth_type pair decides for both bands: the break ends the
        // search even when the path is absent.
        if (doc.FindPath(XmlPathRuleTable[band5 ? 92 : 93]))
            doc.SetByRule(XmlPathRuleTable[band5 ? 88 : 89], true);
        break;
    }
    for (int i = 1; i <= 7; ++i) {
        for (const KeyInfo& pair : m_ssidLists[i - 1]) {
            bool band5 = Contains(pair.key, "11a");
            if ((!band5 && !Contains(pair.key, "11g")) || !Contains(pair.key, "Security") ||
                !Contains(pair.value, "Personal"))
                continue;
            if (doc.FindPath(FormatRule(XmlPathRuleTable[band5 ? 94 : 95], i).c_str()))
                doc.SetByRule(FormatRule(XmlPathRuleTable[band5 ? 90 : 91], i, i).c_str(), true);
            break;
        }
    }
}

// The first system pair that yields a protocol wins. Telnet_option "Disable" gives "Disable",
// IsSSH "Disable" gives "Telnet", and IsSSH "Enable" gives "SSH".
void CMultiConfig::ApplyConsoleOption(CXmlConfigDoc& doc) {
    const char* protocol = nullptr;
    for (const KeyInfo& pair : m_sysList) {
        if (Contains(pair.key, "SYS_Telnet_option") && pair.value == "Disable")
            protocol = "Disable";
        else if (Contains(pair.key, "SYS_IsSSH") && pair.value == "Disable")
            protocol = "Telnet";
        else if (Contains(pair.key, "SYS_IsSSH") && pair.value == "Enable")
            protocol = "SSH";
        if (protocol)
            break;
    }
    if (protocol)
        doc.SetByRule(FormatRule(XmlPathRuleTable[96], {protocol}).c_str(), true);
}

// Must run after ApplyConsoleOption, whose keys it deletes, and after the checks above. It
// rebuilds m_pairList, which ApplyPairs then walks.
void CMultiConfig::ValidateTemplate() {
    // 1. The console keys were applied by ApplyConsoleOption.
    m_sysList.remove_if([](const KeyInfo& pair) {
        return Contains(pair.key, "SYS_Telnet_option") || Contains(pair.key, "SYS_IsSSH");
    });

    // 2, 3. Cipher type and WEP state write the same element: the cipher type wins.
    auto removeFirst = [](KeyInfoList& list, auto matches) {
        // Erases the first match and returns at once, so the invalidated iterator is never
        // advanced.
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (matches(*it)) {
                list.erase(it);
                return;
            }
        }
    };
    // Primary keys match exactly, e.g. "SCR_80211a_cipher_type".
    for (const char* band : {"a", "g"}) {
        std::string cipher = std::string("SCR_80211") + band + "_cipher_type";
        std::string wep = std::string("SCR_80211") + band + "_wep_status";
        bool hasCipher = false;
        for (const KeyInfo& pair : m_scrList)
            hasCipher = hasCipher || pair.key == cipher;
        if (hasCipher)
            removeFirst(m_scrList, [&](const KeyInfo& pair) { return pair.key == wep; });
    }
    for (const char* band : {"a", "g"}) {
        for (int i = 1; i <= 7; ++i) {
            KeyInfoList& list = m_ssidLists[i - 1];
            // For example, band "a" with i = 3 gives "MUL_80211a_SSID3_Cipher"; SSID keys match by
            // containment, not equality.
            std::string cipher = FormatRaw("MUL_80211%s_SSID%d_Cipher", band, i);
            std::string wep = FormatRaw("MUL_80211%s_SSID%d_Wep_Status", band, i);
            bool hasCipher = false;
            for (const KeyInfo& pair : list)
                hasCipher = hasCipher || Contains(pair.key, cipher);
            if (hasCipher)
                removeFirst(list, [&](const KeyInfo& pair) { return Contains(pair.key, wep); });
        }
    }

    // 4. Merge the areas into the pair list.
    std::vector<KeyInfoList*> order = {&m_sysList, &m_scrList, &m_awsList, &m_fltList,
                                       &m_otherList};
    for (KeyInfoList& list : m_ssidLists)
        order.push_back(&list);
    // Merge order: system, security, wireless, filter, other, then SSIDs 1 to 7. The pairs are
    // applied in this order.
    m_pairList.clear();
    for (KeyInfoList* list : order) {
        for (const KeyInfo& pair : *list) {
            // The password skips every test below, including the empty-value test, so an empty
            // password still reaches the device.
            if (pair.key == "SYS_Password") {
                m_pairList.push_back(pair);
                continue;
            }
            // Empty keys or values are dropped without a log line.
            if (pair.key.empty() || pair.value.empty())
                continue;
            const std::string& v = pair.value;
            // The characters < > [ ] " | refuse any value. A ':' refuses values only of keys
            // without "filter", so filter entries may carry colons.
            bool invalid = v.find_first_of("<>[]\"|") != std::string::npos ||
                           (Contains(v, ":") && !Contains(pair.key, "filter"));
            if (invalid) {
                // Secrets are masked one '*' per character: the value "abcd" of a secret key shows
                // as "****".
                std::string shown = IsSecretTemplateKey(pair.key) ? std::string(v.size(), '*') : v;
                SendHostLog(FormatRaw(kTextInvalid, m_strDeviceIp.c_str(), kInvalidCharacters,
                                      shown.c_str()));
                continue;
            }
            // Active key indexes are held back here so that step 5 can place one at the front.
            if (pair.key == "SCR_80211a_active_key_index" ||
                pair.key == "SCR_80211g_active_key_index")
                continue;
            m_pairList.push_back(pair);
        }
    }

    // 5. The active key index goes first: the WEP keys it governs follow it.
    for (const KeyInfo& pair : m_scrList) {
        if (pair.key == "SCR_80211a_active_key_index" ||
            pair.key == "SCR_80211g_active_key_index") {
            m_pairList.push_front(pair);
            break;
        }
    }
}
