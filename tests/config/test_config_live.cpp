// The configuration text export and the template import against the simulated device.
#include <gtest/gtest.h>

#if KWR_HAVE_DEVSIM

#include <cstdlib>
#include <memory>

#include "common/exception.h"
#include "config/config_export.h"
#include "config_test_util.h"
#include "platform/msgbox.h"
#include "snmp/snmp_event_pump.h"
#include "snmp/snmp_session.h"
#include "tests/support/peers.h"

using namespace cfgtest;

namespace {

// Set in SetUp from the peer's port and read by AimAtDevsim. The aimer is a plain function pointer
// with no state of its own, so the port lives here.
unsigned short g_port = 0;

// Fills in the address, port, read and write communities and timeout of any session. SetUp
// installs it through SetConfigSessionAimer so that sessions made by the code under test reach the
// simulator, and tests also call it on sessions they build themselves.
void AimAtDevsim(CSnmpSession& session, const char* device) {
    session.m_strAgentAddress = device;
    session.m_nAgentPort = g_port;
    session.m_strReadCommunity = "tolvex";
    session.m_strWriteCommunity = "gurnash";
    session.m_nTimeout = 50;
}

class ConfigLive : public ::testing::Test {
protected:
    // Starts the global SNMP session only if nothing has started it yet. The folder is a static
    // TempDir so that it lasts for the whole suite. On failure the message goes into error and no
    // peer is made, so every test skips with that reason.
    static void SetUpTestSuite() {
        if (!IsGlobalSnmpSessionStarted()) {
            static TempDir boots;
            try {
                InitGlobalSnmpSession(boots.Root().c_str());
            } catch (CVRException* e) {
                error = e->GetMessageText().GetString();
                // CVRException is thrown as a pointer and must be freed with Delete once it has
                // been read.
                e->Delete();
                return;
            }
        }
        // A peer that fails to start fills error and is reset, which also makes every test skip.
        peer = std::make_unique<kwr::test::DevsimPeer>();
        if (!peer->Start(&error))
            peer.reset();
    }
    // The peer is released before the global session is exited.
    static void TearDownTestSuite() {
        peer.reset();
        // The SNMP layer's sessions belong to it until it stops.
        if (IsGlobalSnmpSessionStarted())
            ExitGlobalSnmpSession();
    }
    // Clears any fault an earlier test left in the simulator, such as the noreply fault in
    // ExportFailuresThrowAndLeaveTheFile. g_port is stored before the aimer is installed, and the
    // previous aimer is kept for TearDown to restore.
    void SetUp() override {
        if (!peer)
            GTEST_SKIP() << "devsim: " << error;
        peer->ControlOk("fault clear");
        g_port = peer->Port();
        m_previous = SetConfigSessionAimer(&AimAtDevsim);
    }
    void TearDown() override { SetConfigSessionAimer(m_previous); }

    // Returns the code of a thrown CVRException, or 0 when nothing is thrown, so an exception
    // whose code is 0 looks the same as success. Other exception types pass through uncaught.
    static int CodeOf(const std::function<void()>& f, std::string* text = nullptr) {
        try {
            f();
        } catch (CVRException* e) {
            int code = e->GetCode();
            if (text)
                *text = e->GetMessageText().GetString();
            e->Delete();
            return code;
        }
        return 0;
    }

    // Static, so one simulator serves every test in the suite. error holds the reason shown when
    // tests skip.
    static std::unique_ptr<kwr::test::DevsimPeer> peer;
    static std::string error;
    ConfigSessionAimer m_previous = nullptr;
};

std::unique_ptr<kwr::test::DevsimPeer> ConfigLive::peer;
std::string ConfigLive::error;

} // namespace

