// plughost's "window" command: opens the module's configuration window on the device, goes to
// the named pages through the shortcut bar as a person would, prints each page once it has
// settled, and closes the window again.
#pragma once

#include <string>
#include <vector>

#include "host/host_env.h"

namespace host {

// args[0] is "window", the rest are shortcut-bar item texts ("LAN", "Date and Time", ...).
// Prints "page: NAME" and the window's text dump per page, then "exit: N" (PlugExit's answer).
// Returns 0 when every page was found and the window closed, 1 otherwise.
int RunWindowCommand(const PlugApi& api, CFTPServer* pFtpServer,
                     const std::vector<std::string>& args, int waitSeconds);

} // namespace host
