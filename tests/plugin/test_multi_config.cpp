// The multi-device configuration (PlugCmdAPI command 9) end to end: the simulated device puts its
// configuration on a real FTP server, the module applies the template and the device fetches and
// saves the result.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/ftp_server.h"
#include "platform/settings.h"
#include "tests/plugin/plugin_fixture.h"
#include "tests/support/stored_password.h"

namespace plugtest {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Tests command 9 of the plugin API end to end against a simulated device and a real FTP server,
// checking the report handed to the host callback, the stage lines in the host log, the values set
// on the device and what stays in the work folder. The MultiConfig fixture starts its peers in a
// fixed order: module settings, the work folder with the server's root linked to it, the FTP
// server, then the simulated device pointed at a port, and finally the host's FTP-server object.
// Run issues the command and pumps the message loop until the single report arrives. StageLines,
// WorkFiles, DeviceConfigDigest and DeviceConfigXml then read the outcome back from the log, the
// folder and the device. Settings a test needs must be written before StartPeers, which fills in
// only a default fetch grace. kFtpPrefix is the object prefix whose sets the tests read back from
// the device's records.
const std::string kFtpPrefix = "1.3.6.1.4.1.171.10.37.44.4.3.3";
const std::string kDevice = "127.0.0.1";

// What the host callback received for one command. calls counts every invocation, so a test can
// tell a single report from a missing one or a late duplicate.
struct JobCall {
    int calls = 0;
    StatusCopy status;
    std::string result;
};

// Host callback handed to CmdAPI as a void pointer, with user pointing at a JobCall. A null result
// is stored as "(null)" because building a std::string from a null pointer is undefined; the text
// also never equals an expected FAIL or OVER line.
void OnJob(PlugStatusInfo* status, const char* result, void* user) {
    auto* call = static_cast<JobCall*>(user);
    ++call->calls;
    call->status = CopyStatus(status);
    call->result = result ? result : "(null)";
}

// The stage lines of a run for the device, in the order the host received them.
const std::vector<std::string> kSuccessStages = {
    "Device(127.0.0.1), Put File...",
    "Device(127.0.0.1), Download Configuration file Success.",
    "Device(127.0.0.1), Convert Configuration file to XML file Success.",
    "Device(127.0.0.1), Update XML file by template file Success.",
    "Device(127.0.0.1), Convert XML file to Configuration file Success.",
    "Device(127.0.0.1), Create new Configuration file Success, Prepare for update file to device.",
    "Device(127.0.0.1), Server connected, upgrade configuration file.",
    "Device(127.0.0.1), Upgrade configuration file success.",
};

// Fixture for command 9. Members are destroyed in reverse order, so m_ftp and m_ftpPeer go before
// m_dir removes the folder the server's link points into.
class MultiConfig : public ModuleTest {
protected:
    // ftpPortForDevice: the port the device is told to use; 0 for the real server's.
    void StartPeers(unsigned short ftpPortForDevice = 0, int devices = 1) {
        // Written only when absent, so a value a test sets before StartPeers (600000 in some
        // tests) is kept. The default of 1000 ms lets ExpectNoWorkFilesLeft's 5 s wait see the
        // files go.
        if (!platform::HasSetting("Module", "MultiConfigFetchGraceMs")) {
            ASSERT_TRUE(platform::SetSetting("Module", "MultiConfigFetchGraceMs", "1000"));
        }
        // The work folder ("Temp" beside the template's folder) is the real server's folder. The
        // module refuses a work folder that is a link, so the server's folder is the link. The
        // folder starts with the usual mode; the module makes it private.
        fs::create_directories(Templates());
        // Created with the ordinary 0755 mode, so the 0700 that tests later read through ModeOf
        // can only come from the module.
        fs::create_directory(WorkFolder());
        fs::permissions(WorkFolder(), fs::perms(0755));
        // create_symlink throws if the path already exists, so whatever the peer made at its root
        // is removed first; remove on a missing path only returns false.
        fs::remove(m_ftpPeer.RootDir());
        fs::create_symlink(WorkFolder(), m_ftpPeer.RootDir());
        std::string error;
        ASSERT_TRUE(m_ftpPeer.Start(&error)) << error;
        kwr::test::DevsimOptions options;
        // A nonzero port (FreeTcpPort in tests) points the device at a port where nothing listens,
        // so its own transfers fail while the module still watches the real server's folder.
        options.ftpPort = ftpPortForDevice != 0 ? ftpPortForDevice : m_ftpPeer.Port();
        options.devices = devices;
        StartDevice(options);
        SetParameters(kDevice, 100);
        // The FTP user's home starts at "/srv/elsewhere", not at the work folder, so a later home
        // equal to WorkFolder shows that the run itself changed it.
        m_ftp.AddUser(m_ftpPeer.User().c_str(), m_ftpPeer.Password().c_str(), "/srv/elsewhere");
        m_ftp.SetIpAddress("127.0.0.1");
        // Registers the host's FTP-server object. The remote-server tests replace it with nullptr.
        Api().SetFtpServer(&m_ftp);
    }

    // Templates and Temp are siblings under m_dir because the module takes "Temp" beside a
    // template's folder as its work folder. Moving one without the other changes which folder a
    // run uses.
    std::string Templates() const { return m_dir.File("templates"); }
    std::string WorkFolder() const { return m_dir.File("Temp"); }
    // Writes a template and returns its full path, which goes into the second field of the
    // command's argument. EXPECT rather than ASSERT lets the run go on and fail on its own report.
    std::string Template(const std::string& name, const std::string& text) {
        const std::string path = Templates() + "/" + name;
        EXPECT_TRUE(kwr::test::WriteFile(path, text));
        return path;
    }

    // Runs command 9 and pumps until its one report (and a little longer, to see a second one).
    JobCall Run(const std::string& address, const std::string& argument,
                std::chrono::milliseconds wait = 60s) {
        // The address is "ip|text|text" (or a bare ip) and the argument is "text|template path";
        // both come back in the result line.
        JobCall call;
        // A return of 0 means the command was taken. Early refusals still call back before CmdAPI
        // returns; any other report comes only while the loop is pumped.
        EXPECT_EQ(Api().CmdAPI(9, address.c_str(), argument.c_str(), &call,
                               reinterpret_cast<void*>(&OnJob)),
                  0);
        // Waits up to the given time (60 s by default) for the first report.
        EXPECT_TRUE(PumpUntil([&] { return call.calls > 0; }, wait));
        // The predicate never holds, so this always pumps the full 300 ms, giving a late second
        // report time to arrive before the count is checked.
        PumpUntil([] { return false; }, 300ms);
        EXPECT_EQ(call.calls, 1);
        return call;
    }

