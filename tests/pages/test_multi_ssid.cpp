// The Multi-SSID page: the page-wide switches and their save, the list of enabled SSIDs, the
// AP-mode warning, and one SSID's "Add" (two table writes) and "Delete" (one).
#include "tests/pages/page_test.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>

#include "common/ctrl_layout.h"
#include "pages/page_support.h"
#include "pages/wireless/multi_ssid_dlg.h"
#include "pages/wireless/wireless_dlg.h"
#include "pages/wireless/wireless_settings_dlg.h"
#include "platform/msg_loop.h"
#include "snmp/catalogue_loader.h"
#include "snmp/snmp_event_pump.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"
#include "ui/scroll_dlg.h"

namespace {

using namespace pagetest;

#define MSSID "1.3.6.1.4.1.171.10.37.44.3.3.3.1."
const std::string kState = "1.3.6.1.4.1.171.10.37.44.3.3.1.1.1.1";
const std::string kPriorityState = "1.3.6.1.4.1.171.10.37.44.3.3.1.1.2.1";
const std::string kApMode = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1";
std::string Column(int column, int index) {
    return MSSID + std::to_string(column) + ".1." + std::to_string(index);
}
std::string RadiusColumn(int column, int index) {
    return "1.3.6.1.4.1.171.10.37.44.3.3.4.1." + std::to_string(column) + ".1." +
           std::to_string(index);
}
#undef MSSID

using M = CMultiSsidDlg;

// Multi-SSID on; the primary SSID (Shared Key, no encryption) and index 3 (WPA-Auto-Enterprise)
// enabled, index 2 not.
const DeviceSetup kEnabledDevice = {{{kState, "2", "1"},
                                     {Column(2, 2), "2", "0"},
                                     {Column(2, 3), "2", "1"},
                                     {Column(5, 1), "2", "2"},
                                     {Column(6, 1), "2", "0"},
                                     {Column(5, 3), "2", "9"},
                                     {Column(6, 3), "2", "1"}}};

class MultiSsidPage : public pagetest::PageTest {
protected:
    CMultiSsidDlg& Page() { return g_dlgMultiSsid; }
    std::vector<std::vector<std::string>> ListRows() {
        std::vector<std::vector<std::string>> rows;
        CListCtrl& list = Page().m_lstSsids;
        for (int i = 0; i < list.GetItemCount(); ++i) {
            std::vector<std::string> row;
            for (int c = 0; c < 4; ++c)
                row.push_back(list.GetItemText(i, c).str());
            rows.push_back(row);
        }
        return rows;
    }
    // "Add" of Multi-SSID 1 as "guest-net" without security.
    void AddOpenSsid() {
        ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 1"));
        ASSERT_TRUE(Type(M::kSsidId, "guest-net"));
        ASSERT_TRUE(Pick(M::kSecurityId, "None"));
        ClearSets();
        ASSERT_TRUE(Click(M::kAddId));
        ASSERT_TRUE(WaitIdle());
    }
    static bool Carries(const SetPdu& pdu, const std::string& oid, const std::string& value) {
        return std::any_of(pdu.begin(), pdu.end(),
                           [&](const Varbind& v) { return v.oid == oid && v.value == value; });
    }
    static bool CarriesOid(const SetPdu& pdu, const std::string& oid) {
        return std::any_of(pdu.begin(), pdu.end(), [&](const Varbind& v) { return v.oid == oid; });
    }
    // Every object of one SSID's table row and RADIUS row, and the two page-wide switches.
    static std::vector<std::string> SsidObjects(int index) {
        std::vector<std::string> oids = {kState, kPriorityState};
        for (int column = 2; column <= 21; ++column)
            oids.push_back(Column(column, index));
        for (int column : {2, 3, 4, 6})
            oids.push_back(RadiusColumn(column, index));
        return oids;
    }
    // The objects hold what they held before, and nothing outside them was written.
    void ExpectHeldAsBefore(const std::map<std::string, std::string>& before,
                            const std::string& where) {
        std::vector<std::string> oids;
        for (const auto& held : before)
            oids.push_back(held.first);
        EXPECT_EQ(DeviceHoldsAll(oids), before) << where;
        for (const SetPdu& pdu : Sets()) {
            for (const Varbind& varbind : pdu)
                EXPECT_EQ(before.count(varbind.oid), 1u) << where << ": " << varbind;
        }
    }
    // The window given back after a write: no wait, the frame usable.
    void ExpectWindowBack(const std::string& where) {
        EXPECT_TRUE(Frame()->IsWindowEnabled()) << where;
        EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr) << where;
    }
    static std::string WndText(CWnd& wnd) {
        CString strText;
        wnd.GetWindowText(strText);
        return strText.str();
    }
    // A control's rectangle in the page's client coordinates.
    CRect RectOf(int id) {
        CRect rect;
        Page().GetDlgItem(id)->GetWindowRect(&rect);
        Page().ScreenToClient(&rect);
        return rect;
    }
    // The rectangle around the controls of one row as they show (combo boxes closed).
    CRect RowOf(const std::vector<int>& ids) {
        CRect row = RectOf(ids.front());
        row.bottom = row.top;
        for (int id : ids) {
            const CRect rect = RectOf(id);
            row.top = std::min(row.top, rect.top);
            row.bottom = std::max(row.bottom, rect.top + GetShownCtrlHeight(Page().GetDlgItem(id)));
        }
        return row;
    }
};

// The fixed distances of the stacked layout, the same whatever is on show.
struct Spacing {
    int rowGap = -1, groupGap = -1, topPad = -1, bottomPad = -1;
};
void ExpectSame(int& kept, int measured, const char* what, const std::string& where) {
    if (kept < 0)
        kept = measured;
    EXPECT_EQ(measured, kept) << what << " in " << where;
}

