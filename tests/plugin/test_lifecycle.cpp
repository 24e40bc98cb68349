// Loading and unloading the module, and the exports that need no device.

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/module_loader.h"
#include "tests/plugin/plugin_fixture.h"

namespace plugtest {
namespace {

class ModuleExports : public ModuleTest {};

TEST_F(ModuleExports, CapabilitiesNameTheModel) {
    PlugModuleCaps caps;
    std::memset(&caps, 0x55, sizeof(caps));
    EXPECT_EQ(Api().GetModuleCaps(&caps), 1);
    EXPECT_STREQ(caps.szModel, "KWR-5170");
    EXPECT_STREQ(caps.szDescription, "Tarsella Module v1.00r03 (2011/12/21)");
    EXPECT_STREQ(caps.szBand, "2.4GHz");
    EXPECT_STREQ(caps.szOidPrefix, "1.3.6.1.4.1.171.10.37.44");
    EXPECT_EQ(caps.nCapability1, 1);
    EXPECT_EQ(caps.nCapability2, 0);
    EXPECT_EQ(caps.nCapability3, 13);
}

TEST_F(ModuleExports, ExportsThatNeedNoDeviceAnswerAsTheHostExpects) {
    CFTPServer ftp;
    EXPECT_EQ(Api().SetFtpServer(&ftp), &ftp);
    EXPECT_EQ(Api().SetFtpServer(nullptr), nullptr);
    EXPECT_EQ(Api().SetSnmpString("r", "w"), 0);
    EXPECT_EQ(Api().SetSnmpParameter(host::AddressToNetworkOrder("127.0.0.1"), "r", "w", 161, 500),
              0);
    Api().GetWepErr();
    Api().SetAsIndividual();
    Api().SetAsMultiple();
    EXPECT_EQ(Api().UpFirCallBack(), 0);
    // No window exists: closing has nothing to refuse.
    EXPECT_EQ(Api().Exit(), 1);
    Api().Show();
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ModuleExports, ConfigurationExportsReportFailuresAsTheirContractSays) {
    const ThrownFailure get = CatchFailure(
        [&] { Api().GetConfigFile("127.0.0.1", "/nonexistent-folder/x/config.txt", 0xFF); });
    EXPECT_TRUE(get.thrown);
    EXPECT_FALSE(Api().ParseFile("/nonexistent-folder/a.dcf", "/nonexistent-folder/b.txt"));
}

TEST_F(ModuleExports, UnloadWithARequestOutstandingReturnsAndCallsNothingLater) {
    StartDevice();
    ASSERT_TRUE(Device().ControlOk("fault add noreply 1.3.6.1.4.1.171.10.37.44.2.1.3.3.4"));
    // Half of 2000: the request would wait 10 s per try.
    SetParameters("127.0.0.1", 2000);
    static int calls = 0;
    calls = 0;
    Api().GetClinetInfor(
        "127.0.0.1", [](PlugStatusInfo*, int, PlugClientInfo**, void*) { ++calls; }, nullptr,
        nullptr);
    const auto start = std::chrono::steady_clock::now();
    m_module.Unload();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The shared session waits at most 6 s for its reply, then cancels it.
    EXPECT_LT(elapsed, std::chrono::seconds(9));
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(m_boxes.empty());
}

// Every export that keeps a request across an unload: the device delays the reply so that it
// arrives while the module unloads. Its completion must find the request whole (or not run),
// free it once, and call the host back at most once; the module then leaves nothing behind that
// could run later. The suite also runs under ASan, which sees a double free or a use after free.
TEST_F(ModuleExports, UnloadWhileAReplyIsOnItsWayFreesTheRequestOnce) {
    kwr::test::DevsimOptions options;
    options.restartSilenceMs = 50;
    StartDevice(options);
    kwr::test::TempDir dir("kwrunload");
    ASSERT_EQ(mkdir(dir.File("templates").c_str(), 0700), 0);
    const std::string tpl = dir.File("templates/office.tpl");
    ASSERT_TRUE(kwr::test::WriteFile(tpl, "AWS_80211g_SSID=Lab\r\n"));
    CFTPServer ftp;
    ftp.AddUser("ftpuser", "ftp-secret", dir.Path().c_str());
    ftp.SetIpAddress("127.0.0.1");

    static int calls = 0;
    const PlugClientCallback onClients = [](PlugStatusInfo*, int, PlugClientInfo**, void*) {
        ++calls;
    };
    const PlugTrafficCallback onTraffic = [](PlugStatusInfo*, int, PlugTrafficInfo**, void*) {
        ++calls;
    };
    const PlugBasicConfigCallback onBasic = [](PlugStatusInfo*, int, PlugBasicConfigBlock*, void*) {
        ++calls;
    };
    const PlugSurveyCallback onSurvey = [](void*, PlugStatusInfo*, int, PlugRogueApInfo**, void*) {
        ++calls;
    };
    const PlugResultCallback onResult = [](PlugStatusInfo*, const char*, void*) { ++calls; };
    const PlugDeviceQueryCallback onQuery = [](SnmpResult*, CSnmpVarList*, void*) { ++calls; };
    auto command = [&](int nCommand, const std::string& argument, void* callback) {
        return [&, nCommand, argument, callback] {
            Api().CmdAPI(nCommand, "127.0.0.1", argument.c_str(), nullptr, callback);
        };
    };
    const std::string kPrivate = "1.3.6.1.4.1.171.10.37.44.";
    const std::string kFtpObjects = kPrivate + "4.3.3";
    struct Case {
        const char* name;
        std::string delayed; // the objects whose replies come late
        int settleMs;        // how long the earlier steps of the request may run first
        std::function<void()> start;
    };
    const Case kCases[] = {
        {"clients, refresh", kPrivate + "2.1.3.3.4.1", 0,
         [&] { Api().GetClinetInfor("127.0.0.1", onClients, nullptr, nullptr); }},
        // The walks are delayed at their third row, with rows gathered before it.
        {"clients, walk", kPrivate + "2.1.3.3.4.2.1.2.2", 150,
         [&] { Api().GetClinetInfor("127.0.0.1", onClients, nullptr, nullptr); }},
        {"traffic", kPrivate + "5.2.2", 0,
         [&] { Api().GetTrafficInfor("127.0.0.1", onTraffic, nullptr, nullptr); }},
        {"basic configuration", kPrivate + "2.1.3.3.1.1.1.1", 0,
         [&] { Api().GetBasicConfigInfor("127.0.0.1", onBasic, "abc", nullptr); }},
        {"command 0, refresh", kPrivate + "3.4.4.1", 0,
         command(0, "", reinterpret_cast<void*>(onSurvey))},
        {"command 0, survey walk", kPrivate + "3.4.4.4.1.11.3", 150,
         command(0, "", reinterpret_cast<void*>(onSurvey))},
        {"command 2", kPrivate + "2.1.1.1.1.5", 0,
         command(2, "abc", reinterpret_cast<void*>(onQuery))},
        {"command 3", kFtpObjects, 0,
         command(3, "255.0.0.0|" + dir.Path() + "/", reinterpret_cast<void*>(onSurvey))},
        {"command 5", kPrivate + "5.1.1", 0, command(5, "", reinterpret_cast<void*>(onResult))},
        {"command 6", kFtpObjects, 0,
         command(6, "255.0.0.0|" + dir.Path() + "/a.dcf", reinterpret_cast<void*>(onResult))},
        {"command 7", kFtpObjects, 0, command(7, "", reinterpret_cast<void*>(onResult))},
        {"command 8", kPrivate + "4.2.1", 0, command(8, "", reinterpret_cast<void*>(onResult))},
        {"command 9", kFtpObjects, 0, command(9, "x|" + tpl, reinterpret_cast<void*>(onResult))},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (!m_module.Loaded()) {
            std::string error;
            ASSERT_TRUE(m_module.Load(KWR_MODULE_PATH, &error)) << error;
        }
        SetParameters("127.0.0.1", 100);
        Api().SetFtpServer(&ftp);
        ASSERT_TRUE(Device().ControlOk("fault clear"));
        ASSERT_TRUE(Device().ControlOk("fault add delay " + c.delayed + " 500"));
        calls = 0;
        c.start();
        PumpUntil([] { return false; }, std::chrono::milliseconds(c.settleMs));
        m_module.Unload();
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
        EXPECT_LE(calls, 1);
        EXPECT_TRUE(m_boxes.empty());
    }
}

// Loading by hand, without the fixture's module.
class ModuleLoading : public ::testing::Test {
protected:
    void SetUp() override {
        m_home = std::make_unique<kwr::test::TempDir>("kwrload");
        setenv("XDG_CONFIG_HOME", m_home->Path().c_str(), 1);
        m_temp = m_home->Path() + "/tmp";
        setenv("KWR5170_TEMP_DIR", m_temp.c_str(), 1);
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& box) {
            m_boxes.push_back(std::string(static_cast<LPCTSTR>(box.text)));
            return IDOK;
        });
    }
    void TearDown() override { platform::SetMessageBoxHandler(nullptr); }