    std::vector<std::string> StageLines() const {
        // Built once on first use, because the list never changes between calls.
        static const std::set<std::string> stages = [] {
            std::set<std::string> all(kSuccessStages.begin(), kSuccessStages.end());
            for (const char* line : {
                     "Device(127.0.0.1), Save Configuration file fail.Please try again!",
                     "Device(127.0.0.1), Upgrade file fail.",
                     "Device(127.0.0.1), Connect Server Fail! Please check FTP server and file "
                     "name.",
                     "Device(127.0.0.1), Configuration file is not exits, Download Configuration "
                     "file fail.",
                     "Device(127.0.0.1), Convert Configuration file to XML file Fail.",
                     "Device(127.0.0.1), Update XML file by template file Fail.",
                     "Device(127.0.0.1), Convert XML file to Configuration file Fail.",
                     "Device(127.0.0.1), Create new Configuration file Fail.",
                 })
                all.insert(line);
            return all;
        }();
        std::vector<std::string> lines;
        // A line is kept only if it matches a known stage exactly, including its punctuation.
        for (const std::string& line : m_windows.LogLines())
            if (stages.count(line))
                lines.push_back(line);
        return lines;
    }

    // Names in the work folder (the FTP server's folder).
    std::vector<std::string> WorkFiles() const {
        std::vector<std::string> names;
        if (!fs::exists(WorkFolder()))
            return names;
        for (const auto& entry : fs::directory_iterator(WorkFolder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Last line of the device's "config" control reply, or empty when the reply has no lines.
    // Tests compare it before and after a run to see whether the device saved a new configuration.
    std::string DeviceConfigDigest() {
        const auto lines = Device().Control("config");
        return lines.empty() ? std::string() : lines.back();
    }

    // The device's configuration as XML text: the device backs it up (command 3) into the work
    // folder and the test unpacks it.
    std::string DeviceConfigXml() {
        // Any earlier backup is removed first, so the file unpacked below can only come from this
        // request.
        const std::string backup = WorkFolder() + "/127.0.0.1.dcf";
        fs::remove(backup);
        // Counts the transfers the device lists as a finished put of the backup file. Each
        // matching line adds 1 through bool-to-int conversion. Comparing with the count taken
        // before the request keeps an earlier backup in the same test from ending the wait.
        auto backupsDone = [&] {
            int done = 0;
            for (const std::string& line : Device().Control("transfers"))
                done += line.find("kind=put") != std::string::npos &&
                        line.find("file=127.0.0.1.dcf") != std::string::npos &&
                        line.find("state=done") != std::string::npos;
            return done;
        };
        const int before = backupsDone();
        JobCall call;
        // Command 3 reports through a callback with a different signature. This captureless lambda
        // converts to that function pointer and forwards the status to OnJob with an empty result.
        auto onBackup = [](void*, PlugStatusInfo* status, int, PlugRogueApInfo**, void* user) {
            OnJob(status, "", user);
        };
        PlugSurveyCallback callback = onBackup;
        // The second field is the work folder with a trailing slash, which makes the device put
        // the backup where backup points.
        Api().CmdAPI(3, kDevice.c_str(), ("255.255.255.0|" + WorkFolder() + "/").c_str(), &call,
                     reinterpret_cast<void*>(callback));
        EXPECT_TRUE(PumpUntil([&] { return call.calls > 0; }));
        // Records a failure but goes on; a failed backup then shows up as a timeout in the wait
        // below or as a failed unpack.
        EXPECT_EQ(call.status.nFailed, 0);
        // The upload follows the acknowledgement; it is over once devsim lists it as done.
        EXPECT_TRUE(kwr::test::WaitFor([&] { return backupsDone() > before; }, 20s));
        // The script skips to the first '0' byte followed by the gzip magic bytes 1f 8b and
        // decompresses from the magic onward. If no such sequence exists, index raises, the script
        // exits nonzero and the check below reports its stderr.
        const auto unpacked = kwr::test::RunProgram(
            {"/usr/bin/python3", "-c",
             "import sys, gzip\n"
             "data = open(sys.argv[1], 'rb').read()\n"
             "sys.stdout.write(gzip.decompress(data[data.index(b'0\\x1f\\x8b') + 1:]).decode())\n",
             backup});
        EXPECT_EQ(unpacked.exitCode, 0) << unpacked.err;
        // Removed again, so later WorkFiles checks do not see the backup.
        fs::remove(backup);
        return unpacked.out;
    }

    // lstat reads the mode of a link itself rather than its target. The mask 07777 keeps the
    // permission bits plus setuid, setgid and sticky, so a folder at 0700 reads exactly 0700u.
    static unsigned ModeOf(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    }

    // A run whose work folder was planted before it starts: refused before any request, with a
    // FAIL line naming the folder, and nothing in or behind the folder touched.
    void ExpectPlantedFolderRefused(const std::string& root, const std::string& reasonTail) {
        // A template under root/templates makes the module take root/Temp, the folder the test
        // prepared, as its work folder.
        const std::string tpl = root + "/templates/office.tpl";
        ASSERT_TRUE(kwr::test::WriteFile(tpl, "AWS_80211g_SSID=Lab\r\n"));
        // Sets() must not grow, which shows the run stopped before sending anything to the device.
        const size_t setsBefore = Sets().size();
        const JobCall call = Run("127.0.0.1|a|b", "arg|" + tpl);
        // Reasons name the device as "Device(ip):" and are followed by the folder's full path, so
        // they depend on m_dir's location.
        const std::string reason =
            "Device(127.0.0.1):the work folder " + root + "/Temp" + reasonTail;
        EXPECT_EQ(call.status.nFailed, 1);
        EXPECT_EQ(call.status.message, "ERROR, Because of the " + reason);
        EXPECT_EQ(call.result, FailLine("127.0.0.1|a|b|arg|" + tpl, reason));
        EXPECT_EQ(Sets().size(), setsBefore);
        EXPECT_TRUE(StageLines().empty());
    }

    std::string FailLine(const std::string& texts, const std::string& reason) const {
        return "FAIL|" + texts + "|" + reason;
    }

    // Nothing of the device's is left once the run is over (after the fetch grace, which the
    // fixture keeps short).
    void ExpectNoWorkFilesLeft() {
        PumpUntil(
            [&] {
                for (const std::string& name : WorkFiles())
                    if (name.find("127.0.0.1_") != std::string::npos)
                        return false;
                return true;
            },
            5s);
        for (const std::string& name : WorkFiles()) {
            EXPECT_EQ(name.find("127.0.0.1_"), std::string::npos) << name;
            // Names with __tmpFile are not waited for; they must simply be absent once the
            // device's files are gone.
            EXPECT_EQ(name.find("__tmpFile"), std::string::npos) << name;
        }
    }

    // The directory's name is only a prefix for the temporary folder.
    kwr::test::TempDir m_dir{"kwrmulti"};
    kwr::test::FtpServerPeer m_ftpPeer;
    CFTPServer m_ftp;
};

TEST_F(MultiConfig, AppliesTheTemplateAndTheDeviceSavesTheResult) {
    // A grace far beyond the test's waits: the file must go because the device fetched it.
    ASSERT_TRUE(platform::SetSetting("Module", "MultiConfigFetchGraceMs", "600000"));
    StartPeers();
    const std::string tpl =
        Template("office.tpl", "AWS_80211g_SSID=Lab-North\r\nSYS_Telnet_timeout=5 Mins\r\n");
    const std::string before = DeviceConfigDigest();
    // Confirms the starting timeout is 180, so the 300 found later shows a change. This backup
    // also adds the first entries to the device's set records read below.
    ASSERT_NE(DeviceConfigXml().find("<timeout>180</timeout>"), std::string::npos);
    // Sets the home back to "/srv/elsewhere" before the run, so the later check that it equals the
    // work folder reflects command 9 alone.
    m_ftp.UpdateHomeDir(m_ftpPeer.User().c_str(), "/srv/elsewhere");

    // The middle texts are not parsed, only echoed: the OVER line repeats all five fields.
    const JobCall call = Run("127.0.0.1|00:11:22:33:44:55|KWR-5170", "group-7|" + tpl);

    EXPECT_EQ(call.status.nFailed, 0);
    EXPECT_EQ(call.status.message, "OK, Device(127.0.0.1), Upgrade configuration file success.");
    EXPECT_EQ(call.status.device, kDevice);
    EXPECT_FALSE(call.status.hasExtra);
    EXPECT_FALSE(call.status.hasModel);
    EXPECT_EQ(call.result, "OVER|127.0.0.1|00:11:22:33:44:55|KWR-5170|group-7|" + tpl);
    EXPECT_EQ(StageLines(), kSuccessStages);
    // The server's password is set on the device but must never appear in any host log line.
    for (const std::string& line : m_windows.LogLines())
        EXPECT_EQ(line.find(m_ftpPeer.Password()), std::string::npos) << line;
    // The new configuration goes once the device has fetched it.
    EXPECT_TRUE(PumpUntil([&] { return WorkFiles().empty(); }, 10s));

    // What the device was told: the download's and then the upload's file name, Put then Get,
    // and the save; the FTP user's home folder is the work folder.
    std::vector<std::string> names, commands, saves;
    // Each varbind has the form "oid|...|value". A prefix match with rfind(..., 0) selects the
    // object, and the text after the last '|' is the value set.
    for (const auto& record : Device().Sets()) {
        for (const std::string& vb : record.varbinds) {
            if (vb.rfind(kFtpPrefix + ".5.0|", 0) == 0)
                names.push_back(vb.substr(vb.rfind('|') + 1));
            if (vb.rfind(kFtpPrefix + ".7.0|", 0) == 0)
                commands.push_back(vb.substr(vb.rfind('|') + 1));
            if (vb.rfind(kFtpPrefix + ".8.0|", 0) == 0)
                saves.push_back(vb.substr(vb.rfind('|') + 1));
        }
    }
    // The last entries are the backup made above, before the run.
    EXPECT_EQ(names,
              (std::vector<std::string>{"127.0.0.1.dcf", "127.0.0.1_.dcf", "u127.0.0.1_.dcf"}));
    // Commands and saves are compared as the raw values, in the order they were set, for the
    // backup, the download and the upload.
    EXPECT_EQ(commands, (std::vector<std::string>{"3", "3", "2"}));
    EXPECT_EQ(saves, (std::vector<std::string>{"3", "3"}));
    CString home;
    // After the run the FTP user's home has been changed to the work folder, replacing the
    // "/srv/elsewhere" set above.
    m_ftp.GetHomeDir(m_ftpPeer.User().c_str(), home);
    EXPECT_EQ(std::string(home), WorkFolder());
    // The work folder held the device's secrets: it is the user's alone.
    EXPECT_EQ(ModeOf(WorkFolder()), 0700u);

    // The device fetches and saves after acknowledging; then it holds the changed configuration.
    EXPECT_TRUE(kwr::test::WaitFor([&] { return DeviceConfigDigest() != before; }, 20s));
    for (const std::string& line : Device().Control("transfers"))
        EXPECT_EQ(line.find("state=failed"), std::string::npos) << line;
    // "5 Mins" from the template must appear as 300 (5 × 60) in the timeout, replacing the
    // starting 180.
    const std::string xml = DeviceConfigXml();
    EXPECT_NE(xml.find("<ssid>Lab-North</ssid>"), std::string::npos);
    EXPECT_NE(xml.find("<timeout>300</timeout>"), std::string::npos);
    EXPECT_EQ(xml.find("<timeout>180</timeout>"), std::string::npos);
}

TEST_F(MultiConfig, RunsForSeveralDevicesGoOnSideBySide) {
    // Two simulated devices share one FTP server and one work folder.
    StartPeers(0, 2);
    const std::string tpl = Template("office.tpl", "AWS_80211g_SSID=Lab-Both\r\n");
    const std::string before = DeviceConfigDigest();
    JobCall first, second;
    // Both commands are issued before any pumping, so the two runs overlap.
    Api().CmdAPI(9, "127.0.0.1|a|b", ("x|" + tpl).c_str(), &first, reinterpret_cast<void*>(&OnJob));
    Api().CmdAPI(9, "127.0.0.2|c|d", ("y|" + tpl).c_str(), &second,
                 reinterpret_cast<void*>(&OnJob));
    ASSERT_TRUE(PumpUntil([&] { return first.calls > 0 && second.calls > 0; }, 60s));
    EXPECT_EQ(first.result, "OVER|127.0.0.1|a|b|x|" + tpl);
    EXPECT_EQ(second.result, "OVER|127.0.0.2|c|d|y|" + tpl);
    // The "@ip config" control form addresses one simulated device. Both devices start from the
    // same configuration as the first, so a digest unlike before shows each one saved.
    for (const char* device : {"@127.0.0.1 config", "@127.0.0.2 config"}) {
        EXPECT_TRUE(kwr::test::WaitFor(
            [&] {
                const auto lines = Device().Control(device);
                return !lines.empty() && lines.back() != before;
            },
            20s))
            << device;
    }
    // With the default 1000 ms grace, the files of both runs are gone within 10 s.
    EXPECT_TRUE(PumpUntil([&] { return WorkFiles().empty(); }, 10s));
}

TEST_F(MultiConfig, UnloadingTheModuleRemovesTheFilesOfARunInItsFetchGrace) {
    // The long fetch grace keeps the upload file in place until unloading. The 20000 ms upload
    // wait leaves time for the test to bring in the configuration.
    ASSERT_TRUE(platform::SetSetting("Module", "MultiConfigFetchGraceMs", "600000"));
    ASSERT_TRUE(platform::SetSetting("Module", "MultiConfigUploadWaitMs", "20000"));
    // The device can neither upload nor fetch; the test brings its configuration instead.
    StartPeers(kwr::test::FreeTcpPort());
    const std::string tpl = Template("office.tpl", "AWS_80211g_SSID=Lab\r\n");
    JobCall call;
    Api().CmdAPI(9, "127.0.0.1|a|b", ("arg|" + tpl).c_str(), &call,
                 reinterpret_cast<void*>(&OnJob));
    // The first stage line means the Put was sent, so the run is now waiting for the download
    // file.
    ASSERT_TRUE(PumpUntil([&] { return !StageLines().empty(); }, 30s));
    // A sample configuration stored beside the simulator's default data stands in for the device's
    // upload.
    fs::copy_file(fs::path(kwr::test::DevsimPeer::DefaultDataFile()).parent_path() /
                      "kwr5170-config.dcf",
                  WorkFolder() + "/127.0.0.1_.dcf");
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }, 60s));
    EXPECT_EQ(call.result, "OVER|127.0.0.1|a|b|arg|" + tpl);
    // The download is already gone once the run reports; only the upload file remains, held by the
    // fetch grace.
    EXPECT_EQ(WorkFiles(), std::vector<std::string>{"u127.0.0.1_.dcf"});
    m_module.Unload();
    // Checked at once, with no pumping, so the removal happens inside Unload.
    EXPECT_TRUE(WorkFiles().empty());
    // Unloading during the grace produces no second report.
    EXPECT_EQ(call.calls, 1);
}

TEST_F(MultiConfig, ASecondRunForTheSameDeviceIsRefusedWhileTheFirstGoesOn) {
    StartPeers();
    const std::string tpl = Template("office.tpl", "AWS_80211g_SSID=Lab-South\r\n");
    JobCall first, second;
    Api().CmdAPI(9, "127.0.0.1|a|b", ("x|" + tpl).c_str(), &first, reinterpret_cast<void*>(&OnJob));
    Api().CmdAPI(9, "127.0.0.1|c|d", ("y|" + tpl).c_str(), &second,
                 reinterpret_cast<void*>(&OnJob));
    // Checked right after CmdAPI without pumping: a second run for the same address is refused
    // inside the call.
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.status.nFailed, 1);
    EXPECT_EQ(second.result, FailLine("127.0.0.1|c|d|y|" + tpl,
                                      "Device(127.0.0.1):a multiconfig of this device is still "
                                      "running."));
    // The first run is unaffected and ends normally. The later check shows the refused command is
    // not called back again.
    ASSERT_TRUE(PumpUntil([&] { return first.calls > 0; }, 60s));
    EXPECT_EQ(first.result, "OVER|127.0.0.1|a|b|x|" + tpl);
    EXPECT_EQ(second.calls, 1);
}

