// devsim: a simulated access point for tests and for running the module without hardware.
// See README.md beside this file for the options and the control channel.

#include "tools/devsim/agent.h"
#include "tools/devsim/device.h"

#include <curl/curl.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// Printed to stdout for --help, and appended to stderr after an unknown option or a missing
// --data, both of which exit with status 2.
const char kUsage[] =
    "usage: devsim --data FILE [options]\n"
    "  --address A           first device address (default 127.0.0.1; loopback only)\n"
    "  --port N              UDP port (0 picks a free one; default 161)\n"
    "  --port-file PATH      write the bound port there when ready\n"
    "  --data FILE           snmprec data file (OID|TYPE|VALUE)\n"
    "  --mib FILE            object catalogue (name, OID, syntax, access, type; tab-separated)\n"
    "  --community-file FILE communities and v3 users from a file, one a line: read=T,\n"
    "                        write=T, v3-user=NAME:AUTH:AUTHPASS:PRIV:PRIVPASS (# comments);\n"
    "                        prefer it (or $KWR_READ_COMMUNITY and $KWR_WRITE_COMMUNITY) to\n"
    "                        the options below, which other users see in the process list\n"
    "  --community-read T    read community (default tolvex; or $KWR_READ_COMMUNITY)\n"
    "  --community-write T   write community (default gurnash; or $KWR_WRITE_COMMUNITY)\n"
    "  --v3-user NAME:AUTH:AUTHPASS:PRIV:PRIVPASS   (AUTH MD5|SHA|none, PRIV DES|AES|none)\n"
    "  --restart-silence MS  how long a restart keeps the device silent (default 3000)\n"
    "  --apply-silence MS    how long deviceSettingApply keeps it silent (default 0)\n"
    "  --trigger-delay MS    how long after its trigger a table's rows appear (default 0)\n"
    "  --advance-counters    the traffic counters grow every second\n"
    "  --frozen-clock        the device clock stands still between sets\n"
    "  --ftp-port N          port of the FTP server the device uses (default 21)\n"
    "  --tftp-port N         port of the TFTP server the log goes to (default 69)\n"
    "  --write-back FILE     write the objects there after every set\n"
    "  --set-log FILE        append one line per set PDU\n"
    "  --control PATH        control channel (Unix socket)\n"
    "  --config-file FILE    the configuration a backup puts on the FTP server\n"
    "                        (default: NAME-config.dcf beside the data file NAME.snmprec)\n"
    "  --log-file FILE       the system log the device uploads over TFTP\n"
    "  --devices N           simulate N devices on consecutive addresses, one port\n"
    "  --tables-visible      serve survey and client tables before their triggers\n"
    "  --trigger OID=PREFIX  setting OID fills the table under PREFIX\n"
    "  --fault SPEC          fault at start (control channel syntax, e.g. \"noreply 1.3.6.1.2\")\n";

bool IsLoopbackAddress(const std::string& a) {
    return a.rfind("127.", 0) == 0;
}

// An empty variable counts as unset, so KWR_READ_COMMUNITY= still gives the fallback.
std::string Env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// Reads "read=", "write=" and "v3-user=" lines; '#' starts a comment line.
bool ReadCommunityFile(const std::string& path, devsim::Options* opts, std::string* error) {
    // Each line is split at its first '='. Returning false stops the walk, with the error naming
    // path:line. The line arrives untrimmed, so a leading space becomes part of the key and the
    // line is rejected.
    return devsim::ForEachDataLine(path, error, [&](const std::string& line, int number) {
        size_t eq = line.find('=');
        std::string key = line.substr(0, eq);
        // With no '=' the value is empty, and an empty read or write value skips those branches
        // and gets the "expected" error. For example "read" and "read=" are both refused.
        std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        if (key == "read" && !value.empty()) {
            opts->communityRead = value;
        } else if (key == "write" && !value.empty()) {
            opts->communityWrite = value;
        } else if (key == "v3-user") {
            std::string why;
            auto u = devsim::ParseV3User(value, &why);
            if (!u) {
                *error = path + ":" + std::to_string(number) + ": " + why;
                return false;
            }
            opts->users.push_back(*u);
        } else {
            *error = path + ":" + std::to_string(number) + ": expected read=, write= or v3-user=";
            return false;
        }
        return true;
    });
}

} // namespace

