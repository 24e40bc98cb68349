/*
 * Runs plughost's three configuration commands against the module's exports. RunConfigCommand
 * checks the argument count and the optional GROUPS text, then hands off to GetConfig, SetConfig
 * or Parse. Each of those calls one PlugApi function, prints "name: value" result lines on stdout
 * and turns the outcome into an exit status. Failures thrown by the module arrive as CException
 * pointers, which are described and then deleted here. SetConfig counts refusals through a
 * callback stored in the job record, and Parse works on temporary files made beside DESTINATION.
 */
#include "host/config_commands.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace host {

namespace {

const char kGetConfigHelp[] =
    "usage: plughost [options] get-config FILE [GROUPS]\n"
    "\n"
    "Reads the device's configuration (PlugGetConfigFile) and writes it into FILE as\n"
    "key=value lines, then prints the lines with passwords, pass phrases, the RADIUS secret\n"
    "and WEP keys hidden. FILE holds them in the clear.\n"
    "\n"
    "GROUPS: a number adding up the groups (1 system, 2 wireless, 4 security) or their names\n"
    "separated by commas (system,wireless,security); default all.\n"
    "Exit status 1 when the device cannot be read or FILE cannot be written.\n";

const char kSetConfigHelp[] =
    "usage: plughost [options] set-config TEMPLATE [GROUPS]\n"
    "\n"
    "Imports the configuration template TEMPLATE (KEY=VALUE lines) into the device\n"
    "(PlugSetConfigFile). Every setting the device's state refuses prints a \"refused:\" line\n"
    "and its \"progress:\" text; the import goes on with the rest and ends by applying the\n"
    "settings. \"sets:\" tells how many set requests were counted.\n"
    "\n"
    "GROUPS: a number adding up the groups (1 system, 2 wireless, 4 MAC filter and security)\n"
    "or their names separated by commas (system,wireless,security); default all.\n"
    "Exit status 1 when the import failed or a setting was refused.\n";

const char kParseHelp[] =
    "usage: plughost parse SOURCE DESTINATION [SECTIONS]\n"
    "\n"
    "Turns the device configuration file SOURCE (a .dcf file, as a device's backup writes it)\n"
    "into a configuration template written to DESTINATION (PlugParseFile). With SECTIONS, the\n"
    "sectioned text of the configuration is written there as well. SOURCE stays as it is.\n"
    "No device is needed. Exit status 1 when SOURCE cannot be converted.\n";

// Reads GROUPS: a number from 0 to 255 or names separated by commas.
bool ParseGroups(const std::string& text, uint8_t& groups) {
    // A text that is wholly a number wins. Base 0 lets strtol also take "0x07" or "07". An empty
    // text falls through to the name list, which yields no name and so fails. "0" is accepted and
    // selects no group.
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 0);
    if (!text.empty() && *end == '\0') {
        if (value < 0 || value > 255)
            return false;
        groups = static_cast<uint8_t>(value);
        return true;
    }
    // Otherwise each comma-separated name ORs in its bit, so "system,security" gives 1 | 4 = 5. An
    // unknown or empty name, as in "system,,wireless", fails the whole text.
    groups = 0;
    std::stringstream names(text);
    std::string name;
    while (std::getline(names, name, ',')) {
        if (name == "system")
            groups |= 1;
        else if (name == "wireless")
            groups |= 2;
        else if (name == "security")
            groups |= 4;
        else
            return false;
    }
    return groups != 0;
}

// Keys whose values plughost never prints.
bool IsSecretKey(const std::string& key) {
    for (const char* word : {"password", "passphrase", "secret"})
        if (key.find(word) != std::string::npos)
            return true;
    // Keys ending in "_key" plus a digit from 1 to 4 are secret too. For "wep_key3", rfind gives
    // 3, 3 + 5 equals the length 8, and the last character is '3'. For "key_keys", the last
    // character is 's', so it does not count.
    const size_t at = key.rfind("_key");
    return at != std::string::npos && at + 5 == key.size() && key[at + 4] >= '1' &&
           key[at + 4] <= '4';
}

int GetConfig(const PlugApi& api, const std::string& device, const std::string& path,
              uint8_t groups) {
    try {
        // The module writes FILE itself; the lines are read back from it afterwards only to be
        // printed.
        api.GetConfigFile(device.c_str(), path.c_str(), groups);
    } catch (CException* e) {
        std::printf("error: %s\n", DescribeException(e).c_str());
        e->Delete();
        return 1;
    }
    std::printf("file: %s\n", path.c_str());
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        // Template lines end with CR LF, so the CR that getline leaves is dropped before the line
        // is split or printed.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A line without '=' makes the whole line the key and is never hidden. A secret key with
        // an empty value is printed as it stands, since there is nothing to hide.
        const size_t equals = line.find('=');
        const std::string key = line.substr(0, equals);
        const bool hidden =
            equals != std::string::npos && equals + 1 < line.size() && IsSecretKey(key);
        std::printf("config: %s\n", hidden ? (key + "=(hidden)").c_str() : line.c_str());
    }
    return 0;
}

// What the import reports back through the job record's callback.
struct ImportReport {
    int refusals = 0;
};

void OnImportRefusal(PlugStatusInfo* status, const char* progress, void* user) {
    // user is the ImportReport that SetConfig stores in the job record's pUser.
    auto* report = static_cast<ImportReport*>(user);
    ++report->refusals;
    // A missing status or message prints an empty text. stdout is flushed at once, so each refusal
    // shows when it is reported.
    std::printf("refused: %s\n", status && status->pszMessage ? status->pszMessage : "");
    std::printf("progress: %s\n", progress ? progress : "");
    std::fflush(stdout);
}

