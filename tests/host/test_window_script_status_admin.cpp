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

} // namespace
