// The Information page: the device's summary, the AP-mode text it hands to the frame, the
// address it remembers for the LAN page, and how it reports its reads.
#include "tests/pages/page_test.h"

#include <regex>

#include "plugin/plugin_app.h"
#include "tests/pages/lan_objects.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

const std::string kSystemTime = "1.3.6.1.4.1.171.10.37.44.4.8.7.0";
const std::string kFirmware = "1.3.6.1.4.1.171.10.37.44.5.1.1.0";
const std::string kApMode = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1";
const std::string kSysName = "1.3.6.1.2.1.1.5.0";
const std::string kSysLocation = "1.3.6.1.2.1.1.6.0";
const std::string kSsidMacStart = "1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.9.1";
const std::string kSsidMacEnd = "1.3.6.1.4.1.171.10.37.44.5.1.2.1.1.10.1";

// A device in the lab: every value differs from the default data.
const DeviceSetup kLabDevice = {{
                                    {kSystemTime, "4", "02-01-2026 08:30:00"},
                                    {kFirmware, "4", "v2.10r07"},
                                    {kLanIp, "64", "192.168.0.50"},
                                    {kApMode, "2", "1"},
                                    {kLanMac, "4x", "02004b517042"},
                                    {kSysName, "4", "lab-ap"},
                                    {kSysLocation, "4", "Bench 3"},
                                    {kSsidMacStart, "4x", "02004b517043"},
                                    {kSsidMacEnd, "4x", "02004b51704a"},
                                },
                                {},
                                {"--frozen-clock"}};

class InformationPage : public pagetest::PageTest {};

TEST_F(InformationPage, ShowsTheDevicesSummaryWhenTheWindowOpens) {
    UseSharedDevice(kLabDevice);
    OpenWindow();
    EXPECT_EQ(Caption(), "Information");
    EXPECT_EQ(Text(2185), "KWR-5170");
    EXPECT_EQ(Text(2199), "02-01-2026 08:30:00");
    // The device counts its up time from its start.
    EXPECT_TRUE(std::regex_match(Text(2201), std::regex("0:00:0[0-9]\\.[0-9][0-9]"))) << Text(2201);
    EXPECT_EQ(Text(2202), "v2.10r07");
    EXPECT_EQ(Text(2203), "192.168.0.50");
    EXPECT_EQ(Text(2753), "Access Point");
    EXPECT_EQ(Text(2625), "lab-ap");
    EXPECT_EQ(Text(2640), "Bench 3");
    EXPECT_EQ(Text(2619), "02004B517042");
    EXPECT_EQ(Text(2620), "02004B517043");
    EXPECT_EQ(Text(2621), "02004B51704A");
    // The labels and values hidden in the template are shown; the hidden fields keep their
    // template texts, as no group of theirs is read.
    for (int id : {2754, 2753, 2755, 2619, 2759, 2625, 2761, 2640})
        EXPECT_TRUE(IsShown(id)) << id;
    EXPECT_FALSE(IsShown(1425));
    EXPECT_EQ(Text(2575), "OverWds");
    EXPECT_EQ(Text(2482), "TURBoA");
    EXPECT_EQ(Text(2487), "");
    EXPECT_EQ(Text(2533), "ContryCode");
    // The read is reported, the frame knows the mode, and the address is remembered.
    EXPECT_EQ(ApModeText(), "Access Point");
    EXPECT_EQ(theApp.m_strInfoIp.str(), "192.168.0.50");
    EXPECT_TRUE(Sets().empty());
}

TEST_F(InformationPage, HandsTheFrameTheModeTextForEveryMode) {
    struct Case {
        const char* value;
        const char* frameText;     // the AP-mode combo's text, or the map's for a mode it lacks
        const char* operationMode; // field 2753, from the summary's map
    };
    const Case cases[] = {
        {"1", "Access Point", "Access Point"},
        {"2", "WDS With Ap", "WDS with AP"},
        {"3", "WDS", "WDS"},
        {"4", "Wireless Client", "Wireless Client"},
        // The combo has no entry for 5: the frame still learns the mode, not the last one.
        {"5", "Universal Repeater", "Universal Repeater"},
        {"1", "Access Point", "Access Point"},
    };
    StartDevice(kLabDevice);
    OpenWindow();
    for (const Case& c : cases) {
        ASSERT_TRUE(SetDeviceValue({kApMode, "2", c.value}));
        GoTo("Information");
        EXPECT_EQ(ApModeText(), c.frameText) << "mode " << c.value;
        EXPECT_EQ(Text(2753), c.operationMode) << "mode " << c.value;
    }
}

TEST_F(InformationPage, ReportsGetOkOnlyOnceTheDeviceAnswered) {
    StartDevice(kLabDevice);
    OpenWindow();
    GoTo("LAN");
    const std::string before = Status();
    ASSERT_NE(before, "Get OK.");
    ASSERT_TRUE(AddFault("delay " + kSystemTime + " 300"));
    host::WindowAccess window = Window();
    int folder = 0;
    int item = 0;
    ASSERT_TRUE(window.FindBarItem("Information", &folder, &item));
    ASSERT_TRUE(m_driver.ClickBarItem(window.Bar(), folder, item));
    EXPECT_EQ(Status(), before) << "nothing is reported before the device answered";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Status(), "Get OK.");
}

TEST_F(InformationPage, AFailedReadShowsItsErrorAndKeepsWhatWasRead) {
    StartDevice(kLabDevice);
    OpenWindow();
    ASSERT_EQ(theApp.m_strInfoIp.str(), "192.168.0.50");
    // The device now refuses the mode (read by both the summary and the mode group) and moves.
    ASSERT_TRUE(AddFault("get-error " + kApMode + " 5"));
    ASSERT_TRUE(SetDeviceValue({kLanIp, "64", "192.168.0.77"}));
    ExpectBox(kGenErrBox);
    GoTo("Information");
    EXPECT_NE(Status(), "Get OK.");
    EXPECT_EQ(Status(), m_driver.MessageBoxes().Seen().back().text.str());
    EXPECT_EQ(ApModeText(), "Access Point") << "the frame keeps the mode it had";
    EXPECT_EQ(theApp.m_strInfoIp.str(), "192.168.0.50") << "a failed read stores nothing";
}

TEST_F(InformationPage, MultiSsidWdsSupportFieldTurnsToOne) {
    UseSharedDevice(kLabDevice);
    OpenWindow();
    EXPECT_EQ(Text(2575), "OverWds");
    View()->m_dlgSystemInfo.SetMssidWdsSupport();
    EXPECT_EQ(Text(2575), "1");
}

} // namespace
