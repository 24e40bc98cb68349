// The Multi-SSID page: the page-wide switches and their save, the list of enabled SSIDs, the
// AP-mode warning, and one SSID's "Add" (two table writes) and "Delete" (one).
#include "tests/pages/page_test.h"

#include <algorithm>

#include "common/ctrl_layout.h"
#include "pages/wireless/multi_ssid_dlg.h"
#include "pages/wireless/wireless_dlg.h"
#include "pages/wireless/wireless_settings_dlg.h"
#include "platform/msg_loop.h"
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
    static bool WroteOid(const std::vector<SetPdu>& pdus, const std::string& oid) {
        return std::any_of(pdus.begin(), pdus.end(),
                           [&](const SetPdu& pdu) { return CarriesOid(pdu, oid); });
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

TEST_F(MultiSsidPage, AddWritesTheRowInTwoStepsAndDeleteInOne) {
    StartDevice(kEnabledDevice);
    OpenWindow();
    GoTo("Multi-SSID");
    AddOpenSsid();
    std::vector<SetPdu> sets = Sets();
    ASSERT_EQ(sets.size(), 2u) << Dump();
    // First step: name, WMM, priority; the row's state is not yet written.
    EXPECT_TRUE(Carries(sets[0], Column(3, 2), "guest-net"));
    EXPECT_FALSE(CarriesOid(sets[0], Column(2, 2)));
    // Second step: enabled, open, no encryption, no key.
    EXPECT_TRUE(Carries(sets[1], Column(2, 2), "1"));
    EXPECT_TRUE(Carries(sets[1], Column(5, 2), "1"));
    EXPECT_TRUE(Carries(sets[1], Column(6, 2), "0"));
    EXPECT_FALSE(CarriesOid(sets[1], Column(8, 2)));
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
    EXPECT_FALSE(WroteOid(sets, Column(11, 2)));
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
    EXPECT_FALSE(WroteOid(Sets(), Column(8, 3)));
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

} // namespace
