#include "config/xml_path_rules.h"

#include <algorithm>
#include <cstring>
#include <tinyxml.h>
#include <vector>

#include "config/config_text.h"

using config_text::EqualsNoCase;

namespace {

constexpr size_t kTagLength = 6; // ":[FFN=" and its siblings

// One RRL entry: the two sides of a "left=right" segment.
struct RrlEntry {
    std::string left;
    std::string right;
};

// Cuts an RRL list into entries; false when a segment has no "=".
bool ParseRrl(const std::string& list, std::vector<RrlEntry>& entries) {
    size_t bar = list.find('|');
    while (bar != std::string::npos) {
        size_t next = list.find('|', bar + 1);
        if (next == std::string::npos)
            break;
        std::string segment = list.substr(bar + 1, next - bar - 1);
        size_t eq = segment.find('=');
        if (eq == std::string::npos)
            return false;
        entries.push_back({segment.substr(0, eq), segment.substr(eq + 1)});
        bar = next;
    }
    return true;
}

// Which side of a list holds the device's codes: 0 left, 1 right, -1 undecided.
int DeviceSide(const std::vector<RrlEntry>& entries) {
    bool leftCodes = !entries.empty();
    bool rightCodes = !entries.empty();
    for (const RrlEntry& e : entries) {
        leftCodes = leftCodes && config_text::IsInteger(e.left);
        rightCodes = rightCodes && config_text::IsInteger(e.right);
    }
    if (leftCodes == rightCodes)
        return -1;
    return leftCodes ? 0 : 1;
}

// One path step: "<name>" or "<name[attribute=value]>".
struct PathStep {
    std::string name;
    bool hasAttribute = false;
    std::string attribute;
    std::string attributeValue;
};

// Reads the step that starts at or after pos; false at the end of the path.
bool NextStep(const std::string& rule, size_t& pos, PathStep& step) {
    size_t lt = rule.find('<', pos);
    if (lt == std::string::npos)
        return false;
    size_t gt = rule.find('>', lt + 1);
    if (gt == std::string::npos)
        return false;
    size_t bracket = rule.find('[', lt + 1);
    step = PathStep();
    if (bracket != std::string::npos && bracket < gt) {
        size_t close = rule.find(']', bracket + 1);
        if (close == std::string::npos)
            return false;
        std::string attr = rule.substr(bracket + 1, close - bracket - 1);
        size_t eq = attr.find('=');
        step.hasAttribute = true;
        step.attribute = attr.substr(0, eq);
        step.attributeValue = (eq == std::string::npos) ? std::string() : attr.substr(eq + 1);
        gt = rule.find('>', close + 1);
        if (gt == std::string::npos)
            return false;
        step.name = rule.substr(lt + 1, bracket - lt - 1);
    } else {
        step.name = rule.substr(lt + 1, gt - lt - 1);
    }
    if (step.name.empty())
        return false;
    pos = gt + 1;
    return true;
}

// Only names the XML syntax allows are created, so a document always serialises into XML that
// reads back.
bool IsXmlName(const std::string& name) {
    if (name.empty())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        bool other = (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
        if (!letter && !(i > 0 && other))
            return false;
    }
    return true;
}

bool StepMatches(const TiXmlElement* element, const PathStep& step) {
    if (step.name != element->Value())
        return false;
    if (!step.hasAttribute)
        return true;
    const char* value = element->Attribute(step.attribute.c_str());
    return value && EqualsNoCase(value, step.attributeValue);
}

// The nesting depth and the number of elements of XML text, counted lexically so that hostile
// input never reaches the parser. Comments, processing instructions, declarations and CDATA are
// skipped.
struct XmlShape {
    int maxDepth = 0;
    size_t elements = 0;
};

XmlShape ShapeOf(const std::string& text) {
    XmlShape shape;
    int depth = 0;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    // The position behind the first occurrence of the closer from p on, or the end.
    auto past = [end](const char* p, const char* closer, size_t length) {
        for (;;) {
            p = static_cast<const char*>(std::memchr(p, closer[0], static_cast<size_t>(end - p)));
            if (!p)
                return end;
            if (static_cast<size_t>(end - p) >= length && std::memcmp(p, closer, length) == 0)
                return p + length;
            ++p;
        }
    };
    const char* p = begin;
    while (p < end) {
        const char* lt =
            static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(end - p)));
        if (!lt || lt + 1 >= end)
            break;
        const size_t left = static_cast<size_t>(end - lt);
        switch (lt[1]) {
        case '!':
            if (left >= 4 && std::memcmp(lt, "<!--", 4) == 0)
                p = past(lt + 4, "-->", 3);
            else if (left >= 9 && std::memcmp(lt, "<![CDATA[", 9) == 0)
                p = past(lt + 9, "]]>", 3);
            else
                p = past(lt + 2, ">", 1);
            continue;
        case '?':
            p = past(lt + 2, ">", 1);
            continue;
        case '/':
            if (depth > 0)
                --depth;
            p = past(lt + 2, ">", 1);
            continue;
        default:
            break;
        }
        // An opening tag: find its end outside quoted attribute values.
        const char* q = lt + 1;
        for (;;) {
            while (q < end && *q != '>' && *q != '"' && *q != '\'')
                ++q;
            if (q >= end || *q == '>')
                break;
            const char* close =
                static_cast<const char*>(std::memchr(q + 1, *q, static_cast<size_t>(end - q - 1)));
            q = close ? close + 1 : end;
        }
        const bool selfClosing = q < end && q > lt + 1 && q[-1] == '/';
        ++shape.elements;
        if (!selfClosing) {
            ++depth;
            if (depth > shape.maxDepth)
                shape.maxDepth = depth;
        }
        p = (q < end) ? q + 1 : end;
    }
    return shape;
}

