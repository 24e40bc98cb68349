/*
 * Runs the window command: it opens the module's window through the API, drives it with window
 * scripts and closes it again. Both forms go through RunWindowScript. The short form turns each
 * page name into a three-step script (page, wait, dump) and ORs the results together. OpenWindow
 * must succeed before any script runs. CloseWindow follows every script run, retrying Exit while
 * the module refuses, and its answer decides whether the scripts' result stands.
 */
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

const char kWindowHelp[] =
    "usage: plughost [options] window [PAGE...]\n"
    "       plughost [options] window --script FILE\n"
    "\n"
    "Opens the module's configuration window on the device as the host does, uses it and closes\n"
    "it again. The first form clicks each named shortcut-bar page (default Information) and\n"
    "prints \"page: PAGE\" and the page once it is idle. The second uses the window as scripted "
    "in\n"
    "FILE (- for standard input), one step a line:\n"
    "\n"
    "  page NAME               click the shortcut-bar item NAME\n"
    "  menu POPUP/ITEM         choose a menu command by its texts\n"
    "  type ID TEXT            replace the text of control ID by typing TEXT\n"
    "  pick ID TEXT            pick the combo-box or list-box entry TEXT\n"
    "  tick ID                 click check box or radio button ID\n"
    "  click ID                click button ID\n"
    "  row ID N                select row N (from 0) of list ID\n"
    "  check ID N              click the check box of row N of list ID\n"
    "  tab ID N                choose tab N of tab control ID\n"
    "  date ID VALUE           pick YYYY-MM-DD [HH:MM:SS] in date or time picker ID\n"
    "  answer BUTTON [TEXT]    answer the next message box (holding TEXT) with ok, cancel, yes,\n"
    "                          no, abort, retry or ignore\n"
    "  file PATH               answer the next file dialog with PATH (file - cancels it)\n"
    "  close                   close the newest pop-up with its title bar's close button\n"
    "  wait [SECONDS]          wait until the window is idle, at most SECONDS (else --wait)\n"
    "  dump                    print the caption, the page on show, the pop-ups and the status\n"
    "\n"
    "Message boxes print as \"message box: TEXT -> ANSWER\", status-line changes as\n"
    "\"status: TEXT\", control bytes escaped; \"exit: N\" tells what closing the window answered.\n"
    "A step that cannot be done ends the script with \"error: line N: REASON\".\n"
    "Exit status 1 when a step or page failed or the window did not close, 2 for a usage error.\n";

// Opens the window the way the host does; false (after saying so) when it did not open.
bool OpenWindow(const PlugApi& api, CFTPServer* pFtpServer) {
    try {
        // Init gets only the FTP-server object, with null for the other arguments. The frame is
        // then looked up among the top-level windows.
        api.Init(nullptr, nullptr, nullptr, pFtpServer);
    } catch (CException* e) {
        // The module's own failure (a stored FTP password it cannot read): its text.
        std::printf("error: %s\n", DescribeException(e).c_str());
        e->Delete();
        return false;
    }
    WindowAccess window(WindowAccess::FindFrame());
    // A frame without the shortcut bar counts as not opened.
    if (!window.IsOpen() || !window.Bar()) {
        std::printf("error: the window did not open\n");
        return false;
    }
    // Show is called only after both the frame and its bar have been found.
    api.Show();
    return true;
}

// Closes the window; a page still busy refuses, so its request gets the time the caller allows.
int CloseWindow(const PlugApi& api, int waitSeconds) {
    int exitCode = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    // Exit answers 0 while it refuses. After each refusal the loop pumps messages for a full
    // second, until Exit answers nonzero or the deadline passes. With waitSeconds 0, Exit is tried
    // exactly once.
    while ((exitCode = api.Exit()) == 0 && std::chrono::steady_clock::now() < deadline)
        platform::PumpUntil([] { return false; }, std::chrono::milliseconds(1000));
    std::printf("exit: %d\n", exitCode);
    return exitCode;
}

} // namespace

const char* WindowCommandHelp() {
    return kWindowHelp;
}

int RunWindowCommand(const PlugApi& api, CFTPServer* pFtpServer,
                     const std::vector<std::string>& args, int waitSeconds) {
    // The script form needs exactly three entries: window, --script and FILE.
    const bool bScript = args.size() >= 2 && args[1] == "--script";
    if (bScript && args.size() != 3) {
        std::fprintf(stderr, "plughost: window --script wants one FILE (- for standard input)\n");
        return 2;
    }
    std::ifstream file;
    // The script file is opened before the window, so a bad path fails as a usage error without
    // touching the module.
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
        // For "-" the ifstream stays unopened and standard input is read instead.
        rc = RunWindowScript(args[2] == "-" ? std::cin : file, waitSeconds);
    } else {
        // The short form: each named page, once it is idle, as a script of its own.
        std::vector<std::string> pages(args.begin() + 1, args.end());
        if (pages.empty())
            pages.push_back("Information");
        for (const std::string& page : pages) {
            std::printf("page: %s\n", page.c_str());
            // For the page Status this builds "page Status\nwait\ndump\n".
            std::istringstream script("page " + page + "\nwait\ndump\n");
            // The scripts' results are ORed, so one failing page leaves rc nonzero while later
            // pages still run.
            rc |= RunWindowScript(script, waitSeconds);
        }
    }
    std::fflush(stdout);
    // Only an Exit answer of 1 keeps the scripts' result. Any other answer, including 0 after the
    // deadline, makes the command return 1.
    return CloseWindow(api, waitSeconds) == 1 ? rc : 1;
}

} // namespace host
