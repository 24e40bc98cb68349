// The ARP Spoofing Prevention page: the switch and the gateway list as the device holds them,
// entries added, changed and deleted one pair at a time, the switch saved alone, and a list that
// shows what the device holds after any failure.
#include "tests/pages/page_test.h"

#include "pages/network/arp_spoofing_dlg.h"
#include "platform/kits/xlistctrl.h"
#include "platform/text_dump.h"
#include "plugin/plugin_exports.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

// Action "1" with the pair adds an entry and "0" deletes one, as the expected PDUs show. The list
// table's columns .1.1, .1.2 and .1.3 hold the index, the IP and the MAC.
const std::string kArp = "1.3.6.1.4.1.171.10.37.44.3.15";
const std::string kStatus = kArp + ".1.1.0";
const std::string kIp = kArp + ".2.1.0";
const std::string kMac = kArp + ".2.2.0";
const std::string kAction = kArp + ".2.3.0";
const std::string kList = kArp + ".2.4";

// Control IDs on the page.
constexpr int kStatusCombo = 1364;
constexpr int kIpField = 1007;
constexpr int kMacField = 2995;
constexpr int kAdd = 2882;
constexpr int kClear = 2885;
constexpr int kDeleteAll = 2890;
constexpr int kEdit = 2894;
constexpr int kDelete = 2896;
constexpr int kListCtrl = 2998;
constexpr int kCount = 2994;
constexpr int kSave = 2996;

constexpr char kIpTaken[] = "The IP address has already been added in the list!";
constexpr char kMacTaken[] = "The MAC address has already been added in the list!";

// The device's list rows beyond the three of the default data: rows 4 to 8.
std::vector<DeviceValue> FullList() {
    // Rows 4 to 8 bring the list to eight entries, the count at which Add is disabled. Row n gets
    // index n, IP 10.0.1.n and a lower-case MAC ending in n.
    std::vector<DeviceValue> values;
    for (int n = 4; n <= 8; ++n) {
        const std::string row = "." + std::to_string(n);
        values.push_back({kList + ".1.1" + row, "2", std::to_string(n)});
        values.push_back({kList + ".1.2" + row, "64", "10.0.1." + std::to_string(n)});
        values.push_back({kList + ".1.3" + row, "4x", "02004b520e0" + std::to_string(n)});
    }
    return values;
}

// One PDU per list change: IP, MAC, then action, with the MAC in the lower case in which the page
// sends it.
SetPdu Pair(const std::string& ip, const std::string& mac, const std::string& action) {
    return {{kIp, "64", ip}, {kMac, "4x", mac}, {kAction, "2", action}};
}

class ArpPage : public PageTest {
protected:
    void OpenOn(const DeviceSetup& device, bool shared = false) {
        OpenPage("ARP Spoofing Prevention", device, shared);
    }
    // May be null, so Rows stops at once when there is no list control.
    CXListCtrl* List() { return Ctrl<CXListCtrl>(kListCtrl); }
    // The visible rows as "IP MAC".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        CXListCtrl* list = List();
        for (int r = 0; list && r < list->GetItemCount(); ++r)
            rows.push_back(list->GetItemText(r, 0).str() + " " + list->GetItemText(r, 1).str());
        return rows;
    }
    bool ClickRow(int row) { return m_driver.ClickListRow(List(), row); }
    void ExpectEnabled(std::initializer_list<int> ids, bool enabled) {
        for (int id : ids)
            EXPECT_EQ(IsEnabled(id), enabled) << id;
    }
    void Fill(const std::string& ip, const std::string& mac) {
        ASSERT_TRUE(Type(kIpField, ip));
        ASSERT_TRUE(Type(kMacField, mac));
    }
};

// The default data's three entries in table order, with the MACs shown in upper case.
const std::vector<std::string> kDefaultRows = {"10.0.0.254 02004B520D01", "10.0.0.53 02004B520D02",
                                               "10.0.0.60 02004B520D03"};