int main(int argc, char** argv) {
    devsim::Options opts;
    // Communities: the options, else the file, else the environment, else the defaults.
    opts.communityRead = Env("KWR_READ_COMMUNITY", opts.communityRead.c_str());
    opts.communityWrite = Env("KWR_WRITE_COMMUNITY", opts.communityWrite.c_str());
    // Option values are held aside and applied after the community file, so the file cannot
    // override them.
    std::string optionRead, optionWrite, communityFile;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Consumes the next argument by advancing the loop index, so the loop does not see it
        // again. A missing value exits with 2.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "devsim: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        // Base 10, the whole text and an inclusive range. For example "--port 70000" or "--port
        // 0x10" exits with 2.
        auto number = [&](const char* name, long min, long max) {
            long v;
            if (!devsim::ParseNumber(value(name), min, max, &v)) {
                std::fprintf(stderr, "devsim: bad value for %s\n", name);
                std::exit(2);
            }
            return v;
        };
        // Filled by ParseV3User or ParseFault when they reject their text.
        std::string error;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--address") {
            opts.address = value("--address");
        } else if (arg == "--port") {
            opts.port = static_cast<int>(number("--port", 0, 65535));
        } else if (arg == "--port-file") {
            opts.portFile = value("--port-file");
        } else if (arg == "--data") {
            opts.dataFile = value("--data");
        } else if (arg == "--mib") {
            opts.mibFile = value("--mib");
        } else if (arg == "--community-read") {
            optionRead = value("--community-read");
        } else if (arg == "--community-write") {
            optionWrite = value("--community-write");
        } else if (arg == "--community-file") {
            communityFile = value("--community-file");
        } else if (arg == "--v3-user") {
            auto u = devsim::ParseV3User(value("--v3-user"), &error);
            if (!u) {
                std::fprintf(stderr, "devsim: %s\n", error.c_str());
                return 2;
            }
            opts.users.push_back(*u);
        } else if (arg == "--restart-silence") {
            opts.restartSilenceMs = static_cast<int>(number("--restart-silence", 0, 600000));
        } else if (arg == "--apply-silence") {
            opts.applySilenceMs = static_cast<int>(number("--apply-silence", 0, 600000));
        } else if (arg == "--trigger-delay") {
            opts.triggerDelayMs = static_cast<int>(number("--trigger-delay", 0, 600000));
        } else if (arg == "--advance-counters") {
            opts.advanceCounters = true;
        } else if (arg == "--frozen-clock") {
            opts.frozenClock = true;
        } else if (arg == "--ftp-port") {
            // The FTP and TFTP ports start at 1, unlike --port, which also takes 0.
            opts.ftpPort = static_cast<unsigned short>(number("--ftp-port", 1, 65535));
        } else if (arg == "--tftp-port") {
            opts.tftpPort = static_cast<unsigned short>(number("--tftp-port", 1, 65535));
        } else if (arg == "--write-back") {
            opts.writeBack = value("--write-back");
        } else if (arg == "--set-log") {
            opts.setLog = value("--set-log");
        } else if (arg == "--control") {
            opts.control = value("--control");
        } else if (arg == "--config-file") {
            opts.configFile = value("--config-file");
        } else if (arg == "--log-file") {
            opts.logFile = value("--log-file");
        } else if (arg == "--devices") {
            // Limited to 1 through 250 devices.
            opts.devices = static_cast<int>(number("--devices", 1, 250));
        } else if (arg == "--tables-visible") {
            opts.tablesVisible = true;
        } else if (arg == "--trigger") {
            // Split at the first '='. Without one, the whole text is the trigger and the table
            // stays empty, so the option is rejected. ParseOid needs two sub-identifiers on each
            // side, so "1=2" fails too.
            std::string t = value("--trigger");
            size_t eq = t.find('=');
            auto trig = devsim::ParseOid(t.substr(0, eq));
            auto table =
                eq == std::string::npos ? std::nullopt : devsim::ParseOid(t.substr(eq + 1));
            if (!trig || !table) {
                std::fprintf(stderr, "devsim: --trigger wants OID=PREFIX\n");
                return 2;
            }
            opts.extraTriggers.push_back({*trig, *table});
        } else if (arg == "--fault") {
            // Faults are parsed now, so a bad spec exits with 2 before anything starts.
            auto f = devsim::ParseFault(value("--fault"), &error);
            if (!f) {
                std::fprintf(stderr, "devsim: %s\n", error.c_str());
                return 2;
            }
            opts.faults.push_back(*f);
        } else {
            std::fprintf(stderr, "devsim: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    {
        std::string error;
        // Read after every option is known, so the file's v3 users follow the command-line users
        // in opts.users.
        if (!communityFile.empty() && !ReadCommunityFile(communityFile, &opts, &error)) {
            std::fprintf(stderr, "devsim: %s\n", error.c_str());
            return 2;
        }
    }
    // Command-line communities take precedence over the file and the environment.
    if (!optionRead.empty())
        opts.communityRead = optionRead;
    if (!optionWrite.empty())
        opts.communityWrite = optionWrite;
    // Checked after the loop, so --data may appear anywhere among the arguments.
    if (opts.dataFile.empty()) {
        std::fprintf(stderr, "devsim: --data is required\n%s", kUsage);
        return 2;
    }
    // The simulator answers on loopback only: it is a test double, not a device on a network.
    if (!IsLoopbackAddress(opts.address)) {
        std::fprintf(stderr, "devsim: --address must be a loopback address\n");
        return 2;
    }
    // Must come before any curl use by the simulator. It pairs with curl_global_cleanup at the end
    // of main.
    curl_global_init(CURL_GLOBAL_DEFAULT);

    std::string error;
    auto& sim = devsim::Simulator::Get();
    // Short-circuit order: the agent starts only if Init succeeds, and the control socket only if
    // --control was given. Any failure removes the state directory and exits with 1, not the 2
    // used for argument errors.
    if (!sim.Init(opts, &error) || !devsim::StartAgent(&error) ||
        (!opts.control.empty() && !devsim::StartControl(opts.control, &error))) {
        std::fprintf(stderr, "devsim: %s\n", error.c_str());
        devsim::RemoveStateDir();
        return 1;
    }
    if (!opts.portFile.empty()) {
        // The port goes to a .tmp file that is then renamed into place, so a test polling the path
        // never reads a half-written file.
        std::string tmp = opts.portFile + ".tmp";
        {
            std::ofstream out(tmp, std::ios::trunc);
            out << devsim::BoundPort() << "\n";
        }
        std::rename(tmp.c_str(), opts.portFile.c_str());
    }
    // Printed after the port file is written, so a caller may wait for either one.
    std::printf("devsim ready port=%d\n", devsim::BoundPort());
    std::fflush(stdout);

    // The teardown below runs only after this call returns.
    devsim::RunAgent();
    // Stop the transfer workers (curl aborts through the stopping flag) before leaving.
    sim.Devices().clear();
    curl_global_cleanup();
    return 0;
}
