/*
 * Keeps the settings file as a list of its lines, each tagged with the section it falls under and,
 * for entries, its trimmed name, so an edit touches only the lines it concerns and Text() writes
 * everything else back as read. Lookups compare section and name without regard to case and take
 * the first match. Update serialises writers with a process mutex plus an flock on a ".lock" file
 * beside the settings file. It then reloads, applies the caller's change and replaces the file
 * through a temporary file and rename.
 */
#include "platform/settings_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <pwd.h>
#include <sstream>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace settings_file {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Trim(const std::string& s) {
    size_t b = 0;
    size_t e = s.size();
    // Leading spaces and tabs go; a trailing CR is also stripped, so CR LF lines compare like LF
    // ones.
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r'))
        --e;
    return s.substr(b, e - b);
}

bool SameName(const CString& a, const CString& b) {
    return a.CompareNoCase(b) == 0;
}

// mkdir -p with 0700 for every folder we create.
bool MakeFolders(const std::string& folder) {
    if (folder.empty())
        return true;
    struct stat st;
    // An existing path counts only when it is a folder; folders that already exist keep their
    // mode.
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash)))
        return false;
    // EEXIST is accepted because another process may create the same folder between stat and
    // mkdir.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // Short writes and EINTR are retried until the whole text is out.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool Document::Load(const CString& path) {
    m_lines.clear();
    std::ifstream in(path.GetString(), std::ios::binary);
    // An unreadable file is told apart from a missing one by stat: only ENOENT gives an empty
    // document and true.
    if (!in) {
        struct stat st;
        // A missing file holds nothing; one we may not read is an error.
        return ::stat(path, &st) != 0 && errno == ENOENT;
    }
    std::string text;
    CString section;
    // Lines before the first header get an empty section. Lines that are neither headers nor
    // entries, such as comments, blanks or text without '=', are kept verbatim so they survive a
    // rewrite.
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        Line line;
        line.text = text;
        const std::string trimmed = Trim(text);
        if (!trimmed.empty() && trimmed.front() == '[' && trimmed.back() == ']') {
            section = Trim(trimmed.substr(1, trimmed.size() - 2));
            line.header = true;
        } else if (!trimmed.empty() && trimmed.front() != ';' && trimmed.front() != '#') {
            const size_t eq = text.find('=');
            if (eq != std::string::npos) {
                line.entry = true;
                line.name = Trim(text.substr(0, eq));
            }
        }
        line.section = section;
        m_lines.push_back(line);
    }
    // End of file sets fail and eof, which are normal here; only bad means a read error.
    return !in.bad();
}

bool Document::HasSection(const CString& section) const {
    for (const Line& line : m_lines) {
        if (line.header && SameName(line.section, section))
            return true;
    }
    return false;
}

bool Document::HasSubSection(const CString& prefix) const {
    // For prefix "A\B" a header "[A\B\C]" counts, but "[A\B\]" does not, because the section must
    // be longer than "A\B\".
    const CString start = prefix + "\\";
    for (const Line& line : m_lines) {
        if (line.header && line.section.GetLength() > start.GetLength() &&
            SameName(line.section.Left(start.GetLength()), start))
            return true;
    }
    return false;
}

bool Document::Get(const CString& section, const CString& name, std::string& raw) const {
    for (const Line& line : m_lines) {
        if (line.entry && SameName(line.section, section) && SameName(line.name, name)) {
            // The raw text follows the first '=' and is not trimmed: "Port = 21" gives " 21".
            raw = line.text.substr(line.text.find('=') + 1);
            return true;
        }
    }
    return false;
}

void Document::Set(const CString& section, const CString& name, const std::string& raw) {
    const std::string text = std::string(name.GetString()) + "=" + raw;
    size_t insertAt = m_lines.size();
    bool sectionFound = false;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        Line& line = m_lines[i];
        if (!SameName(line.section, section))
            continue;
        // The first matching entry is rewritten in place with the name spelled as passed, so its
        // position and neighbouring comments stay.
        if (line.entry && SameName(line.name, name)) {
            line.text = text;
            return;
        }
        // New entries go after the section's last entry (before trailing blank lines).
        if (line.header || line.entry) {
            sectionFound = sectionFound || line.header;
            // insertAt tracks the last header or entry of the section, so blank or comment lines
            // after it stay after the new entry; with repeated headers the last block wins.
            insertAt = i + 1;
        }
    }
    if (!sectionFound) {
        // The header is appended at the end of the file and the entry follows it.
        AddSection(section);
        insertAt = m_lines.size();
    }
    Line line;
    line.text = text;
    line.section = section;
    line.name = name;
    line.entry = true;
    m_lines.insert(m_lines.begin() + static_cast<long>(insertAt), line);
}

