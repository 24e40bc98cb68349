// Applying template pairs: each pair finds the XML path rule named by its key and becomes a set
// rule carrying its value; keys no rule names go to the special cases (channels, WEP keys and
// their index, MAC filter entries).
#include "config/template_engine.h"

#include <array>

#include "config/config_text.h"

using config_text::Contains;
using config_text::EqualsNoCase;
using config_text::KeyNumberOfWord;

namespace {

// The key names of the base rules 0 to 49, looked up once.
const std::array<std::string, 50>& BaseKeyNames() {
    static const std::array<std::string, 50> names = [] {
        std::array<std::string, 50> n;
        for (int i = 0; i < 50; ++i)
            n[static_cast<size_t>(i)] = GetRuleKeyName(XmlPathRuleTable[i]);
        return n;
    }();
    return names;
}

bool IsMultiSsidWepKeyName(const std::string& k) {
    if (!Contains(k, "SSID") || !Contains(k, "MUL"))
        return false;
    return (Contains(k, "KeyType") && k.size() == 24) ||
           (Contains(k, "KeySize") && k.size() == 24) || (Contains(k, "Key") && k.size() == 20);
}

// Any other word leaves the active key as it is.
int WordToKeyNumber(const std::string& word, int current) {
    const int number = KeyNumberOfWord(word);
    return number ? number : current;
}

} // namespace

bool CMultiConfig::MakeSetRule(const KeyInfo& pair, const std::string& ruleText,
                               CXmlSetRule& setRule) {
    if (ruleText.size() < 2)
        return false;
    // The value travels beside the rule: it is never spliced into the rule text, where a "]" or
    // "<" in it would end an option early or add path steps.
    setRule.rule = "m" + ruleText.substr(1);
    setRule.value = pair.value;
    return true;
}

bool CMultiConfig::ApplyTemplatePair(KeyInfo& pair, CXmlSetRule& setRule, int ssidIndex) {
    const std::string& k = pair.key;
    if (ssidIndex == 0) {
        const auto& names = BaseKeyNames();
        for (int i = 0; i < 50; ++i) {
            const std::string& name = names[static_cast<size_t>(i)];
            if (!name.empty() && EqualsNoCase(name, k))
                return MakeSetRule(pair, XmlPathRuleTable[i], setRule);
        }
        return ApplySpecialPair(pair, setRule);
    }

    if (IsMultiSsidWepKeyName(k)) {
        const KeySlot* slot = nullptr;
        for (const KeySlot& s : m_keySlots) {
            if (s.ssid == ssidIndex) {
                slot = &s;
                break;
            }
        }
        if (slot) {
            struct WepRules {
                const char* band;
                const char* keyFormat;
                int keyRule;
                int typeRule;
                int sizeRule;
            };
            static const WepRules kBands[2] = {
                {"11a", "MUL_80211a_SSID%i_Key", 101, 99, 100},
                {"11g", "MUL_80211g_SSID%i_Key", 106, 104, 105},
            };
            for (const WepRules& band : kBands) {
                if (!Contains(k, band.band))
                    continue;
                if (k == FormatRule(band.keyFormat, ssidIndex)) {
                    std::string rule =
                        FormatRule(XmlPathRuleTable[band.keyRule], ssidIndex, slot->key);
                    if (EqualsNoCase(GetRuleKeyName(rule.c_str()), k))
                        return MakeSetRule(pair, rule, setRule);
                } else {
                    for (int r : {band.typeRule, band.sizeRule}) {
                        std::string rule = FormatRule(XmlPathRuleTable[r], ssidIndex, slot->key);
                        if (!Contains(rule, k))
                            continue;
                        if (EqualsNoCase(GetRuleKeyName(rule.c_str()), k))
                            return MakeSetRule(pair, rule, setRule);
                        break;
                    }
                }
            }
        }
        return ApplySpecialPair(pair, setRule);
    }

    for (int first : {51, 66}) {
        for (int i = first; i < first + 14; ++i) {
            std::string rule = FormatRule(XmlPathRuleTable[i], ssidIndex, ssidIndex);
            std::string name = GetRuleKeyName(rule.c_str());
            ConfigTrace(name);
            if (!name.empty() && EqualsNoCase(name, k))
                return MakeSetRule(pair, rule, setRule);
        }
    }
    return ApplySpecialPair(pair, setRule);
}

bool CMultiConfig::ApplySpecialPair(KeyInfo& pair, CXmlSetRule& setRule) {
    const std::string& k = pair.key;
    std::string& v = pair.value;

    // Channels: "Auto" switches the automatic choice on; a fixed channel costs two sets, the
    // automatic choice off now and the channel itself from a pair appended to the running list.
    struct ChannelRules {
        const char* key;
        int autoRule;
        int channelRule;
    };
    static const ChannelRules kChannels[2] = {{"AWS_80211a_Channel", 134, 136},
                                              {"AWS_80211g_Channel", 135, 137}};
    for (const ChannelRules& c : kChannels) {
        if (k != c.key)
            continue;
        if (v == "Auto") {
            v = "1";
            return MakeSetRule(pair, XmlPathRuleTable[c.autoRule], setRule);
        }
        size_t marker = v.find("NoAuto=");
        if (marker != std::string::npos) {
            v = v.size() > 7 ? v.substr(7) : std::string();
            return MakeSetRule(pair, XmlPathRuleTable[c.channelRule], setRule);
        }
        m_pairList.push_back(KeyInfo{k, "NoAuto=" + v});
        v = "0";
        return MakeSetRule(pair, XmlPathRuleTable[c.autoRule], setRule);
    }

    if (Contains(k, "active_key_index")) {
        int interfaceNumber = 0;
        if (Contains(k, "11a")) {
            m_nActiveKey5 = WordToKeyNumber(v, m_nActiveKey5);
            interfaceNumber = 1;
        } else if (Contains(k, "11g")) {
            m_nActiveKey24 = WordToKeyNumber(v, m_nActiveKey24);
            interfaceNumber = 1;
        }
        return MakeSetRule(pair, FormatRule(XmlPathRuleTable[138], interfaceNumber), setRule);
    }

    // Primary WEP keys go into the entry the band's active key index names, whatever their digit.
    for (char d = '1'; d <= '4'; ++d) {
        if (k == std::string("SCR_80211a_key") + d)
            return MakeSetRule(pair, FormatRule(XmlPathRuleTable[139], 1, m_nActiveKey5), setRule);
        if (k == std::string("SCR_80211g_key") + d)
            return MakeSetRule(pair, FormatRule(XmlPathRuleTable[140], 1, m_nActiveKey24), setRule);
    }

    for (int r : {141, 142, 143, 144}) {
        if (!Contains(std::string(XmlPathRuleTable[r]), k))
            continue;
        if (Contains(k, "11a"))
            return MakeSetRule(pair, FormatRule(XmlPathRuleTable[r], m_nActiveKey5), setRule);
        if (Contains(k, "11g"))
            return MakeSetRule(pair, FormatRule(XmlPathRuleTable[r], m_nActiveKey24), setRule);
    }

    if (Contains(k, "Flt_80211a_filter_mac_add") || Contains(k, "Flt_80211g_filter_mac_add")) {
        long entry = k.size() > 25 ? config_text::LeadingNumber(k, 25) : 0;
        return MakeSetRule(pair, FormatRule(XmlPathRuleTable[145], 1, static_cast<int>(entry)),
                           setRule);
    }
    return false;
}
