// Status queries through the export table against the simulated device.

#include <arpa/inet.h>

#include <cstring>
#include <functional>

#include "tests/plugin/plugin_fixture.h"

namespace plugtest {
namespace {

// Column of client MAC addresses in the device's client table. Tests append a row number to it
// (".2", ".1" to ".3") to overwrite that row's MAC before the walk runs.
const char kClientMacOid[] = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1.2";
// Prefix of the basic-configuration values. The naming test appends suffixes to it to set
// authentication, transmit power and band, and the failure test makes the second device refuse
// gets under it.
const char kBasicPrefix[] = "1.3.6.1.4.1.171.10.37.44.2.1.3.3";
// Prefix of the traffic values. It is used only to make the second simulated device refuse traffic
// gets.
const char kTrafficPrefix[] = "1.3.6.1.4.1.171.10.37.44.5.2.2";

// Owned copy of one delivered client row, taken as std::string inside the callback so the
// assertions never read the library's row pointers after the callback has returned.
struct ClientRowCopy {
    std::string band, mac, auth, powerSave, ssid;
    int rssi = 0;
    // True only when all three checked reserved pointers (0, 3 and 8) were null.
    bool reservedNull = false;
};

// Everything one client callback delivered, plus how often it ran. The calls field lets tests
// catch a second, unwanted callback, since the other fields only keep the last one.
struct ClientCall {
    int calls = 0;
    StatusCopy status;
    // -1 tells "never called" apart from a delivered count of 0.
    int count = -1;
    bool rowsNull = false;
    std::vector<ClientRowCopy> rows;
};

// Callback handed to GetClinetInfor, with user being the ClientCall passed as the last argument.
// The rows are cleared and refilled on each call, so after a repeated callback they show only the
// last delivery while calls shows 2.
void OnClients(PlugStatusInfo* status, int count, PlugClientInfo** rows, void* user) {
    auto* call = static_cast<ClientCall*>(user);
    ++call->calls;
    call->status = CopyStatus(status);
    call->count = count;
    // Recorded before the loop because failed and empty results come with count 0 and a null rows
    // pointer; with count 0 the loop never dereferences rows.
    call->rowsNull = rows == nullptr;
    call->rows.clear();
    for (int i = 0; i < count; ++i) {
        ClientRowCopy row;
        row.band = rows[i]->pszBand;
        row.mac = rows[i]->pszMac;
        row.auth = rows[i]->pszAuthentication;
        row.rssi = rows[i]->nRssi;
        row.powerSave = rows[i]->pszPowerSave;
        row.ssid = rows[i]->pszSsidIndex;
        row.reservedNull = rows[i]->pReserved0 == nullptr && rows[i]->pReserved3 == nullptr &&
                           rows[i]->pReserved8 == nullptr;
        call->rows.push_back(row);
    }
}

class StatusQueries : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        StartDevice();
        // By the halving rule stated above ClientQueryWaitsHalfTheHostsTimeOut, 100 gives the
        // client query 50 per try, that is half a second.
        SetParameters("127.0.0.1", 100);
    }
};