TEST_F(MultiSsidPage, StateOffShowsAnEmptyListAndADisabledForm) {
    OpenPage("Multi-SSID", {}, true);
    EXPECT_EQ(Caption(), "Multi-SSID");
    EXPECT_EQ(Page().m_chkEnable.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Page().m_lstSsids.GetItemCount(), 0);
    EXPECT_EQ(Page().m_chkEnablePriority.GetCheck(), BST_UNCHECKED);
    for (int id : {M::kEnablePriorityId, M::kIndexId, M::kSsidId, M::kSecurityId, M::kAddId,
                   M::kDeleteId, M::kListId, M::kVisibilityId, M::kWmmId})
        EXPECT_FALSE(IsEnabled(id)) << id;
    EXPECT_TRUE(IsEnabled(M::kEnableId));
    EXPECT_TRUE(IsEnabled(M::kSaveId));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(MultiSsidPage, ListsTheEnabledSsidsWithTheirTexts) {
    OpenPage("Multi-SSID", kEnabledDevice, true);
    EXPECT_EQ(Page().m_chkEnable.GetCheck(), BST_CHECKED);
    EXPECT_EQ(ListRows(), (std::vector<std::vector<std::string>>{
                              {"Primary", "kwr5170-test", "2.4GHz", "None"},
                              {"Multi-SSID2", "kwr5170-ssid2", "2.4GHz", "WPA2-Auto-Enterprise"}}));
    EXPECT_EQ(Status(), "Get OK.");
    // The first row is the primary SSID: it cannot be deleted; a later one can.
    ASSERT_TRUE(m_driver.ClickListRow(&Page().m_lstSsids, 0));
    EXPECT_FALSE(IsEnabled(M::kDeleteId));
    ASSERT_TRUE(m_driver.ClickListRow(&Page().m_lstSsids, 1));
    EXPECT_TRUE(IsEnabled(M::kDeleteId));
    EXPECT_EQ(Text(M::kIndexId), "Multi-SSID 2");
    EXPECT_EQ(Text(M::kSsidId), "kwr5170-ssid2");
    EXPECT_EQ(Text(M::kSecurityId), "WPA-Enterprise");
}

TEST_F(MultiSsidPage, ListLabelsComeFromEachRowsOwnIndex) {
    OpenPage("Multi-SSID", kEnabledDevice, true);
    // A table whose walk does not begin with the primary SSID: the first row is index 3.
    CListCtrl& table = Page().m_lstTable;
    table.DeleteItem(1);
    table.DeleteItem(0);
    ASSERT_EQ(table.GetItemText(0, M::kMssidIndex).str(), "3");
    Page().FillSsidList();
    ASSERT_EQ(ListRows().size(), 1u);
    EXPECT_EQ(ListRows()[0][0], "Multi-SSID2");
}

TEST_F(MultiSsidPage, AReadForTheWirelessPageLeavesTheStatusLineAndTheListAlone) {
    StartDevice(kEnabledDevice);
    OpenWindow();
    GoTo("Multi-SSID");
    ASSERT_EQ(ListRows().size(), 2u);
    ASSERT_TRUE(SetDeviceValue({Column(2, 2), "2", "1"}));
    GoTo("Wireless");
    EXPECT_NE(Status(), "Get OK.");
    EXPECT_EQ(ListRows().size(), 2u);
    // The page's own refresh rebuilds the list.
    GoTo("Multi-SSID");
    EXPECT_EQ(ListRows().size(), 3u);
}

TEST_F(MultiSsidPage, AFailedRefreshKeepsItsErrorOnShow) {
    DeviceSetup device = kEnabledDevice;
    device.faults.push_back("get-error 1.3.6.1.4.1.171.10.37.44.3.3.4.1 5");
    OpenPage("Multi-SSID", device);
    EXPECT_NE(Status().find("General Error"), std::string::npos) << Status();
}

TEST_F(MultiSsidPage, WarnsOnceAboutTheApModeOutsideAccessPoint) {
    DeviceSetup device = kEnabledDevice;
    device.values.push_back({kApMode, "2", "3"}); // WDS
    StartDevice(device);
    OpenWindow();
    ExpectBox(M::kApModeWarning);
    GoTo("Multi-SSID");
    // Switching off and on again warns once more.
    ASSERT_TRUE(Click(M::kEnableId));
    ExpectBox(M::kApModeWarning);
    ASSERT_TRUE(Click(M::kEnableId));
    ASSERT_TRUE(WaitIdle());
}

TEST_F(MultiSsidPage, SaveWritesTheTwoSwitchesAndWaitsForBoth) {
    StartDevice(kEnabledDevice);
    OpenWindow();
    GoTo("Multi-SSID");
    ASSERT_TRUE(Click(M::kEnablePriorityId));
    ClearSets();
    ASSERT_TRUE(Click(M::kSaveId));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kState, "2", "1"}}, {{kPriorityState, "2", "1"}}}));
    EXPECT_EQ(Status(), "Save OK!");

    // A refused write is reported, not covered by "Save OK!".
    ASSERT_TRUE(AddFault("set-error " + kPriorityState + " 5"));
    ASSERT_TRUE(Click(M::kSaveId));
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(Status().find("General Error"), std::string::npos) << Status();
}

TEST_F(MultiSsidPage, SaveWritesTheStateThenThePriorityOnBothDataFiles) {
    struct Case {
        bool alt;
        int click; // the switch the person changes
        std::vector<SetPdu> sets;
    };
    // The default data has both switches off, the second data both on.
    const Case cases[] = {
        {false, M::kEnableId, {{{kState, "2", "1"}}, {{kPriorityState, "2", "0"}}}},
        {true, M::kEnablePriorityId, {{{kState, "2", "1"}}, {{kPriorityState, "2", "0"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alt ? "second data" : "default data");
        DeviceSetup device;
        device.altDevice = c.alt;
        StartDevice(device);
        OpenWindow();
        GoTo("Multi-SSID");
        ASSERT_TRUE(Click(c.click));
        ClearSets();
        ASSERT_TRUE(Click(M::kSaveId));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Sets(), c.sets);
        EXPECT_EQ(Status(), "Save OK!");
        ExpectWindowBack("save");
        // Each group is written with the read afterwards asked for; the binding reads only a
        // table again, so nothing on the wire shows it.
        EXPECT_TRUE(Page().m_pStateGroup->m_bRereadAfterSave);
        EXPECT_TRUE(Page().m_pPriorityGroup->m_bRereadAfterSave);
        TearDown();
    }
}

TEST_F(MultiSsidPage, AnUnansweredStateWriteEndsInItsErrorAndNeverInSaveOk) {
    StartDevice(kEnabledDevice);
    OpenWindow();
    GoTo("Multi-SSID");
    Page().m_pStateGroup->m_session.m_nTimeout = 30;
    ASSERT_TRUE(AddFault("set-noreply " + kState));
    ASSERT_TRUE(Click(M::kEnablePriorityId));
    ClearSets();
    ASSERT_TRUE(Click(M::kSaveId));
    // The priority's answer is in; the state's is not: the save is not over.
    ASSERT_TRUE(platform::PumpUntil(
        [this]() {
            SnmpPumpTick();
            return !Page().m_pPriorityGroup->IsBusy();
        },
        std::chrono::seconds(10)));
    EXPECT_TRUE(Page().m_pStateGroup->IsBusy());
    EXPECT_NE(Status(), "Save OK!");
    EXPECT_NE(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr) << "the wait lasts";
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Status(), GetSnmpErrorText(kSnmpCodeTimeout).str());
    // Both writes went out at once, the state's once more when it was not answered.
    EXPECT_EQ(Sets(),
              (std::vector<SetPdu>{
                  {{kState, "2", "1"}}, {{kPriorityState, "2", "1"}}, {{kState, "2", "1"}}}));
    ExpectWindowBack("save");
    // The page shows what the device holds.
    EXPECT_EQ(Page().m_chkEnable.GetCheck(), BST_CHECKED);
    EXPECT_EQ(Page().m_chkEnablePriority.GetCheck(), BST_CHECKED);
}

TEST_F(MultiSsidPage, AddWritesTheRowInTwoStepsAndDeleteInOne) {
    StartDevice(kEnabledDevice);
    OpenWindow();
    GoTo("Multi-SSID");
    AddOpenSsid();
    // First step: the name, WMM and priority only. Second step: the row switched on, its name
    // again, open without encryption, its visibility; no key, no cipher, no pass phrase, no key
    // change, nothing of the RADIUS table.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{
                          {{Column(3, 2), "4", "guest-net"},
                           {Column(14, 2), "2", "1"},
                           {Column(16, 2), "2", "0"}},
                          {{Column(2, 2), "2", "1"},
                           {Column(3, 2), "4", "guest-net"},
                           {Column(5, 2), "2", "1"},
                           {Column(6, 2), "2", "0"},
                           {Column(4, 2), "2", "1"}},
                      }));
    EXPECT_EQ(Status(), "Get OK.");
    EXPECT_EQ(ListRows().size(), 3u);

    // Delete after an Add: one write of the row's state, then the re-read.
    ASSERT_TRUE(m_driver.ClickListRow(&Page().m_lstSsids, 1));
    ClearSets();
    ASSERT_TRUE(Click(M::kDeleteId));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{Column(2, 2), "2", "0"}}}));
    EXPECT_EQ(DeviceHolds(Column(2, 2)), "2|0");
    EXPECT_EQ(ListRows().size(), 2u);
}

