// The VLAN page: the VLAN function and its warnings, the list of used slots, the port list, the
// add/edit form and the PVIDs; every row change lands on the VLAN's own slot although the
// device's table has a free slot before used ones (slot 2 of the default device).
#include "tests/pages/page_test.h"

#include "pages/network/vlan_dlg.h"
#include "plugin/plugin_exports.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

// Scalar objects of the VLAN page. The PVID auto-assign flag and the port-list trigger are written
// by the PVID save and the port list tab.
const std::string kVlanStatus = "1.3.6.1.4.1.171.10.37.44.3.6.1.1.0";
const std::string kVlanMode = "1.3.6.1.4.1.171.10.37.44.3.6.1.2.0";
const std::string kAdminLimit = "1.3.6.1.4.1.171.10.37.44.4.10.1.1.0";
const std::string kApMode = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1";
const std::string kPvidAuto = "1.3.6.1.4.1.171.10.37.44.3.6.2.1.0";
const std::string kPortRefresh = "1.3.6.1.4.1.171.10.37.44.3.6.3.1.0";

// A cell of the VLAN table: column, slot.
std::string VlanCell(int column, int slot) {
    // VlanCell(22, 3) gives "...6.1.3.1.22.3", the delete cell of slot 3. In these tests column 2
    // is the VID, 3 the name (type "4"), 4 to 21 the 18 memberships and 22 the delete.
    return "1.3.6.1.4.1.171.10.37.44.3.6.1.3.1." + std::to_string(column) + "." +
           std::to_string(slot);
}
// The PVID of port n (0 Mgmt ... 17 W-8).
std::string Pvid(int port) {
    // Ports are shifted by 2 into the column and the row index is always 1. Pvid(0) (Mgmt) is
    // column 2 and Pvid(17) (W-8) gives "...6.2.2.1.19.1".
    return "1.3.6.1.4.1.171.10.37.44.3.6.2.2.1." + std::to_string(port + 2) + ".1";
}

// Control IDs of the VLAN dialog, used with Click, Type, Text, IsEnabled and Ctrl.
constexpr int kEnable = 1624;
constexpr int kMode = 2833;
constexpr int kPageSave = 2961;
constexpr int kTab = 2831;
constexpr int kAdminLimitCombo = 1424;
constexpr int kVlanList = 2837;
constexpr int kEdit = 2870;
constexpr int kDel = 2145;
constexpr int kPortList = 2832;
constexpr int kVid = 1043;
constexpr int kName = 1069;
constexpr int kAdd = 2864;
constexpr int kPvidSave = 2843;
constexpr int kAutoEnable = 1113;
constexpr int kPvidW8 = 1247;

// ExpectBox matches these texts exactly, spacing and punctuation included.
constexpr char kApModeWarning[] = "If you enable VLAN, AP Mode will be set to 'Access Point'!";
constexpr char kAdminLimitWarning[] =
    "If VLAN Status enable, Limit Administrator Status will be disable!";
constexpr char kPvidRange[] = "The PVID value range is 1 ~ 4094.";

// Starting the device with this value opens the add/edit form and the PVID fields, which stay
// disabled while VLAN is off.
const DeviceValue kVlanOn = {kVlanStatus, "2", "1"};

class VlanPage : public pagetest::PageTest {
protected:
    // With shared, the fixture reuses the shared device through UseSharedDevice instead of
    // starting a fresh one. Either way the window opens on the VLAN page, whose opening read sets
    // the status line.
    void OpenOn(const DeviceSetup& device, bool shared = false) {
        if (shared)
            UseSharedDevice(device);
        else
            StartDevice(device);
        OpenWindow();
        GoTo("VLAN");
    }
    CListCtrl* List(int id) { return Ctrl<CListCtrl>(id); }
    // Takes the column count from the header, so one helper serves both the VLAN list and the port
    // list.
    std::vector<std::string> Row(int listId, int row) {
        std::vector<std::string> cells;
        CListCtrl* list = List(listId);
        const int columns = list->GetHeaderCtrl()->GetItemCount();
        for (int c = 0; c < columns; ++c)
            cells.push_back(list->GetItemText(row, c).str());
        return cells;
    }
    // Waits for idle because choosing a tab can write and read; the port list tab writes its
    // refresh trigger first.
    void ChooseTab(int index) {
        ASSERT_TRUE(m_driver.ClickTab(Ctrl<CTabCtrl>(kTab), index)) << Refusal();
        ASSERT_TRUE(WaitIdle());
    }
    void ClickRow(int listId, int row) {
        ASSERT_TRUE(m_driver.ClickListRow(List(listId), row)) << Refusal();
    }
    // What a new or edited VLAN row writes: VID, name, then the 18 memberships (device values).
    static SetPdu RowSet(int slot, const std::string& vid, const std::string& name,
                         const std::vector<std::string>& ports) {
        // RowSet(2, "30", "lab", ports) with 18 ports gives 20 bindings: VID and name, then
        // memberships in columns 4 to 21 of slot 2. In these tests membership 1 is tagged, 2
        // untagged and 0 not a member.
        SetPdu pdu = {{VlanCell(2, slot), "2", vid}, {VlanCell(3, slot), "4", name}};
        for (size_t i = 0; i < ports.size(); ++i)
            pdu.push_back({VlanCell(4 + static_cast<int>(i), slot), "2", ports[i]});
        return pdu;
    }
};