// The default simulated data holds three clients. One callback must bring all three, in row order,
// together with the model name and no extra text.
TEST_F(StatusQueries, ClientQueryDeliversEveryClientWithTheModelName) {
    ClientCall call;
    // The call returns before the answer arrives. PumpUntil keeps pumping until the callback has
    // counted its first call.
    Api().GetClinetInfor("127.0.0.1", &OnClients, nullptr, &call);
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    EXPECT_EQ(call.calls, 1);
    EXPECT_EQ(call.status.nFailed, 0);
    EXPECT_EQ(call.status.device, "127.0.0.1");
    EXPECT_EQ(call.status.model, "KWR-5170");
    EXPECT_FALSE(call.status.hasExtra);
    ASSERT_EQ(call.count, 3);
    // MACs come back as uppercase hex without separators, and the reserved pointers are expected
    // null in every row.
    const ClientRowCopy expected[] = {
        {"2.4GHz", "02004B520301", "OpenSystem", "Off", "Primary SSID", 62, true},
        {"2.4GHz", "02004B520302", "WPA2-Personal", "On", "Primary SSID", 48, true},
        {"2.4GHz", "02004B520303", "WPA-Personal", "Off", "Multi-SSID 1", 71, true},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(call.rows[i].band, expected[i].band);
        EXPECT_EQ(call.rows[i].mac, expected[i].mac);
        EXPECT_EQ(call.rows[i].auth, expected[i].auth);
        EXPECT_EQ(call.rows[i].powerSave, expected[i].powerSave);
        EXPECT_EQ(call.rows[i].ssid, expected[i].ssid);
        EXPECT_EQ(call.rows[i].rssi, expected[i].rssi);
        EXPECT_TRUE(call.rows[i].reservedNull);
    }
    // The refresh that makes the device gather its clients went out first.
    ASSERT_FALSE(Sets().empty());
    // The recorded SET text has the form OID|type|value, the same form the put commands use, so
    // this finds the refresh OID set to 1.
    EXPECT_NE(Sets().front().find("1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.1.1.1.1|2|1"),
              std::string::npos);
}

// Row 2 gets row 1's MAC in lowercase. Only rows 1 and 3 come back, so the duplicate is detected
// even though the case of its text differs.
TEST_F(StatusQueries, ClientSeenTwiceInOneWalkIsDeliveredOnce) {
    ASSERT_TRUE(Device().ControlOk(std::string("put ") + kClientMacOid + ".2|4x|02004b520301"));
    ClientCall call;
    Api().GetClinetInfor("127.0.0.1", &OnClients, nullptr, &call);
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    ASSERT_EQ(call.count, 2);
    EXPECT_EQ(call.rows[0].mac, "02004B520301");
    EXPECT_EQ(call.rows[1].mac, "02004B520303");
}

TEST_F(StatusQueries, WalkWithoutRealClientsStillEndsInOneCallback) {
    // Rows whose MAC is all zeros are no clients; the walk must still answer the host.
    for (int row = 1; row <= 3; ++row)
        ASSERT_TRUE(Device().ControlOk(std::string("put ") + kClientMacOid + "." +
                                       std::to_string(row) + "|4x|000000000000"));
    ClientCall call;
    Api().GetClinetInfor("127.0.0.1", &OnClients, nullptr, &call);
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    // Pumps 200 ms more after the first callback so that a second callback, if one came, would be
    // counted.
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(call.calls, 1);
    EXPECT_EQ(call.status.nFailed, 0);
    EXPECT_EQ(call.count, 0);
    // An empty result still succeeds with the model name, but with count 0 and a null rows
    // pointer.
    EXPECT_TRUE(call.rowsNull);
    EXPECT_EQ(call.status.model, "KWR-5170");
}

TEST_F(StatusQueries, ClientWalkThatFailsReportsTheFailureWithoutRows) {
    // Truncating the MAC column makes the walk fail part way. The host must still get exactly one
    // callback, with nFailed 1, a message and no rows.
    ASSERT_TRUE(Device().ControlOk(std::string("fault add truncate ") + kClientMacOid));
    ClientCall call;
    Api().GetClinetInfor("127.0.0.1", &OnClients, nullptr, &call);
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(call.calls, 1);
    EXPECT_EQ(call.status.nFailed, 1);
    EXPECT_FALSE(call.status.message.empty());
    EXPECT_EQ(call.count, 0);
    EXPECT_TRUE(call.rowsNull);
}

// Two queries to the same address are in flight at once. Each user pointer must get exactly one
// callback holding all three rows, so the replies are neither crossed nor merged.
TEST_F(StatusQueries, OverlappingClientQueriesEachReachTheirOwnCallback) {
    ClientCall first, second;
    Api().GetClinetInfor("127.0.0.1", &OnClients, nullptr, &first);
    Api().GetClinetInfor("127.0.0.1", &OnClients, nullptr, &second);
    ASSERT_TRUE(PumpUntil([&] { return first.calls > 0 && second.calls > 0; }));
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(first.count, 3);
    EXPECT_EQ(second.count, 3);
}