TEST_F(MultiSsidPage, AddRefusesBadKeysAndIntervalsBeforeWriting) {
    StartDevice(kEnabledDevice);
    OpenWindow();
    GoTo("Multi-SSID");
    ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 1"));
    ASSERT_TRUE(Pick(M::kSecurityId, "Open System"));
    ASSERT_TRUE(Pick(M::kKeySizeId, "128 Bits"));
    struct Case {
        const char* type;
        const char* key;
        const char* refusal;
    };
    const Case cases[] = {
        {"ASCII", "abcdefghijkl", "The Lengh of key value must be 13"},
        {"HEX", "0123456789abcdef0123456789ab", "The Lengh of key value must be 26"},
        {"HEX", "0123456789abcdef012345678z", "Please input  Hexadecimal digits!"},
    };
    ClearSets();
    for (const Case& c : cases) {
        ASSERT_TRUE(Pick(M::kKeyTypeId, c.type));
        Page().OnKeySizeChange();
        Page().m_edKey.SetWindowText(c.key);
        Page().m_edConfirmKey.SetWindowText(c.key);
        ExpectBox(c.refusal);
        ASSERT_TRUE(Click(M::kAddId));
    }
    // WPA-Personal with the key changed periodically: 0 and 169 hours are refused.
    Page().m_cbRekeyControl.SetCurSel(1);
    ASSERT_TRUE(Pick(M::kSecurityId, "WPA-Personal"));
    Page().m_edPassPhrase.EnableWindow(TRUE);
    Page().m_edPassPhrase.SetWindowText("longenough");
    Page().m_edGroupKey.SetWindowText("3600");
    for (const char* hours : {"0", "169"}) {
        Page().m_edRekeyInterval.SetWindowText(hours);
        ExpectBox("Invalid Time Interval value!");
        ASSERT_TRUE(Click(M::kAddId));
    }
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Sets().empty());
}

TEST_F(MultiSsidPage, AFailedFirstWriteIsReportedAndStopsTheAdd) {
    DeviceSetup device = kEnabledDevice;
    device.faults.push_back("set-error " + Column(3, 2) + " 5");
    StartDevice(device);
    OpenWindow();
    GoTo("Multi-SSID");
    AddOpenSsid();
    EXPECT_EQ(Status().rfind("Multi-SSID set:", 0), 0u) << Status();
    EXPECT_EQ(DeviceHolds(Column(2, 2)), "2|0");
}

// ---- layout -------------------------------------------------------------------------------------

TEST_F(MultiSsidPage, ShownRowsStackWithoutGapsForEverySecurityChoice) {
    OpenPage("Multi-SSID", kEnabledDevice, true);
    using Rows = std::vector<std::vector<int>>;
    const std::vector<int> kRadius = {2817};
    const Rows kRadiusRows = {{2151, 1009}, {2152, 1443}, {2149, 1462}};
    struct Case {
        const char* security;
        bool periodical;
        int group;
        Rows rows;
    };
    const Case cases[] = {
        {"Open System",
         false,
         2470,
         {{2153, 2135}, {2154, 1828}, {2155, 1760}, {2156, 1328}, {2066, 2068}}},
        {"WPA-Personal",
         false,
         2472,
         {{2816, 1834},
          {2150, 1817},
          {2147, 1823},
          {2148, 1350},
          {2173, 1516},
          {1051, 1986},
          {1989, 1060, 1076, 1078},
          {1996, 1146, 2000}}},
        // The periodic change hides the confirmation: the rows below close up.
        {"WPA-Personal",
         true,
         2472,
         {{2816, 1834},
          {2150, 1817},
          {2147, 1823},
          {2148, 1350},
          {1051, 1986},
          {1989, 1060, 1076, 1078},
          {1996, 1146, 2000}}},
        {"WPA-Enterprise", false, 2472, {{2816, 1834}, {2150, 1817}, {2147, 1823}, kRadius}},
        {"802.1x", false, 2472, {{2905, 1854}, kRadius}},
    };
    Spacing spacing;
    ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 1"));
    for (const Case& c : cases) {
        const std::string where = std::string(c.security) + (c.periodical ? " periodical" : "");
        ASSERT_TRUE(Pick(M::kSecurityId, c.security)) << where;
        if (c.periodical) {
            ASSERT_TRUE(Click(M::kPeriodicalId)) << where;
        } else if (std::string(c.security) == "WPA-Personal") {
            ASSERT_TRUE(Click(M::kManualId)) << where;
        }
        EXPECT_FALSE(IsShown(c.group == 2470 ? 2472 : 2470)) << where;
        const CRect group = RectOf(c.group);
        ExpectSame(spacing.groupGap, group.top - RectOf(2958).bottom, "top group to group", where);
        std::vector<CRect> rows;
        for (const std::vector<int>& ids : c.rows) {
            for (int id : ids)
                EXPECT_TRUE(IsShown(id)) << id << " in " << where;
            rows.push_back(RowOf(ids));
        }
        ExpectSame(spacing.topPad, rows.front().top - group.top, "group top to first row", where);
        for (size_t i = 1; i < rows.size(); ++i)
            ExpectSame(spacing.rowGap, rows[i].top - rows[i - 1].bottom, "row gap", where);
        ExpectSame(spacing.bottomPad, group.bottom - rows.back().bottom, "last row to group bottom",
                   where);
        if (c.rows.back() == kRadius) {
            const CRect radius = RectOf(2817);
            EXPECT_LE(radius.top, RowOf(kRadiusRows.front()).top) << where;
            for (size_t i = 1; i < kRadiusRows.size(); ++i)
                EXPECT_EQ(RowOf(kRadiusRows[i]).top - RowOf(kRadiusRows[i - 1]).bottom,
                          spacing.rowGap)
                    << where;
            EXPECT_GE(radius.bottom, RowOf(kRadiusRows.back()).bottom) << where;
        }
        // The list, the buttons and the frame follow; the scroll size ends 3 below "Save".
        const CRect list = RectOf(2157);
        const CRect save = RectOf(M::kSaveId);
        EXPECT_EQ(list.top - group.bottom, spacing.groupGap) << where;
        EXPECT_EQ(save.top - list.bottom, spacing.groupGap) << where;
        EXPECT_EQ(RectOf(M::kAddId).top, save.top) << where;
        EXPECT_EQ(RectOf(M::kDeleteId).top, save.top) << where;
        EXPECT_GT(RectOf(2821).bottom, save.bottom) << where;
        CPageScroller* pScroller = Page().GetScroller();
        ASSERT_NE(pScroller, nullptr);
        EXPECT_EQ(pScroller->m_nTotalHeight, save.bottom + pScroller->m_nScrollY + 3) << where;
    }
    // Switched off, no security group shows and the list closes up under the top rows.
    ASSERT_TRUE(Click(M::kEnableId));
    EXPECT_FALSE(IsShown(2470));
    EXPECT_FALSE(IsShown(2472));
    EXPECT_EQ(RectOf(2157).top - RectOf(2958).bottom, spacing.groupGap);
    ASSERT_TRUE(Click(M::kEnableId));
}

// ---- periodic key change ------------------------------------------------------------------------

// Multi-SSID 1 uses WPA-Personal with the key changed every 12 hours from Wednesday 07:30; the
// primary SSID's own change starts at 05:15.
const DeviceSetup kRekeyDevice = {{{kState, "2", "1"},
                                   {Column(17, 1), "2", "1"},
                                   {Column(19, 1), "4", "05:15"},
                                   {Column(2, 2), "2", "1"},
                                   {Column(5, 2), "2", "8"},
                                   {Column(6, 2), "2", "1"},
                                   {Column(11, 2), "4", "typed-pass-1"},
                                   {Column(17, 2), "2", "1"},
                                   {Column(18, 2), "2", "3"},
                                   {Column(19, 2), "4", "07:30"},
                                   {Column(20, 2), "2", "12"},
                                   {Column(21, 2), "4", "fresh-key-77"}}};