TEST_F(VlanPage, ShowsTheUsedSlotsWithTheirPortsAndAFormClosedWhileVlanIsOff) {
    OpenOn({}, true);
    EXPECT_EQ(Caption(), "VLAN");
    EXPECT_FALSE(Ctrl<CButton>(kEnable)->GetCheck());
    EXPECT_EQ(Text(kMode), "Static");
    // Slot 2 is free (VID 0) and left out; slots 5 to 18 too.
    ASSERT_EQ(List(kVlanList)->GetItemCount(), 3);
    EXPECT_EQ(Row(kVlanList, 0),
              (std::vector<std::string>{"1", "default", "Mgmt, LAN, Primary", ""}));
    EXPECT_EQ(Row(kVlanList, 1), (std::vector<std::string>{"10", "staff", "", "Mgmt, LAN, W-1"}));
    EXPECT_EQ(Row(kVlanList, 2), (std::vector<std::string>{"20", "guest", "S-1", ""}));
    EXPECT_FALSE(IsEnabled(kEdit));
    EXPECT_FALSE(IsEnabled(kDel));
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");

    // With VLAN off, the form's VID, name, Add and radio controls are disabled.
    ChooseTab(CVlanDlg::kEditTab);
    for (int id : {kVid, kName, kAdd, 1281, 1790, 2840})
        EXPECT_FALSE(IsEnabled(id)) << id;
    ChooseTab(CVlanDlg::kPvidTab);
    for (int id : {1103, kAutoEnable, 2838, kPvidW8})
        EXPECT_FALSE(IsEnabled(id)) << id;
    // The PVID save stays enabled even though every PVID field is disabled.
    EXPECT_TRUE(IsEnabled(kPvidSave));
    EXPECT_EQ(Status(), "OK");
    EXPECT_TRUE(Sets().empty());
}

TEST_F(VlanPage, WarnsAboutAClientApModeOncePerRefresh) {
    // AP mode 4 together with VLAN on makes the page warn when it refreshes, which happens on
    // GoTo.
    UseSharedDevice({{kVlanOn, {kApMode, "2", "4"}}});
    OpenWindow();
    ExpectBox(kApModeWarning);
    GoTo("VLAN");
    // Counts the boxes seen so far, so the tab switches below can be shown to add none.
    const size_t boxes = m_driver.MessageBoxes().Seen().size();
    ChooseTab(CVlanDlg::kPortListTab);
    ChooseTab(CVlanDlg::kListTab);
    EXPECT_EQ(m_driver.MessageBoxes().Seen().size(), boxes) << "not again before a refresh";
    ExpectBox(kApModeWarning);
    GoTo("VLAN");
    EXPECT_EQ(m_driver.MessageBoxes().Seen().size(), boxes + 1);
}