TEST_F(MultiConfig, AnAddressThatIsNoDottedIpv4IsRefusedBeforeAnyPathOrRequest) {
    StartPeers();
    const std::string tpl = Template("office.tpl", "AWS_80211g_SSID=Lab\r\n");
    // device is the text before the first '|', which is what the refusal names.
    struct Case {
        std::string address;
        std::string device; // the first field
    };
    // The cases cover an empty address, path-like text, trailing text, a leading space, an octet
    // above 255, three or five parts and a part with four digits.
    const Case cases[] = {
        {"", ""},
        {"../../../../tmp/x|f2|f3", "../../../../tmp/x"},
        {"127.0.0.1/../../x|f2|f3", "127.0.0.1/../../x"},
        {"127.0.0.1x", "127.0.0.1x"},
        {" 127.0.0.1|a|b", " 127.0.0.1"},
        {"127.0.0.256|a|b", "127.0.0.256"},
        {"127.0.0|a|b", "127.0.0"},
        {"127.0.0.1.5|a|b", "127.0.0.1.5"},
        {"127.0.0.0001|a|b", "127.0.0.0001"},
    };
    for (const Case& c : cases) {
        // Names the failing address in any assertion message for this case.
        SCOPED_TRACE(c.address);
        JobCall call;
        Api().CmdAPI(9, c.address.c_str(), ("arg|" + tpl).c_str(), &call,
                     reinterpret_cast<void*>(&OnJob));
        // Refused at once, inside the export.
        ASSERT_EQ(call.calls, 1);
        EXPECT_EQ(call.status.nFailed, 1);
        const std::string reason =
            "Device(" + c.device + "):the device address is not a dotted IPv4 address.";
        EXPECT_EQ(call.status.message, "ERROR, Because of the " + reason);
        // Only the start and the end of the result are checked, because the address and argument
        // texts in between vary with each case.
        EXPECT_EQ(call.result.rfind("FAIL|" + c.device + "|", 0), 0u) << call.result;
        EXPECT_EQ(call.result.substr(call.result.size() - reason.size()), reason);
    }
    // After all cases, 300 ms of pumping shows no late set, work file or log line came from any
    // refusal.
    PumpUntil([] { return false; }, 300ms);
    EXPECT_TRUE(Sets().empty());
    EXPECT_TRUE(WorkFiles().empty());
    EXPECT_TRUE(m_windows.LogLines().empty());
}