// The character set of a document's bytes: UTF-8 with a byte-order mark, without a declared
// encoding or when UTF-8 is declared; Latin-1 when one of its names is declared; anything else is
// a set whose characters the module does not know.
enum class DocCharset { Utf8, Latin1, Other };

DocCharset CharsetOf(const std::string& text, bool byteOrderMark) {
    if (byteOrderMark)
        return DocCharset::Utf8;
    size_t at = text.find_first_not_of(" \t\n");
    if (at == std::string::npos || text.compare(at, 5, "<?xml") != 0)
        return DocCharset::Utf8;
    const size_t end = text.find("?>", at);
    const std::string decl = text.substr(at, end == std::string::npos ? end : end - at);
    size_t pos = decl.find("encoding");
    if (pos == std::string::npos)
        return DocCharset::Utf8;
    pos = decl.find_first_not_of(" \t\n", pos + 8);
    if (pos == std::string::npos || decl[pos] != '=')
        return DocCharset::Utf8;
    pos = decl.find_first_not_of(" \t\n", pos + 1);
    if (pos == std::string::npos || (decl[pos] != '"' && decl[pos] != '\''))
        return DocCharset::Utf8;
    const size_t close = decl.find(decl[pos], pos + 1);
    const std::string name =
        decl.substr(pos + 1, close == std::string::npos ? close : close - pos - 1);
    if (name.empty() || EqualsNoCase(name, "UTF-8") || EqualsNoCase(name, "UTF8"))
        return DocCharset::Utf8;
    static const char* const kLatin1Names[] = {
        "ISO-8859-1", "ISO8859-1", "ISO_8859-1", "ISO_8859-1:1987", "LATIN1",     "LATIN-1",
        "L1",         "CP819",     "IBM819",     "ISO-IR-100",      "CSISOLATIN1"};
    for (const char* latin1 : kLatin1Names) {
        if (EqualsNoCase(name, latin1))
            return DocCharset::Latin1;
    }
    return DocCharset::Other;
}

void AppendUtf8(unsigned long c, std::string& out) {
    if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (c & 0x3F));
}

