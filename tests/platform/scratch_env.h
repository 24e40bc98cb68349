// Per-test scratch folders and environment variables for the platform tests.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace platformtest {

// A new private folder "<$TMPDIR or /tmp>/<tag>-XXXXXX"; empty text when it cannot be made.
inline std::string MakeScratchDir(const std::string& tag) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + tag + "-XXXXXX";
    return ::mkdtemp(&pattern[0]) ? pattern : std::string();
}

// Removes a scratch folder with everything in it; errors are of no interest to the test.
inline void RemoveScratchDir(const std::string& dir) {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

// Remembers an environment variable and puts it back (or removes it, when it was not set) on
// destruction, whatever the test set it to meanwhile.
class SavedEnv {
public:
    explicit SavedEnv(const char* name) : m_name(name) {
        const char* old = std::getenv(name);
        m_hadOld = old != nullptr;
        if (old)
            m_old = old;
    }
    ~SavedEnv() {
        if (m_hadOld)
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    SavedEnv(const SavedEnv&) = delete;
    SavedEnv& operator=(const SavedEnv&) = delete;

private:
    std::string m_name;
    bool m_hadOld = false;
    std::string m_old;
};

} // namespace platformtest
