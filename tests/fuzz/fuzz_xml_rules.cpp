// Feeds an XML document and a rule to the rule executor. Input: a selector byte, then either a
// rule of the table (selector below 176, with two placeholder bytes) or a rule text ending at the
// first line feed, then the XML text.
#include <cstdint>
#include <string>

#include "config/xml_path_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3 || size > 256 * 1024)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string rule;
    std::string xml;
    unsigned selector = data[0];
    if (selector < kXmlPathRuleCount) {
        rule = FormatRule(XmlPathRuleTable[selector], data[1] % 9, data[2] % 9);
        xml = input.substr(3);
    } else {
        size_t lf = input.find('\n', 1);
        if (lf == std::string::npos)
            return 0;
        rule = input.substr(1, lf - 1);
        xml = input.substr(lf + 1);
    }

    CXmlConfigDoc doc;
    bool loaded = doc.LoadFromText(xml);
    // The parser accepts some malformed text (stray top-level text, odd declarations) that does
    // not survive being written and read again; the check below is about what the rules do, so
    // it applies to documents that survive that unchanged.
    if (loaded) {
        CXmlConfigDoc plain;
        loaded = plain.LoadFromText(doc.ToText());
    }
    CXmlRuleValue value;
    doc.GetByRule(rule.c_str(), value);
    doc.SetByRule(rule.c_str(), false);
    doc.SetByRule(CXmlSetRule{rule, xml.substr(0, 64)}, true);
    doc.RemoveMacChildren(rule.c_str());
    std::string out;
    std::string translated;
    TranslateRrl(rule.c_str(), value.value, translated, RrlDirection::ToTemplate);
    TranslateRrl(rule.c_str(), value.value, translated, RrlDirection::ToDevice);
    GetRuleOption(rule.c_str(), out, ":[FFN=");
    GetRuleKeyName(rule.c_str());
    if (loaded) {
        // Whatever the rules did, the document still writes XML that reads back.
        CXmlConfigDoc again;
        if (!again.LoadFromText(doc.ToText()))
            __builtin_trap();
    }
    return 0;
}