TEST_F(StatusQueries, ClientQueryWithWrongCommunityReportsTheTimeOut) {
    // With the wrong communities the device never answers. Host time-out 20 keeps the wait short
    // (10 per try, a tenth of a second on the scale noted above the time-out test). The status
    // still carries the model name.
    SetParameters("127.0.0.1", 20, "wrong", "wrong");
    ClientCall call;
    Api().GetClinetInfor("127.0.0.1", &OnClients, nullptr, &call);
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    EXPECT_EQ(call.status.nFailed, 1);
    EXPECT_FALSE(call.status.message.empty());
    EXPECT_EQ(call.status.device, "127.0.0.1");
    EXPECT_EQ(call.status.model, "KWR-5170");
    EXPECT_EQ(call.count, 0);
    EXPECT_TRUE(call.rowsNull);
}

TEST_F(StatusQueries, ClientQueryWithAnInvalidAddressCallsBackAtOnce) {
    ClientCall call;
    // 300 is no valid octet, so the query fails before anything is sent. The callback runs inside
    // GetClinetInfor, which is why calls is 1 without any pumping.
    Api().GetClinetInfor("300.1.2.3", &OnClients, nullptr, &call);
    EXPECT_EQ(call.calls, 1);
    EXPECT_EQ(call.status.nFailed, 1);
    EXPECT_EQ(call.status.device, "300.1.2.3");
    EXPECT_EQ(call.count, 0);
}

// The client query waits half the host's time-out per try (201 gives 100, one second; two tries):
// a refresh answered after 1.7 s comes within the query's two seconds, one answered after 2.5 s
// does not (the whole host time-out would have waited four seconds).
TEST_F(StatusQueries, ClientQueryWaitsHalfTheHostsTimeOut) {
    struct Case {
        int delayMs;
        int failed;
        const char* message;
    };
    const Case kCases[] = {
        {1700, 0, "(VrSNMP++) Ok!"},
        {2500, 1, "(SNMPClass) SNMP request timed out!"},
    };
    // 201 halves to 100 by integer division, one second per try, and two tries make two seconds. A
    // 1700 ms delay is answered in time, while 2500 ms is not.
    SetParameters("127.0.0.1", 201);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.delayMs);
        // Clears the previous case's delay so each case runs with its own delay only.
        ASSERT_TRUE(Device().ControlOk("fault clear"));
        // The delay sits on the subtree holding the refresh OID that the first client test checks,
        // so it is the refresh that answers late.
        ASSERT_TRUE(Device().ControlOk("fault add delay 1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.1 " +
                                       std::to_string(c.delayMs)));
        ClientCall call;
        Api().GetClinetInfor("127.0.0.1", &OnClients, nullptr, &call);
        ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
        EXPECT_EQ(call.status.nFailed, c.failed);
        EXPECT_EQ(call.status.message, c.message);
    }
}

TEST_F(StatusQueries, HostTimeOutOfZeroIsNotUsedAsZero) {
    // Host time-out 0 must not become a zero wait: the query still succeeds and delivers all three
    // rows.
    SetParameters("127.0.0.1", 0);
    ClientCall call;
    Api().GetClinetInfor("127.0.0.1", &OnClients, nullptr, &call);
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    EXPECT_EQ(call.status.nFailed, 0);
    EXPECT_EQ(call.count, 3);
}

// ---- traffic ----

struct TrafficCall {
    // Only the first row's strings are kept, because the traffic query is expected to bring a
    // single record.
    int calls = 0;
    StatusCopy status;
    int count = -1;
    std::string band, reserved, device, upTime, frames, success, retry;
};

void OnTraffic(PlugStatusInfo* status, int count, PlugTrafficInfo** rows, void* user) {
    auto* call = static_cast<TrafficCall*>(user);
    ++call->calls;
    call->status = CopyStatus(status);
    call->count = count;
    // Rows are read only when count is positive, so a failed reply with count 0 touches no row
    // pointer.
    if (count > 0) {
        call->band = rows[0]->pszBand;
        call->reserved = rows[0]->pszReserved;
        call->device = rows[0]->pszDevice;
        call->upTime = rows[0]->pszUpTime;
        call->frames = rows[0]->pszFrameCount;
        call->success = rows[0]->pszSuccessRate;
        call->retry = rows[0]->pszRetryRate;
    }
}

