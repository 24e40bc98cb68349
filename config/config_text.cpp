#include "config/config_text.h"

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
        if (value > (LONG_MAX - 9) / 10)
            return negative ? LONG_MIN : LONG_MAX;
        value = value * 10 + (text[pos] - '0');
    }
    return negative ? -value : value;
}

bool IsInteger(const std::string& text) {
    size_t pos = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (pos >= text.size())
        return false;
    for (; pos < text.size(); ++pos) {
        if (text[pos] < '0' || text[pos] > '9')
            return false;
    }
    return true;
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
            if (data.size() + n > maxSize) {
                ok = false;
                break;
            }
            data.append(buffer, n);
        }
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

bool WriteFileBytes(const std::string& path, const std::string& data, bool ownerOnly) {
    int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (ownerOnly ? O_NOFOLLOW : 0);
    int fd = ::open(path.c_str(), flags, ownerOnly ? 0600 : 0666);
    if (fd < 0)
        return false;
    if (ownerOnly)
        (void)::fchmod(fd, 0600);
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return ::close(fd) == 0;
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        size_t end = (lf == std::string::npos) ? text.size() : lf;
        size_t cut = end;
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
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void RemoveFile(const std::string& path) {
    if (!path.empty())
        (void)::unlink(path.c_str());
}

std::string MakeWorkFileBeside(const std::string& path, const char* tag) {
    std::string pattern = path + "." + tag + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data()); // mkstemp creates the file with mode 0600
    if (fd < 0)
        return std::string();
    ::close(fd);
    return std::string(name.data());
}

int KeyNumberOfWord(const std::string& word) {
    static const char* const kWords[] = {"First", "Second", "Third", "Fourth"};
    for (int i = 0; i < 4; ++i) {
        if (word == kWords[i])
            return i + 1;
    }
    return 0;
}

} // namespace config_text
