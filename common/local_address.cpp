/*
 * Finds which local IPv4 address the PC uses toward a device. Interface and adapter lists come
 * from the installed NetworkInfoSource, which by default reads getifaddrs and the kernel route
 * table. Each lookup first takes the first interface whose subnet holds the device
 * (MatchInterface). Failing that, it falls back to FindAdapter, which picks an Ethernet adapter's
 * address by its default gateway. FindLocalServerIp and FillLocalServerIp read the device address
 * and mask from the LocalAddressParams set with SetLocalAddressParams and return FALSE while none
 * is set; the other lookups take them as arguments.
 */
#include "common/local_address.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>
#include <netpacket/packet.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "common/validators.h"
#include "platform/wnd.h"

namespace {

const char kNoAddress[] = "0.0.0.0";
const char kMask24[] = "255.255.255.0";

// Any address that is missing or not IPv4, such as a null netmask, reads as 0.0.0.0.
CString DottedText(const sockaddr* pAddr) {
    if (!pAddr || pAddr->sa_family != AF_INET)
        return CString(kNoAddress);
    char szText[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(pAddr)->sin_addr, szText,
              sizeof szText);
    return CString(szText);
}

// The PC's interfaces from getifaddrs; the adapters are the Ethernet ones (hardware type
// ARPHRD_ETHER), their gateways the default routes of the routing table.
class SystemNetworkInfo : public NetworkInfoSource {
public:
    BOOL GetInterfaces(std::vector<LocalInterfaceInfo>& list) override {
        ifaddrs* pList = nullptr;
        if (getifaddrs(&pList) != 0)
            return FALSE;
        list.clear();
        for (ifaddrs* p = pList; p; p = p->ifa_next) {
            // Only IPv4 addresses of interfaces that are up are listed, one entry per address, so
            // an interface with two addresses appears twice.
            if (!p->ifa_addr || p->ifa_addr->sa_family != AF_INET || !(p->ifa_flags & IFF_UP))
                continue;
            list.push_back({DottedText(p->ifa_addr), DottedText(p->ifa_netmask)});
        }
        freeifaddrs(pList);
        return TRUE;
    }