TEST_F(ArpPage, ShowsTheSwitchAndTheGatewayList) {
    OpenOn({}, true);
    EXPECT_EQ(Text(kStatusCombo), "Enable");
    EXPECT_EQ(Rows(), kDefaultRows);
    EXPECT_EQ(Text(kCount), "3");
    // The count stands right after its label.
    const std::string dump = platform::DumpWindow(&View()->m_dlgArpSpoofing);
    // The count's entry must start at a fixed offset past the end of the label's line, so nothing
    // may sit between the two in the dump.
    const size_t label = dump.find("Static #-1 \"Total Entries:\"\n");
    ASSERT_NE(label, std::string::npos) << dump;
    EXPECT_EQ(dump.find("Static #2994 \"3\"", label), dump.find('\n', label) + 3) << dump;
    // Controls 2997 and 1306 stay hidden.
    EXPECT_FALSE(IsShown(2997));
    EXPECT_FALSE(IsShown(1306));
    ExpectEnabled({kStatusCombo, kIpField, kMacField, kListCtrl, kAdd, kClear, kDeleteAll, kSave},
                  true);
    // Edit and Delete need a clicked row first.
    ExpectEnabled({kEdit, kDelete}, false);
    EXPECT_EQ(Status(), "Refresh OK!");
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    // The records follow the device's table.
    CArpSpoofingDlg& page = View()->m_dlgArpSpoofing;
    // The records hold the table as read, with the index from the first column and the MAC in
    // upper case.
    ASSERT_EQ(page.m_records.GetCount(), 3);
    CArpSpoofing* first = page.m_records.Records().front();
    EXPECT_EQ(first->GetIndex().str(), "1");
    EXPECT_EQ(first->GetIpAddress().str(), "10.0.0.254");
    EXPECT_EQ(first->GetMacAddress().str(), "02004B520D01");
}

TEST_F(ArpPage, TheMenuCommandShowsThePageUnderItsOwnCaption) {
    UseSharedDevice();
    OpenWindow();
    ChooseMenu("Advanced/ARP Spoofing Prevention");
    // Reached from the menu, the page shows its longer caption.
    EXPECT_EQ(Caption(), "ARP Spoofing Prevention Settings");
    EXPECT_EQ(Rows(), kDefaultRows);
}

TEST_F(ArpPage, DisableLeavesOnlySaveAndTheSwitch) {
    // With the switch off only the switch and Save stay usable, and the list cannot be changed.
    OpenOn({{{kStatus, "2", "0"}}}, true);
    EXPECT_EQ(Text(kStatusCombo), "Disable");
    ExpectEnabled({kIpField, kMacField, kListCtrl, kAdd, kClear, kDeleteAll, kEdit, kDelete},
                  false);
    ExpectEnabled({kStatusCombo, kSave}, true);
    // Switching it on gives the form back without a read.
    ASSERT_TRUE(Pick(kStatusCombo, "Enable"));
    ExpectEnabled({kIpField, kMacField, kListCtrl, kAdd, kClear, kDeleteAll, kSave}, true);
    ExpectEnabled({kEdit, kDelete}, false);
}

TEST_F(ArpPage, AFullListDisablesAddUntilTheSwitchIsPickedAgain) {
    // Eight rows make the list full.
    OpenOn({FullList()}, true);
    EXPECT_EQ(Text(kCount), "8");
    EXPECT_FALSE(IsEnabled(kAdd));
    EXPECT_TRUE(IsEnabled(kDeleteAll));
    ASSERT_TRUE(Pick(kStatusCombo, "Disable"));
    EXPECT_FALSE(IsEnabled(kAdd));
    ASSERT_TRUE(Pick(kStatusCombo, "Enable"));
    // Picking the switch re-enables Add without counting the entries again.
    EXPECT_TRUE(IsEnabled(kAdd)) << "the switch does not count the entries";
}

