// plughost's "multi-config" command: configures the device from a template (the module's device
// command 9) with the device's transfers going through a real FTP server, and prints the result.
#pragma once

#include <string>
#include <vector>

#include "host/host_env.h"

namespace host {

// The --help text of the command.
const char* MultiConfigCommandHelp();

// args: "multi-config", TEMPLATE, then optionally the second and third fields of the address
// text and the first field of the argument text. The FTP server that the host's FTP-server object
// describes must serve the run's work folder: the "Temp" folder beside the template's folder.
// Prints "work folder: DIR", the status record and "result: OVER|..." or "result: FAIL|...".
// Returns 0 for OVER, 1 for FAIL or no answer, 2 for a usage error.
int RunMultiConfigCommand(const PlugApi& api, CFTPServer* pFtpServer, const std::string& device,
                          const std::vector<std::string>& args, int waitSeconds);

// The work folder of a run with the template: the "Temp" folder in the parent of the template's
// folder (without a trailing separator).
std::string MultiConfigWorkFolder(const std::string& templatePath);

} // namespace host
