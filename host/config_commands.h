// plughost's commands for the configuration-file exports: "get-config" (PlugGetConfigFile, the
// device's configuration as text), "set-config" (PlugSetConfigFile, a template imported to the
// device) and "parse" (PlugParseFile, a device configuration file turned into a template).
#pragma once

#include <string>
#include <vector>

#include "host/host_env.h"

namespace host {

// True for the names of the commands below.
bool IsConfigCommand(const std::string& command);

// The --help text of one of the commands.
const char* ConfigCommandHelp(const std::string& command);

// args[0] is the command's name. Returns 0 on success, 1 when the export reports a failure (for
// set-config also when the device refused a setting), 2 for a usage error.
int RunConfigCommand(const PlugApi& api, const std::string& device,
                     const std::vector<std::string>& args);

} // namespace host