TEST_F(StatusQueries, TrafficQueryDeliversOneRecord) {
    TrafficCall call;
    Api().GetTrafficInfor("127.0.0.1", &OnTraffic, nullptr, &call);
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    EXPECT_EQ(call.status.nFailed, 0);
    EXPECT_EQ(call.status.device, "127.0.0.1");
    // Unlike the client query, the traffic status carries neither a message nor a model name.
    EXPECT_FALSE(call.status.hasMessage);
    EXPECT_FALSE(call.status.hasModel);
    ASSERT_EQ(call.count, 1);
    EXPECT_EQ(call.band, "2.4GHz");
    EXPECT_EQ(call.reserved, "");
    // The row's device field comes from the device's data, not from the address that was queried.
    EXPECT_EQ(call.device, "10.0.0.50") << "the LAN address the device's data holds";
    // Uptime changes from run to run, so it is only checked to be non-empty.
    EXPECT_FALSE(call.upTime.empty());
    EXPECT_EQ(call.frames, "54321");
    EXPECT_EQ(call.success, "98");
    EXPECT_EQ(call.retry, "2");
}

TEST_F(StatusQueries, TrafficQueryThatCannotStartShowsABoxAndDoesNotCallBack) {
    TrafficCall call;
    // The traffic query cannot start on an unparsable address. Unlike the client and basic
    // queries, it shows one message box and never calls back, which the 200 ms of pumping
    // confirms.
    Api().GetTrafficInfor("not-an-address", &OnTraffic, nullptr, &call);
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(call.calls, 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    // rfind with position 0 tests only whether the box text starts with this prefix.
    EXPECT_EQ(std::string(static_cast<LPCTSTR>(m_boxes[0].text)).rfind("DoGetTrffic ", 0), 0u);
}

// ---- basic configuration ----

struct BasicCall {
    int calls = 0;
    StatusCopy status;
    int count = -1;
    bool blockNull = false;
    int reserved = -1;
    // Copy of the whole first row, kept for its numeric fields. Its string pointers are not read
    // after the callback; the strings are copied into the fields below instead.
    PlugBasicConfigInfo numbers{};
    std::string band, auth, apMode, ssid, channel, power;
};

// Guards both block and pRows, then reads only the first row through pRows.
void OnBasic(PlugStatusInfo* status, int count, PlugBasicConfigBlock* block, void* user) {
    auto* call = static_cast<BasicCall*>(user);
    ++call->calls;
    call->status = CopyStatus(status);
    call->count = count;
    call->blockNull = block == nullptr;
    if (block && block->pRows) {
        call->reserved = block->nReserved;
        const PlugBasicConfigInfo& info = *block->pRows;
        call->numbers = info;
        call->band = info.pszBand;
        call->auth = info.pszAuthentication;
        call->apMode = info.pszApMode;
        call->ssid = info.pszSsid;
        call->channel = info.pszChannel;
        call->power = info.pszTransmitPower;
    }
}

TEST_F(StatusQueries, BasicConfigurationComesWithTheHostsText) {
    BasicCall call;
    // The third argument's text ("abc") comes back as the status extra. This query reports no
    // model name.
    Api().GetBasicConfigInfor("127.0.0.1", &OnBasic, "abc", &call);
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    EXPECT_EQ(call.status.nFailed, 0);
    EXPECT_EQ(call.status.extra, "abc");
    EXPECT_EQ(call.status.device, "127.0.0.1");
    EXPECT_FALSE(call.status.hasModel);
    ASSERT_EQ(call.count, 1);
    EXPECT_EQ(call.reserved, 0);
    EXPECT_EQ(call.band, "2.4GHz");
    EXPECT_EQ(call.ssid, "kwr5170-test");
    EXPECT_EQ(call.channel, "6");
    // Each coded field comes both as a number and as text: auth 1 gives "Open System", power 1
    // gives "full", and the AP mode's text is just its number, "1".
    EXPECT_EQ(call.numbers.nApMode, 1);
    EXPECT_EQ(call.apMode, "1");
    EXPECT_EQ(call.auth, "Open System");
    EXPECT_EQ(call.numbers.nAuthentication, 1);
    EXPECT_EQ(call.power, "full");
    EXPECT_EQ(call.numbers.nTransmitPower, 1);
    EXPECT_EQ(call.numbers.nReserved0, 0);
    EXPECT_EQ(call.numbers.nReserved10, 0);
}

// Every authentication code and transmit power the device can report, on both bands; a code the
// maps do not hold comes as its number.
TEST_F(StatusQueries, BasicConfigurationNamesEveryAuthenticationPowerAndBand) {
    struct Case {
        int auth;
        const char* authText;
        int power;
        const char* powerText;
        int band;
        const char* bandText;
    };
    const Case kCases[] = {
        {1, "Open System", 1, "full", 0, "2.4GHz"},
        {2, "Shared Key", 2, "half", 1, "5GHz"},
        {3, "Open System/Shared key", 3, "quarter", 0, "2.4GHz"},
        {4, "WPA-Personal", 4, "eighth", 1, "5GHz"},
        {5, "WPA-Enterprise", 5, "min", 0, "2.4GHz"},
        {6, "WPA2-Personal", 1, "full", 1, "5GHz"},
        {7, "WPA2-Enterprise", 2, "half", 0, "2.4GHz"},
        {8, "WPA2-AUTO-Personal", 3, "quarter", 1, "5GHz"},
        {9, "WPA2-AUTO-Enterprise", 4, "eighth", 0, "2.4GHz"},
        {10, "802.1x", 5, "min", 1, "5GHz"},
        {11, "WEP", 1, "full", 0, "2.4GHz"},
        {12, "12", 6, "6", 1, "5GHz"},
    };
    // Each case puts authentication under .2.1.1.1.1, transmit power under .1.1.1.21.1 and band
    // under .1.1.1.34.1, then reads them back through one basic query.
    const std::string base = std::string("put ") + kBasicPrefix;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.auth);
        ASSERT_TRUE(Device().ControlOk(base + ".2.1.1.1.1|2|" + std::to_string(c.auth)));
        ASSERT_TRUE(Device().ControlOk(base + ".1.1.1.21.1|2|" + std::to_string(c.power)));
        ASSERT_TRUE(Device().ControlOk(base + ".1.1.1.34.1|2|" + std::to_string(c.band)));
        BasicCall call;
        // An empty host text is passed here because only the row's fields are checked.
        Api().GetBasicConfigInfor("127.0.0.1", &OnBasic, "", &call);
        ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
        ASSERT_EQ(call.count, 1);
        EXPECT_EQ(call.auth, c.authText);
        EXPECT_EQ(call.numbers.nAuthentication, c.auth);
        EXPECT_EQ(call.power, c.powerText);
        // Band 0 gives "2.4GHz" and 1 gives "5GHz". Auth 12 and power 6 are not in the maps and
        // come back as "12" and "6".
        EXPECT_EQ(call.numbers.nTransmitPower, c.power);
        EXPECT_EQ(call.band, c.bandText);
    }
}

