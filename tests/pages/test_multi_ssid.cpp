// The Multi-SSID page: the page-wide switches and their save, the list of enabled SSIDs, the
// AP-mode warning, and one SSID's "Add" (two table writes) and "Delete" (one).
#include "tests/pages/page_test.h"

#include <algorithm>

#include "pages/wireless/multi_ssid_dlg.h"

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
};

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
        {"HEX", "0123456789abcdef012345678z", "Hexadecimal"},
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

} // namespace
