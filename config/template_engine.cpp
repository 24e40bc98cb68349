// Template file reading, key lists and the application drivers.
#include "config/template_engine.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>

#include "common/trace.h"
#include "config/config_text.h"
#include "platform/cstring.h"

using config_text::Contains;
using config_text::KeyNumberOfWord;
using config_text::LeadingNumber;

namespace {

// Null until SetHostLogSender installs a sender, so SendHostLog drops messages until then.
HostLogSender g_hostLogSender = nullptr;

void TraceToViewer(const char* line) {
    // Passing the line as an argument keeps any '%' in it from being read as a format.
    TracePrintf("%s", line);
}
// Traces go to the viewer by default; installing a null sender silences ConfigTrace.
ConfigTraceSender g_traceSender = &TraceToViewer;

// Templates are small; anything beyond this is not a template.
constexpr size_t kMaxTemplateSize = 16u * 1024u * 1024u;

// Model name endings for which the wireless mode decides the band. They are compared against the
// last four characters of the root element name.
const char* const kModelSuffixes[] = {"5153", "5190", "5152", "5170"};

int ReadNumberByRule(CXmlConfigDoc& doc, const char* rule) {
    CXmlRuleValue found;
    // Gives 0 when the rule finds nothing or finds no value. Digits stop at the first non-digit,
    // and the long result is narrowed to int.
    if (!doc.GetByRule(rule, found) || !found.hasValue)
        return 0;
    return static_cast<int>(LeadingNumber(found.value));
}

// The band text from the device's model and wireless mode: "_80211a_", "_80211g_", or empty for
// a model the engine does not know (then both bands' keys are read).
std::string BandTextFor(const CXmlConfigDoc& doc, int wirelessMode) {
    const char* root = doc.GetRootText();
    if (!root)
        return std::string();
    std::string model(root);
    if (model.size() < 4)
        return std::string();
    // Example: a root of "DAP5153" gives the tail "5153", so mode 6 or more gives "_80211a_" and a
    // lower mode gives "_80211g_".
    std::string tail = model.substr(model.size() - 4);
    for (const char* suffix : kModelSuffixes) {
        if (tail == suffix)
            return wirelessMode >= 6 ? "_80211a_" : "_80211g_";
    }
    return std::string();
}

std::string Masked(const std::string& secret) {
    // Only the length of the secret survives: "abc" gives "***".
    return std::string(secret.size(), '*');
}

using platform::FormatRaw;

bool IsDottedIpv4(const std::string& text) {
    int parts = 0;
    size_t pos = 0;
    while (parts < 4) {
        size_t digits = 0;
        int value = 0;
        // Reading stops after four digits so that value cannot overflow; a fourth digit then fails
        // the digits > 3 test.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 4) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255)
            return false;
        ++parts;
        if (parts == 4)
            break;
        if (pos >= text.size() || text[pos] != '.')
            return false;
        ++pos;
    }
    return pos == text.size();
}

std::string FolderOf(const std::string& path) {
    size_t cut = path.find_last_of("/\\");
    // Both slash kinds separate. A name without either has no folder and gives empty text.
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

} // namespace

HostLogSender SetHostLogSender(HostLogSender sender) {
    // The previous sender is returned so that a caller can put it back.
    HostLogSender previous = g_hostLogSender;
    g_hostLogSender = sender;
    return previous;
}

ConfigTraceSender SetConfigTraceSender(ConfigTraceSender sender) {
    ConfigTraceSender previous = g_traceSender;
    g_traceSender = sender;
    return previous;
}

void ConfigTrace(const std::string& line) {
    if (g_traceSender)
        g_traceSender(line.c_str());
}

std::string GetKeyPart(const std::string& line) {
    size_t eq = line.find('=');
    // Splits at the first '=': "A=b=c" gives the key "A" and the value "b=c". A line without '='
    // gives an empty key and value, which ReadTemplateText skips.
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string GetValuePart(const std::string& line) {
    size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

bool IsSecretTemplateKey(const std::string& key) {
    std::string lower;
    for (char c : key)
        lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    // Matching is done on the lowercased key, so "SYS_Password" and "WPA_PassPhrase" both count.
    if (Contains(lower, "password") || Contains(lower, "passphrase") || Contains(lower, "secret"))
        return true;
    // Primary WEP keys "..._key1" to "..._key4" and multi-SSID keys "..._SSID<n>_Key".
    size_t at = lower.rfind("_key");
    if (at == std::string::npos)
        return false;
    std::string tail = lower.substr(at + 4);
    // Example: "SCR_80211g_key2" ends in "_key2" and counts. "..._KeyIndex" leaves the tail
    // "index" and does not.
    if (tail.size() == 1 && tail[0] >= '1' && tail[0] <= '4')
        return true;
    if (!tail.empty())
        return false;
    size_t ssid = lower.rfind("ssid", at);
    if (ssid == std::string::npos)
        return false;
    for (size_t i = ssid + 4; i < at; ++i) {
        if (lower[i] < '0' || lower[i] > '9')
            return false;
    }
    // Digits must sit between "ssid" and "_key": "MUL_80211g_SSID3_Key" counts, but
    // "MUL_80211g_SSID_Key" does not.
    return at > ssid + 4;
}

bool ChannelListHas(const std::string& list, const std::string& channel) {
    if (channel.empty())
        return false;
    size_t pos = 0;
    while (pos < list.size()) {
        size_t end = list.find_first_of(" \t\r\n", pos);
        if (end == std::string::npos)
            end = list.size();
        // Whole tokens only: in "36 40 44" the channel "40" is found but "4" is not. Repeated
        // blanks give empty tokens, which are skipped.
        if (end > pos && list.compare(pos, end - pos, channel) == 0)
            return true;
        pos = end + 1;
    }
    return false;
}

bool BuildMultiConfigWorkPaths(const std::string& templatePath, const std::string& deviceAddress,
                               MultiConfigWorkPaths& paths) {
    // The address becomes part of the file names, so only a dotted IPv4 address is accepted.
    if (!IsDottedIpv4(deviceAddress))
        return false;
    paths.templatePath = templatePath;
    const bool driveLetter = templatePath.size() > 2 && templatePath[1] == ':' &&
                             (templatePath[2] == '\\' || templatePath[2] == '/');
    // A path that starts with neither a drive letter nor a slash is taken relative to the current
    // folder.
    if (!driveLetter &&
        (templatePath.empty() || (templatePath[0] != '/' && templatePath[0] != '\\'))) {
        std::error_code error;
        const std::filesystem::path current = std::filesystem::current_path(error);
        if (error)
            return false;
        paths.templatePath = current.string() + "/" + templatePath;
    }
    std::string parent = FolderOf(FolderOf(paths.templatePath));
    paths.folder = parent + "/Temp/";
    paths.downloadFile = paths.folder + deviceAddress + "_.dcf";
    paths.xmlFile = paths.folder + deviceAddress + "_.xml";
    paths.uploadFile = paths.folder + "u" + deviceAddress + "_.dcf";
    return true;
}

// ---------------------------------------------------------------------------------------------

CMultiConfig::CMultiConfig() {
    // Also fills m_areaTable, so the area pointers are valid from construction on.
    ClearKeyLists();
}

CMultiConfig::~CMultiConfig() = default;

void CMultiConfig::SendHostLog(const std::string& text) {
    if (g_hostLogSender)
        g_hostLogSender(text.c_str());
}

void CMultiConfig::SendDeviceLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string out = platform::FormatV(format, args);
    va_end(args);
    SendHostLog(out);
}

void CMultiConfig::ClearKeyLists() {
    for (bool& flag : m_oneShot)
        flag = false;
    m_pairList.clear();
    m_sysList.clear();
    m_otherList.clear();
    m_awsList.clear();
    m_scrList.clear();
    m_fltList.clear();
    for (KeyInfoList& list : m_ssidLists)
        list.clear();
    // The table is refilled with the same member addresses each time, pointing at the lists just
    // emptied.
    m_areaTable[kAreaSys] = &m_sysList;
    for (int i = 0; i < 7; ++i)
        m_areaTable[kAreaSsid1 + i] = &m_ssidLists[i];
    m_areaTable[kAreaScr] = &m_scrList;
    m_areaTable[kAreaAws] = &m_awsList;
    m_areaTable[kAreaFlt] = &m_fltList;
    m_areaTable[kAreaOther] = &m_otherList;
}

void CMultiConfig::ReadTemplate(const char* templatePath, const std::string& bandText) {
    std::string text;
    // A missing or oversized template adds no keys and reports nothing.
    if (!templatePath || !config_text::ReadFileBytes(templatePath, text, kMaxTemplateSize))
        return;
    ReadTemplateText(text, bandText);
}

void CMultiConfig::ReadTemplateText(const std::string& text, const std::string& bandText) {
    static const char* const kSsidNames[7] = {"SSID1", "SSID2", "SSID3", "SSID4",
                                              "SSID5", "SSID6", "SSID7"};
    // A text file ends at a NUL as far as line readers are concerned.
    for (const std::string& line : config_text::SplitLines(text.substr(0, text.find('\0')))) {
        // Section headers such as "[General]" carry no key.
        if (!line.empty() && line[0] == '[')
            continue;
        KeyInfo pair{GetKeyPart(line), GetValuePart(line)};
        const std::string& k = pair.key;
        // SYS_Password is kept even with an empty value; every other key needs both a key and a
        // value.
        if (k == "SYS_Password") {
            m_sysList.push_back(pair);
            continue;
        }
        if (k.empty() || pair.value.empty())
            continue;
        // With empty band text every key counts as in band, since any string contains the empty
        // one. This is how keys of both bands are read for an unknown model.
        bool band = Contains(k, bandText);
        // SYS keys go to the system list whatever their band.
        if (Contains(k, "SYS")) {
            m_sysList.push_back(pair);
        } else if (Contains(k, "AWS") && band) {
            m_awsList.push_back(pair);
        } else if (Contains(k, "SCR") && band) {
            // A 15-character SCR key containing "key", such as "SCR_80211g_key1", goes to the
            // front, ahead of the other SCR pairs.
            if (Contains(k, "key") && k.size() == 15)
                m_scrList.push_front(pair);
            else
                m_scrList.push_back(pair);
        } else if (Contains(k, "Flt") && band) {
            // The filter entry number is read from character 25 on. Shorter keys give 0 and are
            // kept; entries above 256 are dropped.
            long entry = k.size() > 25 ? LeadingNumber(k, 25) : 0;
            if (entry <= 256)
                m_fltList.push_back(pair);
        } else {
            bool placed = false;
            if (Contains(k, "MUL") && band) {
                // The first SSID name found decides the list. A 20-character key containing "Key",
                // such as "MUL_80211g_SSID1_Key", goes to the front.
                for (int i = 0; i < 7 && !placed; ++i) {
                    if (!Contains(k, kSsidNames[i]))
                        continue;
                    if (Contains(k, "Key") && k.size() == 20)
                        m_ssidLists[i].push_front(pair);
                    else
                        m_ssidLists[i].push_back(pair);
                    placed = true;
                }
            }
            // In-band keys of no known area go to the other list, including MUL keys that name
            // none of SSID1 to SSID7. Out-of-band keys are dropped.
            if (!placed && band)
                m_otherList.push_back(pair);
        }
    }
}

bool CMultiConfig::HasMultiSsidKeys() const {
    for (const KeyInfoList& list : m_ssidLists) {
        for (const KeyInfo& pair : list) {
            // Every pair ReadTemplateText puts in these lists holds both words, so any pair in
            // them makes this true.
            if (Contains(pair.key, "MUL") && Contains(pair.key, "SSID"))
                return true;
        }
    }
    return false;
}

bool CMultiConfig::HasFilterKeys() const {
    for (const KeyInfo& pair : m_fltList) {
        // Only MAC filter entries count; other filter keys do not lead to ResetAcl.
        if (Contains(pair.key, "Flt") && Contains(pair.key, "filter_mac_add"))
            return true;
    }
    return false;
}

void CMultiConfig::ConvertKeyIndexes() {
    for (const KeyInfoList& list : m_ssidLists) {
        for (const KeyInfo& pair : list) {
            const std::string& k = pair.key;
            if (!Contains(k, "SSID") || !Contains(k, "MUL") || !Contains(k, "KeyIndex"))
                continue;
            size_t at = k.find("SSID");
            // The SSID number is the single digit after "SSID"; a non-digit gives 0.
            char c = at + 4 < k.size() ? k[at + 4] : '\0';
            int ssid = (c >= '0' && c <= '9') ? c - '0' : 0;
            int number = KeyNumberOfWord(pair.value);
            if (number != 0)
                m_pendingSlot = KeySlot{ssid, number};
            m_keySlots.push_back(m_pendingSlot);
            // Only the first KeyIndex pair of each list counts.
            break;
        }
    }
}

void CMultiConfig::DisableMultiSsid(bool flag, CXmlConfigDoc& doc) {
    if (!flag)
        return;
    doc.SetByRule(XmlPathRuleTable[80], true);
    // The rule text is formatted with the SSID number in both of its places.
    for (int i = 1; i <= 7; ++i)
        doc.SetByRule(FormatRule(XmlPathRuleTable[82], i, i).c_str(), true);
}

void CMultiConfig::ResetAcl(bool flag, CXmlConfigDoc& doc) {
    if (flag)
        doc.RemoveMacChildren(XmlPathRuleTable[148]);
}

int CMultiConfig::SsidIndexOfKey(const std::string& key) {
    if (!Contains(key, "MUL") || !Contains(key, "SSID"))
        return 0;
    size_t at = key.find("SSID") + 4;
    // Example: "MUL_80211g_SSID4_Key" gives 4. A key without both MUL and SSID, or with no digit
    // after SSID, gives 0.
    if (at >= key.size() || key[at] < '0' || key[at] > '9')
        return 0;
    return key[at] - '0';
}

void CMultiConfig::ApplyPairs(CXmlConfigDoc& doc) {
    // Pairs appended by the channel cases are reached because the walk ends only at the end.
    for (auto it = m_pairList.begin(); it != m_pairList.end(); ++it) {
        CXmlSetRule setRule;
        // A pair that ApplyTemplatePair declines leaves the document unchanged.
        if (ApplyTemplatePair(*it, setRule, SsidIndexOfKey(it->key)))
            doc.SetByRule(setRule, true);
    }
}

namespace {

// Loads the device XML file, applies the template file to it and saves it: 1 when applied and
// saved, else 0. A template that cannot be read is taken as empty.
int ApplyTemplateFile(CMultiConfig& engine, const char* xmlPath, const char* templatePath,
                      const ChannelLists* channelLists) {
    engine.ClearKeyLists();
    CXmlConfigDoc doc;
    if (!doc.Load(xmlPath)) {
        // No message for the user here; the trace keeps the cause.
        ConfigTrace("XML configuration not loaded: " + doc.LastError());
        // On a failed load nothing is written.
        return 0;
    }
    std::string text;
    if (templatePath)
        config_text::ReadFileBytes(templatePath, text, kMaxTemplateSize);
    // The template's text is applied, empty when it could not be read. A false result skips Save,
    // so changes that ResetAcl or DisableMultiSsid already made in memory never reach the file.
    if (!engine.ApplyTemplateText(doc, text, channelLists))
        return 0;
    return doc.Save() ? 1 : 0;
}

} // namespace

int CMultiConfig::UpdateXmlByTemplate(const char* xmlPath, const char* templatePath,
                                      const ChannelLists& channelLists) {
    return ApplyTemplateFile(*this, xmlPath, templatePath, &channelLists);
}

int CMultiConfig::TemplateToXml(const char* templatePath, const char* xmlPath) {
    // Without channel lists, the channel, width, wireless, RADIUS and rekey checks are skipped.
    return ApplyTemplateFile(*this, xmlPath, templatePath, nullptr);
}

bool CMultiConfig::ApplyTemplateText(CXmlConfigDoc& doc, const std::string& templateText,
                                     const ChannelLists* channelLists) {
    ClearKeyLists();
    // The device values are read first because the band text must be known before the template's
    // keys are sorted.
    m_nWirelessMode = ReadNumberByRule(doc, "e:<wlan><inf><wlmode>");
    m_nDeviceMultiState = ReadNumberByRule(doc, "e:<wlan><inf[id=1]><multi><state>");
    int wepMode = ReadNumberByRule(doc, "e:<wlan><inf[id=1]><wpa><wepmode>");
    std::string bandText = BandTextFor(doc, m_nWirelessMode);
    int apMode = ReadNumberByRule(doc, "e:<wlan><inf[id=1]><ap_mode>");

    ReadTemplateText(templateText, bandText);

    if (channelLists) {
        CheckChannel(m_nWirelessMode, doc, *channelLists);
        CheckChannelWidth(wepMode, m_nWirelessMode);
        CheckWirelessSettings(apMode, m_nWirelessMode);
    }
    bool multiSsidKeys = HasMultiSsidKeys();
    bool filterKeys = HasFilterKeys();
    // The device's MAC children and multi-SSID state are changed before the pairs are applied, so
    // the template's values are set on top of them.
    ResetAcl(filterKeys, doc);
    DisableMultiSsid(multiSsidKeys, doc);
    ConvertKeyIndexes();
    if (channelLists) {
        CheckEnterpriseRadius(doc);
        CheckPersonalAutoRekey(doc);
    }
    ApplyConsoleOption(doc);
    ValidateTemplate();

    // With no pairs left after the checks, the user is told, and false keeps the caller from
    // saving.
    if (m_pairList.empty()) {
        SendDeviceLog("Device(%s), No valid setting in template, the program will skip "
                      "Multi-config setting.",
                      m_strDeviceIp.c_str());
        return false;
    }
    CheckSharedWepKeys(m_nWirelessMode);
    ApplyPairs(doc);
    return true;
}

void CMultiConfig::CheckSharedWepKeys(int wirelessMode) {
    bool band5 = wirelessMode >= 6;
    const char* bandName = band5 ? "5G" : "2.4G";
    // One flag per area, holding its key number as a digit: position 0 is the primary SSID and 1
    // to 7 are the multi-SSIDs. The last character is the band letter and never matches a digit.
    std::string flags = band5 ? "00000000A" : "00000000G";
    const char* activeName = band5 ? "SCR_80211a_active_key_index" : "SCR_80211g_active_key_index";
    const char* indexFormat = band5 ? "MUL_80211a_SSID%d_KeyIndex" : "MUL_80211g_SSID%d_KeyIndex";
    const char* keyFormat = band5 ? "MUL_80211a_SSID%d_Key" : "MUL_80211g_SSID%d_Key";

    for (int j = 1; j <= 8; ++j) {
        // Pass 8 reads the SCR list for the primary SSID's active key index, which lands in
        // flags[0].
        const KeyInfoList& area = (j <= 7) ? m_ssidLists[j - 1] : m_scrList;
        std::string indexName = FormatRaw(indexFormat, j);
        for (const KeyInfo& pair : area) {
            bool isIndex = pair.key == indexName;
            bool isActive = pair.key == activeName;
            if (!isIndex && !isActive)
                continue;
            int q = KeyNumberOfWord(pair.value);
            // Only the first matching pair of each area counts; a word other than First to Fourth
            // leaves the flag at '0'.
            if (q != 0)
                flags[isIndex ? j : 0] = static_cast<char>('0' + q);
            break;
        }
    }

    static const char* const kShareTexts[4] = {
        "In %s template, %s share the first key, the application selects %s's WEP key(%s) for "
        "AP,such case will cause template inconsistent with AP's configuration.",
        "In %s template, %s share the second key, the application selects %s's WEP key(%s) for "
        "AP,such case will cause template inconsistent with AP's configuration.",
        "In %s template, %s share the third key, the application selects %s's WEP key(%s) for "
        "AP,such case will cause template inconsistent with AP's configuration.",
        "In %s template, %s share the fouth key, the application selects %s's WEP key(%s) for "
        "AP,such case will cause template inconsistent with AP's configuration.",
    };
    static const char* const kNames[8] = {"Primary-SSID", "MULTI-SSID1", "MULTI-SSID2",
                                          "MULTI-SSID3",  "MULTI-SSID4", "MULTI-SSID5",
                                          "MULTI-SSID6",  "MULTI-SSID7"};
    for (int q = 1; q <= 4; ++q) {
        std::string names;
        int highest = -1;
        for (int p = 0; p < 8; ++p) {
            if (flags[p] != '0' + q)
                continue;
            names += kNames[p];
            names += ' ';
            highest = p;
        }
        names = config_text::Trim(names);
        // More than 20 characters means at least two names share the key, since the longest single
        // name, "Primary-SSID", has 12; a multi-SSID must also be among them. Example: primary and
        // SSID3 on the second key give "Primary-SSID MULTI-SSID3", and the message names SSID3.
        if (names.size() <= 20 || highest < 1)
            continue;
        std::string selectedName = FormatRaw("MULTI-SSID%d", highest);
        std::string keyName = FormatRaw(keyFormat, highest);
        std::string key;
        for (const KeyInfo& pair : m_ssidLists[highest - 1]) {
            if (pair.key == keyName) {
                // The key of the highest-numbered sharing SSID is reported, masked.
                key = pair.value;
                break;
            }
        }
        SendHostLog(FormatRaw(kShareTexts[q - 1], bandName, names.c_str(), selectedName.c_str(),
                              Masked(key).c_str()));
    }
}