TEST_F(MultiConfig, AWorkFolderThatIsALinkIsRefused) {
    StartPeers();
    // "Temp" beside the templates' folder is a link to a folder holding a file of the device's
    // name, which a run would delete and replace.
    const std::string root = m_dir.File("planted");
    // The prepared root holds its own templates folder, so its Temp is what the run would use.
    fs::create_directories(root + "/templates");
    fs::create_directories(m_dir.File("elsewhere"));
    // This file stands in for data outside the run; the module would delete a file of this name
    // and replace it.
    ASSERT_TRUE(kwr::test::WriteFile(m_dir.File("elsewhere/127.0.0.1_.dcf"), "someone's"));
    fs::create_symlink(m_dir.File("elsewhere"), root + "/Temp");
    ExpectPlantedFolderRefused(root, " is a symbolic link or no folder.");
    // After the refusal, the file behind the link keeps its content and the link still exists.
    EXPECT_EQ(kwr::test::ReadFile(m_dir.File("elsewhere/127.0.0.1_.dcf")), "someone's");
    EXPECT_TRUE(fs::is_symlink(root + "/Temp"));
}

TEST_F(MultiConfig, AWorkFolderOfAnotherUserIsRefused) {
    StartPeers();
    const std::string root = m_dir.File("planted");
    fs::create_directories(root + "/templates");
    fs::create_directories(root + "/Temp");
    ASSERT_TRUE(kwr::test::WriteFile(root + "/Temp/127.0.0.1_.dcf", "someone's"));
    // The folder and its file are given to another user (nobody); only root can do that.
    const uid_t other = 65534;
    // The test is skipped when it already runs as 65534 or when either chown fails, which normally
    // means it is not root. errno holds the chown failure.
    if (::geteuid() == other ||
        ::chown((root + "/Temp/127.0.0.1_.dcf").c_str(), other, other) != 0 ||
        ::chown((root + "/Temp").c_str(), other, other) != 0)
        GTEST_SKIP() << "cannot give a folder to another user here (needs root): "
                     << std::strerror(errno);
    ExpectPlantedFolderRefused(root, " belongs to another user.");
    // The refused run left the other user's file as it was.
    EXPECT_EQ(kwr::test::ReadFile(root + "/Temp/127.0.0.1_.dcf"), "someone's");
}

