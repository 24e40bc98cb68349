// plughost: the stand-in host. Loads the module, owns the host's objects, runs one host action
// per invocation and prints what the module hands back as "name: value" lines.

#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/config_commands.h"
#include "host/host_env.h"
#include "host/multi_config_command.h"
#include "host/window_command.h"
#include "platform/msg_loop.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "plugin/plugin_queries.h"
#include "snmp/snmp_session.h"

namespace {

// Printed to standard output for --help given before any command, and to standard error after an
// unknown option or command or when no command is given, so the usage text never mixes with a
// command's "name: value" output.
const char kUsage[] =
    "usage: plughost [options] COMMAND [ARGS]\n"
    "\n"
    "Loads the device module (libkwr5170.so beside plughost unless --module says otherwise),\n"
    "runs one host action against a device and prints what the module reports as\n"
    "\"name: value\" lines. Host log lines print as \"log: TEXT\", message boxes as\n"
    "\"message box: TEXT\". Communities and passwords are never printed. The exit status is 0\n"
    "on success, 1 when the module reports a failure, 2 for a usage error.\n"
    "\n"
    "commands:\n"
    "  caps                  the module's capabilities\n"
    "  sysinfo               firmware version, MAC address and subnet mask of the device\n"
    "  clients               the device's wireless clients\n"
    "  traffic               the device's traffic counters\n"
    "  basic [TEXT]          the device's basic wireless configuration (TEXT comes back as extra)\n"
    "  restart               restart the device (direct system command)\n"
    "  reset                 reset the device to factory defaults (direct system command)\n"
    "  cmd N [ARG]           device command N: 0 rogue-AP survey, 2 MAC query, 3 configuration\n"
    "                        backup (ARG = MASK|FOLDER), 5 firmware version, 6 configuration\n"
    "                        restore (ARG = MASK|FILE), 7 firmware update, 8 restart\n"
    "  window [PAGE...]      open the configuration window, go to each named shortcut-bar page\n"
    "                        (default Information), print it once it is idle, then close\n"
    "  window --script FILE  use the window as scripted in FILE (- for standard input): one step\n"
    "                        a line, e.g. \"page LAN\", \"type 2042 192.168.0.60\", \"click "
    "1190\",\n"
    "                        \"answer ok\", \"wait\", \"dump\" (\"plughost window --help\" lists "
    "them)\n"
    "  upgrade FIRMWARE ADDR...  upgrade the firmware of the listed devices (one device list row\n"
    "                        each); prints a line per device and stage and the final status\n"
    "  get-config FILE [GROUPS]  write the device's configuration into FILE as key=value lines\n"
    "  set-config TEMPLATE [GROUPS]  import a configuration template into the device\n"
    "  parse SOURCE DESTINATION [SECTIONS]  turn a device configuration file (.dcf) into a\n"
    "                        template (and the sectioned text)\n"
    "  multi-config TEMPLATE [FIELD2 [FIELD3 [ARGFIELD]]]  configure the device from the template\n"
    "                        (device command 9); the FTP server must serve the work folder, the\n"
    "                        \"Temp\" folder beside the template's folder; prints the\n"
    "                        OVER/FAIL line\n"
    "\"plughost COMMAND --help\" (or -h) describes one command without loading the module.\n"
    "\n"
    "device options:\n"
    "  --device ADDR         device address (default 127.0.0.1)\n"
    "  --port N              SNMP port of the device (default 161)\n"
    "  --read-community T    read community (default: the factory setting; or "
    "$KWR_READ_COMMUNITY)\n"
    "  --write-community T   write community (default: the factory setting; or\n"
    "                        $KWR_WRITE_COMMUNITY)\n"
    "  --timeout CS          SNMP time-out in hundredths of a second (default 100)\n"
    "  --wait S              how long to wait for the module's callback (default 120 seconds;\n"
    "                        for traffic and basic as long as the module's request can take)\n"
    "  --module PATH         the module to load\n"
    "\n"
    "FTP server (the host's FTP-server object; the device connects to a real FTP server there):\n"
    "  --ftp-address ADDR    the address the device is told (empty: the PC's address facing it)\n"
    "  --ftp-user NAME       the FTP login (without it the module reads the registry settings)\n"
    "  --ftp-password-env V  take the FTP password from the environment variable V\n"
    "                        (default KWR_FTP_PASSWORD)\n"
    "  --ftp-home DIR        the user's home folder\n"
    "\n"
    "host registry FTP settings (written to the per-user settings file before the module loads;\n"
    "the module reads them when it is given no FTP-server object):\n"
    "  --reg-ftp-method N    FtpMethod (non-zero: remote FTP server)\n"
    "  --reg-ftp-port N      FtpPort\n"
    "  --reg-ftp-user NAME   FtpUserName\n"
    "  --reg-ftp-password-env V  FtpPassword, enciphered hex text, from environment variable V\n"
    "  --reg-ftp-remote-ip A RemoteFtpIpAddress\n"
    "\n"
    "firmware upgrade (time-outs in hundredths of a second, waits in units of 10 ms):\n"
    "  --settings-timeout N  (default 300)   --update-timeout N  (default 300)\n"
    "  --extra-wait N        (default 200)   --reboot-wait N     (default 100)\n"
    "  --mask MASK           subnet mask of the listed devices (default 255.0.0.0)\n"
    "\n"
    "The SNMP version is the module's (SNMPv1); the exports take no v3 credentials.\n";

// The traffic and basic-configuration queries call back only when values came back: a device
// that stays silent (a wrong address, port or community) leaves the host without a word. Their
// request waits its own time-out for a reply, whatever time-out the host set, and is sent again
// as often as the SNMP session retries; once all of that has run out, and a little more, no
// answer will come.
constexpr int kStatusQueryMarginSeconds = 2;
// The multiplication comes before the division so that fractions of a second are not dropped on
// each try; the integer division still truncates the total, and the margin covers that. For
// example, a timeout of 300 hundredths with 1 retry gives 300 * 2 / 100 + 2 = 8 seconds.
constexpr int kStatusQueryWaitSeconds =
    kStatusQueryTimeout * (CSnmpSession::kDefaultRetries + 1) / 100 + kStatusQueryMarginSeconds;

// Chooses the commands whose help gets StatusQueryWaitHelp appended. It has to name the same
// commands that Traffic and Basic send through WaitForStatusQuery, or the help would describe the
// wrong wait.
bool IsStatusQuery(const std::string& command) {
    return command == "traffic" || command == "basic";
}

// The help of the commands plughost runs itself; the configuration-file, multi-config and window
// commands keep theirs beside their code.
struct CommandHelpText {
    const char* name;
    const char* text;
};
// CommandHelp searches this table linearly. main rejects a command with no help text as unknown
// before the module loads, so a new command needs an entry here, or in one of the other help
// helpers, as well as a branch in Host::Run.
const CommandHelpText kCommandHelp[] = {
    {"caps",
     "usage: plughost [options] caps\n"
     "\n"
     "Prints the module's capabilities: model, description, band, OID prefix and the three\n"
     "capability numbers. No device is needed.\n"},
    {"sysinfo",
     "usage: plughost [options] sysinfo\n"
     "\n"
     "Reads the firmware version, MAC address and subnet mask of the device. The module gives\n"
     "no failure indication here: when no values come back plughost says only that, and exits\n"
     "with 1 (the device may have stayed silent or refused the request).\n"},
    {"clients",
     "usage: plughost [options] clients\n"
     "\n"
     "Has the device refresh its list of wireless clients, reads it and prints the status record\n"
     "and one block a client (band, MAC address, authentication, RSSI, power save, SSID index).\n"
     "Exit status 1 when the module reports a failure or does not answer within --wait seconds.\n"},
    {"traffic",
     "usage: plughost [options] traffic\n"
     "\n"
     "Reads the device's traffic counters and prints the status record and the counters.\n"},
    {"basic", "usage: plughost [options] basic [TEXT]\n"
              "\n"
              "Reads the device's basic wireless configuration (SSID, channel, AP mode,\n"
              "authentication, transmit power) and prints it with the status record; TEXT comes\n"
              "back as the record's extra.\n"},
    {"restart", "usage: plughost [options] restart\n"
                "\n"
                "Restarts the device (direct system command 1) and prints the module's result.\n"
                "Exit status 1 when the module reports a failure (\"error: TEXT\").\n"},
    {"reset",
     "usage: plughost [options] reset\n"
     "\n"
     "Resets the device to its factory defaults (direct system command 2) and prints the\n"
     "module's result. Exit status 1 when the module reports a failure (\"error: TEXT\").\n"},
    {"cmd",
     "usage: plughost [options] cmd N [ARG]\n"
     "\n"
     "Runs device command N with the argument text ARG, prints the module's result and then\n"
     "what the command's callback reports:\n"
     "  0  rogue-AP survey               5  firmware version\n"
     "  2  MAC query (ARG comes back)    6  configuration restore (ARG = MASK|FILE)\n"
     "  3  configuration backup          7  firmware update\n"
     "     (ARG = MASK|FOLDER)           8  restart\n"
     "Other numbers have no callback. Exit status 1 when the module reports a failure or\n"
     "does not answer within --wait seconds.\n"},
    {"upgrade",
     "usage: plughost [options] upgrade FIRMWARE ADDR...\n"
     "\n"
     "Upgrades the firmware of the listed devices, one device list row each, with FIRMWARE\n"
     "fetched through the host's FTP-server object (--ftp-user, --ftp-address, --ftp-home, the\n"
     "password from --ftp-password-env) or, without --ftp-user, the registry's FTP settings\n"
     "(--reg-ftp-*). Prints a \"progress:\" line whenever a device's stage or status changes,\n"
     "then \"result:\" and a \"status ADDR:\" line per device. --settings-timeout,\n"
     "--update-timeout, --extra-wait and --reboot-wait set the stages' times, --mask the\n"
     "devices' subnet mask. Exit status 1 unless every device ends OK.\n"},
};

// What the help of the traffic and basic-configuration queries adds: how plughost waits for them.
std::string StatusQueryWaitHelp() {
    // Built at run time rather than kept in kCommandHelp because it quotes
    // kStatusQueryWaitSeconds, so the help always names the wait that WaitForStatusQuery actually
    // uses.
    return "The module calls back only when values come, so a device that does not answer leaves\n"
           "plughost without a word: without --wait it waits " +
           std::to_string(kStatusQueryWaitSeconds) +
           " s, as long as the module's request can\ntake, then says that the device did not "
           "answer and what to check, and exits with 1.\n";
}

// The --help text of a command; empty for a command plughost does not know.
std::string CommandHelp(const std::string& command) {
    // The commands that keep their help beside their own code are checked first; kCommandHelp
    // covers only the commands Host runs itself.
    if (host::IsConfigCommand(command))
        return host::ConfigCommandHelp(command);
    if (command == "multi-config")
        return host::MultiConfigCommandHelp();
    if (command == "window")
        return host::WindowCommandHelp();
    for (const CommandHelpText& entry : kCommandHelp) {
        if (command == entry.name)
            return entry.text + (IsStatusQuery(command) ? StatusQueryWaitHelp() : std::string());
    }
    return std::string();
}

// A person asking about a command puts --help (or -h) after it, anywhere among its arguments;
// no command takes either as an argument of its own.
bool AsksForHelp(const std::vector<std::string>& args) {
    // The search starts one past the command name, so only the command's own arguments are
    // checked; main calls this only after checking that args is not empty. "plughost cmd 5 --help"
    // therefore prints the help for cmd.
    return std::find(args.begin() + 1, args.end(), "--help") != args.end() ||
           std::find(args.begin() + 1, args.end(), "-h") != args.end();
}

// Filled in by main from the command line and the environment, then moved into Host, which reads
// it for the rest of the run.
struct Options {
    std::string module;
    std::string device = "127.0.0.1";
    int port = 161;
    std::string readCommunity;
    std::string writeCommunity;
    // In hundredths of a second, handed unchanged to SetSnmpParameter; the default of 100 is one
    // second.
    int timeout = 100;
    // Used by every command that waits for a callback. For traffic and basic it is used only when
    // waitGiven is set.
    int waitSeconds = 120;
    // Whether --wait was given: it then holds for every command.
    bool waitGiven = false;
    std::string ftpAddress;
    std::string ftpUser;
    std::string ftpPasswordEnv = "KWR_FTP_PASSWORD";
    std::string ftpHome;
    int settingsTimeout = 300;
    int updateTimeout = 300;
    int extraWait = 200;
    int rebootWait = 100;
    std::string mask = "255.0.0.0";
    // Host registry values; written only when given.
    std::vector<std::pair<std::string, std::string>> regTexts;
    // Each pair is a value name and its number, written as REG_DWORD in the order the options
    // appeared.
    std::vector<std::pair<std::string, DWORD>> regNumbers;
    // The command name at index 0 followed by its arguments. It holds everything from the first
    // argument that is not an option onward, so any text after the command is never parsed as an
    // option.
    std::vector<std::string> args;
};

// Writes the host's FTP settings where the module reads them.
bool WriteRegistry(const Options& opt) {
    // With no registry options given, the key is left untouched and the run continues.
    if (opt.regTexts.empty() && opt.regNumbers.empty())
        return true;
    HKEY key = nullptr;
    DWORD disposition = 0;
    // Creates the key under the current user, or opens it if it already exists, with write access
    // only; failing here ends the run with exit status 1.
    if (RegCreateKeyEx(HKEY_CURRENT_USER, "SoftWare\\Varnoq\\Tarsella\\AdvanceSystem", 0, nullptr,
                       0, KEY_WRITE, nullptr, &key, &disposition) != ERROR_SUCCESS)
        return false;
    bool ok = true;
    // The size passed includes the terminating NUL, as REG_SZ data requires. An empty value is
    // therefore written as a single NUL byte.
    for (const auto& [name, value] : opt.regTexts)
        ok &= RegSetValueEx(key, name.c_str(), 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    // Each number is written from the pair's DWORD, 4 bytes in the machine's byte order.
    for (const auto& [name, value] : opt.regNumbers)
        ok &= RegSetValueEx(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                            sizeof(value)) == ERROR_SUCCESS;
    // The key is closed even when a write failed. The &= above records every failure without
    // stopping the later writes.
    RegCloseKey(key);
    return ok;
}

// Reads a decimal integer and accepts it only when the whole text is a number within [min, max].
// strtol skips leading white space and accepts a sign, so " +5" passes, while "" fails on !*text
// and "80x" fails because end points at 'x'. The range is checked on the long before narrowing, so
// the int cast cannot overflow for the bounds used here.
bool ParseNumber(const char* text, long min, long max, int* out) {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!*text || *end || v < min || v > max)
        return false;
    *out = static_cast<int>(v);
    return true;
}

// An unset variable and a variable set to empty text both give an empty string, and callers cannot
// tell them apart.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

void Print(const char* name, const std::string& value) {
    std::printf("%s: %s\n", name, value.c_str());
}

// A null text from the module prints as "(null)" instead of reaching printf.
void Print(const char* name, const char* value) {
    Print(name, std::string(value ? value : "(null)"));
}

void Print(const char* name, long value) {
    std::printf("%s: %ld\n", name, value);
}

// A null status prints a single "status: (none)" line. Otherwise the failure flag is always
// printed, and each text field only when the module filled it in.
void PrintStatus(const PlugStatusInfo* status) {
    if (status == nullptr) {
        Print("status", "(none)");
        return;
    }
    Print("failed", static_cast<long>(status->nFailed));
    if (status->pszMessage)
        Print("message", status->pszMessage);
    if (status->pszDevice)
        Print("device", status->pszDevice);
    if (status->pszExtra)
        Print("extra", status->pszExtra);
    if (status->pszModel)
        Print("model", status->pszModel);
}

// The system information reports no failure: all the host learns is that no values came back.
const char kNoValues[] = "no values came back from the device";

// What the callbacks report back; it outlives the module (see host::CallbackOutcome).
using Outcome = host::CallbackOutcome;

// The outcome a callback reports into, or null when the host no longer waits for it.
Outcome* Waiting(void* user) {
    // A null user value, or an outcome the host has stopped waiting for, gives null. The callbacks
    // then print nothing and leave the outcome unchanged, so a late callback during unload adds no
    // output.
    Outcome* pOutcome = static_cast<Outcome*>(user);
    return pOutcome != nullptr && !pOutcome->abandoned ? pOutcome : nullptr;
}

// ---- callbacks --------------------------------------------------------------------------------

void OnClients(PlugStatusInfo* status, int count, PlugClientInfo** rows, void* user) {
    // Every callback checks Waiting first. It prints while it still owns the outcome, then sets
    // failed and finally done.
    Outcome* outcome = Waiting(user);
    if (outcome == nullptr)
        return;
    PrintStatus(status);
    Print("count", static_cast<long>(count));
    // The null check on rows stops the loop even when count is positive.
    for (int i = 0; i < count && rows; ++i) {
        const PlugClientInfo* row = rows[i];
        std::printf("client %d\n", i + 1);
        Print("  band", row->pszBand);
        Print("  mac", row->pszMac);
        Print("  authentication", row->pszAuthentication);
        Print("  rssi", static_cast<long>(row->nRssi));
        Print("  power save", row->pszPowerSave);
        Print("  ssid index", row->pszSsidIndex);
    }
    // A missing status counts as a failure, and so does any non-zero nFailed.
    outcome->failed = !status || status->nFailed != 0;
    outcome->done = true;
}

void OnTraffic(PlugStatusInfo* status, int count, PlugTrafficInfo** rows, void* user) {
    Outcome* outcome = Waiting(user);
    if (outcome == nullptr)
        return;
    PrintStatus(status);
    Print("count", static_cast<long>(count));
    for (int i = 0; i < count && rows; ++i) {
        const PlugTrafficInfo* row = rows[i];
        Print("band", row->pszBand);
        Print("lan address", row->pszDevice);
        Print("up time", row->pszUpTime);
        Print("frame count", row->pszFrameCount);
        Print("success rate", row->pszSuccessRate);
        Print("retry rate", row->pszRetryRate);
    }
    outcome->failed = !status || status->nFailed != 0;
    outcome->done = true;
}

void OnBasic(PlugStatusInfo* status, int count, PlugBasicConfigBlock* block, void* user) {
    Outcome* outcome = Waiting(user);
    if (outcome == nullptr)
        return;
    PrintStatus(status);
    Print("count", static_cast<long>(count));
    // Only the first row of the block is printed, even when count is greater than 1.
    if (count > 0 && block && block->pRows) {
        const PlugBasicConfigInfo& info = *block->pRows;
        Print("band", info.pszBand);
        Print("ssid", info.pszSsid);
        Print("channel", info.pszChannel);
        Print("ap mode", info.pszApMode);
        Print("authentication", info.pszAuthentication);
        Print("authentication number", static_cast<long>(info.nAuthentication));
        Print("transmit power", info.pszTransmitPower);
        Print("transmit power number", static_cast<long>(info.nTransmitPower));
    }
    outcome->failed = !status || status->nFailed != 0;
    outcome->done = true;
}

// Differs from the other list callbacks by a leading untyped pointer, which is ignored here.
void OnSurvey(void*, PlugStatusInfo* status, int count, PlugRogueApInfo** rows, void* user) {
    Outcome* outcome = Waiting(user);
    if (outcome == nullptr)
        return;
    PrintStatus(status);
    Print("count", static_cast<long>(count));
    for (int i = 0; i < count && rows; ++i) {
        const PlugRogueApInfo* row = rows[i];
        std::printf("access point %d\n", i + 1);
        Print("  type", row->pszType);
        Print("  channel", row->pszChannel);
        Print("  bssid", row->pszBssid);
        Print("  mode", row->pszMode);
        Print("  ssid", row->pszSsid);
    }
    outcome->failed = !status || status->nFailed != 0;
    outcome->done = true;
}

void OnResult(PlugStatusInfo* status, const char* result, void* user) {
    Outcome* outcome = Waiting(user);
    if (outcome == nullptr)
        return;
    PrintStatus(status);
    Print("result", result);
    outcome->failed = !status || status->nFailed != 0;
    outcome->done = true;
}

// Set in Host::Run right after the module loads. OnDeviceQuery receives only the list and needs
// the resolved GetItem export to read its items, so it reads them through this pointer.
const host::PlugApi* g_api = nullptr;

void OnDeviceQuery(SnmpResult* result, CSnmpVarList* list, void* user) {
    Outcome* outcome = Waiting(user);
    if (outcome == nullptr)
        return;
    // Prints -1 when the module passes no result, and that case also counts as a failure below.
    Print("code", static_cast<long>(result ? result->nCode : -1));
    if (result) {
        Print("message", std::string(static_cast<LPCTSTR>(result->strMessage)));
        Print("device", std::string(static_cast<LPCTSTR>(result->strPeerAddress)));
    }
    // The list is read as the session layer's public header allows: its count inline, its
    // items through the exported member.
    const int count = host::VarListItemCount(list);
    for (int i = 0; i < count; ++i) {
        // VarListItem returns empty texts for an index outside the list, so each line prints at
        // least ": ".
        const auto [name, value] = host::VarListItem(*g_api, list, i);
        std::printf("%s: %s\n", name.c_str(), value.c_str());
    }
    outcome->failed = !result || result->nCode != 0;
    outcome->done = true;
}

// ---- the run ----------------------------------------------------------------------------------

class Host {
public:
    // The options are moved in and are not changed afterwards, except through the copy that Host
    // owns.
    explicit Host(Options options) : m_opt(std::move(options)) {}