    std::unique_ptr<kwr::test::TempDir> m_home;
    std::string m_temp;
    std::vector<std::string> m_boxes;
};

TEST_F(ModuleLoading, LoadsAndUnloadsWithoutAnyMessage) {
    host::ModuleHandle module;
    std::string error;
    ASSERT_TRUE(module.Load(KWR_MODULE_PATH, &error)) << error;
    module.Unload();
    ASSERT_TRUE(module.Load(KWR_MODULE_PATH, &error)) << error;
    module.Unload();
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ModuleLoading, FailedSnmpStartShowsItsTextAndRefusesTheLoad) {
    // The engine-boots counter cannot be kept: its name is taken by a folder.
    ASSERT_EQ(mkdir(m_temp.c_str(), 0700), 0);
    ASSERT_EQ(mkdir((m_temp + "/VrSNMP_PP_BootCounter").c_str(), 0700), 0);
    host::ModuleHandle module;
    std::string error;
    EXPECT_FALSE(module.Load(KWR_MODULE_PATH, &error));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("(VrSNMP++)"), std::string::npos) << m_boxes[0];
}

// A private temporary folder that cannot be had (a link, another user's folder, a path too long
// for the 256-character buffer): the module does not load, says why, and leaves no boots file in
// the current folder.
TEST_F(ModuleLoading, RefusedTemporaryFolderRefusesTheLoad) {
    const std::string real = m_home->Path() + "/real";
    ASSERT_EQ(mkdir(real.c_str(), 0700), 0);
    const std::string link = m_home->Path() + "/link";
    ASSERT_EQ(symlink(real.c_str(), link.c_str()), 0);
    std::vector<std::string> folders = {link, m_home->Path() + "/" + std::string(260, 'd')};
    const std::string foreign = m_home->Path() + "/foreign";
    ASSERT_EQ(mkdir(foreign.c_str(), 0700), 0);
    if (geteuid() == 0 && chown(foreign.c_str(), 65534, 65534) == 0)
        folders.push_back(foreign);
    else
        std::printf("not root: the foreign-owned folder is left out\n");
    const std::string cwd = m_home->Path() + "/cwd";
    ASSERT_EQ(mkdir(cwd.c_str(), 0700), 0);
    char saved[4096];
    ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);
    ASSERT_EQ(chdir(cwd.c_str()), 0);
    for (const std::string& folder : folders) {
        setenv("KWR5170_TEMP_DIR", folder.c_str(), 1);
        m_boxes.clear();
        host::ModuleHandle module;
        std::string error;
        EXPECT_FALSE(module.Load(KWR_MODULE_PATH, &error)) << folder;
        ASSERT_EQ(m_boxes.size(), 1u) << folder;
        EXPECT_EQ(m_boxes[0], "(VrSNMP++) Error when saving SNMP engine boots counter!");
        EXPECT_NE(access((cwd + "/VrSNMP_PP_BootCounter").c_str(), F_OK), 0) << folder;
        EXPECT_NE(access((real + "/VrSNMP_PP_BootCounter").c_str(), F_OK), 0) << folder;
    }
    ASSERT_EQ(chdir(saved), 0);
}

} // namespace
} // namespace plugtest