TEST_F(MultiConfig, AMissingWorkFolderIsMadePrivate) {
    // A 300 ms upload wait ends the run quickly, once the folder has been made.
    ASSERT_TRUE(platform::SetSetting("Module", "MultiConfigUploadWaitMs", "300"));
    StartPeers();
    // The device uploads to the server's folder, not to this one: the run ends waiting, but only
    // after the folder was made.
    const std::string root = m_dir.File("fresh");
    const std::string tpl = root + "/templates/office.tpl";
    fs::create_directories(root + "/templates");
    ASSERT_TRUE(kwr::test::WriteFile(tpl, "AWS_80211g_SSID=Lab\r\n"));
    const JobCall call = Run("127.0.0.1|a|b", "arg|" + tpl);
    EXPECT_EQ(call.status.nFailed, 1);
    // The folder must exist with mode 0700 even though the run failed.
    ASSERT_TRUE(fs::is_directory(root + "/Temp"));
    EXPECT_EQ(ModeOf(root + "/Temp"), 0700u);
}

TEST_F(MultiConfig, ARelativeTemplatePathStartsFromTheCurrentFolder) {
    StartPeers();
    Template("office.tpl", "AWS_80211g_SSID=Lab-Relative\r\n");
    const fs::path previous = fs::current_path();
    // The template is given relative to the current folder. The previous folder is restored right
    // after the run, so the checks below run in the usual folder.
    fs::current_path(Templates());
    const JobCall call = Run("127.0.0.1|a|b", "arg|office.tpl");
    fs::current_path(previous);
    EXPECT_EQ(call.status.nFailed, 0) << call.result;
    // The relative path is echoed exactly as given, not as an absolute path.
    EXPECT_EQ(call.result, "OVER|127.0.0.1|a|b|arg|office.tpl");
    EXPECT_EQ(StageLines(), kSuccessStages);
}

TEST_F(MultiConfig, AFixedChannelTheDeviceOffersIsApplied) {
    StartPeers();
    // The device gives its channel list as channel numbers separated by single spaces; the test
    // sets that form, whatever the simulator's default data holds.
    ASSERT_TRUE(Device().ControlOk(
        "put 1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.4.1|4|1 2 3 4 5 6 7 8 9 10 11"));
    const std::string tpl = Template("office.tpl", "AWS_80211g_Channel=11\r\n");
    const std::string before = DeviceConfigDigest();
    const JobCall call = Run("127.0.0.1|a|b", "arg|" + tpl);
    EXPECT_EQ(call.result, "OVER|127.0.0.1|a|b|arg|" + tpl);
    for (const std::string& line : m_windows.LogLines())
        EXPECT_EQ(line.find("channel range"), std::string::npos) << line;
    EXPECT_TRUE(kwr::test::WaitFor([&] { return DeviceConfigDigest() != before; }, 20s));
    const std::string xml = DeviceConfigXml();
    // The match includes the newline and indentation between the two elements, so it relies on the
    // device writing autochannel immediately before channel in that layout.
    EXPECT_NE(xml.find("<autochannel>0</autochannel>\n            <channel>11</channel>"),
              std::string::npos)
        << xml;
}

TEST_F(MultiConfig, AConfigurationBeyondTheBoundsIsRefusedWithItsReason) {
    // A small bound stands for the default one: the device's configuration holds a few hundred
    // elements.
    ASSERT_TRUE(platform::SetSetting("Module", "ConfigMaxElements", "100"));
    StartPeers();
    const std::string tpl = Template("office.tpl", "AWS_80211g_SSID=Lab\r\n");
    const JobCall call = Run("127.0.0.1|a|b", "arg|" + tpl);
    const std::string convertFail =
        "Device(127.0.0.1), Convert Configuration file to XML file Fail.";
    EXPECT_EQ(call.result, FailLine("127.0.0.1|a|b|arg|" + tpl, convertFail));
    const auto& log = m_windows.LogLines();
    const auto fail = std::find(log.begin(), log.end(), convertFail);
    ASSERT_NE(fail, log.end());
    // A FAIL line at the very start of the log would leave no preceding line to dereference, so
    // this check guards fail - 1.
    ASSERT_NE(fail, log.begin());
    // The reason for the refusal is logged on the line just before the stage line and names the
    // bound.
    EXPECT_EQ(*(fail - 1), "Device(127.0.0.1), The configuration file cannot be used: the "
                           "configuration holds more than 100 elements.");
    // The refused conversion still leaves no files of the device behind.
    ExpectNoWorkFilesLeft();
}

