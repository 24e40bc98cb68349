#include "host/window_command.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "host/host_env.h"
#include "host/window_access.h"
#include "host/window_script.h"
#include "platform/msg_loop.h"

namespace host {

namespace {

// Opens the window the way the host does; false (after saying so) when it did not open.
bool OpenWindow(const PlugApi& api, CFTPServer* pFtpServer) {
    try {
        api.Init(nullptr, nullptr, nullptr, pFtpServer);
    } catch (CException* e) {
        // The module's own failure (a stored FTP password it cannot read): its text.
        std::printf("error: %s\n", DescribeException(e).c_str());
        e->Delete();
        return false;
    }
    WindowAccess window(WindowAccess::FindFrame());
    if (!window.IsOpen() || !window.Bar()) {
        std::printf("error: the window did not open\n");
        return false;
    }
    api.Show();
    return true;
}

// Closes the window; a page still busy refuses, so its request gets the time the caller allows.
int CloseWindow(const PlugApi& api, int waitSeconds) {
    int exitCode = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    while ((exitCode = api.Exit()) == 0 && std::chrono::steady_clock::now() < deadline)
        platform::PumpUntil([] { return false; }, std::chrono::milliseconds(1000));
    std::printf("exit: %d\n", exitCode);
    return exitCode;
}

} // namespace

int RunWindowCommand(const PlugApi& api, CFTPServer* pFtpServer,
                     const std::vector<std::string>& args, int waitSeconds) {
    const bool bScript = args.size() >= 2 && args[1] == "--script";
    if (bScript && args.size() != 3) {
        std::fprintf(stderr, "plughost: window --script wants one FILE (- for standard input)\n");
        return 2;
    }
    std::ifstream file;
    if (bScript && args[2] != "-") {
        file.open(args[2]);
        if (!file) {
            std::fprintf(stderr, "plughost: cannot read the script %s\n", args[2].c_str());
            return 2;
        }
    }
    if (!OpenWindow(api, pFtpServer))
        return 1;
    int rc = 0;
    if (bScript) {
        rc = RunWindowScript(args[2] == "-" ? std::cin : file, waitSeconds);
    } else {
        // The short form: each named page, once it is idle, as a script of its own.
        std::vector<std::string> pages(args.begin() + 1, args.end());
        if (pages.empty())
            pages.push_back("Information");
        for (const std::string& page : pages) {
            std::printf("page: %s\n", page.c_str());
            std::istringstream script("page " + page + "\nwait\ndump\n");
            rc |= RunWindowScript(script, waitSeconds);
        }
    }
    std::fflush(stdout);
    return CloseWindow(api, waitSeconds) == 1 ? rc : 1;
}

} // namespace host