TEST_F(ArpPage, AddsAGatewayAsOnePairAndReadsTheListAgain) {
    OpenOn({});
    // Typed hex digits show in upper case, as the device's own addresses do.
    Fill("10.0.0.70", "02004b520d07");
    EXPECT_EQ(Text(kMacField), "02004B520D07");
    ASSERT_TRUE(Click(kAdd));
    ASSERT_TRUE(WaitIdle());
    // The MAC is sent in lower case even though it is shown in upper case. The list is then read
    // again, the count becomes 4 and both fields are emptied.
    EXPECT_EQ(Sets(), std::vector<SetPdu>{Pair("10.0.0.70", "02004b520d07", "1")});
    std::vector<std::string> rows = kDefaultRows;
    rows.push_back("10.0.0.70 02004B520D07");
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Text(kCount), "4");
    EXPECT_EQ(Text(kIpField), "");
    EXPECT_EQ(Text(kMacField), "");
    EXPECT_EQ(Status(), "Refresh OK!");
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

TEST_F(ArpPage, RefusesBadOrListedAddressesInOrderAndSendsNothing) {
    struct Case {
        const char* ip;
        const char* mac;
        const char* box;
        int focused;
    };
    const Case cases[] = {
        {"", "02004B520D07", "Invalid IP address!", kIpField},
        {"127.0.0.1", "02004B520D07", "Invalid IP address!", kIpField},
        // The address is checked first.
        {"10.0.0.255", "", "Invalid IP address!", kIpField},
        {"10.0.0.70", "", "Invalid MAC address!", kMacField},
        {"10.0.0.70", "02004B52", "Invalid MAC address!", kMacField},
        {"10.0.0.70", "000000000000", "Invalid MAC address!", kMacField},
        {"10.0.0.70", "010203040506", "Invalid MAC address!", kMacField},
        {"10.0.0.53", "02004B520D07", kIpTaken, kIpField},
        {"10.0.0.70", "02004b520d02", kMacTaken, kMacField},
    };
    OpenOn({});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ip) + " / " + c.mac);
        // Both fields are retyped each pass, so no earlier value carries over.
        Fill(c.ip, c.mac);
        ExpectBox(c.box);
        ASSERT_TRUE(Click(kAdd));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CWnd::GetFocus(), Ctrl(c.focused));
        EXPECT_TRUE(Frame()->IsWindowEnabled());
    }
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(Rows(), kDefaultRows);
}

TEST_F(ArpPage, AClickedRowFillsTheFieldsForEditAndDelete) {
    OpenOn({}, true);
    // A clicked row fills the fields and locks the form until Edit is chosen.
    ASSERT_TRUE(ClickRow(1));
    EXPECT_EQ(Text(kIpField), "10.0.0.53");
    EXPECT_EQ(Text(kMacField), "02004B520D02");
    ExpectEnabled({kEdit, kDelete}, true);
    ExpectEnabled({kAdd, kClear, kIpField, kMacField}, false);
    ASSERT_TRUE(Click(kEdit));
    ExpectEnabled({kEdit, kDelete}, false);
    ExpectEnabled({kAdd, kClear, kIpField, kMacField}, true);
    // A click beside the rows ends the change and empties the fields.
    ASSERT_TRUE(m_driver.ClickListBlank(List()));
    EXPECT_EQ(Text(kIpField), "");
    EXPECT_EQ(View()->m_dlgArpSpoofing.m_nEditMode, CArpSpoofingDlg::kNormalMode);
}

