// The Stats page: its two sheets (WLAN and Ethernet traffic), each read when it is on show, and
// their clear commands, which make the device zero its counters before the sheet reads them again.
#include "tests/pages/page_test.h"

#include "pages/admin/stats_dlg.h"
#include "platform/msg_loop.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

// Tests the Stats page's two sheets against a device whose counters each hold a distinct value, so
// wrong order or a wrong sheet shows up at once. StatsPage reads the sheets' static fields back as
// strings, and Counting builds the expected run of numbers. Only the sheet on show is read. A
// clear writes 1 to that sheet's clear object and then reads again: the WLAN sheet waits
// kClearPauseMs first, while the Ethernet sheet reads at once. A refused clear reads nothing.
const std::string kWlanCounter = "1.3.6.1.4.1.171.10.37.44.5.2.2.1.1.1."; // + 19..29 ".1"
const std::string kWlanClear = kWlanCounter + "30.1";
const std::string kEthernetCounter = "1.3.6.1.4.1.171.10.37.44.5.2.1.1.1.1."; // + 1..6 ".1"
const std::string kEthernetClear = kEthernetCounter + "16.1";

// Radio buttons that choose the sheet shown.
constexpr int kWlanRadio = 2554;
constexpr int kEthernetRadio = 2556;
constexpr int kWlanClearButton = 1202;
constexpr int kEthernetClearButton = 2517;

// Every counter a value of its own: the WLAN ones 1001 to 1011 in object order, the Ethernet
// ones 2001 to 2006.
DeviceSetup CountingDevice() {
    // The WLAN objects start at column 19 and the Ethernet ones at column 1. Each sheet's
    // kCounterCount sets how many are filled.
    DeviceSetup setup;
    for (int i = 0; i < CWlanStatsDlg::kCounterCount; ++i)
        setup.values.push_back(
            {kWlanCounter + std::to_string(19 + i) + ".1", "2", std::to_string(1001 + i)});
    for (int i = 0; i < CEthernetStatsDlg::kCounterCount; ++i)
        setup.values.push_back(
            {kEthernetCounter + std::to_string(1 + i) + ".1", "2", std::to_string(2001 + i)});
    return setup;
}

class StatsPage : public pagetest::PageTest {
protected:
    CStatsDlg& Page() { return View()->m_dlgStats; }
    // Reads the first count static fields of an array in order, one string each.
    std::vector<std::string> Shown(const CStatic* fields, int count) {
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i) {
            CString text;
            fields[i].GetWindowText(text);
            texts.push_back(text.str());
        }
        return texts;
    }
    std::vector<std::string> WlanCounters() {
        return Shown(Page().m_dlgWlan.m_stCounters, CWlanStatsDlg::kCounterCount);
    }
    std::vector<std::string> EthernetCounters() {
        return Shown(Page().m_dlgEthernet.m_stCounters, CEthernetStatsDlg::kCounterCount);
    }
    // For example, Counting(2001, 3) gives "2001", "2002", "2003".
    static std::vector<std::string> Counting(int first, int count) {
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i)
            texts.push_back(std::to_string(first + i));
        return texts;
    }
};

// The two sheets report success with different status texts. Returning to the page keeps the last
// sheet chosen, and nothing is ever written.
TEST_F(StatsPage, ShowsTheWlanCountersInOrderAndReadsEthernetOnlyWhenChosen) {
    UseSharedDevice(CountingDevice());
    OpenWindow();
    GoTo("Stats");
    EXPECT_EQ(Caption(), "Stats");
    EXPECT_TRUE(Page().m_dlgWlan.IsWindowVisible());
    EXPECT_FALSE(Page().m_dlgEthernet.IsWindowVisible());
    // The first WLAN field's ID pins where the counter run starts.
    EXPECT_EQ(Page().m_dlgWlan.m_stCounters[0].GetDlgCtrlID(), 2824);
    EXPECT_EQ(WlanCounters(), Counting(1001, CWlanStatsDlg::kCounterCount));
    EXPECT_EQ(Status(), "Refresh Ok");
    EXPECT_EQ(EthernetCounters(), std::vector<std::string>(CEthernetStatsDlg::kCounterCount, ""))
        << "the Ethernet sheet is not read while the WLAN sheet is on show";

    ASSERT_TRUE(Tick(kEthernetRadio));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Page().m_dlgEthernet.IsWindowVisible());
    EXPECT_FALSE(Page().m_dlgWlan.IsWindowVisible());
    EXPECT_EQ(EthernetCounters(), Counting(2001, CEthernetStatsDlg::kCounterCount));
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");

    // Back to the page: the sheet chosen last is the one read.
    GoTo("Device Information");
    GoTo("Stats");
    EXPECT_TRUE(Page().m_dlgEthernet.IsWindowVisible());
    ASSERT_TRUE(Tick(kWlanRadio));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Page().m_dlgWlan.IsWindowVisible());
    EXPECT_TRUE(Sets().empty());
}

