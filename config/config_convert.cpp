/*
 * Turns a device configuration file into an INI file with nine fixed sections. ParseDcfFile drives
 * the pipeline: CMultiConfig converts the source to XML and then to a key=value template, both in
 * work files. CConfigConverter then reads the template lines and sorts them by prefix into section
 * vectors for one radio band. It drops lines the dependency rules do not allow and writes every
 * section under its header. The converter needs the call order ReadFile, Convert, WriteIniFile,
 * and Convert appends to m_sections without clearing them.
 */
#include "config/config_convert.h"

#include <cstdio>

#include "config/config_text.h"
#include "config/template_engine.h"
#include "platform/file.h"

using config_text::Contains;

namespace {

// Upper bound on the template size, passed to ReadFileBytes.
constexpr size_t kMaxTemplateSize = 16u * 1024u * 1024u;

// Lines without '=' get an empty key, and LineValue gives them an empty value.
std::string LineKey(const std::string& line) {
    size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string LineValue(const std::string& line) {
    size_t eq = line.find('=');
    return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

// Removes the first occurrence of a family prefix, wherever it stands.
bool TakePrefix(std::string& text, const char* prefix) {
    // For example, "SYS_Username=x" becomes "Username=x".
    size_t at = text.find(prefix);
    if (at == std::string::npos)
        return false;
    text.erase(at, std::char_traits<char>::length(prefix));
    return true;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Scanning resumes after the inserted text, so a replacement that contains the pattern is
        // not replaced again.
        at += to.size();
    }
    return text;
}

struct SplitLine {
    std::string key;
    std::string value;
};

bool ConditionHolds(const std::vector<SplitLine>& section, const std::string& condition) {
    // The condition is split at its first '='; a part equal to "*" matches anything. The key part
    // is tested against a line's key and the value part against the same line's value, and one
    // line meeting both is enough. A segment without '=' gets two empty parts.
    size_t eq = condition.find('=');
    std::string keyPart = eq == std::string::npos ? std::string() : condition.substr(0, eq);
    std::string valuePart = eq == std::string::npos ? std::string() : condition.substr(eq + 1);
    for (const SplitLine& line : section) {
        bool keyOk = keyPart == "*" || Contains(line.key, keyPart);
        bool valueOk = valuePart == "*" || Contains(line.value, valuePart);
        if (keyOk && valueOk)
            return true;
    }
    return false;
}

} // namespace

const char* CConfigConverter::SectionHeader(int section) {
    static const char* const kHeaders[kSectionCount] = {
        "[System]",
        "[5GHz_WirelessSettings]",
        "[2.4GHz_WirelessSettings]",
        "[5GHz_SecuritySettings]",
        "[2.4GHz_SecuritySettings]",
        "[5GHz_Filter]",
        "[2.4GHz_Filter]",
        "[5GHz_MultiSSIDSettings]",
        "[2.4GHz_MultiSSIDSettings]",
    };
    // IniText writes the sections in this index order. An out-of-range index gives an empty
    // header.
    return section >= 0 && section < kSectionCount ? kHeaders[section] : "";
}

const std::vector<std::string>& CConfigConverter::SystemRules() {
    // The "*=*" condition holds for any section with at least one line.
    static const std::vector<std::string> rules = {
        "|*=*|:|Username|Password|",
        "|DHCPclient=Enable|:|DHCPclient|",
        "|DHCPclient=Disable|:|DHCPclient|Mask|Gateway|",
        "|Telnet_option=Enable|:|Telnet_option|IsSSH|Telnet_timeout|",
        "|Telnet_option=Disable|:|Telnet_option|",
    };
    return rules;
}

const std::vector<std::string>& CConfigConverter::SecurityRules() {
    // clang-format off
    static const std::vector<std::string> rules = {
        "|auth_type=Open System|wep_status=Enable|:|auth_type|wep_status|keysize|keytype|active_key_index|key1|key2|key3|key4|",
        "|auth_type=Open System|wep_status=Disable|:|auth_type|wep_status|",
        "|auth_type=Shared Key|wep_status=Enable|:|auth_type|wep_status|keysize|keytype|active_key_index|key1|key2|key3|key4|",
        "|auth_type=Shared Key|wep_status=Disable|:|auth_type|wep_status|",
        "|auth_type=Open System / Shared Key|wep_status=Enable|:|auth_type|wep_status|keysize|keytype|active_key_index|key1|key2|key3|key4|",
        std::string("|auth_type=Open System / Shared Key|") + "wep_status=Disable" + "|:|auth_type|wep_status|",
        "|auth_type=WPA-Personal|autorekey=Periodical_Key_Change|:|auth_type|cipher_type|group_key_update_interval|autorekey|",
        "|auth_type=WPA-Personal|autorekey=Manual|:|auth_type|cipher_type|group_key_update_interval|autorekey|passphrase|autorekey|",
        "|auth_type=WPA-Enterprise|:|auth_type|cipher_type|group_key_update_interval|radius_server|radius_port|radius_secret|",
        "|auth_type=WPA2-Personal|autorekey=Periodical_Key_Change|:|auth_type|cipher_type|group_key_update_interval|autorekey|",
        "|auth_type=WPA2-Personal|autorekey=Manual|:|auth_type|cipher_type|group_key_update_interval|autorekey|passphrase|autorekey|",
        "|auth_type=WPA2-Enterprise|:|auth_type|cipher_type|group_key_update_interval|radius_server|radius_port|radius_secret|",
        "|auth_type=WPA2-Auto-Personal|autorekey=Periodical_Key_Change|:|auth_type|cipher_type|group_key_update_interval|autorekey|",
        "|auth_type=WPA2-Auto-Personal|autorekey=Manual|:|auth_type|cipher_type|group_key_update_interval|autorekey|passphrase|autorekey|",
        "|auth_type=WPA2-Auto-Enterprise|:|auth_type|cipher_type|group_key_update_interval|radius_server|radius_port|radius_secret|",
        "|auth_type=802.1x|:|auth_type|8021X_key_update_interval|radius_server|radius_port|radius_secret|",
    };
    // clang-format on
    return rules;
}

const std::vector<std::string>& CConfigConverter::FilterRules() {
    static const std::vector<std::string> rules = [] {
        // Built once, on the first call. The Reject and Accept rules list filter_mac_add1 through
        // filter_mac_add256.
        std::string entries;
        for (int i = 1; i <= 256; ++i)
            entries += "filter_mac_add" + std::to_string(i) + "|";
        return std::vector<std::string>{
            "|filter_mac_acl=Disable|:|filter_mac_acl|",
            "|filter_mac_acl=Reject|:|filter_mac_acl|" + entries,
            "|filter_mac_acl=Accept|:|filter_mac_acl|" + entries,
        };
    }();
    return rules;
}

const std::vector<std::string>& CConfigConverter::MultiSsidRules() {
    // clang-format off
    static const char* const kPerSsid[19] = {
        "|SSID%d_Status=Enable|SSID%d_Security=Open System|SSID%d_Wep_Status=Enable|:%s|SSID%d_Wep_Status|SSID%d_KeyIndex|SSID%d_KeySize|SSID%d_KeyType|SSID%d_Key|",
        "|SSID%d_Status=Enable|SSID%d_Security=Open System|SSID%d_Wep_Status=Disable|:%s|SSID%d_Wep_Status|",
        "|SSID%d_Status=Enable|SSID%d_Security=Shared Key|SSID%d_Wep_Status=Enable|:%s|SSID%d_Wep_Status|SSID%d_KeyIndex|SSID%d_KeySize|SSID%d_KeyType|SSID%d_Key|",
        "|SSID%d_Status=Enable|SSID%d_Security=Shared Key|SSID%d_Wep_Status=Disable|:%s|SSID%d_Wep_Status|",
        "|SSID%d_Status=Enable|SSID%d_Security=Open System / Shared Key|SSID%d_Wep_Status=Enable|:%s|SSID%d_Wep_Status|SSID%d_KeyIndex|SSID%d_KeySize|SSID%d_KeyType|SSID%d_Key|",
        "|SSID%d_Status=Enable|SSID%d_Security=Open System / Shared Key|SSID%d_Wep_Status=Disable|:%s|SSID%d_Wep_Status|",
        "|SSID%d_Status=Enable|SSID%d_Security=WPA-Personal|SSID%d_AutoRekey=Periodical_Key_Change|:%s|SSID%d_Cipher|SSID%d_Group_Key|SSID%d_AutoRekey|",
        "|SSID%d_Status=Enable|SSID%d_Security=WPA-Personal|SSID%d_AutoRekey=Manual|:%s|SSID%d_Cipher|SSID%d_Group_Key|SSID%d_AutoRekey|SSID%d_PassPhrase|",
        "|SSID%d_Status=Enable|SSID%d_Security=WPA-Enterprise|:%s|SSID%d_Cipher|SSID%d_Group_Key|SSID%d_Radius_Server|SSID%d_Radius_Port|SSID%d_Radius_Secret|",
        "|SSID%d_Status=Enable|SSID%d_Security=WPA2-Personal|SSID%d_AutoRekey=Periodical_Key_Change|:%s|SSID%d_Cipher|SSID%d_Group_Key|SSID%d_AutoRekey|",
        "|SSID%d_Status=Enable|SSID%d_Security=WPA2-Personal|SSID%d_AutoRekey=Manual|:%s|SSID%d_Cipher|SSID%d_Group_Key|SSID%d_AutoRekey|SSID%d_PassPhrase|",
        "|SSID%d_Status=Enable|SSID%d_Security=WPA2-Enterprise|:%s|SSID%d_Cipher|SSID%d_Group_Key|SSID%d_Radius_Server|SSID%d_Radius_Port|SSID%d_Radius_Secret|",
        "|SSID%d_Status=Enable|SSID%d_Security=WPA-Auto-Personal|SSID%d_AutoRekey=Periodical_Key_Change|:%s|SSID%d_Cipher|SSID%d_Group_Key|SSID%d_AutoRekey|",
        "|SSID%d_Status=Enable|SSID%d_Security=WPA-Auto-Personal|SSID%d_AutoRekey=Manual|:%s|SSID%d_Cipher|SSID%d_Group_Key|SSID%d_AutoRekey|SSID%d_PassPhrase|",
        "|SSID%d_Status=Enable|SSID%d_Security=WPA-Auto-Enterprise|:%s|SSID%d_Cipher|SSID%d_Group_Key|SSID%d_Radius_Server|SSID%d_Radius_Port|SSID%d_Radius_Secret|",
        "|SSID%d_Status=Enable|SSID%d_Security=WPA2-Auto-Personal|SSID%d_AutoRekey=Periodical_Key_Change|:%s|SSID%d_Cipher|SSID%d_Group_Key|SSID%d_AutoRekey|",
        "|SSID%d_Status=Enable|SSID%d_Security=WPA2-Auto-Personal|SSID%d_AutoRekey=Manual|:%s|SSID%d_Cipher|SSID%d_Group_Key|SSID%d_AutoRekey|SSID%d_PassPhrase|",
        "|SSID%d_Status=Enable|SSID%d_Security=WPA2-Auto-Enterprise|:%s|SSID%d_Cipher|SSID%d_Group_Key|SSID%d_Radius_Server|SSID%d_Radius_Port|SSID%d_Radius_Secret|",
        "|SSID%d_Status=Enable|SSID%d_Security=802.1x|:%s|SSID%d_8021x_Update_Key|SSID%d_Radius_Server|SSID%d_Radius_Port|SSID%d_Radius_Secret|",
    };
    // clang-format on
    static const std::vector<std::string> rules = [] {
        // Two Multi_Status rules come first. Then, for each SSID number 1 to 7, come the 19
        // per-SSID templates, giving 2 + 7 * 19 = 135 rules.
        std::vector<std::string> r = {"|Multi_Status=Enable|:|Multi_Status|",
                                      "|Multi_Status=Disable|:|Multi_Status|"};
        for (int i = 1; i <= 7; ++i) {
            std::string number = std::to_string(i);
            std::string common = ReplaceAll("|Multi_Status|SSID%d_Status|SSID%d_Ssid|SSID%d_"
                                            "Visibility|SSID%d_Wmm|SSID%d_Security",
                                            "%d", number);
            for (const char* text : kPerSsid)
                r.push_back(ReplaceAll(ReplaceAll(text, "%s", common), "%d", number));
        }
        return r;
    }();
    return rules;
}

// Returns 1 after loading, and 0 with m_lines left empty for a null path or a read failure. Text
// after the first zero byte is ignored.
int CConfigConverter::ReadFile(const char* path) {
    m_lines.clear();
    std::string text;
    if (!path || !config_text::ReadFileBytes(path, text, kMaxTemplateSize))
        return 0;
    m_lines = config_text::SplitLines(text.substr(0, text.find('\0')));
    return 1;
}

void CConfigConverter::Convert(int mode) {
    // Only mode 2 does anything; any other mode leaves the sections as they are.
    if (mode != 2)
        return;
    SortTemplateLines();
    ApplyDependencyRules();
}

void CConfigConverter::SortTemplateLines() {
    bool band5 = false;
    // The first line that mentions AWS_80211a_WirelessMode decides the band. A value of 7 or 8
    // selects the a-band prefixes and sections; any other value, or no such line, selects the
    // g-band ones.
    for (const std::string& line : m_lines) {
        if (!Contains(line, "AWS_80211a_WirelessMode"))
            continue;
        std::string value = LineValue(line);
        band5 = value == "7" || value == "8";
        break;
    }
    // The prefix tests run in a fixed order on one working copy. Since TakePrefix removes a prefix
    // wherever it stands, a line can land in more than one section. The chosen band's WirelessMode
    // line skips every later test, including SYS_.
    for (const std::string& original : m_lines) {
        std::string text = original;
        if (band5 && TakePrefix(text, "SCR_80211a_"))
            m_sections[kSecurity5].push_back(text);
        if (!band5 && TakePrefix(text, "SCR_80211g_"))
            m_sections[kSecurity24].push_back(text);
        if (band5 && Contains(text, "AWS_80211a_")) {
            if (Contains(text, "AWS_80211a_WirelessMode"))
                continue;
            TakePrefix(text, "AWS_80211a_");
            m_sections[kWireless5].push_back(text);
        }
        if (!band5 && Contains(text, "AWS_80211g_")) {
            if (Contains(text, "AWS_80211g_WirelessMode"))
                continue;
            TakePrefix(text, "AWS_80211g_");
            m_sections[kWireless24].push_back(text);
        }
        if (band5 && TakePrefix(text, "Flt_80211a_"))
            m_sections[kFilter5].push_back(text);
        if (!band5 && TakePrefix(text, "Flt_80211g_"))
            m_sections[kFilter24].push_back(text);
        if (band5 && TakePrefix(text, "MUL_80211a_"))
            m_sections[kMultiSsid5].push_back(text);
        if (!band5 && TakePrefix(text, "MUL_80211g_"))
            m_sections[kMultiSsid24].push_back(text);
        // SYS_ lines go to the system section whichever band was chosen.
        if (TakePrefix(text, "SYS_"))
            m_sections[kSystem].push_back(text);
    }
}

void CConfigConverter::ApplyDependencyRules() {
    // The wireless sections get no rules and are written unfiltered. Both bands are filtered,
    // although only one of them was filled.
    FilterSection(m_sections[kSystem], SystemRules());
    FilterSection(m_sections[kSecurity5], SecurityRules());
    FilterSection(m_sections[kSecurity24], SecurityRules());
    FilterSection(m_sections[kFilter5], FilterRules());
    FilterSection(m_sections[kFilter24], FilterRules());
    FilterSection(m_sections[kMultiSsid5], MultiSsidRules());
    FilterSection(m_sections[kMultiSsid24], MultiSsidRules());
}

void CConfigConverter::FilterSection(std::vector<std::string>& section,
                                     const std::vector<std::string>& rules) {
    std::vector<SplitLine> split;
    split.reserve(section.size());
    for (const std::string& line : section)
        split.push_back({LineKey(line), LineValue(line)});
    std::vector<std::string> allowed;
    for (const std::string& rule : rules) {
        std::vector<std::string> segments;
        // Segments are the texts between consecutive '|' characters, including the ":" segment.
        // Text before the first bar or after the last bar is ignored.
        size_t bar = rule.find('|');
        while (bar != std::string::npos) {
            size_t next = rule.find('|', bar + 1);
            if (next == std::string::npos)
                break;
            segments.push_back(rule.substr(bar + 1, next - bar - 1));
            bar = next;
        }
        // A rule holds only when ConditionHolds accepts every one of its segments. All of its
        // segments, conditions included, then join the allowed texts.
        bool holds = true;
        for (const std::string& segment : segments) {
            if (!ConditionHolds(split, segment)) {
                holds = false;
                break;
            }
        }
        if (holds)
            allowed.insert(allowed.end(), segments.begin(), segments.end());
    }
    // When no rule holds, every line's own key is allowed.
    if (allowed.empty()) {
        for (const SplitLine& line : split)
            allowed.push_back(line.key);
    }
    std::vector<std::string> kept;
    // Lines keep their original order. A line is kept as soon as Contains reports its key within
    // one allowed text.
    for (size_t i = 0; i < section.size(); ++i) {
        for (const std::string& text : allowed) {
            if (Contains(text, split[i].key)) {
                kept.push_back(section[i]);
                break;
            }
        }
    }
    section.swap(kept);
}

std::string CConfigConverter::IniText() const {
    std::string out;
    // Every section is written, an empty one as a bare header, with CRLF line ends.
    for (int s = 0; s < kSectionCount; ++s) {
        out += SectionHeader(s);
        out += "\r\n";
        for (const std::string& line : m_sections[s]) {
            out += line;
            out += "\r\n";
        }
    }
    return out;
}

int CConfigConverter::WriteIniFile(const char* path) {
    try {
        // modeCreate truncates an existing file. Exceptions other than CFileException pass on to
        // the caller.
        CStdioFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        std::string text = IniText();
        file.Write(text.data(), static_cast<UINT>(text.size()));
        file.Close();
        return 1;
    } catch (CFileException* e) {
        // A file failure is reported to the user here, and the function returns 0 after deleting
        // the exception.
        e->ReportError();
        e->Delete();
        return 0;
    }
}

bool ParseDcfFile(const char* sourcePath, const char* destinationPath) {
    if (!sourcePath || !destinationPath)
        return false;
    const std::string source(sourcePath);
    const std::string destination(destinationPath);

    // Every intermediate result goes into an owner-only work file; the two named files are
    // replaced only after the last step succeeded.
    std::string xml = config_text::MakeWorkFileBeside(destination, "xml");
    if (xml.empty())
        return false;
    CMultiConfig engine;
    if (!engine.DcfToXml(sourcePath, xml.c_str())) {
        config_text::RemoveFile(xml);
        return false;
    }
    // The template work file sits beside the source, because the final rename puts it in place of
    // the source file.
    std::string templ = config_text::MakeWorkFileBeside(source, "tpl");
    if (templ.empty()) {
        config_text::RemoveFile(xml);
        return false;
    }
    engine.XmlToTemplate(xml.c_str(), templ.c_str());
    // The XML work file is removed once the template step has run, since nothing later reads it.
    config_text::RemoveFile(xml);

    CConfigConverter converter;
    if (!converter.ReadFile(templ.c_str())) {
        config_text::RemoveFile(templ);
        return false;
    }
    // Mode 2 is the only mode Convert acts on.
    converter.Convert(2);
    std::string ini = config_text::MakeWorkFileBeside(destination, "ini");
    if (ini.empty() || !converter.WriteIniFile(ini.c_str())) {
        config_text::RemoveFile(ini);
        config_text::RemoveFile(templ);
        return false;
    }
    // Both results hold the device's secrets as configuration, so they keep the owner-only mode
    // of their work files.
    if (std::rename(ini.c_str(), destination.c_str()) != 0) {
        config_text::RemoveFile(ini);
        config_text::RemoveFile(templ);
        return false;
    }
    // By this point the destination has already been replaced. A failure here discards only the
    // template and leaves the new INI in place.
    if (std::rename(templ.c_str(), source.c_str()) != 0) {
        config_text::RemoveFile(templ);
        return false;
    }
    return true;
}

bool ParseConfigurationFile(const char* pszSource, const char* pszDestination) {
    try {
        // Any exception from the pipeline, including those WriteIniFile lets through, becomes a
        // false result.
        return ParseDcfFile(pszSource, pszDestination);
    } catch (...) {
        return false;
    }
}