TEST_F(MultiConfig, AddressWithoutBarsFillsTheThreeAddressTexts) {
    StartPeers();
    const std::string tpl = Template("office.tpl", "AWS_80211g_SSID=Lab\r\n");
    const JobCall call = Run("127.0.0.1", "only|" + tpl);
    EXPECT_EQ(call.result, "OVER|127.0.0.1|127.0.0.1|127.0.0.1|only|" + tpl);
}

// Without an FTP-server object the run takes the server, the user and the password from the host's
// registry settings that PlugInit read (the remote FTP road); the server's folder is its own.
TEST_F(MultiConfig, RemoteFtpServerFromTheHostsRegistrySettingsServesTheRun) {
    StartPeers();
    // The password is stored enciphered with this key, and the key's text goes into the module's
    // settings for PlugInit to use.
    const kwr::test::StoredPasswordKey key = kwr::test::MakeStoredPasswordKey("k3y!Te5t");
    ASSERT_TRUE(platform::SetSetting("Module", "PasswordKeySchedule",
                                     kwr::test::StoredPasswordKeyText(key).c_str()));
    WriteHostRegistry(
        {{"FtpUserName", m_ftpPeer.User()},
         {"FtpPassword", kwr::test::EncipherStoredPassword(m_ftpPeer.Password(), key)},
         {"RemoteFtpIpAddress", "127.0.0.1"}},
        1);
    // Without a server object, the run has to use the registry's server.
    Api().SetFtpServer(nullptr);
    // PlugInit reads the settings; its window is closed again once its pages are idle.
    Api().Init(nullptr, nullptr, nullptr, nullptr);
    bool closed = false;
    for (int i = 0; i < 60 && !closed; ++i) {
        closed = Api().Exit() == 1;
        if (!closed)
            PumpUntil([] { return false; }, 500ms);
    }
    ASSERT_TRUE(closed);
    // Sets a known home folder, so the check below shows this run never asked the host's
    // FTP-server object.
    m_ftp.UpdateHomeDir(m_ftpPeer.User().c_str(), "/srv/elsewhere");
    const std::string tpl = Template("office.tpl", "AWS_80211g_SSID=Lab-Remote\r\n");

    const JobCall call = Run("127.0.0.1|a|b", "arg|" + tpl);

    EXPECT_EQ(call.result, "OVER|127.0.0.1|a|b|arg|" + tpl);
    EXPECT_EQ(StageLines(), kSuccessStages);
    // What the device was told: the registry's server and login, for the download and the upload.
    std::vector<std::string> settings;
    for (const auto& record : Device().Sets()) {
        for (const std::string& vb : record.varbinds) {
            // These three objects receive the server address, the user and the password, in that
            // order, for each transfer.
            for (const char* object : {".1.0|", ".3.0|", ".4.0|"})
                if (vb.rfind(kFtpPrefix + object, 0) == 0)
                    settings.push_back(vb.substr(vb.rfind('|') + 1));
        }
    }
    const std::vector<std::string> once = {"127.0.0.1", m_ftpPeer.User(), m_ftpPeer.Password()};
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    // The sequence appears twice, once for the download and once for the upload, and nothing else
    // was set on these objects.
    EXPECT_EQ(settings, twice);
    // The host's FTP-server object was not asked.
    CString home;
    m_ftp.GetHomeDir(m_ftpPeer.User().c_str(), home);
    EXPECT_STREQ(home, "/srv/elsewhere");
    for (const std::string& line : m_windows.LogLines())
        EXPECT_EQ(line.find(m_ftpPeer.Password()), std::string::npos) << line;
}

// Ends that need no round trip through the device's transfers.
TEST_F(MultiConfig, FailuresBeforeTheTransferEndTheRunWithTheirReason) {
    StartPeers();
    const std::string tpl = Template("office.tpl", "AWS_80211g_SSID=Lab\r\n");
    const std::string texts = "127.0.0.1|a|b|arg|" + tpl;
    const std::string connectFail =
        "Device(127.0.0.1), Connect Server Fail! Please check FTP server and file name.";
    // An empty reason accepts whatever text the reply gives. stages lists every log line expected
    // from the case, and anySet says whether any value reached the device.
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::string reason; // empty: the reply's own text, whatever it is
        std::vector<std::string> stages;
        bool anySet;
    };
    const std::vector<Case> cases = {
        {"no FTP server object and no remote server",
         [&] { Api().SetFtpServer(nullptr); },
         "Device(127.0.0.1):multiconfig don't support remote FTP server.",
         {},
         false},
        {"server names no address and the PC has none in the device's subnet",
         [&] { m_ftp.SetIpAddress("0.0.0.0"); },
         "Device(127.0.0.1):Get FTP SERVER IP Address fail.",
         {},
         false},
        {"FTP settings refused",
         [&] { ASSERT_TRUE(Device().ControlOk("fault add set-error " + kFtpPrefix + ".1 5")); },
         "",
         {},
         true},
        {"Put refused",
         [&] { ASSERT_TRUE(Device().ControlOk("fault add set-error " + kFtpPrefix + ".7 5")); },
         connectFail,
         {"Device(127.0.0.1), Put File...", connectFail},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts taken before each case, so this case is judged only by what it added.
        const size_t setsBefore = Sets().size();
        const size_t logBefore = m_windows.LogLines().size();
        c.setup();
        const JobCall call = Run("127.0.0.1|a|b", "arg|" + tpl);
        EXPECT_EQ(call.status.nFailed, 1);
        EXPECT_EQ(call.status.device, kDevice);
        ASSERT_EQ(call.result.rfind("FAIL|" + texts + "|", 0), 0u) << call.result;
        // 6 is the length of "FAIL|" plus the '|' after the texts, so what follows is the reason
        // alone.
        const std::string reason = call.result.substr(texts.size() + 6);
        if (!c.reason.empty()) {
            EXPECT_EQ(reason, c.reason);
        }
        // Even a case that accepts the reply's own text must give one.
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(call.status.message, "ERROR, Because of the " + reason);
        std::vector<std::string> stages;
        const auto lines = m_windows.LogLines();
        // Takes all log lines this case added, not only stage lines, so an empty stages list means
        // the case logged nothing at all.
        for (size_t i = logBefore; i < lines.size(); ++i)
            stages.push_back(lines[i]);
        EXPECT_EQ(stages, c.stages);
        EXPECT_EQ(Sets().size() > setsBefore, c.anySet);
        ExpectNoWorkFilesLeft();
        // Clears the fault and restores the server's address and object, so the next case starts
        // from the fixture's state.
        Device().ControlOk("fault clear");
        m_ftp.SetIpAddress("127.0.0.1");
        Api().SetFtpServer(&m_ftp);
    }
}