TEST_F(VlanPage, EnablingWithAnAdministratorLimitByVlanIdChoosesDisable) {
    struct Case {
        const char* limit;
        bool warns;
        const char* after;
    };
    // Limits 1 and 3 warn and move the administrator limit combo to Disable; limit 2 neither warns
    // nor changes it from IP.
    const Case cases[] = {{"1", true, "Disable"}, {"3", true, "Disable"}, {"2", false, "IP"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // The shared device is reused on each pass, reopening the page with that case's limit.
        OpenOn({{{kAdminLimit, "2", c.limit}}}, true);
        if (c.warns)
            ExpectBox(kAdminLimitWarning);
        ASSERT_TRUE(Tick(kEnable));
        EXPECT_EQ(Text(kAdminLimitCombo), c.after);
        // Ticking again returns the checkbox to off before the next case.
        ASSERT_TRUE(Tick(kEnable));
        EXPECT_TRUE(Settle());
        EXPECT_EQ(PlugExit(), 1);
    }
}

TEST_F(VlanPage, SaveWritesTheVlanStatusAloneAndSaysHowItWent) {
    OpenOn({});
    ASSERT_TRUE(Tick(kEnable));
    ASSERT_TRUE(Click(kPageSave));
    ASSERT_TRUE(WaitIdle());
    // The tick changed the administrator limit combo too, yet only the status goes out.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kVlanStatus, "2", "1"}}}));
    EXPECT_EQ(Status(), "Set OK!");
    EXPECT_EQ(Text(kAdminLimitCombo), "Disable") << "written by the next save that writes it";

    ClearSets();
    // The fault makes the same single write fail. The page then reports "Set Error!" and the main
    // window is left enabled.
    ASSERT_TRUE(AddFault("set-error " + kVlanStatus + " 5"));
    ASSERT_TRUE(Click(kPageSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets().size(), 1u) << ::testing::PrintToString(Sets());
    EXPECT_EQ(Status(), "Set Error!");
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

TEST_F(VlanPage, DeleteFreesTheSlotOfTheRowClickedAfterAsking) {
    OpenOn({});
    // Row 1 is "staff", VID 10, held in slot 3.
    ClickRow(kVlanList, 1);
    EXPECT_TRUE(IsEnabled(kEdit));
    // Answering No sends nothing.
    ExpectBox("Are you sure that you want to delete staff ?", IDNO);
    ASSERT_TRUE(Click(kDel));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Sets().empty());

    ExpectBox("Are you sure that you want to delete staff ?", IDYES);
    ASSERT_TRUE(Click(kDel));
    ASSERT_TRUE(WaitIdle());
    // The second row shows slot 3 (slot 2 is free).
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{VlanCell(22, 3), "2", "1"}}}));
    // The delete write leaves VID 0 in slot 3, which frees it, while slot 4 keeps VID 20. The list
    // is then reread, so it shows two rows.
    EXPECT_EQ(DeviceHolds(VlanCell(2, 3)), "2|0");
    EXPECT_EQ(DeviceHolds(VlanCell(2, 4)), "2|20");
    ASSERT_EQ(List(kVlanList)->GetItemCount(), 2);
    EXPECT_EQ(Row(kVlanList, 1)[0], "20");
    EXPECT_FALSE(IsEnabled(kDel)) << "a new list: nothing clicked yet";
    EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");
}

TEST_F(VlanPage, AFailedDeleteEndsTheWaitWithTheErrorAndKeepsTheList) {
    OpenOn({});
    // The fault is on the delete cell of slot 3, which row 1 maps to.
    ASSERT_TRUE(AddFault("set-error " + VlanCell(22, 3) + " 5"));
    ClickRow(kVlanList, 1);
    ExpectBox("Are you sure that you want to delete staff ?", IDYES);
    ASSERT_TRUE(Click(kDel));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets().size(), 1u);
    // The status is neither the success report nor the progress text, so the wait was ended with
    // the error. The list is not reloaded and keeps its three rows.
    EXPECT_NE(Status(), "(VrSNMP++) Ok!");
    EXPECT_NE(Status(), "Delete ...");
    EXPECT_EQ(List(kVlanList)->GetItemCount(), 3);
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

TEST_F(VlanPage, PortListComesAfterTheRefreshTriggerWithThePvids) {
    // Seeds W-8's PVID with 300 so the fourth cell of the last port row can be checked.
    OpenOn({{{Pvid(17), "2", "300"}}});
    ChooseTab(CVlanDlg::kPortListTab);
    // Choosing the tab writes 1 to the trigger before reading the ports.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kPortRefresh, "2", "1"}}}));
    ASSERT_EQ(List(kPortList)->GetItemCount(), 18);
    // Port rows are name, tagged VIDs, untagged VIDs and PVID. Mgmt is tagged in 10 and untagged
    // in 1, with PVID 1.
    EXPECT_EQ(Row(kPortList, 0), (std::vector<std::string>{"Mgmt", "10", "1", "1"}));
    EXPECT_EQ(Row(kPortList, 3), (std::vector<std::string>{"S-1", "", "20", "20"}));
    EXPECT_EQ(Row(kPortList, 17)[0], "W-8");
    EXPECT_EQ(Row(kPortList, 17)[3], "300");
    EXPECT_TRUE(IsEnabled(kTab));
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");
}

