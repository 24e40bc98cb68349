// XML path rules and the device XML configuration document that executes them.
//
// A rule is a short text: a kind character, options and a path below the root element,
//     kind ":" [TAG=text] ":" ... "<step>" "<step[attribute=value]>" ...
// Kinds: 'e' reads an element's text, 'a' an attribute (ARR), 'm' sets an element's text,
// 'n' sets an attribute. Options: FFN (template key), PRE (key prefix), VAL (value to set),
// RRL (translation list "|left=right|..."), ARR (attribute name). An option counts only when its
// closing "]" stands before the first "<" of the rule.
//
// NOTE: a value that comes from a template is never spliced into rule text. Set rules built from
// template pairs carry the value beside the rule (CXmlSetRule), so a value holding "]" or "<"
// cannot change the path that is walked or the options that are found.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>

class TiXmlDocument;
class TiXmlElement;

constexpr int kXmlPathRuleCount = 176;

// The rule table: rules and, in a few entries, bare template key names (see the table file).
extern const char* const XmlPathRuleTable[kXmlPathRuleCount];

// Which way a value crosses an RRL list. The device side of a list is the side whose entries are
// all integers (the device keeps codes, templates keep display texts).
enum class RrlDirection {
    ToDevice,   // a template's display text becomes the device's code
    ToTemplate, // a device code becomes the template's display text
};

// The kind character of a rule: the character in front of its first ':' ('\0' when none).
char GetRuleKind(const char* rule);
// Looks up one option (tag such as ":[FFN="); false when the rule does not carry it.
bool GetRuleOption(const char* rule, std::string& text, const char* tag);
// Translates a value through the rule's RRL list in one direction. False when the rule has no
// list, the list is malformed or no entry matches on the side the direction reads from.
bool TranslateRrl(const char* rule, const std::string& value, std::string& out, RrlDirection dir);
// The key name of a rule: the FFN text, empty when the rule has none.
std::string GetRuleKeyName(const char* rule);
// Replaces the placeholders "%i", "%d" and "%s" of a rule in order by the given texts.
std::string FormatRule(const char* rule, std::initializer_list<std::string> args);
std::string FormatRule(const char* rule, int a);
std::string FormatRule(const char* rule, int a, int b);
// True when the name equals one of the WEP key names of the table (entries 160 to 175).
bool IsWepKeyName(const char* name);

// A set rule made from a template pair: the rule text (kind 'm') and the value it stores.
struct CXmlSetRule {
    std::string rule;
    std::string value;
};

// What a read rule found.
struct CXmlRuleValue {
    std::string name;      // element or attribute name
    bool hasValue = false; // false: the element has no text (or no such attribute)
    std::string value;
};

// Holds XML text to the bounds of a device configuration before any document is built from it:
// its size (config_text::ConfigMaxBytes), its nesting (CXmlConfigDoc::kMaxDepth) and its number
// of elements (config_text::ConfigMaxElements), all counted without parsing. False with a reason
// when the text exceeds one.
bool CheckXmlBounds(const std::string& text, std::string* reason);

// The template file a document writes lines into. Lines end with CR LF.
class CTemplateFile {
public:
    CTemplateFile() = default;
    ~CTemplateFile();
    CTemplateFile(const CTemplateFile&) = delete;
    CTemplateFile& operator=(const CTemplateFile&) = delete;

    // Mode 0 opens an existing file for update, mode 1 creates or empties it.
    bool Open(const char* path, int mode);
    bool AppendLine(const char* key, const char* value);
    void Close();
    bool IsOpen() const { return m_fp != nullptr; }

private:
    std::FILE* m_fp = nullptr;
    bool m_atEnd = false;
};

// One loaded device XML configuration. Every read and change goes through a rule; the rule of
// the most recent path walk is the "current rule" whose options the line writer uses.
//
// Text: the document keeps the bytes of its values as they stand in the file, in the file's own
// character set (a UTF-8 document holds UTF-8), and writes them back unchanged; the parser runs
// byte by byte, so a value that ends inside a multibyte sequence cannot swallow the markup behind
// it. Numeric character references of characters beyond ASCII become the character's bytes in
// that set (UTF-8 without a declared encoding or with UTF-8 declared, Latin-1 when declared);
// a character the set cannot hold stays a reference ("&#x...;") in the value and in the file.
class CXmlConfigDoc {
public:
    // Documents nested deeper than this are refused before they reach the parser, whose
    // recursion would otherwise exhaust the stack.
    static constexpr int kMaxDepth = 256;

    CXmlConfigDoc();
    ~CXmlConfigDoc();
    CXmlConfigDoc(const CXmlConfigDoc&) = delete;
    CXmlConfigDoc& operator=(const CXmlConfigDoc&) = delete;

    // Both refuse text beyond the bounds of a device configuration (CheckXmlBounds) before
    // building anything; LastError then says why.
    bool Load(const char* path);
    // Parses XML text held in memory; the document then has no file to save to.
    bool LoadFromText(const std::string& text);
    // Why the last load failed (empty after a good one).
    const std::string& LastError() const { return m_error; }
    // Saves to the file the document was loaded from (CR LF line ends).
    bool Save();
    bool SaveAs(const char* path);
    // The serialised document, as Save writes it.
    std::string ToText() const;

    // The root element's name (the device's model name); nullptr without a root element.
    const char* GetRootText() const;

    bool GetByRule(const char* rule, CXmlRuleValue& out);
    // Executes a set rule whose value is its VAL option.
    bool SetByRule(const char* rule, bool create);
    // Executes a set rule whose value travels beside the rule text.
    bool SetByRule(const CXmlSetRule& setRule, bool create);

    bool WriteTemplateLine(const char* name, const char* value);
    bool ExportTemplate(const char* xmlPath, const char* templatePath, const char* const* table,
                        int count);
    void RemoveMacChildren(const char* rule);

    TiXmlElement* FindPath(const char* rule);
    TiXmlElement* FindOrCreatePath(const char* rule);

    // Translation by the current rule's RRL list.
    bool TranslateByRrl(const std::string& value, std::string& out, RrlDirection dir) const;
    const std::string& CurrentRule() const { return m_currentRule; }
    CTemplateFile& TemplateFile() { return m_templateFile; }

private:
    TiXmlElement* Walk(const char* rule, bool create);
    bool StoreValue(const char* rule, bool hasValue, const std::string& value, bool create);

    CTemplateFile m_templateFile;
    TiXmlDocument* m_doc;
    std::string m_currentRule;
    std::string m_optionText;
    std::string m_attributeName;
    std::string m_path;
    std::string m_error;
    // False when the document's character set cannot hold every character: its values then hold
    // such characters as references, which are written as they are.
    bool m_bUtf8 = true;
};