TEST_F(MultiSsidPage, APeriodicKeyChangeShowsItsStartAndTheGeneratedPassPhrase) {
    OpenPage("Multi-SSID", kRekeyDevice, true);
    // After the read: the start time of the row the read left in the form.
    EXPECT_EQ(Text(M::kRekeyHourId), "05");
    EXPECT_EQ(Text(M::kRekeyMinuteId), "15");

    ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 1"));
    EXPECT_EQ(Text(M::kSecurityId), "WPA-Personal");
    EXPECT_EQ(Page().IsDlgButtonChecked(M::kPeriodicalId), BST_CHECKED);
    EXPECT_EQ(Page().IsDlgButtonChecked(M::kManualId), BST_UNCHECKED);
    EXPECT_EQ(Text(M::kRekeyDayId), "Wed");
    EXPECT_EQ(Text(M::kRekeyHourId), "07");
    EXPECT_EQ(Text(M::kRekeyMinuteId), "30");
    EXPECT_EQ(Text(M::kTimeIntervalId), "12");
    EXPECT_EQ(WndText(Page().m_edPassPhrase), "fresh-key-77");
    EXPECT_FALSE(IsEnabled(M::kPassPhraseId));
    EXPECT_FALSE(IsShown(M::kConfirmPassPhraseId));
    for (int id : {M::kRekeyDayId, M::kRekeyHourId, M::kRekeyMinuteId, M::kTimeIntervalId})
        EXPECT_TRUE(IsEnabled(id)) << id;

    // By hand: the user's pass phrase, typed twice; no schedule.
    ASSERT_TRUE(Click(M::kManualId));
    EXPECT_EQ(WndText(Page().m_edPassPhrase), "typed-pass-1");
    EXPECT_EQ(WndText(Page().m_edConfirmPassPhrase), "typed-pass-1");
    EXPECT_TRUE(IsEnabled(M::kPassPhraseId));
    EXPECT_TRUE(IsShown(M::kConfirmPassPhraseId));
    EXPECT_EQ(Page().m_edPassPhrase.GetPasswordChar(), '*');
    EXPECT_EQ(WndText(Page().m_cbRekeyControl), "Disable");
    for (int id : {M::kRekeyDayId, M::kRekeyHourId, M::kRekeyMinuteId, M::kTimeIntervalId})
        EXPECT_FALSE(IsEnabled(id)) << id;
    ASSERT_TRUE(Click(M::kPeriodicalId));
    EXPECT_EQ(WndText(Page().m_cbRekeyControl), "Enable");
    EXPECT_EQ(WndText(Page().m_edPassPhrase), "fresh-key-77");
}

TEST_F(MultiSsidPage, ThePrimarysPeriodicKeyChangeShowsAndFixesTheSchedule) {
    DeviceSetup device = kRekeyDevice;
    for (int index : {1, 2}) {
        device.values.push_back({Column(5, index), "2", "6"}); // WPA2-Personal
        device.values.push_back({Column(6, index), "2", "1"});
    }
    device.values.push_back({Column(21, 1), "4", "primary-key-9"});
    OpenPage("Multi-SSID", device, true);
    EXPECT_EQ(Text(M::kSecurityId), "WPA-Personal");
    EXPECT_EQ(Page().IsDlgButtonChecked(M::kPeriodicalId), BST_CHECKED);
    EXPECT_EQ(WndText(Page().m_edPassPhrase), "primary-key-9");
    // The primary SSID changes its key periodically: the others keep its schedule.
    ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 1"));
    EXPECT_EQ(WndText(Page().m_edPassPhrase), "fresh-key-77");
    for (int id : {M::kRekeyDayId, M::kRekeyHourId, M::kRekeyMinuteId, M::kTimeIntervalId})
        EXPECT_FALSE(IsEnabled(id)) << id;
}

TEST_F(MultiSsidPage, AddWithAPeriodicKeyChangeWritesTheScheduleAndNoPassPhrase) {
    StartDevice(kRekeyDevice);
    OpenWindow();
    GoTo("Multi-SSID");
    ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 1"));
    ASSERT_TRUE(Type(M::kGroupKeyId, "3600"));
    ASSERT_TRUE(Pick(M::kRekeyHourId, "08"));
    ClearSets();
    ExpectBox("Please check the Log or E-mail for the new security key.");
    ASSERT_TRUE(Click(M::kAddId));
    ASSERT_TRUE(WaitIdle());
    const std::vector<SetPdu> sets = Sets();
    ASSERT_EQ(sets.size(), 2u) << Dump();
    EXPECT_FALSE(WroteAny(sets, Column(11, 2)));
    EXPECT_TRUE(Carries(sets[1], Column(17, 2), "1"));
    EXPECT_TRUE(Carries(sets[1], Column(18, 2), "3"));
    EXPECT_TRUE(Carries(sets[1], Column(20, 2), "12"));
    EXPECT_TRUE(CarriesOid(sets[1], Column(19, 2)));
    EXPECT_EQ(DeviceHolds(Column(19, 2)), "4|08:30");
}

TEST_F(MultiSsidPage, AddWritesTheCipherTypeThePersonPicked) {
    StartDevice(kRekeyDevice);
    OpenWindow();
    GoTo("Multi-SSID");
    ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 1"));
    ASSERT_TRUE(Pick(M::kCipherId, "TKIP"));
    ASSERT_TRUE(Type(M::kGroupKeyId, "3600"));
    ClearSets();
    ExpectBox("Please check the Log or E-mail for the new security key.");
    ASSERT_TRUE(Click(M::kAddId));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(DeviceHolds(Column(10, 2)), "2|3");
}

// ---- key in use ---------------------------------------------------------------------------------

// Multi-SSID 2 (index 3) is on with a WEP key on the first key index.
const DeviceSetup kSharedKeyDevice = {{{kState, "2", "1"},
                                       {Column(2, 2), "2", "0"},
                                       {Column(2, 3), "2", "1"},
                                       {Column(5, 3), "2", "1"},
                                       {Column(6, 3), "2", "1"},
                                       {Column(7, 3), "2", "1"}}};

TEST_F(MultiSsidPage, AddWarnsWhenAnotherWepSsidUsesTheKeyIndexAndWritesAnyway) {
    StartDevice(kSharedKeyDevice);
    OpenWindow();
    GoTo("Multi-SSID");
    struct Case {
        const char* ssid;
        const char* keyIndex;
        const char* key;
        bool warns;
    };
    // In order: the first writes index 2 with the first key index, the second moves it to the
    // second; an SSID's own row never counts.
    const Case cases[] = {
        {"Multi-SSID 1", "First", "abcdef0123", true},
        {"Multi-SSID 1", "Second", "abcdef0124", false},
        {"Multi-SSID 2", "First", "abcdef0125", false},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(c.ssid) + " " + c.keyIndex;
        ASSERT_TRUE(Pick(M::kIndexId, c.ssid)) << where;
        ASSERT_TRUE(Pick(M::kSecurityId, "Open System")) << where;
        ASSERT_TRUE(Pick(M::kKeySizeId, "64 Bits")) << where;
        ASSERT_TRUE(Pick(M::kKeyTypeId, "HEX")) << where;
        ASSERT_TRUE(Pick(M::kKeyIndexId, c.keyIndex)) << where;
        ASSERT_TRUE(Type(M::kKeyId, c.key)) << where;
        ASSERT_TRUE(Type(M::kConfirmKeyId, c.key)) << where;
        ClearSets();
        if (c.warns)
            ExpectBox(M::kKeyInUseWarning);
        ASSERT_TRUE(Click(M::kAddId)) << where;
        ASSERT_TRUE(WaitIdle()) << where;
        EXPECT_EQ(Sets().size(), 2u) << where << Dump();
        EXPECT_EQ(Status(), "Get OK.") << where;
    }
}

TEST_F(MultiSsidPage, ASecretFieldEmptiesOnFocusAndARetypedHexKeyIsRefused) {
    StartDevice(kSharedKeyDevice);
    OpenWindow();
    GoTo("Multi-SSID");
    ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 2"));
    ASSERT_EQ(Text(M::kSecurityId), "Open System");
    ASSERT_EQ(WndText(Page().m_edKey), "0123456789");
    // Untouched, the key as read is not written again.
    ClearSets();
    ASSERT_TRUE(Click(M::kAddId));
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Sets().size(), 2u) << Dump();
    EXPECT_FALSE(WroteAny(Sets(), Column(8, 3)));
    // Every secret field is typed anew.
    for (int id : {M::kKeyId, M::kConfirmKeyId}) {
        Page().GetDlgItem(id)->SetFocus();
        EXPECT_EQ(WndText(*Page().GetDlgItem(id)), "") << id;
    }
    // The same HEX key typed again is refused and nothing is written.
    ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 2"));
    ASSERT_TRUE(Type(M::kKeyId, "0123456789"));
    ASSERT_TRUE(Type(M::kConfirmKeyId, "0123456789"));
    ClearSets();
    ExpectBox("Please input  Hexadecimal digits!");
    ASSERT_TRUE(Click(M::kAddId));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(WndText(Page().m_edKey), "");
}