TEST_F(VlanPage, AddRefusesBadInputInOrderAndSendsNothing) {
    struct Case {
        const char* vid; // nullptr: the field never had the focus
        const char* name;
        const char* box;
        int focused;
    };
    // The cases follow the order of the checks: VID range, then duplicate VID, then blank name. A
    // rejected add moves the focus to the offending field and opens no wait dialog.
    const Case cases[] = {
        {nullptr, "lab", "The VID value range is 1 - 4094", kVid},
        // Leaving the field rewrites 0 as 1, which slot 1 carries.
        {"0", "lab", "There is an existent entry with the same VID, please change the VID.", kVid},
        {"10", "lab", "There is an existent entry with the same VID, please change the VID.", kVid},
        {"30", "", "The VLAN name field can not be blank", kName},
    };
    OpenOn({{kVlanOn}});
    ChooseTab(CVlanDlg::kEditTab);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vid ? c.vid : "untouched");
        if (c.vid) {
            ASSERT_TRUE(Type(kVid, c.vid));
        }
        ASSERT_TRUE(Type(kName, c.name));
        ExpectBox(c.box);
        ASSERT_TRUE(Click(kAdd));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CWnd::GetFocus(), Ctrl(c.focused));
        EXPECT_TRUE(Sets().empty());
        EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
    }
    // A VID typed as 5000 becomes 4094 when the field is left.
    ASSERT_TRUE(Type(kVid, "5000"));
    // Clicking the name takes the focus from the VID field, which clamps 5000 to 4094.
    ASSERT_TRUE(Click(kName));
    EXPECT_EQ(Text(kVid), "4094");
}

TEST_F(VlanPage, AFullTableTakesNoNineteenthVlan) {
    DeviceSetup alt;
    alt.altDevice = true;
    // The alternate data file fills all 18 slots.
    StartDevice(alt);
    OpenWindow();
    // The second device limits the administrators by VLAN ID and IP.
    ExpectBox(kAdminLimitWarning);
    GoTo("VLAN");
    EXPECT_EQ(List(kVlanList)->GetItemCount(), 18);
    ChooseTab(CVlanDlg::kEditTab);
    ASSERT_TRUE(Type(kVid, "200"));
    ASSERT_TRUE(Type(kName, "more"));
    // The limit is checked at Add, before any write.
    ExpectBox("Maximum number of VLAN List is 18!");
    ASSERT_TRUE(Click(kAdd));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Sets().empty());
}

TEST_F(VlanPage, AddsANewVlanIntoTheFirstFreeSlot) {
    OpenOn({{kVlanOn}});
    ChooseTab(CVlanDlg::kEditTab);
    EXPECT_TRUE(IsEnabled(kVid));
    // The Multi-SSID ports cannot be tagged; the other radios work.
    EXPECT_FALSE(IsEnabled(1433));
    EXPECT_FALSE(IsEnabled(1228));
    EXPECT_TRUE(IsEnabled(1453));
    EXPECT_TRUE(IsEnabled(1790));
    ASSERT_TRUE(Type(kVid, "30"));
    ASSERT_TRUE(Type(kName, "lab"));
    ASSERT_TRUE(Click(2842)); // Mgmt: Tag
    ASSERT_TRUE(Click(1232)); // Multi-SSID ports: all Not Member
    ASSERT_TRUE(Click(1790)); // W-8: Not Member
    EXPECT_TRUE(Ctrl<CButton>(2842)->GetCheck()) << "the section's button left Mgmt alone";
    ASSERT_TRUE(Click(kAdd));
    ASSERT_TRUE(WaitIdle());
    // Mgmt 1 (tagged), LAN 2 (untagged), ports 2 to 9 0, W-1 to W-7 (indices 10 to 16) 2, and W-8
    // 0. This gives the row "LAN, W-1 ... W-7" untagged and "Mgmt" tagged.
    std::vector<std::string> ports = {"1", "2"};
    ports.insert(ports.end(), 8, "0");
    ports.insert(ports.end(), 7, "2");
    ports.push_back("0");
    // The status is written twice and then the row goes into slot 2, the first free slot.
    // Afterward the page returns to the list tab and shows the new row second, in slot order.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kVlanStatus, "2", "1"}},
                                           {{kVlanStatus, "2", "1"}},
                                           RowSet(2, "30", "lab", ports)}));
    EXPECT_EQ(Ctrl<CTabCtrl>(kTab)->GetCurSel(), CVlanDlg::kListTab);
    ASSERT_EQ(List(kVlanList)->GetItemCount(), 4);
    EXPECT_EQ(
        Row(kVlanList, 1),
        (std::vector<std::string>{"30", "lab", "LAN, W-1, W-2, W-3, W-4, W-5, W-6, W-7", "Mgmt"}));
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

