#pragma once
// The SNMP side of devsim: net-snmp's agent library as a standalone agent without any system
// configuration, one UDP endpoint per simulated device, and the control channel served from the
// same loop.

#include <string>

namespace devsim {

// Sets net-snmp up (no configuration files, no persistent state outside a private folder, no
// MIB files), opens the endpoints and the control channel. Returns false with a reason.
bool StartAgent(std::string* error);
// Serves until RequestStop(); then closes everything StartAgent opened.
void RunAgent();
void RequestStop();
// Removes the private state folder (also when the start failed half-way).
void RemoveStateDir();
int BoundPort();

// The control channel's one-line commands (see README.md); the reply's last line is "OK..." or
// "ERR ...". Runs on the agent's thread.
std::string HandleControlCommand(const std::string& line);
bool StartControl(const std::string& path, std::string* error);
void StopControl();

} // namespace devsim