// The Wireless page (WEP, first key index) saving beside the Multi-SSID table.
struct KeyInUseCase {
    const char* state;
    const char* rowKeyIndex;
    bool warns;
};
class WirelessKeyInUse : public MultiSsidPage,
                         public ::testing::WithParamInterface<KeyInUseCase> {};

TEST_P(WirelessKeyInUse, TheSaveWarnsWhenAnEnabledMultiSsidSharesTheKeyIndexAndGoesOn) {
    const KeyInUseCase& c = GetParam();
    const std::string kWirelessEncryption = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.2.1";
    DeviceSetup device = kSharedKeyDevice;
    device.values.push_back({kState, "2", c.state});
    device.values.push_back({Column(7, 3), "2", c.rowKeyIndex});
    device.values.push_back({kWirelessEncryption, "2", "1"});
    StartDevice(device);
    OpenWindow();
    GoTo("Wireless");
    ClearSets();
    if (c.warns)
        ExpectBox(M::kKeyInUseWarning);
    platform::CurrentManualClock()->SetAutoAdvance(true, 20);
    ASSERT_TRUE(Click(CWirelessDlg::kSaveId));
    ASSERT_TRUE(WaitIdle());
    platform::CurrentManualClock()->SetAutoAdvance(false);
    EXPECT_EQ(Status(), "Setting Success!");
    EXPECT_FALSE(Sets().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, WirelessKeyInUse,
                         ::testing::Values(KeyInUseCase{"1", "1", true},
                                           KeyInUseCase{"1", "2", false},
                                           KeyInUseCase{"0", "1", false}));

// ---- the primary SSID and the enabling rules ----------------------------------------------------

// Multi-SSID on with priorities; the primary SSID uses WPA2-Personal with its pass phrase by hand,
// Multi-SSID 1 WPA-Personal with a periodic key change.
DeviceSetup PrimaryDevice(const char* state) {
    DeviceSetup device = kRekeyDevice;
    for (const DeviceValue& value : std::vector<DeviceValue>{{kState, "2", state},
                                                             {kPriorityState, "2", "1"},
                                                             {Column(5, 1), "2", "6"},
                                                             {Column(6, 1), "2", "1"},
                                                             {Column(17, 1), "2", "0"}})
        device.values.push_back(value);
    return device;
}

// Every field of the form but "Enable Multi-SSID", "Enable Priority", Priority, the list and the
// buttons.
const std::vector<int> kFormFields = {M::kSecurityId,    M::kSsidId,
                                      M::kVisibilityId,  M::kWmmId,
                                      M::kKeySizeId,     M::kKeyIndexId,
                                      M::kKeyTypeId,     M::kKeyId,
                                      M::kConfirmKeyId,  M::kWpaModeId,
                                      M::kCipherId,      M::kGroupKeyId,
                                      M::kPassPhraseId,  M::kConfirmPassPhraseId,
                                      M::kManualId,      M::kPeriodicalId,
                                      M::kRekeyDayId,    M::kRekeyHourId,
                                      M::kRekeyMinuteId, M::kTimeIntervalId,
                                      M::kKeyUpdateId,   M::kRadiusServerId,
                                      M::kRadiusPortId,  M::kRadiusSecretId};

TEST_F(MultiSsidPage, ThePrimarySsidHasEveryFieldOffButItsPriority) {
    OpenPage("Multi-SSID", PrimaryDevice("1"), true);
    ASSERT_EQ(Page().m_chkEnable.GetCheck(), BST_CHECKED);
    ASSERT_EQ(Text(M::kIndexId), "Primary SSID");
    ASSERT_EQ(Text(M::kSecurityId), "WPA-Personal");
    ASSERT_TRUE(IsShown(M::kRekeyHourId));
    for (int id : kFormFields)
        EXPECT_FALSE(IsEnabled(id)) << id;
    EXPECT_TRUE(IsEnabled(M::kPriorityId));
    // The labels and the group boxes of a live form are not greyed.
    for (int id : {2586, 2600, 2613, 2617, 2472, 2816, 2148, 1989, 1996, 2157})
        EXPECT_TRUE(IsEnabled(id)) << id;
    // Another SSID gets its fields, all but WMM, which is only shown.
    ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 1"));
    for (int id : {M::kSecurityId, M::kSsidId, M::kVisibilityId, M::kWpaModeId, M::kCipherId,
                   M::kGroupKeyId, M::kManualId, M::kPeriodicalId, M::kRekeyDayId, M::kRekeyHourId,
                   M::kRekeyMinuteId, M::kTimeIntervalId})
        EXPECT_TRUE(IsEnabled(id)) << id;
    EXPECT_FALSE(IsEnabled(M::kWmmId));
    EXPECT_FALSE(IsEnabled(M::kPassPhraseId)) << "the periodic change's pass phrase is only shown";
}

TEST_F(MultiSsidPage, EnablingFollowsTheSelectionAndTheStateWhateverTheFirstReadWas) {
    // Which shown control is enabled, for each SSID chosen in turn.
    auto enabling = [this]() {
        std::map<std::string, bool> enabled;
        for (const char* ssid : {"Primary SSID", "Multi-SSID 1", "Multi-SSID 2"}) {
            EXPECT_TRUE(Pick(M::kIndexId, ssid)) << ssid;
            for (CWnd* pCtrl = Page().GetWindow(GW_CHILD); pCtrl;
                 pCtrl = pCtrl->GetWindow(GW_HWNDNEXT)) {
                if (pCtrl->GetStyle() & WS_VISIBLE)
                    enabled[std::string(ssid) + " #" + std::to_string(pCtrl->GetDlgCtrlID())] =
                        pCtrl->IsWindowEnabled() != FALSE;
            }
        }
        return enabled;
    };
    StartDevice(PrimaryDevice("1"));
    OpenWindow();
    GoTo("Multi-SSID");
    const std::map<std::string, bool> onAtFirst = enabling();
    // Off and on again.
    ASSERT_TRUE(Click(M::kEnableId));
    ASSERT_TRUE(Click(M::kEnableId));
    ASSERT_TRUE(Click(M::kEnablePriorityId));
    EXPECT_EQ(enabling(), onAtFirst) << "after switching off and on";
    TearDown();
    // Off at the first read, then switched on.
    StartDevice(PrimaryDevice("0"));
    OpenWindow();
    GoTo("Multi-SSID");
    ASSERT_EQ(Page().m_chkEnable.GetCheck(), BST_UNCHECKED);
    ASSERT_TRUE(Click(M::kEnableId));
    ASSERT_TRUE(Click(M::kEnablePriorityId));
    EXPECT_EQ(enabling(), onAtFirst) << "switched on after an off first read";
}

TEST_F(MultiSsidPage, WmmIsNeverLiveAndAddWritesTheValueRead) {
    struct Case {
        bool alt;
        const char* wmm; // Multi-SSID 1's WMM on the device; empty: the data file's ("1")
    };
    const Case cases[] = {{false, "0"}, {false, ""}, {true, ""}, {true, "0"}};
    for (const Case& c : cases) {
        const std::string wmm = *c.wmm ? c.wmm : "1";
        const std::string where =
            std::string(c.alt ? "second data" : "default data") + ", WMM " + wmm;
        SCOPED_TRACE(where);
        DeviceSetup device;
        device.altDevice = c.alt;
        if (!c.alt)
            device.values.push_back({kState, "2", "1"});
        if (*c.wmm)
            device.values.push_back({Column(14, 2), "2", c.wmm});
        StartDevice(device);
        OpenWindow();
        GoTo("Multi-SSID");
        EXPECT_FALSE(IsEnabled(M::kWmmId)) << "primary";
        ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 1"));
        EXPECT_FALSE(IsEnabled(M::kWmmId));
        EXPECT_EQ(Text(M::kWmmId), wmm == "1" ? "Enable" : "Disable");
        // Switching off and on again and choosing a Security leave it off.
        ASSERT_TRUE(Click(M::kEnableId));
        ASSERT_TRUE(Click(M::kEnableId));
        ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 1"));
        ASSERT_TRUE(Pick(M::kSecurityId, Text(M::kSecurityId).c_str()));
        EXPECT_FALSE(IsEnabled(M::kWmmId));
        EXPECT_FALSE(Pick(M::kWmmId, wmm == "1" ? "Disable" : "Enable"));
        ClearSets();
        if (c.alt)
            ExpectBox("Please check the Log or E-mail for the new security key.");
        ASSERT_TRUE(Click(M::kAddId));
        ASSERT_TRUE(WaitIdle());
        // The first step carries the WMM read. The default data's SSID is open; the second
        // data's uses an ASCII WEP key, whose encryption and key type go with the first step too.
        const char* name = c.alt ? "alt-wep" : "kwr5170-guest";
        const Varbind encryption = {Column(6, 2), "2", c.alt ? "1" : "0"};
        const Varbind keyType = {Column(12, 2), "2", "1"};
        SetPdu first = {{Column(3, 2), "4", name},
                        {Column(14, 2), "2", wmm},
                        {Column(16, 2), "2", c.alt ? "1" : "0"}};
        SetPdu second = {{Column(2, 2), "2", "1"},
                         {Column(3, 2), "4", name},
                         {Column(5, 2), "2", "1"},
                         encryption,
                         {Column(4, 2), "2", "1"}};
        if (c.alt) {
            first.insert(first.begin() + 1, {encryption, keyType});
            second.insert(second.end() - 1, keyType);
        }
        const std::vector<SetPdu> sets = {first, second};
        EXPECT_EQ(Sets(), sets) << Dump();
        EXPECT_EQ(DeviceHolds(Column(14, 2)), "2|" + wmm);
        EXPECT_EQ(Status(), "Get OK.");
        TearDown();
    }
}

TEST_F(MultiSsidPage, AddOnThePrimarySsidWritesNoKeyChangeAndNoPassPhrase) {
    DeviceSetup device = PrimaryDevice("1");
    device.values.push_back({Column(17, 1), "2", "1"}); // the primary's key changes periodically
    StartDevice(device);
    OpenWindow();
    GoTo("Multi-SSID");
    ASSERT_EQ(Page().IsDlgButtonChecked(M::kPeriodicalId), BST_CHECKED);
    EXPECT_FALSE(Pick(M::kRekeyHourId, "08")) << "the primary's schedule is not the page's";
    ASSERT_TRUE(Pick(M::kPriorityId, "3"));
    ClearSets();
    ExpectBox("Please check the Log or E-mail for the new security key.");
    ASSERT_TRUE(Click(M::kAddId));
    ASSERT_TRUE(WaitIdle());
    // Its name, WMM and priority; then its security as read; no key change, no pass phrase.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{Column(3, 1), "4", "kwr5170-test"},
                                            {Column(14, 1), "2", "1"},
                                            {Column(16, 1), "2", "3"}},
                                           {{Column(2, 1), "2", "1"},
                                            {Column(3, 1), "4", "kwr5170-test"},
                                            {Column(5, 1), "2", "6"},
                                            {Column(6, 1), "2", "1"},
                                            {Column(10, 1), "2", "1"},
                                            {Column(4, 1), "2", "1"}}}))
        << Dump();
    EXPECT_EQ(Status(), "Get OK.");
}