TEST_F(MultiConfig, SaveRefusedByTheDeviceEndsWithABareFailLineAndABox) {
    StartPeers();
    // A set error on this object makes the device refuse the save step.
    ASSERT_TRUE(Device().ControlOk("fault add set-error " + kFtpPrefix + ".8 5"));
    const std::string tpl = Template("office.tpl", "AWS_80211g_SSID=Lab\r\n");
    const std::string before = DeviceConfigDigest();
    const JobCall call = Run("127.0.0.1|a|b", "arg|" + tpl);
    EXPECT_EQ(call.status.nFailed, 1);
    // This end gives an empty message and a FAIL line without a reason, unlike the earlier
    // failures.
    EXPECT_EQ(call.status.message, "");
    EXPECT_EQ(call.result, "FAIL|127.0.0.1|a|b|arg|" + tpl);
    // All success stages except the last, followed by the upgrade failure line.
    std::vector<std::string> expected(kSuccessStages.begin(), kSuccessStages.end() - 1);
    expected.push_back("Device(127.0.0.1), Upgrade file fail.");
    EXPECT_EQ(StageLines(), expected);
    // Exactly one message box is shown, with the text checked below.
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_STREQ(m_boxes[0].text, "Upgrade file fail!Please try again!");
    ExpectNoWorkFilesLeft();
    // The refused save leaves the device's configuration unchanged.
    EXPECT_EQ(DeviceConfigDigest(), before);
}

TEST_F(MultiConfig, AMissingTemplateEndsAfterTheEnginesOwnLine) {
    StartPeers();
    // The file is never written, so the template is missing.
    const std::string tpl = Templates() + "/missing.tpl";
    const std::string before = DeviceConfigDigest();
    const JobCall call = Run("127.0.0.1|a|b", "arg|" + tpl);
    const std::string updateFail = "Device(127.0.0.1), Update XML file by template file Fail.";
    EXPECT_EQ(call.status.nFailed, 1);
    EXPECT_EQ(call.status.message, "ERROR, Because of the " + updateFail);
    EXPECT_EQ(call.result, FailLine("127.0.0.1|a|b|arg|" + tpl, updateFail));
    // The run gets through download and conversion, then stops at the update.
    EXPECT_EQ(StageLines(), (std::vector<std::string>{kSuccessStages[0], kSuccessStages[1],
                                                      kSuccessStages[2], updateFail}));
    const auto& log = m_windows.LogLines();
    const auto noValid = std::find(log.begin(), log.end(),
                                   "Device(127.0.0.1), No valid setting in template, the program "
                                   "will skip Multi-config setting.");
    ASSERT_NE(noValid, log.end());
    // The engine's "No valid setting" line comes before the update failure line in the log.
    EXPECT_LT(noValid - log.begin(), std::find(log.begin(), log.end(), updateFail) - log.begin());
    ExpectNoWorkFilesLeft();
    EXPECT_EQ(DeviceConfigDigest(), before);
}

TEST_F(MultiConfig, RefusedTemplateValuesNeverReachTheHostLog) {
    StartPeers();
    const std::string passphrase = "se<cret>phrase";
    const std::string password = "rad|us-secret";
    // Each value contains characters the template check refuses, so the update fails.
    const std::string tpl =
        Template("refused.tpl", "SCR_80211g_passphrase=" + passphrase +
                                    "\r\nSCR_80211g_radius_secret=" + password + "\r\n");
    const JobCall call = Run("127.0.0.1|a|b", "arg|" + tpl);
    const std::string updateFail = "Device(127.0.0.1), Update XML file by template file Fail.";
    EXPECT_EQ(call.status.nFailed, 1);
    EXPECT_EQ(call.result, FailLine("127.0.0.1|a|b|arg|" + tpl, updateFail));
    int refusals = 0;
    for (const std::string& line : m_windows.LogLines()) {
        EXPECT_EQ(line.find(passphrase), std::string::npos) << line;
        EXPECT_EQ(line.find(password), std::string::npos) << line;
        if (line.find("There are some invalid characters") != std::string::npos) {
            ++refusals;
            // Refused values are logged masked with one '*' per character: 14 for the passphrase
            // and 13 for the secret.
            EXPECT_TRUE(line.find("parameter(" + std::string(passphrase.size(), '*') + ")") !=
                            std::string::npos ||
                        line.find("parameter(" + std::string(password.size(), '*') + ")") !=
                            std::string::npos)
                << line;
        }
    }
    // One refusal line for each of the two template lines.
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(call.result.find(passphrase), std::string::npos);
    ExpectNoWorkFilesLeft();
}

TEST_F(MultiConfig, AnUploadThatNeverArrivesEndsAfterTheWait) {
    // A 1500 ms upload wait is the lower bound checked on the run's duration below.
    ASSERT_TRUE(platform::SetSetting("Module", "MultiConfigUploadWaitMs", "1500"));
    // The device is told an FTP port where nothing listens: its Put fails.
    StartPeers(kwr::test::FreeTcpPort());
    const std::string tpl = Template("office.tpl", "AWS_80211g_SSID=Lab\r\n");
    const auto started = std::chrono::steady_clock::now();
    const JobCall call = Run("127.0.0.1|a|b", "arg|" + tpl);
    const std::string notThere =
        "Device(127.0.0.1), Configuration file is not exits, Download Configuration file fail.";
    // The run cannot end before the upload wait has passed.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 1500ms);
    EXPECT_EQ(call.status.nFailed, 1);
    EXPECT_EQ(call.status.message, "ERROR, Because of the " + notThere);
    EXPECT_EQ(call.result, FailLine("127.0.0.1|a|b|arg|" + tpl, notThere));
    // Only the Put stage precedes the failure, because no download ever arrived.
    EXPECT_EQ(StageLines(), (std::vector<std::string>{kSuccessStages[0], notThere}));
    ExpectNoWorkFilesLeft();
}

