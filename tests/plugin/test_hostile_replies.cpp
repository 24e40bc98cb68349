// The status queries against an agent that lies: values the device never gave, bindings that
// answer other objects, and a client table that never ends.
#include <arpa/inet.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "platform/settings.h"
#include "tests/plugin/plugin_fixture.h"
#include "tests/support/hostile_responder.h"

namespace plugtest {
namespace {

using kwr::test::HostileResponder;
using kwr::test::WireReply;
using kwr::test::WireRequest;
using kwr::test::WireValue;
using kwr::test::WireVarBind;

constexpr std::uint8_t kGetNext = 0xA1;
constexpr std::uint8_t kSet = 0xA3;

// What the responder does with each kind of request.
struct Script {
    bool nullMask = false;       // the system information's subnet mask has no value
    bool swapSystemInfo = false; // the firmware and MAC bindings change places
    bool swapBasicTypes = false; // the SSID and channel values change places
};

std::vector<WireReply> Answer(const Script& script, const WireRequest& request) {
    WireReply reply;
    const std::vector<WireVarBind>& asked = request.varbinds;
    if (request.pduType == kSet) {
        reply.varbinds = asked;
    } else if (request.pduType == kGetNext) {
        // Every column goes on for ever: row 1, 2, 3, ... of a one-number index.
        for (const WireVarBind& vb : asked)
            reply.varbinds.push_back({kwr::test::NextEndlessRow(vb.oid), WireValue::Integer(1)});
    } else if (asked.size() == 5) {
        // Firmware version, MAC address, IP address, subnet mask, default gateway.
        reply.varbinds = {
            {asked[0].oid, WireValue::OctetString("v9.99")},
            {asked[1].oid, WireValue::OctetString(std::string("\x02\x00\x4b\x51\x70\x00", 6))},
            {asked[2].oid, WireValue::IpAddress(127, 0, 0, 1)},
            {asked[3].oid,
             script.nullMask ? WireValue::Null() : WireValue::IpAddress(255, 255, 0, 0)},
            {asked[4].oid, WireValue::IpAddress(127, 0, 0, 254)}};
        if (script.swapSystemInfo)
            std::swap(reply.varbinds[0], reply.varbinds[1]);
    } else if (asked.size() == 6) {
        // SSID, channel, AP mode, authentication, band, transmit power.
        reply.varbinds = {
            {asked[0].oid, WireValue::OctetString("ssid")}, {asked[1].oid, WireValue::Integer(6)},
            {asked[2].oid, WireValue::Integer(1)},          {asked[3].oid, WireValue::Integer(1)},
            {asked[4].oid, WireValue::Integer(1)},          {asked[5].oid, WireValue::Integer(1)}};
        if (script.swapBasicTypes)
            std::swap(reply.varbinds[0].value, reply.varbinds[1].value);
    } else {
        for (const WireVarBind& vb : asked)
            reply.varbinds.push_back({vb.oid, WireValue::Integer(1)});
    }
    return {reply};
}

class HostileDevice : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        // A small walk limit, read when the module starts.
        m_module.Unload();
        ASSERT_TRUE(platform::SetSetting("Module", "SnmpWalkRowLimit", "25"));
        std::string error;
        ASSERT_TRUE(m_module.Load(KWR_MODULE_PATH, &error)) << error;
        m_responder = std::make_unique<HostileResponder>([this](const WireRequest& request) {
            ++m_requests;
            return Answer(m_script, request);
        });
        ASSERT_TRUE(m_responder->Start(&error)) << error;
        Api().SetSnmpParameter(host::AddressToNetworkOrder("127.0.0.1"), "tolvex", "gurnash",
                               m_responder->Port(), 50);
    }
    void TearDown() override {
        ModuleTest::TearDown();
        m_responder.reset();
    }

    Script m_script; // read on the responder's thread only while a request is outstanding
    std::atomic<int> m_requests{0};
    std::unique_ptr<HostileResponder> m_responder;
};

// What PlugGetSystemInfo wrote into buffers that held "before" and a mask of 7.
struct SystemInfo {
    std::string firmware, mac;
    uint32_t mask = 7;
};

SystemInfo AskSystemInfo(const host::PlugApi& api) {
    char firmware[256] = "before";
    char mac[256] = "before";
    SystemInfo info;
    api.GetSystemInfo("127.0.0.1", firmware, mac, &info.mask);
    info.firmware = firmware;
    info.mac = mac;
    return info;
}

// A mask without value is the empty address, not 255.255.255.255; bindings that answer other
// objects leave every buffer as it was.
TEST_F(HostileDevice, SystemInformationTakesOnlyWhatTheDeviceReallySaid) {
    struct Case {
        Script script;
        SystemInfo expected;
    };
    const Case cases[] = {
        {Script{}, {"v9.99", "02004B517000", inet_addr("255.255.0.0")}},
        {Script{true, false, false}, {"v9.99", "02004B517000", 0u}},
        {Script{false, true, false}, {"before", "before", 7u}},
    };
    for (const Case& c : cases) {
        m_script = c.script;
        const SystemInfo info = AskSystemInfo(Api());
        EXPECT_EQ(info.firmware, c.expected.firmware);
        EXPECT_EQ(info.mac, c.expected.mac);
        EXPECT_EQ(info.mask, c.expected.mask) << c.expected.firmware;
    }
}

TEST_F(HostileDevice, BasicConfigurationFromSwappedTypesIsNeverDelivered) {
    m_script.swapBasicTypes = true;
    struct Call {
        int successes = 0;
        int calls = 0;
    } call;
    Api().GetBasicConfigInfor(
        "127.0.0.1",
        [](PlugStatusInfo* status, int, PlugBasicConfigBlock*, void* user) {
            auto* c = static_cast<Call*>(user);
            ++c->calls;
            if (status && status->nFailed == 0)
                ++c->successes;
        },
        "text", &call);
    PumpUntil([&] { return call.calls > 0; }, std::chrono::seconds(2));
    EXPECT_EQ(call.successes, 0);
}

// The client table never ends: the walk stops at the row limit and the host hears of a failure,
// once, without rows.
TEST_F(HostileDevice, EndlessClientTableEndsAsAFailure) {
    struct Call {
        int calls = 0;
        StatusCopy status;
        int count = -1;
    } call;
    Api().GetClinetInfor(
        "127.0.0.1",
        [](PlugStatusInfo* status, int count, PlugClientInfo**, void* user) {
            auto* c = static_cast<Call*>(user);
            ++c->calls;
            c->status = CopyStatus(status);
            c->count = count;
        },
        nullptr, &call);
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }, std::chrono::seconds(20)));
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(call.calls, 1);
    EXPECT_EQ(call.status.nFailed, 1);
    EXPECT_EQ(call.status.message, "(SNMPClass) Invalid Pdu!");
    EXPECT_EQ(call.count, 0);
    // The refresh set, 26 get-next requests and one band query per row read.
    EXPECT_LT(m_requests.load(), 60);
}

} // namespace
} // namespace plugtest