TEST_F(StatusQueries, BasicConfigurationThatCannotStartCallsBackAtOnce) {
    BasicCall call;
    // Unlike the traffic query, a basic query that cannot start calls back at once with nFailed 1,
    // the address as given, the host text, count 0 and a null block.
    Api().GetBasicConfigInfor("not-an-address", &OnBasic, "abc", &call);
    EXPECT_EQ(call.calls, 1);
    EXPECT_EQ(call.status.nFailed, 1);
    EXPECT_EQ(call.status.device, "not-an-address");
    EXPECT_EQ(call.status.extra, "abc");
    EXPECT_EQ(call.count, 0);
    EXPECT_TRUE(call.blockNull);
}

// ---- failed replies of the traffic and basic-configuration queries ----

// A failed reply produces no callback. The device that refuses is asked first; the reply of the
// one that answers, on the same session after it, shows that the refusal has been handled.
class QueryFailures : public ModuleTest {};

TEST_F(QueryFailures, FailedTrafficAndBasicRepliesCallNothingBack) {
    kwr::test::DevsimOptions options;
    options.devices = 2;
    StartDevice(options);
    SetParameters("127.0.0.1", 100);
    TrafficCall trafficRefused, trafficAnswered;
    BasicCall basicRefused, basicAnswered;
    struct Case {
        const char* name;
        const char* prefix;
        std::function<void(const char* device, bool refused)> query;
    };
    const Case kCases[] = {
        {"traffic", kTrafficPrefix,
         [&](const char* device, bool refused) {
             Api().GetTrafficInfor(device, &OnTraffic, nullptr,
                                   refused ? &trafficRefused : &trafficAnswered);
         }},
        {"basic", kBasicPrefix,
         [&](const char* device, bool refused) {
             Api().GetBasicConfigInfor(device, &OnBasic, "abc",
                                       refused ? &basicRefused : &basicAnswered);
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(
            Device().ControlOk(std::string("@127.0.0.2 fault add get-error ") + c.prefix + " 5"));
        // The refused query goes first and the answered one follows on the same session. The
        // answered callback arriving shows the refusal did not stall the session.
        c.query("127.0.0.2", true);
        c.query("127.0.0.1", false);
    }
    // Waits for both answered callbacks, then 300 ms more so that a late callback for a refused
    // query would still be counted.
    ASSERT_TRUE(PumpUntil([&] { return trafficAnswered.calls > 0 && basicAnswered.calls > 0; }));
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(trafficAnswered.count, 1);
    EXPECT_EQ(basicAnswered.count, 1);
    EXPECT_EQ(trafficRefused.calls, 0);
    EXPECT_EQ(basicRefused.calls, 0);
}

// ---- system information ----

TEST_F(StatusQueries, SystemInformationFillsTerminatedBuffers) {
    char firmware[256];
    char mac[256];
    // Both buffers are prefilled with 'x' so a missing terminator would make STREQ run past the
    // expected text.
    std::memset(firmware, 'x', sizeof(firmware));
    std::memset(mac, 'x', sizeof(mac));
    uint32_t mask = 0;
    Api().GetSystemInfo("127.0.0.1", firmware, mac, &mask);
    EXPECT_STREQ(firmware, "v1.00r03");
    EXPECT_STREQ(mac, "02004B517000");
    // inet_addr gives the mask in network byte order, and the value written to mask is compared
    // against that.
    EXPECT_EQ(mask, inet_addr("255.0.0.0"));
}

TEST_F(StatusQueries, SystemInformationOfAnUnansweringDeviceLeavesTheBuffers) {
    // Wrong communities and a short time-out: the device never answers, and all three outputs must
    // keep their earlier values.
    SetParameters("127.0.0.1", 10, "wrong", "wrong");
    char firmware[256] = "before";
    char mac[256] = "before";
    uint32_t mask = 7;
    Api().GetSystemInfo("127.0.0.1", firmware, mac, &mask);
    EXPECT_STREQ(firmware, "before");
    EXPECT_STREQ(mac, "before");
    EXPECT_EQ(mask, 7u);
}

TEST_F(StatusQueries, LongFirmwareTextIsCutAndTerminated) {
    // 400 characters, longer than the 256-byte buffer the call is treated as having.
    const std::string longText(400, 'v');
    ASSERT_TRUE(Device().ControlOk("put 1.3.6.1.4.1.171.10.37.44.5.1.1.0|4|" + longText));
    char firmware[257];
    std::memset(firmware, 'x', sizeof(firmware));
    char mac[256] = {};
    uint32_t mask = 0;
    Api().GetSystemInfo("127.0.0.1", firmware, mac, &mask);
    // The text is cut to 255 characters plus a terminator at index 255. Byte 256 keeps its 'x', so
    // at most 256 bytes are written.
    EXPECT_EQ(std::strlen(firmware), 255u);
    EXPECT_EQ(firmware[256], 'x');
}

} // namespace
} // namespace plugtest