TEST_F(StatsPage, TheEthernetSheetHidesTheRowsWithoutAnObject) {
    UseSharedDevice(CountingDevice());
    OpenWindow();
    GoTo("Stats");
    ASSERT_TRUE(Tick(kEthernetRadio));
    ASSERT_TRUE(WaitIdle());
    // Template rows with no object behind them are hidden, and each ID in kCounterIds is shown.
    for (int id = 2701; id <= 2718; ++id)
        EXPECT_FALSE(IsShown(id)) << id;
    for (UINT id : CEthernetStatsDlg::kCounterIds)
        EXPECT_TRUE(IsShown(static_cast<int>(id))) << id;
    EXPECT_FALSE(IsShown(1765));
}

// The clear zeroes only the WLAN counters on the device. The page shows "Clear..." until the pause
// and the new read finish.
TEST_F(StatsPage, WlanClearWritesTheClearObjectWaitsTwoSecondsAndReadsAgain) {
    StartDevice(CountingDevice());
    OpenWindow();
    GoTo("Stats");
    ASSERT_EQ(WlanCounters(), Counting(1001, CWlanStatsDlg::kCounterCount));
    const uint64_t before = platform::NowMs();
    ASSERT_TRUE(Click(kWlanClearButton));
    EXPECT_EQ(Status(), "Clear...");
    ASSERT_TRUE(Settle());
    EXPECT_GE(platform::NowMs() - before, CWlanStatsDlg::kClearPauseMs);
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kWlanClear, "2", "1"}}}));
    EXPECT_EQ(WlanCounters(), std::vector<std::string>(CWlanStatsDlg::kCounterCount, "0"));
    EXPECT_EQ(Status(), "Refresh Ok");
    EXPECT_EQ(DeviceHolds(kWlanCounter + "19.1"), "2|0");
    EXPECT_EQ(DeviceHolds(kEthernetCounter + "1.1"), "2|2001") << "only the WLAN counters";
}

TEST_F(StatsPage, EthernetClearReadsAgainAtOnce) {
    StartDevice(CountingDevice());
    OpenWindow();
    GoTo("Stats");
    ASSERT_TRUE(Tick(kEthernetRadio));
    ASSERT_TRUE(WaitIdle());
    const uint64_t before = platform::NowMs();
    ASSERT_TRUE(Click(kEthernetClearButton));
    EXPECT_EQ(Status(), "Clear...");
    ASSERT_TRUE(Settle());
    // The clock did not move during Settle, so no timed wait ran.
    EXPECT_EQ(platform::NowMs(), before) << "no pause after an Ethernet clear";
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kEthernetClear, "2", "1"}}}));
    EXPECT_EQ(EthernetCounters(), std::vector<std::string>(CEthernetStatsDlg::kCounterCount, "0"));
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");
    EXPECT_EQ(DeviceHolds(kWlanCounter + "19.1"), "2|1001");
}

// Each case arms a refusal on one clear object. The page shows an error and neither pauses nor
// reads again, so both sheets keep their first values.
TEST_F(StatsPage, ARefusedClearShowsItsErrorAndReadsNothing) {
    struct Case {
        int radio;
        int button;
        std::string clearObject;
    };
    const Case cases[] = {{kWlanRadio, kWlanClearButton, kWlanClear},
                          {kEthernetRadio, kEthernetClearButton, kEthernetClear}};
    StartDevice(CountingDevice());
    OpenWindow();
    GoTo("Stats");
    for (const Case& c : cases) {
        ASSERT_TRUE(AddFault("set-error " + c.clearObject + " 5"));
        ASSERT_TRUE(Tick(c.radio));
        ASSERT_TRUE(WaitIdle());
        const uint64_t before = platform::NowMs();
        ASSERT_TRUE(Click(c.button));
        ASSERT_TRUE(Settle());
        EXPECT_EQ(platform::NowMs(), before);
        EXPECT_NE(Status(), "Clear...");
        EXPECT_NE(Status(), "Refresh...");
        EXPECT_NE(Status(), "Refresh Ok");
        EXPECT_NE(Status(), "(VrSNMP++) Ok!");
    }
    EXPECT_EQ(WlanCounters(), Counting(1001, CWlanStatsDlg::kCounterCount));
    EXPECT_EQ(EthernetCounters(), Counting(2001, CEthernetStatsDlg::kCounterCount));
    // The two refused clears are the only PDUs sent.
    EXPECT_EQ(Sets().size(), 2u);
}

TEST_F(StatsPage, AFailedReadShowsItsError) {
    StartDevice(CountingDevice());
    OpenWindow();
    // Failing one counter fails the whole WLAN read. The status line repeats the error box's text.
    ASSERT_TRUE(AddFault("get-error " + kWlanCounter + "25.1 5"));
    ExpectBox(kGenErrBox);
    GoTo("Stats");
    EXPECT_EQ(Status(), m_driver.MessageBoxes().Seen().back().text.str());
    EXPECT_NE(Status(), "Refresh Ok");
}

} // namespace