// Reads the numeric character reference at text[at] ("&#x" hex ";" or "&#" decimal ";"). Returns
// its length (0 when there is none) and the character, or a value above 0x10FFFF for a number
// beyond every character.
size_t ReadCharacterReference(const std::string& text, size_t at, unsigned long& c) {
    if (text.compare(at, 2, "&#") != 0)
        return 0;
    const bool hex = at + 2 < text.size() && text[at + 2] == 'x';
    size_t i = at + (hex ? 3 : 2);
    const size_t digitsFrom = i;
    c = 0;
    for (; i < text.size(); ++i) {
        const char d = text[i];
        int v;
        if (d >= '0' && d <= '9')
            v = d - '0';
        else if (hex && d >= 'a' && d <= 'f')
            v = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F')
            v = d - 'A' + 10;
        else
            break;
        c = std::min(c * (hex ? 16 : 10) + static_cast<unsigned long>(v), 0x110000UL);
    }
    if (i == digitsFrom || i >= text.size() || text[i] != ';')
        return 0;
    return i + 1 - at;
}

// Copies XML text with the numeric character references of characters beyond ASCII resolved: the
// byte-wise parser would keep only the low byte of their number. A character becomes its bytes
// in the document's character set; one the set cannot hold stays a reference, kept in the text
// as "&#x...;", which the writer puts back unchanged. References of ASCII characters (markup such
// as "&#60;" among them) and of no character at all are left to the parser, and so is everything
// inside comments, CDATA sections, declarations and processing instructions.
std::string ResolveCharacterReferences(const std::string& text, DocCharset charset) {
    if (text.find("&#") == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        const char ch = text[i];
        if (ch == '<') {
            const char* closer = nullptr;
            if (text.compare(i, 4, "<!--") == 0)
                closer = "-->";
            else if (text.compare(i, 9, "<![CDATA[") == 0)
                closer = "]]>";
            else if (i + 1 < n && (text[i + 1] == '?' || text[i + 1] == '!'))
                closer = ">";
            if (closer) {
                size_t end = text.find(closer, i + 2);
                end = (end == std::string::npos) ? n : end + std::strlen(closer);
                out.append(text, i, end - i);
                i = end;
                continue;
            }
        }
        unsigned long c = 0;
        const size_t length = ch == '&' ? ReadCharacterReference(text, i, c) : 0;
        const bool character = c >= 0x80 && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        if (length == 0 || !character) {
            out += ch;
            ++i;
            continue;
        }
        if (charset == DocCharset::Utf8) {
            AppendUtf8(c, out);
        } else if (charset == DocCharset::Latin1 && c <= 0xFF) {
            out += static_cast<char>(c);
        } else {
            char reference[24];
            std::snprintf(reference, sizeof reference, "&amp;#x%lX;", c);
            out += reference;
        }
        i += length;
    }
    return out;
}

// Writes a text with the five markup characters as entities and control characters as
// references, as the parser reads them back. In a document whose character set cannot hold every
// character, a value holds such characters as hexadecimal references ("&#x4E2D;"), which are
// written as they are; everywhere else an "&" is only ever text.
void Encode(const std::string& in, bool keepReferences, std::string& out) {
    for (size_t i = 0; i < in.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(in[i]);
        switch (c) {
        case '&': {
            unsigned long ignored = 0;
            const size_t length = keepReferences && in.compare(i, 3, "&#x") == 0
                                      ? ReadCharacterReference(in, i, ignored)
                                      : 0;
            if (length == 0) {
                out += "&amp;";
                break;
            }
            out.append(in, i, length);
            i += length - 1;
            break;
        }
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            if (c < 32) {
                char reference[8];
                std::snprintf(reference, sizeof reference, "&#x%02X;", c);
                out += reference;
            } else {
                out += static_cast<char>(c);
            }
            break;
        }
    }
}

void Indent(std::string& out, int depth) {
    out.append(static_cast<size_t>(depth) * 4, ' ');
}

bool HasTextChild(const TiXmlElement* element) {
    for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling()) {
        if (child->ToText())
            return true;
    }
    return false;
}

