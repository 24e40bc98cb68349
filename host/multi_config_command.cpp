/*
 * Runs the multi-config command: it works out the work folder from the template path, then checks
 * the FTP server's home folder against it or sets the home folder to it. It builds the address and
 * argument texts and issues command 9 through the module API. The module answers through OnResult,
 * which prints the status record and the result line and fills the CallbackOutcome that
 * WaitForCallback waits on. After the answer the host keeps pumping messages until the device's
 * upload file has left the work folder, so the module stays loaded during the transfer.
 */
#include "host/multi_config_command.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/ftp_server.h"
#include "platform/msg_loop.h"

namespace host {

namespace {

namespace fs = std::filesystem;

const char kMultiConfigHelp[] =
    "usage: plughost [options] multi-config TEMPLATE [FIELD2 [FIELD3 [ARGFIELD]]]\n"
    "\n"
    "Configures the device from the configuration template TEMPLATE (device command 9) with\n"
    "the device's transfers going through a real FTP server: the host's FTP-server object\n"
    "(--ftp-user, --ftp-address, --ftp-home, the password from --ftp-password-env) must describe\n"
    "a server that serves the work folder, the \"Temp\" folder beside the template's folder.\n"
    "FIELD2 and FIELD3 are the second and third fields of the address text, ARGFIELD the first\n"
    "field of the argument text.\n"
    "\n"
    "Prints \"work folder: DIR\", the status record and the \"result: OVER|...\" or\n"
    "\"result: FAIL|...\" line. Exit status 1 for FAIL or no answer within --wait seconds,\n"
    "2 for a usage error.\n";

// The module calls this through a raw function pointer, and user is the CallbackOutcome passed
// alongside it. Once the outcome is marked abandoned, nothing is printed or changed.
void OnResult(PlugStatusInfo* status, const char* result, void* user) {
    auto* outcome = static_cast<CallbackOutcome*>(user);
    if (outcome->abandoned)
        return;
    if (status != nullptr) {
        std::printf("failed: %d\n", static_cast<int>(status->nFailed));
        if (status->pszMessage)
            std::printf("message: %s\n", status->pszMessage);
        if (status->pszDevice)
            std::printf("device: %s\n", status->pszDevice);
    }
    // A null result prints as an empty result line, which then counts as failed because it does
    // not begin with OVER.
    const std::string line = result ? result : "";
    std::printf("result: %s\n", line.c_str());
    std::fflush(stdout);
    // rfind at position 0 is a prefix test. Success needs the result to begin with OVER and, when
    // a status record came, nFailed to be 0. For example, "OVER|..." with nFailed 2 is still a
    // failure.
    outcome->failed = line.rfind("OVER", 0) != 0 || (status != nullptr && status->nFailed != 0);
    // done is set only after failed has been settled.
    outcome->done = true;
}

std::string FolderOf(const std::string& path) {
    // Returns the text before the last '/' or '\\', so "a/b/c.tpl" gives "a/b". A path without a
    // separator gives an empty string.
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code ec;
    // Asks first whether both paths name the same existing entry. If that fails, for example when
    // a folder does not exist yet, it compares the weakly canonical forms instead. Empty canonical
    // forms never count as a match.
    if (fs::equivalent(a, b, ec))
        return true;
    const fs::path ca = fs::weakly_canonical(a, ec);
    const fs::path cb = fs::weakly_canonical(b, ec);
    return !ca.empty() && ca == cb;
}

} // namespace

const char* MultiConfigCommandHelp() {
    return kMultiConfigHelp;
}

std::string MultiConfigWorkFolder(const std::string& templatePath) {
    // As the module finds it: a relative template path starts from the current folder.
    std::error_code ec;
    const fs::path absolute = fs::absolute(templatePath, ec);
    // Applies FolderOf twice, giving the template's folder and then its parent, and appends Temp:
    // "/data/tpl/a.dcf" gives "/data/Temp". If absolute fails, the path is used as given.
    return FolderOf(FolderOf(ec ? templatePath : absolute.string())) + "/Temp";
}

int RunMultiConfigCommand(const PlugApi& api, CFTPServer* pFtpServer, const std::string& device,
                          const std::vector<std::string>& args, int waitSeconds) {
    // args[0] is the command name, so 2 to 5 entries allow TEMPLATE plus up to three optional
    // fields.
    if (args.size() < 2 || args.size() > 5 || args[1].empty()) {
        std::fprintf(stderr, "plughost: multi-config needs a template file\n");
        return 2;
    }
    const std::string& templatePath = args[1];
    const std::string workFolder = MultiConfigWorkFolder(templatePath);
    std::printf("work folder: %s\n", workFolder.c_str());
    if (pFtpServer != nullptr) {
        // The module points the FTP user's home folder at the work folder; the real server
        // beside the host must already serve that folder for the device's transfers to land.
        CString user, password, home;
        pFtpServer->GetCurrentUser(user, password);
        pFtpServer->GetHomeDir(user, home);
        // An unset home folder is pointed at the work folder. A home folder that is already set
        // must name the work folder, or the run stops as a usage error before any module call.
        if (home.IsEmpty()) {
            pFtpServer->UpdateHomeDir(user, workFolder.c_str());
        } else if (!SameFolder(static_cast<LPCTSTR>(home), workFolder)) {
            std::fprintf(stderr,
                         "plughost: the FTP server's folder (--ftp-home %s) must be the work "
                         "folder %s\n",
                         static_cast<LPCTSTR>(home), workFolder.c_str());
            return 2;
        }
    }
    std::string address = device;
    // The address is the device alone, or device|FIELD2|FIELD3. FIELD3 is empty when only FIELD2
    // is given, as in "dev|x|".
    if (args.size() > 2)
        address += "|" + args[2] + "|" + (args.size() > 3 ? args[3] : std::string());
    // The argument is ARGFIELD|TEMPLATE, with an empty first field when ARGFIELD is absent, as in
    // "|/data/tpl/a.dcf".
    const std::string argument = (args.size() > 4 ? args[4] : std::string()) + "|" + templatePath;

    CallbackOutcome& outcome = NewCallbackOutcome();
    // Starts as failed, so a run whose callback never settles the flag still counts as a failure.
    outcome.failed = true;
    try {
        api.CmdAPI(9, address.c_str(), argument.c_str(), &outcome,
                   reinterpret_cast<void*>(&OnResult));
    } catch (CException* e) {
        // The module reports a failure of its own by throwing a CException pointer; its text is
        // printed and the exception deleted.
        std::printf("error: %s\n", DescribeException(e).c_str());
        e->Delete();
        return 1;
    }
    if (!WaitForCallback(outcome, waitSeconds)) {
        std::fprintf(stderr, "plughost: no answer from the module within %d s\n", waitSeconds);
        // A timeout returns 1 without waiting for the upload file.
        return 1;
    }
    // The device fetches the new configuration after it has acknowledged the run's end; the
    // module keeps the file until the FTP server has read it (or its grace runs out), so the
    // host stays until then rather than unloading the module under the transfer.
    const std::string upload = workFolder + "/u" + device + "_.dcf";
    std::error_code ec;
    // The pump runs until u<device>_.dcf no longer exists in the work folder or waitSeconds have
    // passed.
    platform::PumpUntil([&] { return !fs::exists(upload, ec); }, std::chrono::seconds(waitSeconds));
    // Only the callback's outcome decides the exit status; whether the upload file disappeared
    // does not count.
    return outcome.failed ? 1 : 0;
}

} // namespace host