// Groups argument 7 must give 30 lines in three blocks of 6, 10 and 14, starting at indices 0, 6
// and 16.
TEST_F(ConfigLive, ExportWritesTheGroupsInOrder) {
    TempDir dir;
    const std::string path = dir.Path("export.txt");
    ASSERT_EQ(CodeOf([&] { ExportDeviceConfigText("127.0.0.1", path.c_str(), 7); }), 0);
    std::vector<std::string> lines;
    std::string text = ReadAll(path);
    // Splits on CR LF and asserts that every line, including the last, ends with one. Text left
    // over without CR LF fails the test.
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines.size(), 6u + 10u + 14u);
    EXPECT_EQ(lines[0], "mask=255.0.0.0");
    EXPECT_EQ(lines[1].rfind("gateway=", 0), 0u);
    EXPECT_EQ(lines[4].rfind("telnet_option=", 0), 0u);
    EXPECT_EQ(lines[5], "telnet_timeout=3 Mins");
    EXPECT_EQ(lines[6].rfind("80211g_channel_list=", 0), 0u);
    EXPECT_EQ(lines[7].rfind("80211g_ssid=", 0), 0u);
    EXPECT_EQ(lines[13], "80211g_frag_threshold=");
    EXPECT_EQ(lines[16], "80211g_auth_type=Open System");
    EXPECT_EQ(lines[22], "80211g_keytype="); // never read
    EXPECT_EQ(lines[26].rfind("80211g_key1=", 0), 0u);
}

