// The window opened by the host through the module's exports (the module loaded by the
// platform's loader), against the simulated device: plughost's "window" command.
#include <gtest/gtest.h>

#if defined(KWR_HAVE_TEST_SUPPORT) && defined(KWR_PLUGHOST_PATH)

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/peers.h"

namespace {

struct HostRun {
    int status = -1;
    std::string out;
};

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs plughost to its end against a fresh simulated device; the exit status and what it printed.
HostRun RunWindowCommand(const std::vector<std::string>& pages) {
    HostRun run;
    kwr::test::DevsimPeer device;
    std::string error;
    EXPECT_TRUE(device.Start(&error)) << error;
    kwr::test::TempDir dir("kwr-ui-host");
    std::string command = "XDG_CONFIG_HOME=" + Quoted(dir.Path()) + " " +
                          Quoted(KWR_PLUGHOST_PATH) + " --port " + std::to_string(device.Port()) +
                          " --wait 20 window";
    for (const std::string& page : pages)
        command += " " + Quoted(page);
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (!pipe)
        return run;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        run.out.append(buffer, n);
    run.status = pclose(pipe);
    return run;
}

TEST(PlughostWindow, GoesToEachPageThroughTheBarAndCloses) {
    const HostRun run = RunWindowCommand({"LAN", "Date and Time", "Information"});
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.out;
    // Each page is named, then dumped under its caption once the window is idle.
    size_t at = 0;
    for (const char* expected :
         {"page: LAN\n", "caption: LAN\n", "page: Date and Time\n", "caption: Date and Time\n",
          "page: Information\n", "caption: Information\n", "exit: 1\n"}) {
        at = run.out.find(expected, at);
        EXPECT_NE(at, std::string::npos) << expected << "\n" << run.out;
    }
}

TEST(PlughostWindow, UnknownPageFailsButStillCloses) {
    const HostRun run = RunWindowCommand({"Grouping"});
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) << run.out;
    EXPECT_NE(run.out.find("error: line 1: no shortcut-bar item \"Grouping\""), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("exit: 1\n"), std::string::npos);
}

} // namespace

#endif