TEST_F(MultiConfig, TheRunWaitsForAnUploadThatArrivesLate) {
    ASSERT_TRUE(platform::SetSetting("Module", "MultiConfigUploadWaitMs", "20000"));
    // The device cannot upload (no server on its port); the file arrives late by other means.
    StartPeers(kwr::test::FreeTcpPort());
    const std::string tpl = Template("office.tpl", "AWS_80211g_SSID=Lab-Late\r\n");
    JobCall call;
    Api().CmdAPI(9, "127.0.0.1|a|b", ("arg|" + tpl).c_str(), &call,
                 reinterpret_cast<void*>(&OnJob));
    ASSERT_TRUE(PumpUntil(
        [&] {
            const auto& log = m_windows.LogLines();
            // Waits for the Put stage, which means the run is now waiting for the upload.
            return std::find(log.begin(), log.end(), kSuccessStages[0]) != log.end();
        },
        30s));
    // Long enough for the channel lists to have come back.
    PumpUntil([] { return false; }, 1500ms);
    EXPECT_EQ(call.calls, 0);
    EXPECT_TRUE(StageLines().size() == 1u);
    // Copying the file in well inside the 20000 ms wait stands in for a late upload.
    fs::copy_file(fs::path(kwr::test::DevsimPeer::DefaultDataFile()).parent_path() /
                      "kwr5170-config.dcf",
                  WorkFolder() + "/127.0.0.1_.dcf");
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }, 60s));
    EXPECT_EQ(call.status.nFailed, 0);
    EXPECT_EQ(call.result, "OVER|127.0.0.1|a|b|arg|" + tpl);
    EXPECT_EQ(StageLines(), kSuccessStages);
    // The device could not fetch the new configuration: it stays for the grace, then goes. It
    // holds the device's secrets, readable by its owner alone.
    EXPECT_EQ(WorkFiles(), std::vector<std::string>{"u127.0.0.1_.dcf"});
    // Mode 0600 is read on the upload file itself, since it remains after the report.
    EXPECT_EQ(ModeOf(WorkFolder() + "/u127.0.0.1_.dcf"), 0600u);
    // With the default 1000 ms grace, the upload file goes within ExpectNoWorkFilesLeft's wait.
    ExpectNoWorkFilesLeft();
}

// The device cannot upload (no server on its port); what lies in the work folder decides.
TEST_F(MultiConfig, OnlyACompleteUploadOfThisRunIsConverted) {
    // A short upload wait keeps each case brief, since the device never uploads.
    ASSERT_TRUE(platform::SetSetting("Module", "MultiConfigUploadWaitMs", "1500"));
    StartPeers(kwr::test::FreeTcpPort());
    const std::string tpl = Template("office.tpl", "AWS_80211g_SSID=Lab\r\n");
    const std::string valid = kwr::test::ReadFile(
        (fs::path(kwr::test::DevsimPeer::DefaultDataFile()).parent_path() / "kwr5170-config.dcf")
            .string());
    ASSERT_FALSE(valid.empty());
    // Every case writes at the download's name, the file the run would convert.
    const std::string download = WorkFolder() + "/127.0.0.1_.dcf";
    struct Case {
        const char* name;
        std::string leftBefore; // in the work folder before the run starts
        std::string arriving;   // written once the device has taken the Put
        std::string reason;
    };
    // A file already present before the run is not taken as the upload; content that is not gzip,
    // or a truncated half of a valid file, fails the conversion.
    const Case cases[] = {
        {"a file left from an earlier run is not taken for the upload", valid, "",
         "Device(127.0.0.1), Configuration file is not exits, Download Configuration file fail."},
        {"an upload that is no configuration file", "", "KWR-51700 not gzip at all",
         "Device(127.0.0.1), Convert Configuration file to XML file Fail."},
        {"a truncated upload", "", valid.substr(0, valid.size() / 2),
         "Device(127.0.0.1), Convert Configuration file to XML file Fail."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t logBefore = m_windows.LogLines().size();
        if (!c.leftBefore.empty()) {
            // The leftover is written before the command, so the run sees it at once.
            ASSERT_TRUE(kwr::test::WriteFile(download, c.leftBefore));
        }
        JobCall call;
        Api().CmdAPI(9, "127.0.0.1|a|b", ("arg|" + tpl).c_str(), &call,
                     reinterpret_cast<void*>(&OnJob));
        // Waits for the first new log line (the Put stage) or an early report before writing the
        // arriving content.
        ASSERT_TRUE(PumpUntil(
            [&] { return m_windows.LogLines().size() > logBefore || call.calls > 0; }, 30s));
        if (!c.arriving.empty()) {
            ASSERT_TRUE(kwr::test::WriteFile(download, c.arriving));
        }
        ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }, 30s));
        EXPECT_EQ(call.status.nFailed, 1);
        EXPECT_EQ(call.result, FailLine("127.0.0.1|a|b|arg|" + tpl, c.reason));
        // The reason is also the last line logged for the case.
        EXPECT_EQ(m_windows.LogLines().back(), c.reason);
        ExpectNoWorkFilesLeft();
    }
}

TEST_F(MultiConfig, ADeviceThatDoesNotAnswerEndsTheRunWithTheTimeOut) {
    StartPeers();
    // The device stops answering requests on the FTP objects, so the run ends on the module's own
    // timeout.
    ASSERT_TRUE(Device().ControlOk("fault add noreply " + kFtpPrefix));
    const std::string tpl = Template("office.tpl", "AWS_80211g_SSID=Lab\r\n");
    // 90 s leaves room for the timeout, which is longer than Run's default 60 s wait.
    const JobCall call = Run("127.0.0.1|a|b", "arg|" + tpl, 90s);
    EXPECT_EQ(call.status.nFailed, 1);
    const std::string texts = "127.0.0.1|a|b|arg|" + tpl;
    ASSERT_EQ(call.result.rfind("FAIL|" + texts + "|", 0), 0u) << call.result;
    const std::string reason = call.result.substr(texts.size() + 6);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(call.status.message, "ERROR, Because of the " + reason);
    // No stage line is logged, not even the Put stage, because no request was answered.
    EXPECT_TRUE(StageLines().empty());
    ExpectNoWorkFilesLeft();
}

} // namespace
} // namespace plugtest
