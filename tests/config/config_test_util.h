// Helpers for the configuration tests: a private temporary folder, file access and a capture of
// the host log lines the engine sends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "config/template_engine.h"
#include "platform/settings.h"

namespace cfgtest {

// Joins the KWR_CONFIG_FIXTURES folder and the name with "/" and does not check that the file
// exists.
inline std::string Fixture(const std::string& name) {
    return std::string(KWR_CONFIG_FIXTURES) + "/" + name;
}

// Reads in binary mode, so CR LF pairs come back byte for byte. A file that cannot be opened gives
// an empty string, because its buffer yields no characters.
inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Binary mode with trunc writes the data exactly, with no line-end translation, and replaces
// whatever the file held before.
inline void WriteAll(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

// stat follows links, so a link whose target is missing counts as not existing.
inline bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// A fresh folder that is removed with everything in it.
class TempDir {
public:
    // mkdtemp needs a writable, NUL-terminated array whose trailing XXXXXX it replaces, so the
    // path is copied into a vector first. If it fails, m_path stays empty and the destructor
    // removes nothing.
    TempDir() {
        std::string templ =
            (std::filesystem::temp_directory_path() / "kwr-config-test-XXXXXX").string();
        std::vector<char> pattern(templ.begin(), templ.end());
        pattern.push_back('\0');
        const char* made = ::mkdtemp(pattern.data());
        m_path = made ? made : "";
    }
    ~TempDir() {
        // Recursive: the SNMP layer leaves folders of its own in the folder it is given.
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    // Joins without any check, so a nested name such as "cfg.d/device" works only once that folder
    // has been made.
    std::string Path(const std::string& name) const { return m_path + "/" + name; }
    const std::string& Root() const { return m_path; }
    // Lists only the top level and leaves out "." and "..". The order is whatever readdir gives,
    // which is why the tests compare counts or a single-name list.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        if (DIR* dir = ::opendir(m_path.c_str())) {
            while (dirent* entry = ::readdir(dir)) {
                std::string name = entry->d_name;
                if (name != "." && name != "..")
                    names.push_back(name);
            }
            ::closedir(dir);
        }
        return names;
    }

private:
    std::string m_path;
};

// A settings file of the test's own while it lives; the module's settings are read from it.
class ScopedSettings {
public:
    // m_dir is built before this body runs, so its settings.ini path already exists as a name. The
    // earlier value is saved so the destructor can put it back.
    ScopedSettings() {
        const char* previous = std::getenv("KWR5170_SETTINGS");
        m_hadPrevious = previous != nullptr;
        if (previous)
            m_previous = previous;
        ::setenv("KWR5170_SETTINGS", m_dir.Path("settings.ini").c_str(), 1);
    }
    // The body runs before m_dir is destroyed, so the variable is restored or unset before the
    // settings folder goes away.
    ~ScopedSettings() {
        if (m_hadPrevious)
            ::setenv("KWR5170_SETTINGS", m_previous.c_str(), 1);
        else
            ::unsetenv("KWR5170_SETTINGS");
    }
    // Copying is refused, because two owners would each restore the variable when they are
    // destroyed.
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

    // Stores the value under the "Module" section through platform::SetSetting and passes on its
    // success flag.
    bool Set(const char* name, const std::string& value) {
        return platform::SetSetting("Module", name, value.c_str());
    }

private:
    TempDir m_dir;
    bool m_hadPrevious = false;
    std::string m_previous;
};

// Collects host log lines while it lives.
class HostLogCapture {
public:
    // Installs the static Receive and keeps the sender it replaces. Lines is a single shared
    // vector, so a second capture clears what an outer one had collected.
    HostLogCapture() : m_previous(SetHostLogSender(&HostLogCapture::Receive)) { Lines().clear(); }
    ~HostLogCapture() { SetHostLogSender(m_previous); }
    const std::vector<std::string>& Seen() const { return Lines(); }
    std::string All() const {
        std::string all;
        for (const std::string& line : Lines())
            all += line + "\n";
        return all;
    }

private:
    // A function-local static, so the plain function pointer Receive can reach the lines without
    // any object.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Receive(const char* line) { Lines().push_back(line); }
    HostLogSender m_previous;
};

inline std::vector<KeyInfo> ToVector(const KeyInfoList& list) {
    return std::vector<KeyInfo>(list.begin(), list.end());
}

inline std::vector<std::string> Keys(const KeyInfoList& list) {
    std::vector<std::string> keys;
    for (const KeyInfo& pair : list)
        keys.push_back(pair.key);
    return keys;
}

inline std::string ValueOf(const KeyInfoList& list, const std::string& key) {
    for (const KeyInfo& pair : list) {
        if (pair.key == key)
            return pair.value;
    }
    return "<none>";
}

} // namespace cfgtest