TEST_F(ArpPage, AChangeWritesTheOldPairDeletedThenTheNewOneAdded) {
    OpenOn({});
    ASSERT_TRUE(ClickRow(1));
    ASSERT_TRUE(Click(kEdit));
    ASSERT_TRUE(Type(kIpField, "10.0.0.99"));
    ASSERT_TRUE(Click(kAdd));
    ASSERT_TRUE(WaitIdle());
    // A change is two PDUs: the old pair deleted, then the new pair added, with the old MAC kept.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{Pair("10.0.0.53", "02004b520d02", "0"),
                                           Pair("10.0.0.99", "02004b520d02", "1")}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"10.0.0.254 02004B520D01", "10.0.0.99 02004B520D02",
                                                "10.0.0.60 02004B520D03"}));
    EXPECT_EQ(Status(), "Refresh OK!");

    // An entry changed to its own addresses passes the checks: the edited one is left out.
    ClearSets();
    ASSERT_TRUE(ClickRow(0));
    ASSERT_TRUE(Click(kEdit));
    ASSERT_TRUE(Click(kAdd));
    ASSERT_TRUE(WaitIdle());
    // Editing an entry to its own addresses is not flagged as a duplicate, and the same delete and
    // add are sent.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{Pair("10.0.0.254", "02004b520d01", "0"),
                                           Pair("10.0.0.254", "02004b520d01", "1")}));
}

TEST_F(ArpPage, AChangeToAnotherEntrysAddressIsRefusedAndKeepsWhatWasTyped) {
    OpenOn({});
    ASSERT_TRUE(ClickRow(0));
    ASSERT_TRUE(Click(kEdit));
    // Row 1 holds this IP, so it is refused and the typed text stays for correction.
    ASSERT_TRUE(Type(kIpField, "10.0.0.53"));
    ExpectBox(kIpTaken);
    ASSERT_TRUE(Click(kAdd));
    EXPECT_EQ(CWnd::GetFocus(), Ctrl(kIpField));
    EXPECT_EQ(Text(kIpField), "10.0.0.53");
    // A new IP with the MAC of row 2 trips the MAC check instead.
    Fill("10.0.0.71", "02004B520D03");
    ExpectBox(kMacTaken);
    ASSERT_TRUE(Click(kAdd));
    EXPECT_EQ(Text(kMacField), "02004B520D03");
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(Rows(), kDefaultRows);
}

TEST_F(ArpPage, DeletesTheClickedEntry) {
    OpenOn({});
    // One delete PDU for the row's pair. The list is then reread, leaving two entries and normal
    // mode.
    ASSERT_TRUE(ClickRow(2));
    ASSERT_TRUE(Click(kDelete));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), std::vector<SetPdu>{Pair("10.0.0.60", "02004b520d03", "0")});
    EXPECT_EQ(Rows(), (std::vector<std::string>{kDefaultRows[0], kDefaultRows[1]}));
    EXPECT_EQ(Text(kCount), "2");
    ExpectEnabled({kEdit, kDelete}, false);
    ExpectEnabled({kAdd, kClear, kIpField, kMacField}, true);
}

TEST_F(ArpPage, DeleteAllAsksThenDeletesEachEntryInOrder) {
    OpenOn({});
    // Cancel in the confirmation sends nothing.
    ExpectBox("Are you sure delete all the rules?", IDCANCEL);
    ASSERT_TRUE(Click(kDeleteAll));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(Rows(), kDefaultRows);

    ExpectBox("Are you sure delete all the rules?", IDOK);
    ASSERT_TRUE(Click(kDeleteAll));
    ASSERT_TRUE(WaitIdle());
    // OK sends one delete per entry in list order. An empty list disables Delete All and leaves no
    // records.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{Pair("10.0.0.254", "02004b520d01", "0"),
                                           Pair("10.0.0.53", "02004b520d02", "0"),
                                           Pair("10.0.0.60", "02004b520d03", "0")}));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Text(kCount), "0");
    EXPECT_FALSE(IsEnabled(kDeleteAll));
    EXPECT_EQ(View()->m_dlgArpSpoofing.m_records.GetCount(), 0);
}

TEST_F(ArpPage, SaveWritesTheSwitchAlone) {
    OpenOn({});
    ASSERT_TRUE(Pick(kStatusCombo, "Disable"));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    // Save writes only the switch; the list is written only by Add, Edit and Delete.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kStatus, "2", "0"}}}));
    EXPECT_EQ(Status(), "Save OK!");
    EXPECT_EQ(DeviceHolds(kStatus), "2|0");
}