    BOOL GetEthernetAdapters(std::vector<EthernetAdapterInfo>& list) override {
        ifaddrs* pList = nullptr;
        if (getifaddrs(&pList) != 0)
            return FALSE;
        std::set<std::string> ethernet;
        std::vector<std::string> order;
        for (ifaddrs* p = pList; p; p = p->ifa_next) {
            // The first pass names the Ethernet interfaces from their link-layer entries, keeping
            // the order in which names first appear; a name reported twice is added once.
            if (p->ifa_addr && p->ifa_addr->sa_family == AF_PACKET &&
                reinterpret_cast<const sockaddr_ll*>(p->ifa_addr)->sll_hatype == ARPHRD_ETHER &&
                ethernet.insert(p->ifa_name).second)
                order.push_back(p->ifa_name);
        }
        std::map<std::string, EthernetAdapterInfo> adapters;
        for (ifaddrs* p = pList; p; p = p->ifa_next) {
            if (!p->ifa_addr || p->ifa_addr->sa_family != AF_INET || !ethernet.count(p->ifa_name))
                continue;
            adapters[p->ifa_name].addresses.push_back(
                {DottedText(p->ifa_addr), DottedText(p->ifa_netmask)});
        }
        // The list is freed before the route table is read; names and addresses were already
        // copied out of it.
        freeifaddrs(pList);

        std::map<std::string, CString> gateways;
        for (const auto& entry : ParseDefaultGateways(ReadRouteTable()))
            gateways.emplace(entry.first.GetString(), entry.second);
        list.clear();
        for (const std::string& name : order) {
            EthernetAdapterInfo info = adapters[name];
            // An Ethernet interface without an IPv4 address is left out; one without a default
            // route gets gateway 0.0.0.0.
            if (info.addresses.empty())
                continue;
            info.strName = name.c_str();
            auto gateway = gateways.find(name);
            info.strGateway = gateway == gateways.end() ? CString(kNoAddress) : gateway->second;
            list.push_back(std::move(info));
        }
        return TRUE;
    }

private:
    // A route file that cannot be opened gives an empty text, which yields no gateways.
    static CString ReadRouteTable() {
        std::string text;
        if (FILE* pFile = std::fopen("/proc/net/route", "r")) {
            char buffer[4096];
            size_t nRead;
            while ((nRead = std::fread(buffer, 1, sizeof buffer, pFile)) > 0)
                text.append(buffer, nRead);
            std::fclose(pFile);
        }
        return CString(text);
    }
};

SystemNetworkInfo g_systemSource;
// nullptr selects the system source; an installed source is not owned and must outlive the lookups
// that use it.
NetworkInfoSource* g_pSource = nullptr;
// Not owned; FindLocalServerIp returns FALSE while it is nullptr.
LocalAddressParams* g_pParams = nullptr;

bool IsUsable(const CString& strAddress) {
    return !strAddress.IsEmpty() && strAddress != kNoAddress;
}

// The first interface in the device's network. Interfaces are reduced with their own netmask and
// the device with the device mask; while the device mask is not known, with each interface's
// netmask (the interface whose subnet holds the device).
bool MatchInterface(const std::vector<LocalInterfaceInfo>& list, const CString& strDeviceIp,
                    const CString& strDeviceMask, CString& strResult) {
    // A device mask of blanks counts as unknown after trimming.
    CString strMask = strDeviceMask;
    strMask.Trim();
    for (const LocalInterfaceInfo& info : list) {
        CString strOwnNet = GetNetworkAddress(info.strAddress, info.strNetmask);
        CString strDeviceNet =
            GetNetworkAddress(strDeviceIp, strMask.IsEmpty() ? info.strNetmask : strMask);
        if (strOwnNet == strDeviceNet) {
            strResult = info.strAddress;
            return true;
        }
    }
    return false;
}

CString FindAdapter(const CString* pDeviceIp) {
    std::vector<EthernetAdapterInfo> adapters;
    if (!GetNetworkInfoSource().GetEthernetAdapters(adapters))
        return CString();
    CString strResult;
    // strResult ends as the first address of the last adapter that has one, and is returned when
    // no adapter decides.
    for (const EthernetAdapterInfo& adapter : adapters) {
        if (adapter.addresses.empty())
            continue;
        const LocalInterfaceInfo& first = adapter.addresses.front();
        strResult = first.strAddress;
        CString strFirstNet = GetNetworkAddress(first.strAddress, first.strNetmask);
        CString strGatewayNet = GetNetworkAddress(adapter.strGateway, first.strNetmask);
        // The gateway lies outside the first address's subnet, so the adapter's addresses are
        // searched for one whose subnet holds the target: the device when one is given, otherwise
        // the gateway.
        if (strFirstNet != strGatewayNet && !adapter.strGateway.IsEmpty()) {
            const CString& strTarget = pDeviceIp ? *pDeviceIp : adapter.strGateway;
            for (const LocalInterfaceInfo& entry : adapter.addresses) {
                if (GetNetworkAddress(entry.strAddress, entry.strNetmask) ==
                    GetNetworkAddress(strTarget, entry.strNetmask))
                    return entry.strAddress;
            }
        } else if (strFirstNet == strGatewayNet && IsUsable(adapter.strGateway)) {
            // The gateway shares the first address's subnet and is a real address, so the first
            // address is returned.
            return first.strAddress;
        }
    }
    return strResult;
}

} // namespace

void SetNetworkInfoSource(NetworkInfoSource* pSource) {
    g_pSource = pSource;
}

NetworkInfoSource& GetNetworkInfoSource() {
    return g_pSource ? *g_pSource : static_cast<NetworkInfoSource&>(g_systemSource);
}

void SetLocalAddressParams(LocalAddressParams* pParams) {
    g_pParams = pParams;
}

int GetLocalInterfaces(std::vector<LocalInterfaceInfo>& list) {
    std::vector<LocalInterfaceInfo> found;
    // On failure the list is emptied rather than left as it was.
    if (!GetNetworkInfoSource().GetInterfaces(found)) {
        list.clear();
        return 0;
    }
    list = std::move(found);
    return static_cast<int>(list.size());
}

