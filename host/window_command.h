// plughost's "window" command: opens the module's configuration window on the device as the
// host does, uses it, and closes it again.
//
//   window --script FILE     runs a window script (host/window_script.h); "-" reads standard input
//   window [PAGE...]         the short form: for each shortcut-bar item (default Information),
//                            "page: PAGE", then the item clicked, the window waited for and dumped
#pragma once

#include <string>
#include <vector>

#include "host/host_env.h"

namespace host {

// The --help text of the command.
const char* WindowCommandHelp();

// args[0] is "window". Prints "exit: N" (PlugExit's answer) after closing the window. Returns 0
// when every step (or page) succeeded and the window closed, 1 otherwise, 2 for a usage error.
int RunWindowCommand(const PlugApi& api, CFTPServer* pFtpServer,
                     const std::vector<std::string>& args, int waitSeconds);

} // namespace host