// Groups argument 5 is used here. lstat does not follow links, so the file at each name must be a
// regular file of mode 0600. The three files left are export.txt, victim.txt and linked.txt.
TEST_F(ConfigLive, ExportIsReadableByItsOwnerAlone) {
    // The export holds the device's passwords and keys. A file already there (mode 0644) and a
    // link planted under the name (to a file of someone else's) are both replaced.
    TempDir dir;
    const std::string plain = dir.Path("export.txt");
    const std::string victim = dir.Path("victim.txt");
    const std::string linked = dir.Path("linked.txt");
    WriteAll(plain, "old");
    ::chmod(plain.c_str(), 0644);
    WriteAll(victim, "keep");
    ASSERT_EQ(::symlink(victim.c_str(), linked.c_str()), 0);
    for (const std::string& path : {plain, linked}) {
        ASSERT_EQ(CodeOf([&] { ExportDeviceConfigText("127.0.0.1", path.c_str(), 5); }), 0);
        struct stat st {};
        ASSERT_EQ(::lstat(path.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << path;
        EXPECT_EQ(st.st_mode & 07777, 0600u) << path;
        EXPECT_EQ(ReadAll(path).rfind("mask=", 0), 0u) << path;
    }
    EXPECT_EQ(ReadAll(victim), "keep");
    EXPECT_EQ(dir.Files().size(), 3u) << "no work file stays behind";
}

// A noreply fault on the simulator makes the export throw a nonzero code and leaves "old" in
// place. A missing folder gives -10000 and one message box. Groups argument 0 empties the file.
TEST_F(ConfigLive, ExportFailuresThrowAndLeaveTheFile) {
    TempDir dir;
    const std::string path = dir.Path("export.txt");
    WriteAll(path, "old");
    ASSERT_TRUE(peer->ControlOk("fault add noreply 1.3.6.1.4.1.171"));
    std::string text;
    EXPECT_NE(CodeOf([&] { ExportDeviceConfigText("127.0.0.1", path.c_str(), 1); }, &text), 0);
    EXPECT_EQ(ReadAll(path), "old");
    peer->ControlOk("fault clear");

    platform::ScriptedMessageBoxes boxes;
    boxes.Expect(IDOK);
    EXPECT_EQ(
        CodeOf([&] { ExportDeviceConfigText("127.0.0.1", (dir.Root() + "/no/x.txt").c_str(), 1); }),
        -10000);
    EXPECT_TRUE(boxes.Ok()) << boxes.Report().GetString();
    // No group: no request, an empty file.
    ASSERT_EQ(CodeOf([&] { ExportDeviceConfigText("127.0.0.1", path.c_str(), 0); }), 0);
    EXPECT_EQ(ReadAll(path), "");
}

#endif

#if KWR_HAVE_DEVSIM
#include "common/plugin_records.h"
#include "config/config_mib_tables.h"
#include "config/template_import.h"

namespace {

struct JobCapture {
    std::vector<std::string> refusals;
    std::vector<std::string> progress;
};

// Each call records both a message and a result string, so refusals and progress always stay the
// same length. A null becomes "".
void OnRefusal(PlugStatusInfo* status, const char* result, void* user) {
    auto* capture = static_cast<JobCapture*>(user);
    capture->refusals.push_back(status && status->pszMessage ? status->pszMessage : "");
    capture->progress.push_back(result ? result : "");
}

// Zero-initialises the job, so pnSetCount starts as null. snprintf truncates to the array size and
// always ends with a NUL.
PlugJobInfo MakeJob(JobCapture& capture, const std::string& templatePath) {
    PlugJobInfo job{};
    job.pfnCallback = &OnRefusal;
    job.pUser = &capture;
    std::snprintf(job.szDeviceIp, sizeof job.szDeviceIp, "127.0.0.1");
    std::snprintf(job.szTemplatePath, sizeof job.szTemplatePath, "%s", templatePath.c_str());
    return job;
}

// Varbinds are strings of the form "OID|TYPE|VALUE", and rfind(prefix, 0) == 0 tests whether one
// starts with the prefix.
bool HasVarbind(const std::vector<std::string>& all, const std::string& prefix) {
    for (const std::string& v : all) {
        if (v.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

const std::string kPrivate = "1.3.6.1.4.1.171.10.37.44.";

// One import of a template text: the refusals reported and the varbinds the device received.
struct ImportRun {
    int code = 0;
    std::vector<std::string> refusals;
    std::vector<std::string> varbinds;
};

// Counts the simulator's sets beforehand so that only this import's varbinds are gathered. A
// CVRException becomes run.code. pnSetCount is allocated by the import and deleted here, and
// deleting a null pointer is allowed.
ImportRun RunImport(kwr::test::DevsimPeer& device, const std::string& templ, BYTE groups) {
    TempDir dir;
    const std::string tpl = dir.Path("t.tpl");
    WriteAll(tpl, templ);
    JobCapture capture;
    PlugJobInfo job = MakeJob(capture, tpl);
    const size_t before = device.Sets().size();
    ImportRun run;
    try {
        ImportDeviceTemplate("127.0.0.1", tpl.c_str(), groups, &job);
    } catch (CVRException* e) {
        run.code = e->GetCode();
        e->Delete();
    }
    delete job.pnSetCount;
    run.refusals = capture.refusals;
    const auto records = device.Sets();
    for (size_t i = before; i < records.size(); ++i)
        run.varbinds.insert(run.varbinds.end(), records[i].varbinds.begin(),
                            records[i].varbinds.end());
    return run;
}

// The object's value in the varbinds ("OID|TYPE|" prefix given), empty when it was not set.
void ExpectSet(const ImportRun& run, const std::string& prefix, const char* value,
               const std::string& what) {
    // An empty expected value means that no varbind for that OID and type was set at all.
    if (*value) {
        EXPECT_TRUE(HasVarbind(run.varbinds, prefix + value)) << what;
    } else {
        EXPECT_FALSE(HasVarbind(run.varbinds, prefix)) << what;
    }
}

} // namespace

// Groups argument 1 gives two set requests. The first carries the values and the second carries a
// single varbind, and pnSetCount reports 2.
TEST_F(ConfigLive, ImportSetsTheSystemGroupAndApplies) {
    TempDir dir;
    const std::string tpl = dir.Path("t.tpl");
    WriteAll(tpl, "SYS_DHCPclient=Enable\r\nSYS_Mask=255.255.0.0\r\nSYS_Telnet_option=Enable\r\n"
                  "SYS_IsSSH=Enable\r\nSYS_Telnet_timeout=5 Mins\r\n");
    JobCapture capture;
    PlugJobInfo job = MakeJob(capture, tpl);
    size_t before = peer->Sets().size();
    ASSERT_EQ(CodeOf([&] { ImportDeviceTemplate("127.0.0.1", tpl.c_str(), 1, &job); }), 0);
    ASSERT_NE(job.pnSetCount, nullptr);
    EXPECT_EQ(*job.pnSetCount, 2);
    delete job.pnSetCount;
    auto sets = peer->Sets();
    ASSERT_EQ(sets.size(), before + 2);
    const auto& system = sets[before].varbinds;
    EXPECT_TRUE(HasVarbind(system, kPrivate + "2.1.1.1.1.1.1|2|2")); // Dynamic (DHCP)
    EXPECT_TRUE(HasVarbind(system, kPrivate + "2.1.1.1.1.3.1|64|255.255.0.0"));
    EXPECT_TRUE(HasVarbind(system, kPrivate + "4.4.2.0|2|1")); // ssh on
    EXPECT_FALSE(HasVarbind(system, kPrivate + "4.4.1.0"));    // telnet left out
    EXPECT_TRUE(HasVarbind(system, kPrivate + "4.4.3.0|2|3")); // 5 Mins
    EXPECT_EQ(sets[before + 1].varbinds, std::vector<std::string>{kPrivate + "4.2.3.0|2|1"});
    EXPECT_TRUE(capture.refusals.empty());
}

// Groups argument 6. The single refusal does not stop the import, and the filter and wireless
// values are still set. The first progress string has the form "NOEND|ip||||template path".
TEST_F(ConfigLive, ImportRefusesAndGoesOn) {
    TempDir dir;
    const std::string tpl = dir.Path("t.tpl");
    WriteAll(tpl, "AWS_80211g_Beacon_Interval=1000\r\nAWS_80211g_DTIM=0\r\n"
                  "AWS_80211g_Rate=54 Mbps\r\n"
                  "Flt_80211g_filter_mac_acl=Reject\r\n"
                  "Flt_80211g_filter_mac_add1=00:11:22:33:44:01\r\n"
                  "Flt_80211g_filter_mac_add2=00:11:22:33:44:02\r\n"
                  "Flt_80211g_filter_mac_add4=00:11:22:33:44:04\r\n"
                  "SCR_80211g_keytype=ASCII\r\nSCR_80211g_key1=12345678901234\r\n");
    JobCapture capture;
    PlugJobInfo job = MakeJob(capture, tpl);
    size_t before = peer->Sets().size();
    ASSERT_EQ(CodeOf([&] { ImportDeviceTemplate("127.0.0.1", tpl.c_str(), 6, &job); }), 0);
    delete job.pnSetCount;
    ASSERT_EQ(capture.refusals, std::vector<std::string>{"Data of security is error!"});
    EXPECT_EQ(capture.progress[0], "NOEND|127.0.0.1||||" + tpl);
    const auto records = peer->Sets();
    std::vector<std::string> sets;
    for (size_t i = before; i < records.size(); ++i)
        sets.insert(sets.end(), records[i].varbinds.begin(), records[i].varbinds.end());
    EXPECT_TRUE(HasVarbind(sets, kPrivate + "2.1.3.3.1.1.1.17.1|2|500"));
    EXPECT_TRUE(HasVarbind(sets, kPrivate + "2.1.3.3.1.1.1.18.1|2|1"));
    EXPECT_TRUE(HasVarbind(sets, kPrivate + "2.1.3.3.1.1.1.11.1|4|54"));
    // Counts the add varbinds by OID prefix: add1 and add2 are sent, and add4 is not.
    int added = 0;
    for (const std::string& v : sets)
        added += v.rfind(kPrivate + "2.1.3.3.2.3.2.1.2.1|", 0) == 0;
    EXPECT_EQ(added, 2) << "entry 4 is never looked at";
    EXPECT_FALSE(HasVarbind(sets, kPrivate + "2.1.3.3.2.2.1.3.1.1")); // no WEP key set
}

TEST_F(ConfigLive, ImportSetsAFixedChannelTheDeviceOffers) {
    // The device gives its channel list as channel numbers separated by single spaces; the test
    // sets that form, whatever the simulator's default data holds.
    const std::string list = kPrivate + "2.1.3.3.1.1.1.4.1";
    // The line returned by get is later given back to put unchanged, which restores the
    // simulator's list.
    const auto original = peer->Control("get " + list);
    ASSERT_EQ(original.size(), 1u);
    ASSERT_TRUE(peer->ControlOk("put " + list + "|4|1 2 3 4 5 6 7 8 9 10 11"));
    struct Case {
        const char* channel;
        const char* set; // the dot11Channel value sent, empty: none
    };
    // "14" is not in the list, and "06" does not count as 6. Neither sets a channel, and neither
    // is refused.
    const Case cases[] = {{"6", "6"}, {"11", "11"}, {"1", "1"}, {"14", ""}, {"06", ""}};
    for (const Case& c : cases) {
        const ImportRun run =
            RunImport(*peer, std::string("AWS_80211g_Channel=") + c.channel + "\r\n", 2);
        EXPECT_EQ(run.code, 0) << c.channel;
        EXPECT_TRUE(run.refusals.empty()) << c.channel;
        ExpectSet(run, kPrivate + "2.1.3.3.1.1.1.3.1|2|", c.set, c.channel);
    }
    peer->ControlOk("put " + original[0]);
}

// With Multi-SSID enabled, the import fails with code 1 before the template is read, since the
// template path does not even exist. Disable is set again at the end, because a failed EXPECT does
// not return early.
TEST_F(ConfigLive, ImportRejectsEverythingWhileMultiSsidIsOn) {
    CSnmpSession session;
    AimAtDevsim(session, "127.0.0.1");
    session.m_varList = CSnmpVarList(kConfigMssidStateItems, MVT_SV, 0);
    session.m_varList.GetItem(0)->strValue = "Enable";
    session.Set(false, CString(), nullptr);
    TempDir dir;
    JobCapture capture;
    PlugJobInfo job = MakeJob(capture, dir.Path("missing.tpl"));
    std::string text;
    EXPECT_EQ(
        CodeOf([&] { ImportDeviceTemplate("127.0.0.1", dir.Path("missing.tpl").c_str(), 7, &job); },
               &text),
        1);
    EXPECT_EQ(text, "Setting are rejected when Multi-SSID is enabled!");
    delete job.pnSetCount;
    session.m_varList.GetItem(0)->strValue = "Disable";
    session.Set(false, CString(), nullptr);
}
#endif

#if KWR_HAVE_DEVSIM
namespace {

// Sets the AP mode through a session of the test's own, passing the mode as a string value.
void SetApMode(const char* mode) {
    CSnmpSession session;
    AimAtDevsim(session, "127.0.0.1");
    session.m_varList = CSnmpVarList(kConfigApModeItems, MVT_SV, 0);
    session.m_varList.GetItem(0)->strValue = mode;
    session.Set(false, CString(), nullptr);
}

} // namespace

// Each case sets its own AP mode before importing groups 6. Under WDS, TKIP is sent as AES (2);
// under WDS With Ap, it is sent as Auto (1). "Access Point" is put back at the end.
TEST_F(ConfigLive, ImportFollowsTheApMode) {
    struct Case {
        const char* apMode;
        const char* templ;
        std::vector<std::string> refusals;
        const char* cipherSet; // expected dot11CipherType varbind value, empty: none
    };
    const Case cases[] = {
        {"WDS",
         "AWS_80211g_Channel=Auto\r\nSCR_80211g_auth_type=WPA-Personal\r\n",
         {"AutoChannelScan can't be enabled when AP Mode is not \"Access Point\"!",
          "Data of security is rejected when AP Mode is \"WDS\"."},
         ""},
        {"WDS",
         "SCR_80211g_auth_type=WPA2-Personal\r\nSCR_80211g_cipher_type=TKIP\r\n",
         {"Value of Cipher_type can't be set as \"TKIP\" when AP Mode is \"WDS\"!"},
         "2"}, // AES
        // The device names mode 2 "WDS With Ap"; TKIP is replaced by AUTO, and AES passes.
        {"WDS With Ap",
         "SCR_80211g_auth_type=WPA2-Personal\r\nSCR_80211g_cipher_type=TKIP\r\n",
         {"Value of cipher_type can't be set as \"TKIP\" when AP Mode is \"WDS with AP\"!"},
         "1"}, // Auto
        {"WDS With Ap",
         "SCR_80211g_auth_type=WPA2-Personal\r\nSCR_80211g_cipher_type=AES\r\n",
         {},
         "2"},
        {"Wireless Client",
         "Flt_80211g_filter_mac_acl=Reject\r\nSCR_80211g_auth_type=Shared Key\r\n",
         {"When AP Mode is \"Wireless Client\",Mac Filter can't be activated!",
          "Data of security is rejected when AP Mode is \"Wireless Client\"."},
         ""},
    };
    for (const Case& c : cases) {
        SetApMode(c.apMode);
        const ImportRun run = RunImport(*peer, c.templ, 6);
        EXPECT_EQ(run.code, 0) << c.templ;
        EXPECT_EQ(run.refusals, c.refusals) << c.templ;
        ExpectSet(run, kPrivate + "2.1.3.3.2.1.1.5.1|2|", c.cipherSet, c.templ);
    }
    SetApMode("Access Point");
}
#endif