// Serialises a node. Elements that hold text are written without any added white space inside
// them: the document keeps white space as it is, so indentation added around a text would become
// part of that text when the file is read back.
void PrintNode(const TiXmlNode* node, int depth, bool compact, bool keepReferences,
               std::string& out) {
    if (const TiXmlText* text = node->ToText()) {
        if (text->CDATA()) {
            out += "<![CDATA[";
            out += text->Value();
            out += "]]>";
        } else {
            Encode(text->ValueStr(), keepReferences, out);
        }
        return;
    }
    if (const TiXmlComment* comment = node->ToComment()) {
        out += "<!--";
        out += comment->Value();
        out += "-->";
        return;
    }
    if (const TiXmlDeclaration* decl = node->ToDeclaration()) {
        out += "<?xml";
        const std::pair<const char*, const char*> fields[] = {
            {" version=\"", decl->Version()},
            {" encoding=\"", decl->Encoding()},
            {" standalone=\"", decl->Standalone()}};
        for (const auto& field : fields) {
            if (!*field.second)
                continue;
            out += field.first;
            Encode(field.second, keepReferences, out);
            out += "\"";
        }
        out += "?>";
        return;
    }
    if (const TiXmlUnknown* unknown = node->ToUnknown()) {
        out += "<";
        out += unknown->Value();
        out += ">";
        return;
    }
    const TiXmlElement* element = node->ToElement();
    if (!element)
        return;
    out += "<";
    out += element->Value();
    for (const TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        out += " ";
        out += a->Name();
        out += "=\"";
        Encode(a->ValueStr(), keepReferences, out);
        out += "\"";
    }
    if (!element->FirstChild()) {
        out += " />";
        return;
    }
    out += ">";
    bool inner = compact || HasTextChild(element);
    for (const TiXmlNode* child = element->FirstChild(); child; child = child->NextSibling()) {
        if (!inner) {
            out += "\r\n";
            Indent(out, depth + 1);
        }
        PrintNode(child, depth + 1, inner, keepReferences, out);
    }
    if (!inner) {
        out += "\r\n";
        Indent(out, depth);
    }
    out += "</";
    out += element->Value();
    out += ">";
}

// Keeps the parser's white-space mode local to one parse.
class WhiteSpaceKept {
public:
    WhiteSpaceKept() : m_saved(TiXmlBase::IsWhiteSpaceCondensed()) {
        TiXmlBase::SetCondenseWhiteSpace(false);
    }
    ~WhiteSpaceKept() { TiXmlBase::SetCondenseWhiteSpace(m_saved); }

private:
    bool m_saved;
};

} // namespace

char GetRuleKind(const char* rule) {
    if (!rule)
        return '\0';
    const char* colon = std::strchr(rule, ':');
    if (!colon || colon == rule)
        return '\0';
    return colon[-1];
}

bool GetRuleOption(const char* rule, std::string& text, const char* tag) {
    if (!rule || !tag)
        return false;
    std::string r(rule);
    size_t at = r.find(tag);
    if (at == std::string::npos)
        return false;
    size_t from = at + std::strlen(tag);
    size_t close = r.find(']', from);
    size_t lt = r.find('<', at);
    if (close == std::string::npos || lt == std::string::npos || close > lt)
        return false;
    text = r.substr(from, close - from);
    return true;
}

bool TranslateRrl(const char* rule, const std::string& value, std::string& out, RrlDirection dir) {
    std::string list;
    if (!GetRuleOption(rule, list, ":[RRL="))
        return false;
    std::vector<RrlEntry> entries;
    if (!ParseRrl(list, entries))
        return false;
    int deviceSide = DeviceSide(entries);
    if (deviceSide < 0) {
        // Neither side is made of codes: the list is read both ways, first match winning.
        for (const RrlEntry& e : entries) {
            if (EqualsNoCase(e.left, value)) {
                out = e.right;
                return true;
            }
            if (EqualsNoCase(e.right, value)) {
                out = e.left;
                return true;
            }
        }
        return false;
    }
    bool fromLeft = (dir == RrlDirection::ToDevice) ? deviceSide == 1 : deviceSide == 0;
    for (const RrlEntry& e : entries) {
        const std::string& from = fromLeft ? e.left : e.right;
        if (EqualsNoCase(from, value)) {
            out = fromLeft ? e.right : e.left;
            return true;
        }
    }
    return false;
}