    int Run();

private:
    bool WaitFor(Outcome& outcome);
    // The traffic and basic-configuration queries, which never call back for a silent device.
    bool WaitForStatusQuery(Outcome& outcome);
    int Caps();
    int SysInfo();
    int Clients();
    int Traffic();
    int Basic();
    int System(int type);
    int Command();
    int Upgrade();
    CFTPServer* FtpServer();

    Options m_opt;
    host::ModuleHandle m_module;
    host::HostWindows m_windows;
    // Configured lazily by FtpServer, at most once per run.
    CFTPServer m_ftp;
    bool m_ftpConfigured = false;
};

// A timeout is reported on standard error only. The outcome stays valid for the rest of the
// process, so a late callback is simply ignored.
bool Host::WaitFor(Outcome& outcome) {
    if (host::WaitForCallback(outcome, m_opt.waitSeconds))
        return true;
    std::fprintf(stderr, "plughost: no answer from the module within %d s\n", m_opt.waitSeconds);
    return false;
}

bool Host::WaitForStatusQuery(Outcome& outcome) {
    // Waiting longer than the module's request can take would only keep the person waiting.
    const int seconds = m_opt.waitGiven ? m_opt.waitSeconds : kStatusQueryWaitSeconds;
    if (host::WaitForCallback(outcome, seconds))
        return true;
    std::fprintf(stderr,
                 "plughost: the device did not answer within %d s; check its address (--device "
                 "%s), its SNMP port (--port %d) and the communities (--read-community, "
                 "--write-community)\n",
                 seconds, m_opt.device.c_str(), m_opt.port);
    return false;
}

// Gives null without --ftp-user, and the module then falls back to the registry's FTP settings.
// The first call adds the user and sets the advertised address; later calls, from Run and from the
// commands, return the same object unchanged. The password comes from the environment variable at
// that first call, and an unset variable means an empty password.
CFTPServer* Host::FtpServer() {
    if (m_opt.ftpUser.empty())
        return nullptr;
    if (!m_ftpConfigured) {
        m_ftp.AddUser(m_opt.ftpUser.c_str(), Env(m_opt.ftpPasswordEnv.c_str()).c_str(),
                      m_opt.ftpHome.c_str());
        m_ftp.SetIpAddress(m_opt.ftpAddress.c_str());
        m_ftpConfigured = true;
    }
    return &m_ftp;
}

int Host::Caps() {
    // Zero-initialized so that fields the module leaves alone print as empty text or 0. Caps
    // returns 0 whatever result the export gives.
    PlugModuleCaps caps{};
    const int result = m_module.Api().GetModuleCaps(&caps);
    Print("result", static_cast<long>(result));
    Print("model", caps.szModel);
    Print("description", caps.szDescription);
    Print("band", caps.szBand);
    Print("oid prefix", caps.szOidPrefix);
    Print("capability 1", static_cast<long>(caps.nCapability1));
    Print("capability 2", static_cast<long>(caps.nCapability2));
    Print("capability 3", static_cast<long>(caps.nCapability3));
    return 0;
}

int Host::SysInfo() {
    char firmware[256] = {};
    char mac[256] = {};
    uint32_t mask = 0;
    m_module.Api().GetSystemInfo(m_opt.device.c_str(), firmware, mac, &mask);
    in_addr address{};
    // The mask is taken as already in network order and is stored directly into s_addr for
    // inet_ntop.
    address.s_addr = mask;
    char dotted[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, dotted, sizeof(dotted));
    Print("device", m_opt.device);
    Print("firmware version", firmware);
    Print("mac address", mac);
    Print("subnet mask", dotted);
    // The export gives no failure indication: buffers left empty say only that no values came
    // back (the device may have been silent or refused the request).
    if (firmware[0] == '\0' && mac[0] == '\0') {
        std::fprintf(stderr, "plughost: %s\n", kNoValues);
        return 1;
    }
    return 0;
}

int Host::Clients() {
    Outcome& outcome = host::NewCallbackOutcome();
    // The outcome goes in as the user value, which OnClients receives and checks with Waiting.
    m_module.Api().GetClinetInfor(m_opt.device.c_str(), &OnClients, nullptr, &outcome);
    if (!WaitFor(outcome))
        return 1;
    return outcome.failed ? 1 : 0;
}

int Host::Traffic() {
    Outcome& outcome = host::NewCallbackOutcome();
    m_module.Api().GetTrafficInfor(m_opt.device.c_str(), &OnTraffic, nullptr, &outcome);
    if (!WaitForStatusQuery(outcome))
        return 1;
    return outcome.failed ? 1 : 0;
}

int Host::Basic() {
    Outcome& outcome = host::NewCallbackOutcome();
    // The optional TEXT argument; without it an empty string is passed, and it comes back as the
    // status record's extra.
    const std::string text = m_opt.args.size() > 1 ? m_opt.args[1] : "";
    m_module.Api().GetBasicConfigInfor(m_opt.device.c_str(), &OnBasic, text.c_str(), &outcome);
    if (!WaitForStatusQuery(outcome))
        return 1;
    return outcome.failed ? 1 : 0;
}

// type 1 is restart and type 2 is reset. The module reports a failure by throwing a CException
// pointer, which is described, then freed with Delete, and gives exit status 1.
int Host::System(int type) {
    try {
        const int result = m_module.Api().SystemCmd(m_opt.device.c_str(), type);
        Print("result", static_cast<long>(result));
        return 0;
    } catch (CException* e) {
        Print("error", host::DescribeException(e));
        e->Delete();
    }
    return 1;
}

int Host::Command() {
    int command = 0;
    // A missing, non-numeric or out-of-range number is a usage error (exit status 2), and the
    // module is not called.
    if (m_opt.args.size() < 2 || !ParseNumber(m_opt.args[1].c_str(), -1000, 1000, &command)) {
        std::fprintf(stderr, "plughost: cmd needs a command number\n");
        return 2;
    }
    const std::string argument = m_opt.args.size() > 2 ? m_opt.args[2] : "";
    void* callback = nullptr;
    // The command number chooses the callback shape. Numbers with no case leave callback null, and
    // the result is printed without waiting. Every callback is passed through the same untyped
    // parameter, so it is cast to void*.
    switch (command) {
    case 0:
    case 3:
        callback = reinterpret_cast<void*>(&OnSurvey);
        break;
    case 2:
        callback = reinterpret_cast<void*>(&OnDeviceQuery);
        break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
        callback = reinterpret_cast<void*>(&OnResult);
        break;
    default:
        break;
    }
    Outcome& outcome = host::NewCallbackOutcome();
    try {
        const int result = m_module.Api().CmdAPI(command, m_opt.device.c_str(), argument.c_str(),
                                                 &outcome, callback);
        Print("result", static_cast<long>(result));
    } catch (CException* e) {
        Print("error", host::DescribeException(e));
        e->Delete();
        // A thrown failure ends the command at once, without waiting for a callback.
        return 1;
    }
    if (callback == nullptr)
        return 0;
    if (!WaitFor(outcome))
        return 1;
    return outcome.failed ? 1 : 0;
}

// args holds "upgrade", the firmware file and at least one address, so fewer than 3 entries is a
// usage error.
int Host::Upgrade() {
    if (m_opt.args.size() < 3) {
        std::fprintf(stderr, "plughost: upgrade needs a firmware file and device addresses\n");
        return 2;
    }
    const std::string firmware = m_opt.args[1];
    CListCtrl& list = m_windows.DeviceList();
    for (size_t i = 2; i < m_opt.args.size(); ++i)
        m_windows.AddDevice(m_opt.args[i], "KWR-5170", "", m_opt.mask);
    // The device list shows what the host knows of each device: its MAC address and firmware.
    for (int row = 0; row < list.GetItemCount(); ++row) {
        char fw[256] = {};
        char mac[256] = {};
        uint32_t mask = 0;
        m_module.Api().GetSystemInfo(m_windows.Cell(row, host::kColIp).c_str(), fw, mac, &mask);
        list.SetItemText(row, host::kColMac, mac);
        list.SetItemText(row, host::kColFirmware, fw);
    }
    // A progress line whenever a row's stage or status changes.
    std::vector<std::string> seen(static_cast<size_t>(list.GetItemCount()));
    auto report = [&]() {
        for (int row = 0; row < list.GetItemCount(); ++row) {
            std::string now =
                m_windows.Cell(row, host::kColStage) + "\t" + m_windows.Cell(row, host::kColStatus);
            if (now == seen[static_cast<size_t>(row)])
                continue;
            seen[static_cast<size_t>(row)] = now;
            std::printf("progress: %s stage=\"%s\" status=\"%s\"\n",
                        m_windows.Cell(row, host::kColIp).c_str(),
                        m_windows.Cell(row, host::kColStage).c_str(),
                        m_windows.Cell(row, host::kColStatus).c_str());
        }
        std::fflush(stdout);
    };
    // A timer procedure cannot capture, so the captureless lambda converts to a function pointer
    // and reaches report through this static. It is cleared afterwards so it no longer refers to
    // this frame's locals.
    static std::function<void()> s_report;
    s_report = report;
    // Calls s_report every 50 ms whenever timer messages are dispatched during the upgrade call.
    const UINT_PTR timer =
        SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) { s_report(); });
    // Stays -1 when the export throws, so the run then counts as failed.
    int result = -1;
    try {
        result = m_module.Api().UpgradeFirmware(FtpServer(), &list, nullptr, firmware.c_str(),
                                                m_opt.settingsTimeout, m_opt.updateTimeout,
                                                m_opt.extraWait, m_opt.rebootWait);
    } catch (CException* e) {
        Print("error", host::DescribeException(e));
        e->Delete();
    }
    // The timer is stopped before the last report, and that report then prints any change made
    // since the last tick.
    KillTimer(nullptr, timer);
    report();
    s_report = nullptr;
    Print("result", static_cast<long>(result));
    // Success needs a result of 0 and every row's status exactly "OK". For example, result 0 with
    // one row showing "Fail" gives exit status 1.
    bool allOk = result == 0;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const std::string status = m_windows.Cell(row, host::kColStatus);
        std::printf("status %s: %s\n", m_windows.Cell(row, host::kColIp).c_str(), status.c_str());
        allOk = allOk && status == "OK";
    }
    return allOk ? 0 : 1;
}

