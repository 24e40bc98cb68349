// Writing a configuration template that describes a device XML configuration.
#include "config/template_engine.h"

#include <cstdio>

#include "config/config_text.h"

namespace {

// Passes the number as decimal text, as FormatRule's only argument; the MAC filter export builds
// its per-entry keys this way from a format ending in %d.
std::string KeyName(const char* format, int number) {
    return FormatRule(format, {std::to_string(number)});
}

// Reads a rule and, when its element exists, writes the line through the rule (key from FFN,
// value through the RRL list). Returns whether the element exists.
bool ExportRule(CXmlConfigDoc& doc, const std::string& rule, CXmlRuleValue* found = nullptr) {
    CXmlRuleValue value;
    if (!doc.GetByRule(rule.c_str(), value))
        return false;
    // An element with no value still produces a line, with a null value pointer instead of text.
    doc.WriteTemplateLine(value.name.c_str(), value.hasValue ? value.value.c_str() : nullptr);
    // found is filled only after a successful read, so on a false return the caller's copy is left
    // untouched.
    if (found)
        *found = value;
    return true;
}

// When the element behind the table rule is missing or has no value, the line goes under the given
// key with the literal value Manual instead of under the element's own name.
void ExportAutoRekey(CXmlConfigDoc& doc, int rule, const char* key) {
    CXmlRuleValue value;
    if (doc.GetByRule(XmlPathRuleTable[rule], value) && value.hasValue)
        doc.WriteTemplateLine(value.name.c_str(), value.value.c_str());
    else
        doc.TemplateFile().AppendLine(key, "Manual");
}

void ExportConsoleProtocol(CXmlConfigDoc& doc) {
    CXmlRuleValue value;
    if (!doc.GetByRule(XmlPathRuleTable[131], value) || !value.hasValue)
        return;
    CTemplateFile& file = doc.TemplateFile();
    // "0" writes only the Telnet line as Disable; "1" and "2" write Telnet Enable plus SSH Disable
    // or Enable; any other value writes Telnet Enable and no SSH line.
    if (value.value == "0") {
        file.AppendLine("SYS_Telnet_option", "Disable");
        return;
    }
    file.AppendLine("SYS_Telnet_option", "Enable");
    if (value.value == "1")
        file.AppendLine("SYS_IsSSH", "Disable");
    else if (value.value == "2")
        file.AppendLine("SYS_IsSSH", "Enable");
}

void ExportChannel(CXmlConfigDoc& doc, int autoRule, int channelRule, const char* key) {
    CXmlRuleValue automatic;
    if (!doc.GetByRule(XmlPathRuleTable[autoRule], automatic) || !automatic.hasValue)
        return;
    // A flag of "1" writes Auto and skips the channel element; otherwise the channel value is
    // written, empty when valueless, and nothing at all when the element is missing.
    if (automatic.value == "1") {
        doc.TemplateFile().AppendLine(key, "Auto");
        return;
    }
    CXmlRuleValue channel;
    if (doc.GetByRule(XmlPathRuleTable[channelRule], channel))
        doc.TemplateFile().AppendLine(key, channel.hasValue ? channel.value.c_str() : "");
}

void ExportActiveWepKey(CXmlConfigDoc& doc) {
    // The default key element is read with the rule's argument set to 1, and its value is
    // translated through the RRL list, falling back to the raw value.
    std::string defkeyRule = FormatRule(XmlPathRuleTable[138], 1);
    CXmlRuleValue defkey;
    if (!doc.GetByRule(defkeyRule.c_str(), defkey) || !defkey.hasValue)
        return;
    std::string word;
    if (!TranslateRrl(defkeyRule.c_str(), defkey.value, word, RrlDirection::ToTemplate))
        word = defkey.value;
    doc.TemplateFile().AppendLine("SCR_80211a_active_key_index", word.c_str());
    doc.TemplateFile().AppendLine("SCR_80211g_active_key_index", word.c_str());
    // The leading number of the raw value picks the key entry that the remaining rules read; e.g.
    // a value of 2 formats rules 139 to 144 with 2. The list order fixes the order of lines
    // written.
    int entry = static_cast<int>(config_text::LeadingNumber(defkey.value));
    for (int rule : {139, 141, 143, 140, 142, 144})
        ExportRule(doc, FormatRule(XmlPathRuleTable[rule], entry));
}

void ExportMacFilter(CXmlConfigDoc& doc, const char* entryFormat, const char* itemsKey) {
    int count = 0;
    // The first missing element ends the scan, so entries after a gap are never written; with
    // three entries found, the keys end in 1 to 3 and the item count written is 3.
    for (int i = 1; i <= 256; ++i) {
        CXmlRuleValue entry;
        if (!doc.GetByRule(FormatRule(XmlPathRuleTable[145], 1, i).c_str(), entry))
            break;
        doc.TemplateFile().AppendLine(KeyName(entryFormat, i).c_str(),
                                      entry.hasValue ? entry.value.c_str() : "");
        ++count;
    }
    doc.TemplateFile().AppendLine(itemsKey, std::to_string(count).c_str());
}

void ExportMultiSsid(CXmlConfigDoc& doc, int stateRule, const char* stateKey, int firstRule,
                     int autoRekeyRule, const char* autoRekeyFormat) {
    CXmlRuleValue state;
    if (!doc.GetByRule(XmlPathRuleTable[stateRule], state))
        return;
    // A state element without a value is treated as code "0" before translation.
    std::string code = state.hasValue ? state.value : "0";
    std::string word;
    if (!TranslateRrl(XmlPathRuleTable[stateRule], code, word, RrlDirection::ToTemplate))
        word = code;
    doc.TemplateFile().AppendLine(stateKey, word.c_str());
    // For each of seven SSIDs, every rule from firstRule up to but not including autoRekeyRule is
    // formatted with the SSID number twice, e.g. 51 to 63 in the 5 GHz call; then the auto-rekey
    // element falls back to Manual.
    for (int j = 1; j <= 7; ++j) {
        for (int rule = firstRule; rule < autoRekeyRule; ++rule)
            ExportRule(doc, FormatRule(XmlPathRuleTable[rule], j, j));
        CXmlRuleValue rekey;
        if (doc.GetByRule(FormatRule(XmlPathRuleTable[autoRekeyRule], j, j).c_str(), rekey) &&
            rekey.hasValue)
            doc.WriteTemplateLine(rekey.name.c_str(), rekey.value.c_str());
        else
            doc.TemplateFile().AppendLine(KeyName(autoRekeyFormat, j).c_str(), "Manual");
    }
}

void ExportMultiSsidWepKeys(CXmlConfigDoc& doc) {
    for (int j = 1; j <= 7; ++j) {
        for (int base : {97, 102}) {
            ExportRule(doc, FormatRule(XmlPathRuleTable[base], j, j));
            CXmlRuleValue index;
            // A missing key index skips that base's key rules; a valueless index reads entry 0.
            // For base 97 the key rules are 99 to 101.
            if (!ExportRule(doc, FormatRule(XmlPathRuleTable[base + 1], j, j), &index))
                continue;
            int entry =
                index.hasValue ? static_cast<int>(config_text::LeadingNumber(index.value)) : 0;
            for (int rule = base + 2; rule <= base + 4; ++rule)
                ExportRule(doc, FormatRule(XmlPathRuleTable[rule], j, entry));
        }
    }
}

} // namespace