bool Document::Remove(const CString& section, const CString& name) {
    // Only the first match is erased; a later duplicate then becomes visible to Get.
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.entry && SameName(line.section, section) && SameName(line.name, name)) {
            m_lines.erase(m_lines.begin() + static_cast<long>(i));
            return true;
        }
    }
    return false;
}

void Document::AddSection(const CString& section) {
    if (HasSection(section))
        return;
    Line header;
    header.text = "[" + section.str() + "]";
    header.section = section;
    header.header = true;
    // A new header always goes at the end of the file.
    m_lines.push_back(header);
}

std::vector<CString> Document::Names(const CString& section) const {
    std::vector<CString> names;
    for (const Line& line : m_lines) {
        if (line.entry && SameName(line.section, section))
            names.push_back(line.name);
    }
    return names;
}

std::string Document::Text() const {
    std::string text;
    for (const Line& line : m_lines) {
        // Every line ends in LF, so a CR LF file comes back with LF lines and a file without a
        // final line end gains one.
        text += line.text;
        text += '\n';
    }
    return text;
}

CString Path() {
    const char* overridden = std::getenv("KWR5170_SETTINGS");
    if (overridden && *overridden)
        return overridden;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME and HOME are used only when absolute; the override is taken as it stands.
    if (config && *config == '/')
        return CString(config) + "/kwr5170/settings.ini";
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') {
        struct passwd* pw = ::getpwuid(::geteuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    // An empty path makes Update fail with ENOENT.
    if (!home || !*home)
        return CString();
    return CString(home) + "/.config/kwr5170/settings.ini";
}

bool Update(const std::function<bool(Document&)>& change) {
    // Writers in this process take turns; writers in other processes wait on the lock file.
    static std::mutex writers;
    std::lock_guard<std::mutex> guard(writers);

    const CString path = Path();
    if (path.IsEmpty()) {
        errno = ENOENT;
        return false;
    }
    const std::string file = path.str();
    const size_t slash = file.find_last_of('/');
    const std::string folder =
        slash == std::string::npos ? std::string(".") : file.substr(0, slash);
    if (!MakeFolders(folder))
        return false;

    const std::string lockPath = file + ".lock";
    // O_NOFOLLOW refuses a lock file that is a symbolic link. The lock file is never removed; the
    // lock ends when lockFd is closed.
    int lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd < 0)
        return false;
    while (::flock(lockFd, LOCK_EX) != 0 && errno == EINTR) {
    }

    bool ok = false;
    Document document;
    // Reloading under the lock keeps changes written by other processes since this one last read
    // the file. If change() returns false, nothing is written and Update returns false.
    if (document.Load(path) && change(document)) {
        std::string temp = file + ".XXXXXX";
        // The temporary file sits in the same folder, so the rename stays on one file system and
        // replaces the file in one step.
        int fd = ::mkstemp(&temp[0]);
        if (fd >= 0) {
            // fsync before rename puts the new content on disk before it takes the old file's
            // place.
            ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, document.Text()) && ::fsync(fd) == 0;
            // errno from the first failing step is saved so that close, unlink and the lock file's
            // close cannot overwrite it.
            const int error = errno;
            ok = (::close(fd) == 0) && ok;
            if (ok)
                ok = ::rename(temp.c_str(), file.c_str()) == 0;
            if (!ok) {
                ::unlink(temp.c_str());
                errno = error;
            }
        }
    }
    const int error = errno;
    ::close(lockFd);
    errno = error;
    return ok;
}

bool ParseHexBytes(const std::string& text, const char* separators, std::vector<BYTE>& bytes) {
    bytes.clear();
    int high = -1;
    for (char c : text) {
        // The '\0' check is needed because strchr also finds the terminator; a NUL byte therefore
        // counts as a bad character.
        if (c != '\0' && std::strchr(separators, c))
            continue;
        const int d = HexDigit(c);
        if (d < 0)
            return false;
        // Separators may even fall inside a pair: "0 a" gives 0x0A because high waits across
        // skipped characters.
        if (high < 0) {
            high = d;
        } else {
            bytes.push_back(static_cast<BYTE>(high * 16 + d));
            high = -1;
        }
    }
    return high < 0;
}

} // namespace settings_file
} // namespace platform
