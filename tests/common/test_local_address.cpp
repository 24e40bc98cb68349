/*
 * Checks how a local address is chosen to reach a device. First a listed interface whose subnet
 * holds the device is used; failing that, an address from the Ethernet adapter list. The fixture
 * installs `FixedNetwork` and `FixedParams` through the global setters before each test and clears
 * both afterwards. Clearing them means no dangling pointer outlives the members, and the last test
 * uses the real system source. `FindLocalServerIp` reads the device address and LAN mask from the
 * parameters and may write a device address back. The route-table parser that yields default
 * gateways per interface is tested separately with literal text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/local_address.h"

namespace {

// Fixed interface and adapter lists in place of the PC's.
class FixedNetwork : public NetworkInfoSource {
public:
    // Copies the preset list into the caller's vector and returns the preset success flag. The
    // list is filled even when the flag is FALSE, so a caller must discard it on failure.
    BOOL GetInterfaces(std::vector<LocalInterfaceInfo>& list) override {
        list = interfaces;
        return interfacesOk;
    }
    BOOL GetEthernetAdapters(std::vector<EthernetAdapterInfo>& list) override {
        list = adapters;
        return adaptersOk;
    }

    std::vector<LocalInterfaceInfo> interfaces;
    std::vector<EthernetAdapterInfo> adapters;
    // Setting either flag to FALSE simulates a failed system query.
    BOOL interfacesOk = TRUE;
    BOOL adaptersOk = TRUE;
};

class FixedParams : public LocalAddressParams {
public:
    // `SetDeviceIp` stores the new value, so a test can see when the finder writes an address
    // back.
    CString GetDeviceIp() const override { return deviceIp; }
    void SetDeviceIp(const CString& ip) override { deviceIp = ip; }
    CString GetInfoIp() const override { return infoIp; }
    CString GetLanMask() const override { return lanMask; }

    CString deviceIp = "192.168.0.50";
    CString infoIp;
    CString lanMask = "255.255.255.0";
};

class LocalAddress : public ::testing::Test {
protected:
    // The installed pointers refer to fixture members, which live until `TearDown`.
    void SetUp() override {
        SetNetworkInfoSource(&network);
        SetLocalAddressParams(&params);
    }
    // Resetting to null restores the system source for tests that follow.
    void TearDown() override {
        SetNetworkInfoSource(nullptr);
        SetLocalAddressParams(nullptr);
    }

    FixedNetwork network;
    FixedParams params;
};

EthernetAdapterInfo Adapter(std::vector<LocalInterfaceInfo> addresses, const char* gateway) {
    EthernetAdapterInfo adapter;
    adapter.strName = "eth";
    adapter.addresses = std::move(addresses);
    adapter.strGateway = gateway;
    return adapter;
}

} // namespace

TEST_F(LocalAddress, InterfaceInTheDeviceSubnetWins) {
    struct Case {
        const char* name;
        std::vector<LocalInterfaceInfo> interfaces;
        const char* deviceIp;
        const char* deviceMask;
        const char* expected; // nullptr: none found
    };
    const Case cases[] = {
        {"plain /24",
         {{"127.0.0.1", "255.0.0.0"}, {"192.168.0.10", "255.255.255.0"}},
         "192.168.0.50",
         "255.255.255.0",
         "192.168.0.10"},
        {"interface reduced with its own mask",
         {{"192.168.5.10", "255.255.0.0"}},
         "192.168.0.50",
         "255.255.255.0",
         "192.168.5.10"},
        {"first match in system order",
         {{"10.0.0.1", "255.0.0.0"},
          {"192.168.0.2", "255.255.255.0"},
          {"192.168.0.3", "255.255.255.0"}},
         "192.168.0.50",
         "255.255.255.0",
         "192.168.0.2"},
        {"no matching subnet",
         {{"127.0.0.1", "255.0.0.0"}, {"10.1.1.1", "255.255.0.0"}},
         "192.168.0.50",
         "255.255.255.0",
         nullptr},
        {"no interfaces", {}, "192.168.0.50", "255.255.255.0", nullptr},
        {"mask not read yet: the interface whose subnet holds the device",
         {{"10.0.0.1", "255.0.0.0"}, {"192.168.0.10", "255.255.255.0"}},
         "192.168.0.50",
         "",
         "192.168.0.10"},
        {"mask not read yet, loopback device",
         {{"127.0.0.1", "255.0.0.0"}},
         "127.0.0.1",
         "",
         "127.0.0.1"},
        {"mask not read yet, no subnet holds the device",
         {{"10.0.0.1", "255.255.255.0"}},
         "192.168.0.50",
         "",
         nullptr},
    };
    for (const Case& c : cases) {
        network.interfaces = c.interfaces;
        // Preset to "unchanged" to show that a failed search leaves the output untouched.
        CString result("unchanged");
        BOOL found = GetLocalServerIp(result, c.deviceIp, c.deviceMask);
        EXPECT_EQ(c.expected != nullptr, found != FALSE) << c.name;
        EXPECT_STREQ(c.expected ? c.expected : "unchanged", result) << c.name;
    }
}

TEST_F(LocalAddress, MoreThanTenInterfaces) {
    for (int i = 1; i <= 14; ++i) {
        CString address;
        address.Format("10.%d.0.1", i);
        network.interfaces.push_back({address, CString("255.255.255.0")});
    }
    std::vector<LocalInterfaceInfo> list;
    EXPECT_EQ(14, GetLocalInterfaces(list));
    CString result;
    ASSERT_TRUE(GetLocalServerIp(result, "10.13.0.77", "255.255.255.0"));
    EXPECT_STREQ("10.13.0.1", result);
}

// A failed listing returns 0 and empties the caller's list, even though the source filled it and
// the list held a stale entry.
TEST_F(LocalAddress, FailedListingGivesNoInterfaces) {
    network.interfaces = {{"192.168.0.10", "255.255.255.0"}};
    network.interfacesOk = FALSE;
    std::vector<LocalInterfaceInfo> list = {{"stale", "stale"}};
    EXPECT_EQ(0, GetLocalInterfaces(list));
    EXPECT_TRUE(list.empty());
}

// `FindAdapterIp` looks for an address facing an adapter's gateway. `FindAdapterIpFor` looks for
// one facing the given device. When no address faces it, the expected results show the first
// address of the adapter. With no gateways at all, the last adapter's first address is the result.
// Adapters with no addresses are passed over, and no adapters gives an empty string.
TEST_F(LocalAddress, AdapterFallback) {
    struct Case {
        const char* name;
        std::vector<EthernetAdapterInfo> adapters;
        const char* forGateway; // FindAdapterIp
        const char* forDevice;  // FindAdapterIpFor("172.16.9.9")
    };
    const Case cases[] = {
        {"no adapter", {}, "", ""},
        {"first address faces its gateway",
         {Adapter({{"192.168.1.5", "255.255.255.0"}}, "192.168.1.1")},
         "192.168.1.5",
         "192.168.1.5"},
        {"second address faces the gateway",
         {Adapter({{"10.0.0.5", "255.255.255.0"}, {"192.168.1.5", "255.255.255.0"}},
                  "192.168.1.1")},
         "192.168.1.5",
         "10.0.0.5"},
        {"second address faces the device",
         {Adapter({{"10.0.0.5", "255.255.255.0"}, {"172.16.9.1", "255.255.0.0"}}, "192.168.1.1")},
         "10.0.0.5",
         "172.16.9.1"},
        {"no gateway: last adapter's first address",
         {Adapter({{"10.0.0.5", "255.255.255.0"}}, "0.0.0.0"),
          Adapter({{"10.0.1.5", "255.255.255.0"}}, "0.0.0.0")},
         "10.0.1.5",
         "10.0.1.5"},
        {"gateway-facing adapter after one without",
         {Adapter({{"10.0.0.5", "255.255.255.0"}}, "0.0.0.0"),
          Adapter({{"192.168.1.5", "255.255.255.0"}}, "192.168.1.1"),
          Adapter({{"10.9.9.9", "255.255.255.0"}}, "10.9.9.1")},
         "192.168.1.5",
         "192.168.1.5"},
        {"adapter without addresses is skipped",
         {Adapter({}, "192.168.1.1"), Adapter({{"192.168.1.5", "255.255.255.0"}}, "192.168.1.1")},
         "192.168.1.5",
         "192.168.1.5"},
    };
    for (const Case& c : cases) {
        network.adapters = c.adapters;
        EXPECT_STREQ(c.forGateway, FindAdapterIp()) << c.name;
        EXPECT_STREQ(c.forDevice, FindAdapterIpFor("172.16.9.9")) << c.name;
    }
    // A failed adapter query gives an empty string even though an adapter with a facing gateway is
    // listed.
    network.adapters = {Adapter({{"192.168.1.5", "255.255.255.0"}}, "192.168.1.1")};
    network.adaptersOk = FALSE;
    EXPECT_STREQ("", FindAdapterIp());
}

TEST_F(LocalAddress, AdapterIsTheFallbackOfInterfaces) {
    network.interfaces = {{"127.0.0.1", "255.0.0.0"}};
    network.adapters = {Adapter({{"192.168.1.5", "255.255.255.0"}}, "192.168.1.1")};
    CString result;
    ASSERT_TRUE(GetLocalServerIp(result, "10.0.0.2", "255.255.255.0"));
    EXPECT_STREQ("192.168.1.5", result);

    network.adapters = {Adapter({{"0.0.0.0", "0.0.0.0"}}, "0.0.0.0")};
    CString unchanged("x");
    EXPECT_FALSE(GetLocalServerIp(unchanged, "10.0.0.2", "255.255.255.0"));
    EXPECT_STREQ("x", unchanged);
}

TEST_F(LocalAddress, FixedMaskVariantUsesDeviceFallback) {
    network.interfaces = {{"192.168.5.10", "255.255.0.0"}};
    network.adapters = {
        Adapter({{"10.0.0.5", "255.255.255.0"}, {"172.16.9.1", "255.255.0.0"}}, "192.168.1.1")};
    CString result;
    // 192.168.0.50 under 255.255.255.0 is 192.168.0.0, as is 192.168.5.10 under its own mask.
    ASSERT_TRUE(GetLocalServerIpFor(result, "192.168.0.50"));
    EXPECT_STREQ("192.168.5.10", result);
    ASSERT_TRUE(GetLocalServerIpFor(result, "172.16.9.9"));
    EXPECT_STREQ("172.16.9.1", result);
}

TEST_F(LocalAddress, SameSubnet24) {
    EXPECT_TRUE(IsSameSubnet24("192.168.0.1", "192.168.0.254"));
    EXPECT_FALSE(IsSameSubnet24("192.168.0.1", "192.168.1.1"));
}

TEST_F(LocalAddress, ApplicationDeviceAddressFallsBackToInformationAddress) {
    network.interfaces = {{"10.0.0.1", "255.255.255.0"}};
    params.deviceIp = "0.0.0.0";
    params.infoIp = "10.0.0.2";
    CString result;
    ASSERT_TRUE(FindLocalServerIp(result));
    EXPECT_STREQ("10.0.0.1", result);
    EXPECT_STREQ("10.0.0.2", params.deviceIp);

    // With both addresses unset there is nothing to match. The call fails and leaves the device
    // address as 0.0.0.0.
    params.deviceIp = "0.0.0.0";
    params.infoIp = "";
    EXPECT_FALSE(FindLocalServerIp(result));
    EXPECT_STREQ("0.0.0.0", params.deviceIp);
}

TEST_F(LocalAddress, NoProviderFindsNothing) {
    network.interfaces = {{"192.168.0.10", "255.255.255.0"}};
    // Without a parameter provider there is no device address. The call fails without touching the
    // output, even though a usable interface is listed.
    SetLocalAddressParams(nullptr);
    CString result("x");
    EXPECT_FALSE(FindLocalServerIp(result));
    EXPECT_STREQ("x", result);
}

// The header and the malformed last line are skipped, and only default routes with a gateway
// count. eth1's row has gateway 00000000, so it gives nothing. eth0 has two default routes, and
// only the first (metric 100) is kept. The expected values show the hex gateway is read with its
// bytes reversed: 0101A8C0 gives 192.168.1.1.
TEST(RouteTable, DefaultGatewaysPerInterface) {
    const char* table =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
        "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
        "eth0\t00000000\t0201A8C0\t0003\t0\t0\t200\t00000000\t0\t0\t0\n"
        "eth1\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"
        "wlan0\t00000000\t010010AC\t0003\t0\t0\t600\t00000000\t0\t0\t0\n"
        "garbage line\n";
    auto gateways = ParseDefaultGateways(table);
    ASSERT_EQ(2u, gateways.size());
    EXPECT_STREQ("eth0", gateways[0].first);
    EXPECT_STREQ("192.168.1.1", gateways[0].second);
    EXPECT_STREQ("wlan0", gateways[1].first);
    EXPECT_STREQ("172.16.0.1", gateways[1].second);
    EXPECT_TRUE(ParseDefaultGateways("").empty());
}

TEST(SystemNetwork, ListsLoopback) {
    SetNetworkInfoSource(nullptr);
    std::vector<LocalInterfaceInfo> list;
    GetLocalInterfaces(list);
    bool loopback = false;
    for (const LocalInterfaceInfo& info : list)
        loopback = loopback || (info.strAddress == "127.0.0.1" && info.strNetmask == "255.0.0.0");
    EXPECT_TRUE(loopback);
}