TEST_F(VlanPage, EditSavesTheVlanIntoItsOwnSlot) {
    OpenOn({{kVlanOn}});
    // Row 1 is "staff" in slot 3. Edit loads it into the form with the VID field disabled.
    ClickRow(kVlanList, 1);
    ASSERT_TRUE(Click(kEdit));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Ctrl<CTabCtrl>(kTab)->GetCurSel(), CVlanDlg::kEditTab);
    EXPECT_EQ(Text(kVid), "10");
    EXPECT_FALSE(IsEnabled(kVid));
    EXPECT_EQ(Text(kName), "staff");
    EXPECT_TRUE(Ctrl<CButton>(2842)->GetCheck()) << "Mgmt is a tagged member";
    ASSERT_TRUE(Type(kName, "staff2"));
    ASSERT_TRUE(Click(1303)); // LAN: Untag
    ASSERT_TRUE(Click(kAdd));
    ASSERT_TRUE(WaitIdle());
    // LAN's click sets index 1 to 2 (untagged), Mgmt keeps 1 and W-1 (index 10) keeps 1, while the
    // rest are 0.
    std::vector<std::string> ports(18, "0");
    ports[0] = "1";
    ports[1] = "2";
    ports[10] = "1";
    // Unlike an add, an edit writes the administrator limit 0 between the status and the row, and
    // the row goes to slot 3, not free slot 2.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kVlanStatus, "2", "1"}},
                                           {{kAdminLimit, "2", "0"}},
                                           RowSet(3, "10", "staff2", ports)}));
    EXPECT_EQ(DeviceHolds(VlanCell(3, 2)), "4|") << "the free slot before it is untouched";
    EXPECT_EQ(Row(kVlanList, 1)[1], "staff2");
}

TEST_F(VlanPage, PvidsAreCheckedBeforeAnythingIsWritten) {
    OpenOn({{kVlanOn}});
    ChooseTab(CVlanDlg::kPvidTab);
    EXPECT_TRUE(IsEnabled(kPvidW8));
    // Out-of-range, zero and empty values are each refused with the range box. The focus goes back
    // to the W-8 field and nothing is written.
    for (const char* text : {"5000", "0", ""}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(Type(kPvidW8, text));
        ExpectBox(kPvidRange);
        ASSERT_TRUE(Click(kPvidSave));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(CWnd::GetFocus(), Ctrl(kPvidW8));
        EXPECT_TRUE(Sets().empty()) << "not even the administrator limit";
    }
}

TEST_F(VlanPage, PvidSaveWritesTheLimitStatusAutoAssignAndValues) {
    OpenOn({{kVlanOn}});
    ChooseTab(CVlanDlg::kPvidTab);
    ASSERT_TRUE(Type(kPvidW8, "300"));
    ASSERT_TRUE(Click(kPvidSave));
    ASSERT_TRUE(WaitIdle());
    SetPdu pvids;
    for (int port = 0; port < 18; ++port)
        pvids.push_back({Pvid(port), "2", port == 17 ? "300" : port == 3 ? "20" : "1"});
    EXPECT_EQ(
        Sets(),
        (std::vector<SetPdu>{
            {{kAdminLimit, "2", "0"}}, {{kVlanStatus, "2", "1"}}, {{kPvidAuto, "2", "0"}}, pvids}));
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");
    EXPECT_EQ(Ctrl<CTabCtrl>(kTab)->GetCurSel(), CVlanDlg::kListTab);
}

TEST_F(VlanPage, AutoAssignWritesOnlyItsTwoObjects) {
    OpenOn({{kVlanOn}});
    ChooseTab(CVlanDlg::kPvidTab);
    // Turning auto-assign on disables the PVID fields, so the save sends auto-assign 1 and no PVID
    // values.
    ASSERT_TRUE(Click(kAutoEnable));
    EXPECT_FALSE(IsEnabled(kPvidW8));
    ASSERT_TRUE(Click(kPvidSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(),
              (std::vector<SetPdu>{
                  {{kAdminLimit, "2", "0"}}, {{kVlanStatus, "2", "1"}}, {{kPvidAuto, "2", "1"}}}));
}

TEST_F(VlanPage, TheWirelessPagesReadTheVlanStatusQuietly) {
    OpenOn({});
    CVlanDlg& vlan = View()->m_dlgVlan;
    ASSERT_TRUE(SetDeviceValue(kVlanOn));
    // Used by the wireless pages. It updates the checkbox from the device without touching the
    // status line.
    vlan.RefreshVlanStatus();
    EXPECT_TRUE(vlan.IsVlanChecked());
    const std::string status = Status();
    // When the read fails, the status line and the checked state both stay as they were.
    ASSERT_TRUE(AddFault("get-error " + kVlanStatus + " 5"));
    vlan.RefreshVlanStatus();
    EXPECT_EQ(Status(), status);
    EXPECT_TRUE(vlan.IsVlanChecked());
}

} // namespace