template <size_t N> void CopyText(char (&field)[N], const std::string& text) {
    // snprintf cuts the text to N - 1 bytes and always ends it with a NUL, so an over-long address
    // or path is truncated instead of overrunning the fixed field.
    std::snprintf(field, N, "%s", text.c_str());
}

int SetConfig(const PlugApi& api, const std::string& device, const std::string& path,
              uint8_t groups) {
    ImportReport report;
    PlugJobInfo job{};
    job.pfnCallback = &OnImportRefusal;
    job.pUser = &report;
    CopyText(job.szDeviceIp, device);
    CopyText(job.szTemplatePath, path);
    int rc = 0;
    try {
        api.SetConfigFile(device.c_str(), path.c_str(), groups, &job);
    } catch (CException* e) {
        std::printf("error: %s\n", DescribeException(e).c_str());
        e->Delete();
        rc = 1;
    }
    // The counter is the job record's owner's to free.
    if (job.pnSetCount != nullptr) {
        // The job record starts zeroed, so without a counter from the module no "sets:" line is
        // printed.
        std::printf("sets: %d\n", static_cast<int>(*job.pnSetCount));
        delete job.pnSetCount;
    }
    std::printf("refusals: %d\n", report.refusals);
    // Exit status 1 when the call threw or any setting was refused, even if the import itself ran
    // to its end.
    return rc != 0 || report.refusals > 0 ? 1 : 0;
}

// A new, empty file beside path, readable by its owner only; its name ends with suffix.
std::string MakeFileBeside(const std::string& path, const std::string& suffix) {
    // The file goes in DESTINATION's folder, or "." when the path has no '/'. For example,
    // "out/t.ini" with ".dcf" gives "out/.plughost-XXXXXX.dcf".
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string name = folder + "/.plughost-XXXXXX" + suffix;
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    // mkstemps replaces the six X's, leaves the last suffix.size() characters, and creates the
    // file exclusively. Only the name is handed on, so the descriptor is closed at once. An empty
    // result means creation failed.
    const int fd = mkstemps(buffer.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        return std::string();
    close(fd);
    return buffer.data();
}

bool CopyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!in || !out)
        return false;
    out << in.rdbuf();
    return static_cast<bool>(out.flush());
}

// The export rewrites its source as the template and its destination as the sectioned text; it
// works on a copy of SOURCE, so SOURCE is kept, and the results go where the user named them.
int Parse(const PlugApi& api, const std::string& source, const std::string& destination,
          const std::string& sections) {
    if (access(source.c_str(), R_OK) != 0) {
        std::printf("error: cannot read %s: %s\n", source.c_str(), std::strerror(errno));
        return 1;
    }
    // The work copy sits beside DESTINATION so that the rename below stays within one file system.
    const std::string work = MakeFileBeside(destination, ".dcf");
    // Without SECTIONS the export still needs somewhere to write its sectioned text, so a
    // temporary .ini is made and removed afterwards.
    const std::string text = sections.empty() ? MakeFileBeside(destination, ".ini") : sections;
    // The chain stops at the first failure. A missing temporary name, a failed copy and a refused
    // conversion all end as the same error.
    const bool converted = !work.empty() && !text.empty() && CopyFile(source, work) &&
                           api.ParseFile(work.c_str(), text.c_str());
    int rc = 0;
    if (!converted) {
        std::printf("error: %s is no device configuration file (.dcf) the module can convert\n",
                    source.c_str());
        rc = 1;
    } else if (std::rename(work.c_str(), destination.c_str()) != 0) {
        std::printf("error: cannot write %s: %s\n", destination.c_str(), std::strerror(errno));
        rc = 1;
    }
    // After a successful rename the work name no longer exists, so this unlink matters only after
    // a failure.
    if (!work.empty())
        unlink(work.c_str());
    // A SECTIONS file the user named is kept even when the command fails.
    if (sections.empty() && !text.empty())
        unlink(text.c_str());
    if (rc != 0)
        return rc;
    std::printf("template: %s\n", destination.c_str());
    if (!sections.empty())
        std::printf("sections: %s\n", sections.c_str());
    return 0;
}

} // namespace

bool IsConfigCommand(const std::string& command) {
    return command == "get-config" || command == "set-config" || command == "parse";
}

const char* ConfigCommandHelp(const std::string& command) {
    if (command == "get-config")
        return kGetConfigHelp;
    if (command == "set-config")
        return kSetConfigHelp;
    return kParseHelp;
}

int RunConfigCommand(const PlugApi& api, const std::string& device,
                     const std::vector<std::string>& args) {
    // args must hold at least the command's name.
    const std::string& command = args[0];
    const bool isParse = command == "parse";
    const size_t minArgs = isParse ? 3 : 2;
    const size_t maxArgs = isParse ? 4 : 3;
    // The default 7 is 1 + 2 + 4, all three groups.
    uint8_t groups = 7;
    if (args.size() < minArgs || args.size() > maxArgs || args[1].empty() ||
        (!isParse && args.size() == 3 && !ParseGroups(args[2], groups))) {
        std::fprintf(stderr, "%s", ConfigCommandHelp(command));
        return 2;
    }
    if (command == "get-config")
        return GetConfig(api, device, args[1], groups);
    if (command == "set-config")
        return SetConfig(api, device, args[1], groups);
    return Parse(api, args[1], args[2], args.size() > 3 ? args[3] : std::string());
}

} // namespace host