void CMultiConfig::XmlToTemplate(const char* xmlPath, const char* templatePath) {
    CXmlConfigDoc doc;
    try {
        // A false return or any exception from the basic export ends the whole conversion, and the
        // caller gets no failure signal either way.
        if (!doc.ExportTemplate(xmlPath, templatePath, XmlPathRuleTable, 50))
            return;
        ExportAutoRekey(doc, 22, "SCR_80211a_autorekey");
        ExportAutoRekey(doc, 44, "SCR_80211g_autorekey");
        ExportConsoleProtocol(doc);
        ExportChannel(doc, 134, 136, "AWS_80211a_Channel");
        ExportChannel(doc, 135, 137, "AWS_80211g_Channel");
    } catch (...) {
        return;
    }
    // A failure inside one block ends that block; the blocks after it still run.
    try {
        ExportActiveWepKey(doc);
    } catch (...) {
    }
    try {
        ExportMacFilter(doc, "Flt_80211g_filter_mac_add%d", "Flt_80211g_filter_mac_Items");
        ExportMacFilter(doc, "Flt_80211a_filter_mac_add%d", "Flt_80211a_filter_mac_Items");
    } catch (...) {
    }
    try {
        ExportMultiSsid(doc, 50, "MUL_80211a_Multi_Status", 51, 64, "MUL_80211a_SSID%i_AutoRekey");
        ExportMultiSsid(doc, 65, "MUL_80211g_Multi_Status", 66, 79, "MUL_80211g_SSID%i_AutoRekey");
        ExportMultiSsidWepKeys(doc);
    } catch (...) {
    }
}