std::string GetRuleKeyName(const char* rule) {
    std::string name;
    if (!rule)
        return name;
    const char* at = std::strstr(rule, ":[FFN=");
    if (!at)
        return name;
    at += kTagLength;
    const char* close = std::strchr(at, ']');
    if (!close)
        return name;
    return std::string(at, close);
}

std::string FormatRule(const char* rule, std::initializer_list<std::string> args) {
    std::string out;
    if (!rule)
        return out;
    auto next = args.begin();
    for (const char* p = rule; *p; ++p) {
        if (p[0] == '%' && (p[1] == 'i' || p[1] == 'd' || p[1] == 's') && next != args.end()) {
            out += *next++;
            ++p;
            continue;
        }
        out += *p;
    }
    return out;
}

std::string FormatRule(const char* rule, int a) {
    return FormatRule(rule, {std::to_string(a), std::to_string(a)});
}

std::string FormatRule(const char* rule, int a, int b) {
    return FormatRule(rule, {std::to_string(a), std::to_string(b)});
}

bool IsWepKeyName(const char* name) {
    if (!name)
        return false;
    for (int i = 160; i <= 175; ++i) {
        if (std::strcmp(XmlPathRuleTable[i], name) == 0)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// CTemplateFile

CTemplateFile::~CTemplateFile() {
    Close();
}

bool CTemplateFile::Open(const char* path, int mode) {
    if (m_fp || !path)
        return false;
    const char* how = nullptr;
    if (mode == 0)
        how = "rb+";
    else if (mode == 1)
        how = "wb+";
    else
        return false;
    m_fp = std::fopen(path, how);
    m_atEnd = false;
    return m_fp != nullptr;
}

bool CTemplateFile::AppendLine(const char* key, const char* value) {
    if (!m_fp)
        return false;
    // Lines are only ever appended: one seek to the end serves every later line (a seek per line
    // would flush the stream's buffer each time).
    if (!m_atEnd) {
        if (std::fseek(m_fp, 0, SEEK_END) != 0)
            return false;
        m_atEnd = true;
    }
    std::string line = std::string(key ? key : "") + "=" + (value ? value : "") + "\r\n";
    return std::fwrite(line.data(), 1, line.size(), m_fp) == line.size();
}

void CTemplateFile::Close() {
    if (m_fp) {
        std::fclose(m_fp);
        m_fp = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// CXmlConfigDoc

CXmlConfigDoc::CXmlConfigDoc() : m_doc(new TiXmlDocument) {}

CXmlConfigDoc::~CXmlConfigDoc() {
    m_templateFile.Close();
    delete m_doc;
}

bool CheckXmlBounds(const std::string& text, std::string* reason) {
    const auto refuse = [reason](const std::string& why) {
        if (reason)
            *reason = why;
        return false;
    };
    const size_t maxBytes = config_text::ConfigMaxBytes();
    if (text.size() > maxBytes)
        return refuse("the configuration is larger than " + std::to_string(maxBytes) + " bytes");
    const XmlShape shape = ShapeOf(text);
    if (shape.maxDepth > CXmlConfigDoc::kMaxDepth)
        return refuse("the configuration is nested deeper than " +
                      std::to_string(CXmlConfigDoc::kMaxDepth) + " levels");
    const size_t maxElements = config_text::ConfigMaxElements();
    if (shape.elements > maxElements)
        return refuse("the configuration holds more than " + std::to_string(maxElements) +
                      " elements");
    return true;
}

bool CXmlConfigDoc::Load(const char* path) {
    m_doc->Clear();
    m_path = path ? path : "";
    m_error.clear();
    std::string text;
    // A file on disk may carry CR LF line ends: room for twice the text's bound, which
    // LoadFromText then holds the text to.
    if (!path || !config_text::ReadFileBytes(path, text, 2 * config_text::ConfigMaxBytes() + 2)) {
        m_error = "the XML file cannot be read or is too large";
        return false;
    }
    std::string keepPath = m_path;
    bool ok = LoadFromText(text);
    m_path = keepPath;
    return ok;
}

bool CXmlConfigDoc::LoadFromText(const std::string& input) {
    m_doc->Clear();
    m_path.clear();
    m_error.clear();
    // The parser stops at a NUL byte anyway; cutting here keeps the bounds check honest.
    std::string text = input.substr(0, input.find('\0'));
    // Line ends become LF as in a file load, so texts never carry a CR.
    std::string normal;
    normal.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            normal += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            continue;
        }
        normal += text[i];
    }
    if (!CheckXmlBounds(normal, &m_error))
        return false;
    // The parser runs byte-wise: its UTF-8 mode skips whole multibyte sequences by their lead
    // byte and so steps over the end of a text that stops inside one. Bytes pass through
    // unchanged; the character references the byte-wise parser would cut to one byte are
    // resolved beforehand in the document's own character set. A byte-order mark is taken off
    // first. The trailing NULs keep any read-ahead inside the buffer.
    bool byteOrderMark = normal.compare(0, 3, "\xEF\xBB\xBF") == 0;
    if (byteOrderMark)
        normal.erase(0, 3);
    const DocCharset charset = CharsetOf(normal, byteOrderMark);
    m_bUtf8 = charset == DocCharset::Utf8;
    std::string parsed = ResolveCharacterReferences(normal, charset);
    parsed.append(8, '\0');
    WhiteSpaceKept keep;
    m_doc->Parse(parsed.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (m_doc->Error()) {
        m_error = "the configuration is not well-formed XML";
        m_doc->Clear();
        return false;
    }
    return true;
}

std::string CXmlConfigDoc::ToText() const {
    std::string out;
    for (const TiXmlNode* node = m_doc->FirstChild(); node; node = node->NextSibling()) {
        PrintNode(node, 0, false, !m_bUtf8, out);
        out += "\r\n";
    }
    return out;
}

bool CXmlConfigDoc::Save() {
    if (m_path.empty())
        return false;
    return SaveAs(m_path.c_str());
}

bool CXmlConfigDoc::SaveAs(const char* path) {
    if (!path || !*path)
        return false;
    return config_text::WriteFileBytes(path, ToText());
}

const char* CXmlConfigDoc::GetRootText() const {
    const TiXmlElement* root = m_doc->RootElement();
    return root ? root->Value() : nullptr;
}

TiXmlElement* CXmlConfigDoc::Walk(const char* rule, bool create) {
    m_currentRule = rule ? rule : "";
    TiXmlElement* current = m_doc->RootElement();
    if (!current)
        return nullptr;
    size_t pos = 0;
    int depth = 1; // the root's
    PathStep step;
    while (NextStep(m_currentRule, pos, step)) {
        ++depth;
        TiXmlElement* found = nullptr;
        for (TiXmlElement* child = current->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            if (StepMatches(child, step)) {
                found = child;
                break;
            }
        }
        if (!found) {
            // What is created must load again: valid names, and no deeper than a load allows.
            if (!create || depth > kMaxDepth || !IsXmlName(step.name) ||
                (step.hasAttribute && !IsXmlName(step.attribute)))
                return nullptr;
            found = new TiXmlElement(step.name.c_str());
            if (step.hasAttribute)
                found->SetAttribute(step.attribute.c_str(), step.attributeValue.c_str());
            current->LinkEndChild(found);
        }
        current = found;
    }
    return current;
}

TiXmlElement* CXmlConfigDoc::FindPath(const char* rule) {
    return Walk(rule, false);
}

TiXmlElement* CXmlConfigDoc::FindOrCreatePath(const char* rule) {
    return Walk(rule, true);
}

bool CXmlConfigDoc::GetByRule(const char* rule, CXmlRuleValue& out) {
    TiXmlElement* element = FindPath(rule);
    if (!element)
        return false;
    switch (GetRuleKind(rule)) {
    case 'e': {
        out.name = element->Value();
        const TiXmlNode* first = element->FirstChild();
        out.hasValue = first && first->ToText();
        out.value = out.hasValue ? first->Value() : std::string();
        return true;
    }
    case 'a':
        if (!GetRuleOption(rule, m_attributeName, ":[ARR="))
            return true;
        out.name = m_attributeName;
        if (const char* value = element->Attribute(m_attributeName.c_str())) {
            out.hasValue = true;
            out.value = value;
        } else {
            out.hasValue = false;
            out.value.clear();
        }
        return true;
    default:
        return false;
    }
}

bool CXmlConfigDoc::StoreValue(const char* rule, bool hasValue, const std::string& value,
                               bool create) {
    TiXmlElement* element = FindPath(rule);
    if (!element && create)
        element = FindOrCreatePath(rule);
    if (!element)
        return false;
    char kind = GetRuleKind(rule);
    if (kind == 'm') {
        if (!hasValue)
            return true;
        std::string stored;
        if (!TranslateByRrl(value, stored, RrlDirection::ToDevice))
            stored = value;
        // The element's text is its first child. Child elements stay: an element that holds
        // only elements receives the text in front of them.
        TiXmlNode* first = element->FirstChild();
        if (first && first->ToText()) {
            first->SetValue(stored.c_str());
        } else {
            TiXmlText text(stored.c_str());
            if (first)
                element->InsertBeforeChild(first, text);
            else
                element->InsertEndChild(text);
        }
        return true;
    }
    if (kind == 'n') {
        if (!hasValue || !GetRuleOption(rule, m_attributeName, ":[ARR="))
            return true;
        if (!IsXmlName(m_attributeName))
            return false;
        element->SetAttribute(m_attributeName.c_str(), value.c_str());
        return true;
    }
    return false;
}

bool CXmlConfigDoc::SetByRule(const char* rule, bool create) {
    std::string value;
    bool hasValue = GetRuleOption(rule, value, ":[VAL=");
    return StoreValue(rule, hasValue, value, create);
}

bool CXmlConfigDoc::SetByRule(const CXmlSetRule& setRule, bool create) {
    return StoreValue(setRule.rule.c_str(), true, setRule.value, create);
}

bool CXmlConfigDoc::TranslateByRrl(const std::string& value, std::string& out,
                                   RrlDirection dir) const {
    return TranslateRrl(m_currentRule.c_str(), value, out, dir);
}

bool CXmlConfigDoc::WriteTemplateLine(const char* name, const char* value) {
    const char* rule = m_currentRule.c_str();
    std::string key;
    if (GetRuleOption(rule, m_optionText, ":[FFN="))
        key = m_optionText;
    else if (GetRuleOption(rule, m_optionText, ":[PRE=") && !m_optionText.empty())
        key = m_optionText + (name ? name : "");
    else
        key = name ? name : "";
    std::string text;
    if (value && !TranslateByRrl(value, text, RrlDirection::ToTemplate))
        text = value;
    return m_templateFile.AppendLine(key.c_str(), text.c_str());
}

bool CXmlConfigDoc::ExportTemplate(const char* xmlPath, const char* templatePath,
                                   const char* const* table, int count) {
    Load(xmlPath);
    if (!m_templateFile.Open(templatePath, 1))
        return false;
    for (int i = 0; i < count; ++i) {
        if (i == 22 || i == 27 || i == 44 || i == 49)
            continue;
        CXmlRuleValue found;
        if (!GetByRule(table[i], found) || !found.hasValue)
            continue;
        if (config_text::Trim(found.value).empty())
            continue;
        WriteTemplateLine(found.name.c_str(), found.value.c_str());
    }
    return true;
}

void CXmlConfigDoc::RemoveMacChildren(const char* rule) {
    TiXmlElement* element = FindPath(rule);
    if (!element)
        return;
    while (TiXmlElement* mac = element->FirstChildElement("mac"))
        element->RemoveChild(mac);
}
