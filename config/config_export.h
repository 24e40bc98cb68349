// The configuration text export: chosen groups of a device's settings read over SNMP and written
// as lower-case key=value lines (CR LF), system, then wireless, then security.
#pragma once

#include "platform/win_types.h"

class CSnmpSession;

// Aims a session of the configuration layer at a device: the plug-in layer installs a function
// that sets the address and the stored port, communities and time-out. Without one a session
// only takes the address (and keeps the layer's defaults). Returns the previous function.
using ConfigSessionAimer = void (*)(CSnmpSession& session, const char* device);
ConfigSessionAimer SetConfigSessionAimer(ConfigSessionAimer aimer);
void AimConfigSession(CSnmpSession& session, const char* device);

// The model the module manages ("KWR-5170"), and whether a model name is a dual-band one
// ("5580" at characters 5 to 8).
const char* ConfigModelName();
bool IsDualBandModelName(const char* model);

// Group bits.
constexpr BYTE kConfigGroupSystem = 1;
constexpr BYTE kConfigGroupWireless = 2;
constexpr BYTE kConfigGroupSecurity = 4;

// The export behind PlugGetConfigFile. Returns 0; every failure leaves as a thrown
// CVRException* (a failed request with its own text and code, a file error with -10000 after
// the file-error box). The file is written only after every chosen group was read, as a new
// file readable by its owner alone that replaces what the path held (a link is not followed).
int ExportDeviceConfigText(const char* pszDevice, const char* pszPath, BYTE nGroups);