BOOL FindLocalServerIp(CString& strResult) {
    if (!g_pParams)
        return FALSE;
    std::vector<LocalInterfaceInfo> list;
    GetLocalInterfaces(list);
    CString strDeviceIp = g_pParams->GetDeviceIp();
    CString strInfoIp = g_pParams->GetInfoIp();
    if (strDeviceIp == kNoAddress && !strInfoIp.IsEmpty()) {
        g_pParams->SetDeviceIp(strInfoIp);
        strDeviceIp = strInfoIp;
    }
    CString strFound;
    // With no matching interface, the adapter search runs without the device address and is
    // steered by each adapter's gateway.
    if (!MatchInterface(list, strDeviceIp, g_pParams->GetLanMask(), strFound))
        strFound = FindAdapterIp();
    if (!IsUsable(strFound))
        return FALSE;
    strResult = strFound;
    return TRUE;
}

BOOL FillLocalServerIp(CWnd* pEdit) {
    CString strAddress;
    if (!FindLocalServerIp(strAddress))
        return FALSE;
    // A null edit still returns TRUE once an address was found.
    if (pEdit)
        pEdit->SetWindowText(strAddress);
    return TRUE;
}

BOOL GetLocalServerIp(CString& strResult, const CString& strDeviceIp,
                      const CString& strDeviceMask) {
    std::vector<LocalInterfaceInfo> list;
    GetLocalInterfaces(list);
    CString strFound;
    if (!MatchInterface(list, strDeviceIp, strDeviceMask, strFound))
        strFound = FindAdapterIp();
    if (!IsUsable(strFound))
        return FALSE;
    strResult = strFound;
    return TRUE;
}

BOOL GetLocalServerIpFor(CString& strResult, const CString& strDeviceIp) {
    std::vector<LocalInterfaceInfo> list;
    GetLocalInterfaces(list);
    CString strFound;
    if (!MatchInterface(list, strDeviceIp, kMask24, strFound))
        strFound = FindAdapterIpFor(strDeviceIp);
    if (!IsUsable(strFound))
        return FALSE;
    strResult = strFound;
    return TRUE;
}

BOOL IsSameSubnet24(const CString& strIpA, const CString& strIpB) {
    return GetNetworkAddress(strIpA, kMask24) == GetNetworkAddress(strIpB, kMask24);
}

CString FindAdapterIp() {
    return FindAdapter(nullptr);
}

CString FindAdapterIpFor(const CString& strDeviceIp) {
    return FindAdapter(&strDeviceIp);
}

std::vector<std::pair<CString, CString>> ParseDefaultGateways(const CString& strRouteTable) {
    // Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask ...; addresses are the
    // kernel's 32-bit values in host order, which in_addr holds as they are.
    const unsigned kRouteUp = 0x1;
    const unsigned kRouteGateway = 0x2;
    std::vector<std::pair<CString, CString>> result;
    std::set<std::string> seen;
    const std::string& text = strRouteTable.str();
    // nStart sits on the newline before each line; a text without a newline has no data lines and
    // yields nothing.
    size_t nStart = text.find('\n'); // skip the header line
    while (nStart != std::string::npos && nStart < text.size()) {
        size_t nEnd = text.find('\n', nStart + 1);
        std::string line = text.substr(nStart + 1, nEnd == std::string::npos ? std::string::npos
                                                                             : nEnd - nStart - 1);
        nStart = nEnd;
        char szIface[64] = {};
        unsigned destination = 0, gateway = 0, flags = 0, mask = 0;
        int refCnt = 0, use = 0, metric = 0;
        // Lines that do not give all eight fields, such as a trailing empty line, are skipped.
        if (std::sscanf(line.c_str(), "%63s %x %x %x %d %d %d %x", szIface, &destination, &gateway,
                        &flags, &refCnt, &use, &metric, &mask) != 8)
            continue;
        // Only default routes count: destination and mask 0, with both the up and gateway flags
        // set. For "eth0 00000000 0101A8C0 0003 0 0 100 00000000", flags 3 holds both bits, and on
        // a little-endian host the gateway prints as 192.168.1.1.
        if (destination != 0 || mask != 0 ||
            (flags & (kRouteUp | kRouteGateway)) != (kRouteUp | kRouteGateway))
            continue;
        // Only the first default route of each interface is kept, in table order.
        if (!seen.insert(szIface).second)
            continue;
        in_addr addr{};
        addr.s_addr = gateway;
        char szGateway[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &addr, szGateway, sizeof szGateway);
        result.emplace_back(CString(szIface), CString(szGateway));
    }
    return result;
}
