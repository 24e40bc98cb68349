// plughost window --script on the status and administration pages: the pages a person reaches
// through the "Status", "Maintenance" and "Advanced" folders read the device, and the script
// changes what a person changes there.

#include <algorithm>
#include <string>
#include <vector>

#include "tests/host/window_script_test.h"

namespace {

using kwr::test::RunResult;

const std::string kSysName = "1.3.6.1.2.1.1.5.0";
const std::string kSysLocation = "1.3.6.1.2.1.1.6.0";
const std::string kSyncSsid = "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.2.1";
const std::string kWlanClear = "1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1.30.1";

class StatusAdminScript : public kwr::test::WindowScriptTest {
protected:
    void SetUp() override { StartDevice({kSyncSsid + "|2|0"}); }
};

TEST_F(StatusAdminScript, ReachesEachPageAndChangesWhatAPersonChanges) {
    const RunResult r = RunScript("page Device Information\n"
                                  "wait\n"
                                  "page WDS Information\n"
                                  "wait\n"
                                  "page Stats\n"
                                  "wait\n"
                                  "click 1202\n"
                                  "wait\n"
                                  "dump\n"
                                  "page Admin\n"
                                  "wait\n"
                                  "type 2183 ap-script\n"
                                  "type 2186 Hall\n"
                                  "click 2117\n"
                                  "wait\n"
                                  "dump\n"
                                  "page Ap Array\n"
                                  "wait\n"
                                  "tick 1594\n"
                                  "click 2961\n"
                                  "wait\n"
                                  "dump\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(Has(r, "caption: Stats")) << r.out;
    EXPECT_TRUE(Has(r, "  Edit #2183 \"ap-script\"")) << r.out;
    EXPECT_TRUE(Has(r, "  Edit #1132 \"********\"")) << r.out;
    EXPECT_EQ(r.out.find("test-password"), std::string::npos) << "the password never shows";
    EXPECT_TRUE(Has(r, "caption: Ap Array")) << r.out;
    EXPECT_TRUE(r.out.find("CheckBox #1594 \"Network Name (SSID) \" [checked]") !=
                std::string::npos)
        << r.out;
    std::vector<std::string> written;
    for (const auto& set : m_device->Sets())
        written.insert(written.end(), set.varbinds.begin(), set.varbinds.end());
    auto wrote = [&](const std::string& varbind) {
        return std::find(written.begin(), written.end(), varbind) != written.end();
    };
    EXPECT_TRUE(wrote(kSysName + "|4|ap-script")) << r.out;
    EXPECT_TRUE(wrote(kSysLocation + "|4|Hall")) << r.out;
    EXPECT_TRUE(wrote(kSyncSsid + "|2|1")) << r.out;
    EXPECT_TRUE(wrote(kWlanClear + "|2|1")) << r.out;
}

// Texts from the device and from the script reach the terminal with their control bytes
// written out, so a name or a log line cannot move the cursor, retitle the terminal or ring.
TEST_F(StatusAdminScript, PrintsControlBytesOfDeviceTextsAndOfTheScriptEscaped) {
    kwr::test::TempDir files{"kwrscriptlog"};
    ASSERT_TRUE(kwr::test::WriteFile(files.File("device.log"),
                                     "2026-12-14 10:00:01 | sys [INFO]bell\a esc\x1b[31m\tred\n"));
    m_device.reset();
    // "ap" ESC "]0;x" BEL "name": a terminal title change hidden in the device's name.
    StartDevice({kSysName + "|4x|61701b5d303b78076e616d65"},
                {"--log-file", files.File("device.log")});
    const RunResult r = RunScript("page Admin\n"
                                  "wait\n"
                                  "dump\n"
                                  "page Log\n"
                                  "wait\n"
                                  "dump\n"
                                  "sing\x1b[2J\n");
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_TRUE(Has(r, "  Edit #2183 \"ap\\x1B]0;x\\x07name\"")) << r.out;
    EXPECT_NE(r.out.find("row 0: 2026-12-14 10:00:01 | INFO | bell\\x07 esc\\x1B[31m\\tred\n"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(Has(r, "error: line 7: unknown step \"sing\\x1B[2J\"")) << r.out;
    for (char c : r.out) {
        const unsigned char byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7F)) << static_cast<int>(byte);
    }
}

} // namespace