TEST_F(MultiSsidPage, ARefusedSaveLeavesTheSwitchAndTheRememberedStateAsTheDeviceHoldsThem) {
    StartDevice(kEnabledDevice);
    OpenWindow();
    GoTo("Multi-SSID");
    CWirelessSettingsDlg& settings = g_dlgWireless.GetSettingsDlg();
    ASSERT_EQ(settings.m_nMssidState, 1);
    ASSERT_TRUE(AddFault("set-error " + kState + " 5"));
    ASSERT_TRUE(Click(M::kEnableId));
    ASSERT_TRUE(Click(M::kSaveId));
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(Status().find("General Error"), std::string::npos) << Status();
    EXPECT_EQ(DeviceHolds(kState), "2|1");
    EXPECT_EQ(settings.m_nMssidState, 1);
    EXPECT_EQ(Page().m_chkEnable.GetCheck(), BST_CHECKED) << "the page shows the device's state";
    ExpectWindowBack("save");
}

// ---- a failed Add reports no key ----------------------------------------------------------------

TEST_F(MultiSsidPage, AnAddWhoseSecondWriteFailsReportsNoNewKeyThenOrLater) {
    DeviceSetup device = kRekeyDevice;
    // The key-change control goes in the second write only.
    device.faults.push_back("set-error " + Column(17, 2) + " 5");
    StartDevice(device);
    OpenWindow();
    GoTo("Multi-SSID");
    ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 1"));
    ASSERT_TRUE(Type(M::kSsidId, "renamed"));
    ClearSets();
    ASSERT_TRUE(Click(M::kAddId));
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Sets().size(), 2u) << Dump();
    EXPECT_EQ(Status().rfind("Multi-SSID set:", 0), 0u) << Status();
    ExpectWindowBack("add");
    // The first write went through: the page shows the name the device now holds.
    ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 1"));
    EXPECT_EQ(Text(M::kSsidId), "renamed");
    // No key was written: the next visit reports none either (a box would fail the test).
    GoTo("Wireless");
    GoTo("Multi-SSID");
    EXPECT_EQ(Status(), "Get OK.");
}

// ---- what the device holds, kept ---------------------------------------------------------------

TEST_F(MultiSsidPage, ASecurityTheApModeDoesNotOfferIsKeptAndTheNoteSaysWhy) {
    const std::string kAltApMode = kApMode;
    struct Case {
        const char* ssid;
        int index;
        const char* security; // shown
        const char* note;     // in the note
    };
    // The second device runs "WDS with AP": no Enterprise, no 802.1x, no "WPA Only", no TKIP.
    const Case cases[] = {
        {"Multi-SSID 3", 4, "", "WPA-Enterprise, cipher TKIP"},
        {"Multi-SSID 4", 5, "", "802.1x"},
        {"Multi-SSID 2", 3, "WPA-Personal", "WPA-Personal, cipher TKIP"},
    };
    for (const Case& c : cases) {
        DeviceSetup device;
        device.altDevice = true;
        // Multi-SSID 2 as WPA only with TKIP, its pass phrase by hand.
        device.values = {
            {Column(5, 3), "2", "4"}, {Column(10, 3), "2", "3"}, {Column(17, 3), "2", "0"}};
        StartDevice(device);
        OpenWindow();
        GoTo("Multi-SSID");
        ASSERT_TRUE(Pick(M::kIndexId, c.ssid)) << c.ssid;
        EXPECT_EQ(Text(M::kSecurityId), c.security) << c.ssid;
        ASSERT_TRUE(IsShown(M::kSecurityNoteId)) << c.ssid;
        EXPECT_NE(WndText(Page().m_stSecurityNote).find(c.note), std::string::npos)
            << WndText(Page().m_stSecurityNote);
        // The note takes the place of a group: the list closes up below it.
        if (std::string(c.security).empty()) {
            EXPECT_EQ(RectOf(2157).top - RectOf(M::kSecurityNoteId).bottom,
                      RectOf(M::kSecurityNoteId).top - RectOf(2958).bottom);
        }
        const std::map<std::string, std::string> before = DeviceHoldsAll(SsidObjects(c.index));
        ClearSets();
        ASSERT_TRUE(Click(M::kAddId));
        ASSERT_TRUE(WaitIdle());
        ASSERT_EQ(Sets().size(), 2u) << c.ssid << Dump();
        ExpectHeldAsBefore(before, c.ssid);
        EXPECT_EQ(Status(), "Get OK.") << c.ssid;

        // Chosen by the person, the form's security is written.
        ASSERT_TRUE(Pick(M::kIndexId, c.ssid));
        ASSERT_TRUE(Pick(M::kSecurityId, "WPA-Personal")) << c.ssid;
        EXPECT_FALSE(IsShown(M::kSecurityNoteId)) << c.ssid;
        ASSERT_TRUE(Type(M::kPassPhraseId, "typed-phrase")) << Refusal();
        ASSERT_TRUE(Type(M::kConfirmPassPhraseId, "typed-phrase")) << Refusal();
        ASSERT_TRUE(Click(M::kAddId));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(DeviceHolds(Column(5, c.index)), "2|8") << c.ssid;
        EXPECT_EQ(DeviceHolds(Column(11, c.index)), "4|typed-phrase") << c.ssid;
        TearDown();
    }
}