TEST_F(ArpPage, AFailedListReadKeepsTheRowsAndSaysSo) {
    OpenOn({});
    ASSERT_TRUE(AddFault("get-error " + kList + " 5"));
    // A failed list read raises the error box, the status shows the same text, and the rows from
    // the earlier read remain.
    ExpectBox(kGenErrBox);
    GoTo("ARP Spoofing Prevention");
    const std::string error = m_driver.MessageBoxes().Seen().back().text.str();
    EXPECT_EQ(Status(), error) << "not \"Refresh OK!\"";
    EXPECT_NE(Status(), "Refresh OK!");
    EXPECT_EQ(Rows(), kDefaultRows);
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

TEST_F(ArpPage, AChangeWhoseAddFailsShowsTheDeviceWithoutTheOldPair) {
    OpenOn({});
    // The delete of the change passes; its add is refused.
    ASSERT_TRUE(AddFault("set-error " + kAction + " 5 1"));
    ASSERT_TRUE(ClickRow(1));
    ASSERT_TRUE(Click(kEdit));
    ASSERT_TRUE(Type(kIpField, "10.0.0.99"));
    ASSERT_TRUE(Click(kAdd));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets().size(), 2u);
    // The list is read again, so the old pair is gone and the new one was never added, with an
    // SNMP error on the status line.
    EXPECT_EQ(Rows(), (std::vector<std::string>{kDefaultRows[0], kDefaultRows[2]}))
        << "the list is read again";
    EXPECT_NE(Status(), "Refresh OK!");
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

TEST_F(ArpPage, ADeleteAllThatStopsHalfWayShowsWhatIsLeft) {
    OpenOn({});
    // The fault hits the second entry's MAC, so the first delete passes and the loop stops there.
    ASSERT_TRUE(AddFault("set-error " + kMac + " 5 02004b520d02"));
    ExpectBox("Are you sure delete all the rules?", IDOK);
    ASSERT_TRUE(Click(kDeleteAll));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets().size(), 2u) << "the third delete is not sent";
    // The reread list shows the two entries the device still holds.
    EXPECT_EQ(Rows(), (std::vector<std::string>{kDefaultRows[1], kDefaultRows[2]}));
    EXPECT_EQ(Text(kCount), "2");
    EXPECT_NE(Status(), "Refresh OK!");
}

TEST_F(ArpPage, AListReadOutstandingKeepsTheWindowOpenAndReachesNoDestroyedPage) {
    StartDevice();
    OpenWindow();
    // The list read is held back so that the page stays busy after opening.
    ASSERT_TRUE(AddFault("delay " + kList + " 700"));
    host::WindowAccess window = Window();
    int folder = 0;
    int item = 0;
    ASSERT_TRUE(window.FindBarItem("ARP Spoofing Prevention", &folder, &item));
    // The bar item is clicked directly, so the test goes on while the read is still out.
    ASSERT_TRUE(m_driver.ClickBarItem(window.Bar(), folder, item));
    CArpSpoofingDlg& page = View()->m_dlgArpSpoofing;
    EXPECT_TRUE(page.IsBusy());
    ExpectBox("Packet transmiting, Please close window later.");
    // Closing while a read is out is refused with a message box, and PlugExit returns 0.
    EXPECT_EQ(PlugExit(), 0);
    // The page's window goes while its read is out: the groups go with it, and the reply that
    // still comes reaches nothing.
    const std::string before = Status();
    // Destroying the page clears its bindings and busy state. After the delayed reply arrives the
    // status is unchanged.
    page.DestroyWindow();
    EXPECT_EQ(page.m_bindings.GetCount(), 0);
    EXPECT_FALSE(page.IsBusy());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Status(), before);
}

} // namespace