// The order matters. The message-box handler and the windows come first so that the module has a
// log receiver. The registry is written before the module loads, because the module reads those
// settings. The FTP server and SNMP parameters are set before any command runs.
int Host::Run() {
    // Each message box is printed and answered with the platform's default answer for its type, so
    // a run never waits for a person.
    platform::SetMessageBoxHandler([](const platform::MessageBoxRequest& box) {
        std::printf("message box: %s\n", static_cast<LPCTSTR>(box.text));
        std::fflush(stdout);
        return platform::DefaultMessageBoxAnswer(box.type);
    });
    if (!m_windows.Create()) {
        std::fprintf(stderr, "plughost: cannot create the host windows\n");
        return 1;
    }
    // Each log line the receiver gets is printed at once and flushed, so log lines keep their
    // order among the command's output.
    m_windows.Receiver().m_onLine = [](const std::string& line) {
        std::printf("log: %s\n", line.c_str());
        std::fflush(stdout);
    };
    if (!WriteRegistry(m_opt)) {
        std::fprintf(stderr, "plughost: cannot write the registry settings\n");
        return 1;
    }
    std::string error;
    const std::string path = m_opt.module.empty() ? host::DefaultModulePath() : m_opt.module;
    if (!m_module.Load(path, &error)) {
        std::fprintf(stderr, "plughost: cannot load %s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    g_api = &m_module.Api();
    const host::PlugApi& api = m_module.Api();
    api.SetFtpServer(FtpServer());
    api.SetSnmpParameter(host::AddressToNetworkOrder(m_opt.device), m_opt.readCommunity.c_str(),
                         m_opt.writeCommunity.c_str(), m_opt.port, m_opt.timeout);

    // main guarantees args is not empty and that the command is one CommandHelp knows.
    const std::string& command = m_opt.args[0];
    // Stays 2 when no branch matches, the same status main uses for a usage error.
    int rc = 2;
    if (command == "caps")
        rc = Caps();
    else if (command == "sysinfo")
        rc = SysInfo();
    else if (command == "clients")
        rc = Clients();
    else if (command == "traffic")
        rc = Traffic();
    else if (command == "basic")
        rc = Basic();
    else if (command == "restart")
        rc = System(1);
    else if (command == "reset")
        rc = System(2);
    else if (command == "cmd")
        rc = Command();
    else if (command == "upgrade")
        rc = Upgrade();
    else if (host::IsConfigCommand(command))
        rc = host::RunConfigCommand(api, m_opt.device, m_opt.args);
    else if (command == "multi-config")
        rc = host::RunMultiConfigCommand(api, FtpServer(), m_opt.device, m_opt.args,
                                         m_opt.waitSeconds);
    else if (command == "window")
        rc = host::RunWindowCommand(api, FtpServer(), m_opt.args, m_opt.waitSeconds);
    else
        std::fprintf(stderr, "plughost: unknown command %s\n%s", command.c_str(), kUsage);
    // Output is flushed before the module unloads. The module goes before the windows, since its
    // log receiver is one of those windows.
    std::fflush(stdout);
    m_module.Unload();
    m_windows.Destroy();
    return rc;
}

} // namespace

// Options are read up to the first argument that does not start with "--"; that argument is the
// command, and the rest belong to it.
int main(int argc, char** argv) {
    Options opt;
    // The environment is read before the loop, so a --read-community or --write-community option
    // overrides it wherever it appears.
    opt.readCommunity = Env("KWR_READ_COMMUNITY");
    opt.writeCommunity = Env("KWR_WRITE_COMMUNITY");
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Consumes the next argument, advancing i past it. An option with nothing after it exits
        // with status 2.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "plughost: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        auto number = [&](const char* name, long min, long max, int* out) {
            if (!ParseNumber(value(name), min, max, out)) {
                std::fprintf(stderr, "plughost: bad value for %s\n", name);
                std::exit(2);
            }
        };
        // A --help placed before the command prints the general usage; after the command, it asks
        // for that command's help instead.
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--module") {
            opt.module = value("--module");
        } else if (arg == "--device") {
            opt.device = value("--device");
        } else if (arg == "--port") {
            number("--port", 1, 65535, &opt.port);
        } else if (arg == "--read-community") {
            opt.readCommunity = value("--read-community");
        } else if (arg == "--write-community") {
            opt.writeCommunity = value("--write-community");
        } else if (arg == "--timeout") {
            number("--timeout", 1, 360000, &opt.timeout);
        } else if (arg == "--wait") {
            number("--wait", 1, 86400, &opt.waitSeconds);
            opt.waitGiven = true;
        } else if (arg == "--ftp-address") {
            opt.ftpAddress = value("--ftp-address");
        } else if (arg == "--ftp-user") {
            opt.ftpUser = value("--ftp-user");
        } else if (arg == "--ftp-password-env") {
            opt.ftpPasswordEnv = value("--ftp-password-env");
        } else if (arg == "--ftp-home") {
            opt.ftpHome = value("--ftp-home");
        } else if (arg == "--settings-timeout") {
            number("--settings-timeout", 0, 360000, &opt.settingsTimeout);
        } else if (arg == "--update-timeout") {
            number("--update-timeout", 0, 360000, &opt.updateTimeout);
        } else if (arg == "--extra-wait") {
            number("--extra-wait", 0, 360000, &opt.extraWait);
        } else if (arg == "--reboot-wait") {
            number("--reboot-wait", 0, 360000, &opt.rebootWait);
        } else if (arg == "--reg-ftp-method" || arg == "--reg-ftp-port") {
            int n = 0;
            number(arg.c_str(), 0, 65535, &n);
            opt.regNumbers.emplace_back(arg == "--reg-ftp-method" ? "FtpMethod" : "FtpPort",
                                        static_cast<DWORD>(n));
        } else if (arg == "--reg-ftp-user") {
            opt.regTexts.emplace_back("FtpUserName", value("--reg-ftp-user"));
        } else if (arg == "--reg-ftp-password-env") {
            // The option names an environment variable. Its value is stored exactly as found, and
            // is empty when the variable is unset.
            opt.regTexts.emplace_back("FtpPassword", Env(value("--reg-ftp-password-env")));
        } else if (arg == "--reg-ftp-remote-ip") {
            opt.regTexts.emplace_back("RemoteFtpIpAddress", value("--reg-ftp-remote-ip"));
        } else if (arg == "--mask") {
            opt.mask = value("--mask");
        } else if (arg.rfind("--", 0) == 0) {
            std::fprintf(stderr, "plughost: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else {
            // Everything from the command onward is kept, and parsing stops.
            opt.args.assign(argv + i, argv + argc);
            break;
        }
    }
    if (opt.args.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // An unknown command and a request for help are answered before anything is loaded.
    const std::string help = CommandHelp(opt.args[0]);
    if (help.empty()) {
        std::fprintf(stderr, "plughost: unknown command %s\n%s", opt.args[0].c_str(), kUsage);
        return 2;
    }
    if (AsksForHelp(opt.args)) {
        std::fputs(help.c_str(), stdout);
        return 0;
    }
    if (host::AddressToNetworkOrder(opt.device) == 0 && opt.device != "0.0.0.0") {
        std::fprintf(stderr, "plughost: --device wants a dotted IPv4 address\n");
        return 2;
    }
    // Without an option or an environment value, the community comes from the platform settings,
    // with a built-in fallback.
    if (opt.readCommunity.empty())
        opt.readCommunity =
            static_cast<LPCTSTR>(platform::GetSetting("Module", "FactoryReadCommunity", "tolvex"));
    if (opt.writeCommunity.empty())
        opt.writeCommunity = static_cast<LPCTSTR>(
            platform::GetSetting("Module", "FactoryWriteCommunity", "gurnash"));
    // Host takes over the options, and its return value becomes the exit status.
    Host host(std::move(opt));
    return host.Run();
}