TEST_F(MultiSsidPage, APassPhraseIsWrittenOnlyAsThePersonTypedIt) {
    StartDevice(kRekeyDevice);
    OpenWindow();
    GoTo("Multi-SSID");
    // The periodic change shows the generated pass phrase; another security leaves the device's
    // own pass phrase alone.
    ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 1"));
    ASSERT_EQ(WndText(Page().m_edPassPhrase), "fresh-key-77");
    ASSERT_TRUE(Pick(M::kSecurityId, "Open System"));
    ASSERT_TRUE(Pick(M::kKeySizeId, "64 Bits"));
    ASSERT_TRUE(Pick(M::kKeyTypeId, "HEX"));
    ASSERT_TRUE(Type(M::kKeyId, "abcdef0123"));
    ASSERT_TRUE(Type(M::kConfirmKeyId, "abcdef0123"));
    ClearSets();
    ASSERT_TRUE(Click(M::kAddId));
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Sets().size(), 2u) << Dump();
    EXPECT_FALSE(WroteAny(Sets(), Column(11, 2)));
    EXPECT_EQ(DeviceHolds(Column(11, 2)), "4|typed-pass-1");
    // By hand, the pass phrase typed is written.
    ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 1"));
    ASSERT_TRUE(Pick(M::kSecurityId, "WPA-Personal"));
    ASSERT_TRUE(Click(M::kManualId));
    ASSERT_TRUE(Type(M::kPassPhraseId, "typed-pass-2"));
    ASSERT_TRUE(Type(M::kConfirmPassPhraseId, "typed-pass-2"));
    ClearSets();
    ASSERT_TRUE(Click(M::kAddId));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(DeviceHolds(Column(11, 2)), "4|typed-pass-2");
}

// ---- the RADIUS secret --------------------------------------------------------------------------

