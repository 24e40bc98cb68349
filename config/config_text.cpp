/*
 * Small string, number and file helpers used by the configuration layer. They cover ASCII-only
 * case folding and trimming, bounded decimal parsing, line splitting, whole-file reads with a size
 * bound, and owner-only writes and work files made through the platform layer. The functions keep
 * no state of their own. The two bounds are read from the Module settings on every call, so a
 * changed setting takes effect at the next call.
 */
#include "config/config_text.h"

#include "platform/file.h"
#include "platform/settings.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace config_text {

namespace {
char Lower(char c) {
    // ASCII only: bytes outside A-Z come back unchanged, including those at or above 0x80.
    // EqualsNoCase and the comparisons built on it therefore fold no other letters.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

bool EqualsNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

std::string Trim(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    // All-blank or empty text gives empty text, because end stops at begin.
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

long LeadingNumber(const std::string& text, size_t pos) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        // Checked before each digit so that value * 10 + digit cannot pass LONG_MAX. Once value
        // exceeds (LONG_MAX - 9) / 10, the result saturates to LONG_MAX, or to LONG_MIN after a
        // minus sign. Digits stop at the first non-digit, so "12ab" gives 12, and "-" or "" give
        // 0.
        if (value > (LONG_MAX - 9) / 10)
            return negative ? LONG_MIN : LONG_MAX;
        value = value * 10 + (text[pos] - '0');
    }
    return negative ? -value : value;
}

bool IsInteger(const std::string& text) {
    // Only a leading minus is accepted. "-" alone and empty text fail, and so do "+5", " 5" and "5
    // ", since no blanks or plus sign are skipped.
    size_t pos = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (pos >= text.size())
        return false;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < '0' || text[pos] > '9')
            return false;
    }
    return true;
}

namespace {
size_t BoundSetting(LPCTSTR name, long defaultValue) {
    const long value = platform::GetSettingInt("Module", name, defaultValue);
    // Zero or negative settings fall back to the positive default, so neither bound is ever below
    // 1.
    return static_cast<size_t>(value > 0 ? value : defaultValue);
}
} // namespace

size_t ConfigMaxBytes() {
    return BoundSetting("ConfigMaxBytes", 16L * 1024L * 1024L);
}

size_t ConfigMaxElements() {
    return BoundSetting("ConfigMaxElements", 200000L);
}

bool ReadFileBytes(const std::string& path, std::string& out, size_t maxSize) {
    std::FILE* fp = std::fopen(path.c_str(), "rb");
    if (!fp)
        return false;
    std::string data;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        size_t n = std::fread(buffer, 1, sizeof buffer, fp);
        if (n > 0) {
            // Checked before appending, so data never grows past maxSize; a file of exactly
            // maxSize bytes is accepted. On any failure out is left as it was.
            if (data.size() + n > maxSize) {
                ok = false;
                break;
            }
            data.append(buffer, n);
        }
        // A short read means end of file or an error, and ferror tells the two apart. A file whose
        // size is an exact multiple of the buffer ends with one more read that returns 0.
        if (n < sizeof buffer) {
            ok = !std::ferror(fp);
            break;
        }
    }
    std::fclose(fp);
    if (ok)
        out.swap(data);
    return ok;
}

bool WriteFileBytes(const std::string& path, const std::string& data) {
    return platform::WriteOwnerOnlyFile(path.c_str(), data.data(), data.size()) != FALSE;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        size_t end = (lf == std::string::npos) ? text.size() : lf;
        size_t cut = end;
        // Besides a CR before LF, a CR that ends a last unterminated line is dropped too. A final
        // LF opens no empty line: "a\n\nb\n" gives "a", "", "b", and empty text gives no lines.
        if (cut > start && text[cut - 1] == '\r')
            --cut;
        lines.emplace_back(text, start, cut - start);
        if (lf == std::string::npos)
            break;
        start = lf + 1;
    }
    return lines;
}

bool FileExists(const std::string& path) {
    struct stat st;
    // stat follows links, so a link to a regular file counts. Folders and missing names give
    // false.
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void RemoveFile(const std::string& path) {
    // Failures such as a missing file are ignored. An empty name, as returned by a failed
    // MakeWorkFile, is skipped.
    if (!path.empty())
        (void)::unlink(path.c_str());
}

std::string MakeWorkFile(const std::string& prefix, const char* suffix, const std::string& data) {
    CString made;
    if (!platform::WriteNewOwnerOnlyFile(prefix.c_str(), suffix, data.data(), data.size(), made))
        return std::string();
    return std::string(static_cast<LPCTSTR>(made));
}

std::string MakeWorkFileBeside(const std::string& path, const char* tag) {
    // The work file is created empty, since no data is passed.
    return MakeWorkFile(path + "." + tag + ".", "");
}

int KeyNumberOfWord(const std::string& word) {
    static const char* const kWords[] = {"First", "Second", "Third", "Fourth"};
    // Comparison is exact and case sensitive, so "first" or "First " give 0.
    for (int i = 0; i < 4; ++i) {
        if (word == kWords[i])
            return i + 1;
    }
    return 0;
}

} // namespace config_text
