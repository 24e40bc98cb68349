// Local-address selection: which address of this PC the device can reach.
//
// When the device must fetch a file from the PC, or put one there, it is told a PC address in its
// own network. The choice is made first from the PC's IPv4 interfaces (the first whose network,
// under its own netmask, equals the device's network under the device mask) and then from the
// PC's Ethernet adapters and their gateways.
//
// Where the lists come from is a NetworkInfoSource: the system one reads getifaddrs and the
// routing table; tests install fixed lists. The device parameters that the application object
// keeps (device address, last-read LAN mask and information-page address) come through a
// LocalAddressParams provider that the plug-in layer installs.
#pragma once

#include <utility>
#include <vector>

#include "platform/cstring.h"
#include "platform/win_types.h"

class CWnd;

struct LocalInterfaceInfo {
    CString strAddress; // dotted IPv4
    CString strNetmask; // dotted IPv4
};

struct EthernetAdapterInfo {
    CString strName;
    std::vector<LocalInterfaceInfo> addresses; // in the order the system lists them
    CString strGateway;                        // first gateway; "0.0.0.0" when there is none
};

class NetworkInfoSource {
public:
    virtual ~NetworkInfoSource() = default;
    // The PC's IPv4 interfaces (loopback included), in system order; FALSE when they cannot be
    // listed.
    virtual BOOL GetInterfaces(std::vector<LocalInterfaceInfo>& list) = 0;
    // The PC's Ethernet adapters; FALSE when they cannot be listed.
    virtual BOOL GetEthernetAdapters(std::vector<EthernetAdapterInfo>& list) = 0;
};

// The source in use; nullptr restores the system source. The caller keeps ownership.
void SetNetworkInfoSource(NetworkInfoSource* pSource);
NetworkInfoSource& GetNetworkInfoSource();

// The device parameters of the application object.
class LocalAddressParams {
public:
    virtual ~LocalAddressParams() = default;
    virtual CString GetDeviceIp() const = 0; // the address the host set
    virtual void SetDeviceIp(const CString& strIp) = 0;
    virtual CString GetInfoIp() const = 0;  // last read by System Information; may be empty
    virtual CString GetLanMask() const = 0; // last read by the LAN page; may be empty
};
// Installs the provider (nullptr: none; FillLocalServerIp then finds nothing).
void SetLocalAddressParams(LocalAddressParams* pParams);

// Fills the list with the PC's interfaces; returns the count (0 when they cannot be listed).
int GetLocalInterfaces(std::vector<LocalInterfaceInfo>& list);

// Writes the address facing the managed device into the control; FALSE leaves it unchanged.
// A device address "0.0.0.0" is replaced (in the application object) by the information-page
// address when that is known.
BOOL FillLocalServerIp(CWnd* pEdit);
// The same choice for the application object's device, as a text.
BOOL FindLocalServerIp(CString& strResult);
// The address facing a device with the given address and mask; FALSE leaves strResult unchanged.
// An empty mask (not read from the device yet) matches an interface whose own subnet holds the
// device address.
BOOL GetLocalServerIp(CString& strResult, const CString& strDeviceIp, const CString& strDeviceMask);
// As GetLocalServerIp with the mask 255.255.255.0 and the adapter fallback for this device.
BOOL GetLocalServerIpFor(CString& strResult, const CString& strDeviceIp);
BOOL IsSameSubnet24(const CString& strIpA, const CString& strIpB);
// An Ethernet adapter address facing its default gateway, else a fallback (see the .cpp); empty
// when there is no Ethernet adapter.
CString FindAdapterIp();
CString FindAdapterIpFor(const CString& strDeviceIp);

// Parsers of the system source, exposed for tests: the default gateway of each interface from
// the text of /proc/net/route (first default route per interface).
std::vector<std::pair<CString, CString>> ParseDefaultGateways(const CString& strRouteTable);