TEST_F(MultiSsidPage, AddSendsTheRadiusSecretOnlyWhenAnotherIsTyped) {
    struct Case {
        const char* what;
        DeviceSetup device;
        const char* ssid;
        int index;
        // The SSID as the device holds it: RADIUS server, name, priority, authentication, and
        // the cipher of WPA-Enterprise (none: 802.1x).
        const char* server;
        const char* name;
        const char* priority;
        const char* authentication;
        const char* cipher;
    };
    // An "Add" with the port changed and the secret as read: the RADIUS row without its secret
    // (802.1x with its key update interval), then the table row's two steps.
    auto untouchedAdd = [](const Case& c) {
        const int i = c.index;
        SetPdu radius = {{RadiusColumn(2, i), "64", c.server}, {RadiusColumn(3, i), "2", "1813"}};
        SetPdu second = {{Column(2, i), "2", "1"},
                         {Column(3, i), "4", c.name},
                         {Column(5, i), "2", c.authentication},
                         {Column(6, i), "2", "1"}};
        if (c.cipher) {
            second.push_back({Column(10, i), "2", c.cipher});
            second.push_back({Column(4, i), "2", "1"});
            second.push_back({Column(15, i), "2", "3600"});
        } else {
            radius.push_back({RadiusColumn(6, i), "2", "3600"});
            second.push_back({Column(4, i), "2", "1"});
        }
        return std::vector<SetPdu>{radius,
                                   {{Column(3, i), "4", c.name},
                                    {Column(14, i), "2", "1"},
                                    {Column(16, i), "2", c.priority}},
                                   second};
    };
    // The second data's Enterprise and 802.1x SSIDs, with the AP mode that offers them.
    DeviceSetup alt;
    alt.altDevice = true;
    alt.values.push_back({kApMode, "2", "1"});
    // On the default data, Multi-SSID 1 with a RADIUS server and secret.
    auto onDefault = [](const char* authentication) {
        return DeviceSetup{{{kState, "2", "1"},
                            {Column(5, 2), "2", authentication},
                            {Column(6, 2), "2", "1"},
                            {RadiusColumn(2, 2), "64", "10.0.0.9"},
                            {RadiusColumn(4, 2), "4", "lab-secret"}}};
    };
    const Case cases[] = {
        {"second data, WPA-Enterprise", alt, "Multi-SSID 3", 4, "10.0.0.2", "alt-ent", "3", "5",
         "3"},
        {"second data, 802.1x", alt, "Multi-SSID 4", 5, "10.0.0.2", "alt-dot1x", "4", "10",
         nullptr},
        {"default data, WPA2-Enterprise", onDefault("7"), "Multi-SSID 1", 2, "10.0.0.9",
         "kwr5170-guest", "0", "7", "1"},
        {"default data, 802.1x", onDefault("10"), "Multi-SSID 1", 2, "10.0.0.9", "kwr5170-guest",
         "0", "10", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool bAlt = c.device.altDevice;
        StartDevice(c.device);
        OpenWindow();
        GoTo("Multi-SSID");
        const std::string secret = DeviceHolds(RadiusColumn(4, c.index));
        ASSERT_FALSE(secret.empty());
        auto add = [&]() {
            ClearSets();
            if (bAlt)
                ExpectBox("Please check the Log or E-mail for the new security key.");
            ASSERT_TRUE(Click(M::kAddId));
            ASSERT_TRUE(WaitIdle());
            EXPECT_EQ(Status(), "Get OK.");
        };
        // Untouched, even with another RADIUS field changed.
        ASSERT_TRUE(Pick(M::kIndexId, c.ssid));
        ASSERT_TRUE(IsEnabled(M::kRadiusSecretId));
        ASSERT_TRUE(Type(M::kRadiusPortId, "1813"));
        add();
        EXPECT_EQ(Sets(), untouchedAdd(c)) << Dump();
        EXPECT_FALSE(WroteAny(Sets(), RadiusColumn(4, c.index)));
        EXPECT_EQ(DeviceHolds(RadiusColumn(4, c.index)), secret);
        EXPECT_EQ(DeviceHolds(RadiusColumn(3, c.index)), "2|1813");
        // Emptied by the focus and typed again as it was: still the device's own.
        ASSERT_TRUE(Pick(M::kIndexId, c.ssid));
        ASSERT_TRUE(Type(M::kRadiusSecretId, secret.substr(2)));
        add();
        EXPECT_FALSE(WroteAny(Sets(), RadiusColumn(4, c.index)));
        // Another secret is sent, in the RADIUS row's write.
        ASSERT_TRUE(Pick(M::kIndexId, c.ssid));
        ASSERT_TRUE(Type(M::kRadiusSecretId, "new-secret"));
        add();
        ASSERT_FALSE(Sets().empty());
        EXPECT_EQ(Written({Sets().front()}, RadiusColumn(4, c.index)), "new-secret");
        EXPECT_EQ(DeviceHolds(RadiusColumn(4, c.index)), "4|new-secret");
        TearDown();
    }
}

// ---- the rules of every save: device states, failures, reads that failed -----------------------

TEST_F(MultiSsidPage, ASaveOrAddWithNothingChangedLeavesTheDeviceAsItWas) {
    // Written on every save by design, with the values read: "Save" both switches; "Add" the
    // row's name, WMM, priority, visibility and state, and of its security what the form shows
    // as the device holds it (authentication, encryption, cipher, key type and index, group key
    // interval, a periodic key change, the RADIUS server, port and key update interval).
    struct Case {
        bool alt;
        const char* apMode; // empty: the data file's
        const char* ssid;   // empty: "Save"
        int index;
        bool apWarning;
    };
    const Case cases[] = {
        {false, "", "", 0, false},
        {false, "", "Primary SSID", 1, false},
        {false, "", "Multi-SSID 1", 2, false},
        {false, "2", "Multi-SSID 1", 2, false},
        {false, "3", "", 0, true},
        {false, "3", "Multi-SSID 1", 2, true},
        {true, "", "", 0, false},
        {true, "", "Primary SSID", 1, false},
        {true, "", "Multi-SSID 1", 2, false},
        {true, "", "Multi-SSID 2", 3, false},
        {true, "", "Multi-SSID 3", 4, false},
        {true, "", "Multi-SSID 4", 5, false},
        {true, "1", "Multi-SSID 2", 3, false},
        {true, "1", "Multi-SSID 3", 4, false},
        {true, "1", "Multi-SSID 4", 5, false},
        {true, "3", "Multi-SSID 3", 4, true},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(c.alt ? "second data" : "default data") +
                                  ", AP mode " + (*c.apMode ? c.apMode : "as read") + ", " +
                                  (*c.ssid ? c.ssid : "Save");
        DeviceSetup device;
        device.altDevice = c.alt;
        if (!c.alt)
            device.values.push_back({kState, "2", "1"});
        if (*c.apMode)
            device.values.push_back({kApMode, "2", c.apMode});
        StartDevice(device);
        OpenWindow();
        if (c.apWarning)
            ExpectBox(M::kApModeWarning);
        GoTo("Multi-SSID");
        std::vector<std::string> oids = SsidObjects(c.index ? c.index : 1);
        const std::map<std::string, std::string> before = DeviceHoldsAll(oids);
        ClearSets();
        if (*c.ssid) {
            ASSERT_TRUE(Pick(M::kIndexId, c.ssid)) << where;
            // The second data file changes a pass phrase periodically on Multi-SSID 2.
            if (c.alt)
                ExpectBox("Please check the Log or E-mail for the new security key.");
            ASSERT_TRUE(Click(M::kAddId)) << where;
        } else {
            ASSERT_TRUE(Click(M::kSaveId)) << where;
        }
        ASSERT_TRUE(WaitIdle()) << where;
        EXPECT_FALSE(Sets().empty()) << where;
        ExpectHeldAsBefore(before, where);
        EXPECT_EQ(Status(), *c.ssid ? "Get OK." : "Save OK!") << where;
        ExpectWindowBack(where);
        TearDown();
    }
}

TEST_F(MultiSsidPage, AFailedWriteOfAnyGroupEndsInItsErrorAndThePageShowsTheDevice) {
    struct Case {
        const char* what;
        DeviceSetup device;
        std::string failing;         // the object whose write fails
        std::function<void()> act;   // up to the click that writes
        const char* error;           // the status line begins with it
        std::function<void()> check; // the page shows the device
    };
    DeviceSetup enterprise;
    enterprise.altDevice = true;
    enterprise.values.push_back({kApMode, "2", "1"});
    const Case cases[] = {
        {"the state", kEnabledDevice, kState,
         [this]() {
             ASSERT_TRUE(Click(M::kEnableId));
             ASSERT_TRUE(Click(M::kSaveId));
         },
         "(SNMP)",
         [this]() {
             EXPECT_EQ(Page().m_chkEnable.GetCheck(), BST_CHECKED);
             EXPECT_EQ(ListRows().size(), 2u);
         }},
        {"the priority", kEnabledDevice, kPriorityState,
         [this]() {
             ASSERT_TRUE(Click(M::kEnablePriorityId));
             ASSERT_TRUE(Click(M::kSaveId));
         },
         "(SNMP)", [this]() { EXPECT_EQ(Page().m_chkEnablePriority.GetCheck(), BST_UNCHECKED); }},
        {"the first step", kEnabledDevice, Column(3, 2), [this]() { AddOpenSsid(); },
         "Multi-SSID set:",
         [this]() {
             ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 1"));
             EXPECT_EQ(Text(M::kSsidId), "kwr5170-guest");
             EXPECT_EQ(ListRows().size(), 2u);
         }},
        {"the second step", kEnabledDevice, Column(2, 2), [this]() { AddOpenSsid(); },
         "Multi-SSID set:",
         [this]() {
             // The first step went through; the SSID is still off.
             ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 1"));
             EXPECT_EQ(Text(M::kSsidId), "guest-net");
             EXPECT_EQ(ListRows().size(), 2u);
         }},
        {"the RADIUS row", enterprise, RadiusColumn(3, 4),
         [this]() {
             ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 3"));
             ASSERT_TRUE(Type(M::kRadiusPortId, "1813"));
             ASSERT_TRUE(Click(M::kAddId));
         },
         "(SNMP)",
         [this]() {
             ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 3"));
             EXPECT_EQ(Text(M::kRadiusPortId), "1812");
         }},
        {"the deletion", kEnabledDevice, Column(2, 3),
         [this]() {
             ASSERT_TRUE(m_driver.ClickListRow(&Page().m_lstSsids, 1));
             ASSERT_TRUE(Click(M::kDeleteId));
         },
         "Multi-SSID set:", [this]() { EXPECT_EQ(ListRows().size(), 2u); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartDevice(c.device);
        OpenWindow();
        GoTo("Multi-SSID");
        const std::string held = DeviceHolds(c.failing);
        ASSERT_TRUE(AddFault("set-error " + c.failing + " 5"));
        ClearSets();
        c.act();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Status().rfind(c.error, 0), 0u) << Status();
        EXPECT_EQ(DeviceHolds(c.failing), held);
        ExpectWindowBack(c.what);
        c.check();
        TearDown();
    }
}

TEST_F(MultiSsidPage, NothingIsWrittenFromReadsThatFailed) {
    struct Case {
        std::string unread; // the read that fails
        int button;
    };
    const std::string kTable = "1.3.6.1.4.1.171.10.37.44.3.3.3.1";
    const std::string kRadiusTable = "1.3.6.1.4.1.171.10.37.44.3.3.4.1";
    const Case cases[] = {
        {kState, M::kSaveId},      {kPriorityState, M::kSaveId}, {kTable, M::kAddId},
        {kRadiusTable, M::kAddId}, {kState, M::kAddId},          {kTable, M::kDeleteId},
    };
    for (const Case& c : cases) {
        const std::string where = c.unread + " then " + std::to_string(c.button);
        StartDevice(kEnabledDevice);
        OpenWindow();
        GoTo("Multi-SSID");
        ASSERT_TRUE(Pick(M::kIndexId, "Multi-SSID 1")) << where;
        ASSERT_TRUE(Type(M::kSsidId, "never-read")) << where;
        ASSERT_TRUE(m_driver.ClickListRow(&Page().m_lstSsids, 1)) << where;
        // Read again, with that read failing (a failed read in the background says so).
        ASSERT_TRUE(AddFault("get-error " + c.unread + " 5")) << where;
        if (c.unread != kRadiusTable)
            ExpectBox(kGenErrText);
        Page().Refresh();
        ASSERT_TRUE(WaitIdle()) << where;
        if (c.button == M::kDeleteId) {
            ASSERT_TRUE(m_driver.ClickListRow(&Page().m_lstSsids, 1)) << where;
        }
        EXPECT_TRUE(ClickRefused(c.button, kUnreadSaveRefusal)) << where;
        TearDown();
    }
}

} // namespace
