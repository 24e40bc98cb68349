// The Ap Array page: the array of an Access Point (membership, role, name, members, the sync
// switches), everything disabled in the other AP modes, the save with its password rule, "Clear
// all", and the scan for arrays through the device's trigger.
#include "tests/pages/page_test.h"

#include <algorithm>
#include <map>

#include "pages/page_support.h"
#include "pages/wireless/ap_array_dlg.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

const std::string kApMode = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1";
const std::string kArray = "1.3.6.1.4.1.171.10.37.44.3.11.1.1.";
const std::string kArrayState = kArray + "1.0";
const std::string kRole = kArray + "2.0";
const std::string kName = kArray + "3.0";
const std::string kPassword = kArray + "4.0";
const std::string kScan = "1.3.6.1.4.1.171.10.37.44.3.11.1.2.1.1.0";
const std::string kScanStatus = "1.3.6.1.4.1.171.10.37.44.3.11.1.2.1.2.0";
const std::string kMembers = "1.3.6.1.4.1.171.10.37.44.3.11.2.1.1";
const std::string kSync = "1.3.6.1.4.1.171.10.37.44.3.11.3.1.1.";
// The sync objects' columns in item order.
const int kSyncColumns[CApArrayDlg::kSyncCount] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                                   13, 14, 16, 15, 33, 17, 18, 19, 20, 22, 23,
                                                   21, 31, 25, 24, 26, 27, 32, 28, 29, 30, 34};

// Control IDs on the page; 1282, 1292 and 1299 are the role radios checked for role values "1",
// "2" and "3" in TheRoleRadiosFollowTheDevice.
constexpr int kEnable = 1628;
constexpr int kNameField = 1047;
constexpr int kPasswordField = 1071;
constexpr int kScanButton = 2871;
constexpr int kClearAll = 2983;
constexpr int kSave = 2961;
constexpr int kStatus = 2977;

// Switches 0 (SSID), 4 (security), 6 (beacon interval) and 21 (schedule) on, the rest off.
DeviceSetup ArrayDevice(const char* apMode = "1") {
    // These values override the default device data for the array objects only, so the member and
    // scan tables still come from the default data. The default mode "1" is Access Point mode, the
    // only mode in which the page can be edited and saved.
    DeviceSetup setup = {{{kApMode, "2", apMode},
                          {kArrayState, "2", "1"},
                          {kRole, "2", "1"},
                          {kName, "4", "array-test"},
                          {kPassword, "4", "test-password"},
                          {kScanStatus, "2", "1"}}};
    // The index i is the item order on the page, not the column. Item 13, for example, lives under
    // column 16 and item 14 under column 15, so each object name goes through kSyncColumns.
    for (int i = 0; i < CApArrayDlg::kSyncCount; ++i) {
        // The same four items must be listed in ShowsTheArrayOfAnAccessPoint, which checks the
        // boxes against this set.
        const bool on = i == 0 || i == 4 || i == 6 || i == 21;
        setup.values.push_back(
            {kSync + std::to_string(kSyncColumns[i]) + ".1", "2", on ? "1" : "0"});
    }
    return setup;
}

// Builds the second PDU a save sends: all kSyncCount switches in item order, "1" for each index
// listed and "0" for the rest. SyncPdu({0, 1, 4, 6, 21}), for example, holds the default four plus
// item 1, which is column 3. The list is searched linearly, so order and duplicates in it make no
// difference.
SetPdu SyncPdu(const std::vector<int>& on) {
    SetPdu pdu;
    for (int i = 0; i < CApArrayDlg::kSyncCount; ++i) {
        const bool bOn = std::find(on.begin(), on.end(), i) != on.end();
        pdu.push_back({kSync + std::to_string(kSyncColumns[i]) + ".1", "2", bOn ? "1" : "0"});
    }
    return pdu;
}

class ApArrayPage : public pagetest::PageTest {
protected:
    // Reaches the dialog the main view owns, so it is valid only after OpenWindow.
    CApArrayDlg& Page() { return View()->m_dlgApArray; }
    // Reads the first columns subitems of every row, top to bottom, so that a whole table can be
    // compared in one expectation.
    static std::vector<std::vector<std::string>> Rows(CListCtrl& list, int columns) {
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < list.GetItemCount(); ++i) {
            std::vector<std::string> row;
            for (int j = 0; j < columns; ++j)
                row.push_back(list.GetItemText(i, j).str());
            rows.push_back(row);
        }
        return rows;
    }
    // Every control a person could change.
    std::vector<int> ChangeableControls() {
        // The fixed IDs plus every switch checkbox. The same list is used to check that all
        // controls are enabled in Access Point mode and that all are disabled outside it.
        std::vector<int> ids = {kEnable,     1282, 1292, 1299,      kNameField, kPasswordField,
                                kScanButton, 1187, 1207, kClearAll, kSave};
        for (UINT id : CApArrayDlg::kSyncIds)
            ids.push_back(static_cast<int>(id));
        return ids;
    }
};

TEST_F(ApArrayPage, ShowsTheArrayOfAnAccessPoint) {
    UseSharedDevice(ArrayDevice());
    OpenWindow();
    GoTo("Ap Array");
    EXPECT_EQ(Caption(), "Ap Array");
    // ArrayDevice holds membership "1" and role "1", so the enable box and the first role radio
    // are checked.
    EXPECT_EQ(Ctrl<CButton>(kEnable)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(Ctrl<CButton>(1282)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(Ctrl<CButton>(1292)->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(Text(kNameField), "array-test");
    // "Connect" goes with a non-empty member table. Hiding that table gives "Disconnect" in
    // NoMembersShowsDisconnect.
    EXPECT_EQ(Text(kStatus), "Connect");
    // These three members come from the default device data, since ArrayDevice does not set the
    // members table.
    EXPECT_EQ(Rows(Page().m_lstMembers, 5),
              (std::vector<std::vector<std::string>>{
                  {"1", "Master", "10.0.0.50", "02004B517000", "Test Lab"},
                  {"2", "Backup Master", "10.0.0.32", "02004B520C02", "Floor 1"},
                  {"3", "Slave", "10.0.0.33", "02004B520C03", "Floor 2"}}));
    for (int i = 0; i < CApArrayDlg::kSyncCount; ++i) {
        const bool on = i == 0 || i == 4 || i == 6 || i == 21;
        EXPECT_EQ(Page().m_chkSync[i].GetCheck(), on ? BST_CHECKED : BST_UNCHECKED) << i;
    }
    for (int id : {1600, 1655, 1665})
        EXPECT_FALSE(IsShown(id)) << id;
    for (int id : ChangeableControls())
        EXPECT_TRUE(IsEnabled(id)) << id;
    // Only reading the page must not write anything.
    EXPECT_EQ(Status(), "Get OK!");
    // The password shows masked, and the dump never holds it.
    EXPECT_EQ(Dump().find("test-password"), std::string::npos);
    EXPECT_TRUE(Sets().empty());
}

TEST_F(ApArrayPage, TheRoleRadiosFollowTheDevice) {
    StartDevice(ArrayDevice());
    OpenWindow();
    // The order ends on "1" so the radio has to move away from and back to its first state, each
    // time after the page is reopened for a fresh read.
    for (const auto& [value, radio] : {std::pair{"2", 1292}, {"3", 1299}, {"1", 1282}}) {
        ASSERT_TRUE(SetDeviceValue({kRole, "2", value}));
        GoTo("Ap Array");
        for (int id : {1282, 1292, 1299})
            EXPECT_EQ(Ctrl<CButton>(id)->GetCheck(), id == radio ? BST_CHECKED : BST_UNCHECKED)
                << value << " " << id;
    }
}

TEST_F(ApArrayPage, EverythingIsDisabledOutsideAccessPointMode) {
    // The device starts in mode "3", so the page never reads the array values in any pass of the
    // loop.
    StartDevice(ArrayDevice("3"));
    OpenWindow();
    for (const char* mode : {"3", "2", "4"}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(SetDeviceValue({kApMode, "2", mode}));
        GoTo("Ap Array");
        EXPECT_EQ(Ctrl<CButton>(kEnable)->GetCheck(), BST_UNCHECKED);
        for (int id : ChangeableControls())
            EXPECT_FALSE(IsEnabled(id)) << id;
        EXPECT_EQ(Text(kNameField), "") << "nothing but the mode is read";
        // Click returns false because Save is disabled.
        EXPECT_FALSE(Click(kSave));
    }
    // Waiting for idle first means a write that arrives late would still show up in Sets.
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Sets().empty());
}

TEST_F(ApArrayPage, NoMembersShowsDisconnect) {
    StartDevice(ArrayDevice());
    // Tells the device to leave the members table out of its answers before the window reads it.
    ASSERT_TRUE(Device().ControlOk("hide " + kMembers));
    OpenWindow();
    GoTo("Ap Array");
    EXPECT_EQ(Text(kStatus), "Disconnect");
    EXPECT_EQ(Page().m_lstMembers.GetItemCount(), 0);
}

// Role 3, the new name and item 1 are changed while the password is left alone. The first PDU must
// then hold only the membership, the role and the name, and the second PDU all switches.
TEST_F(ApArrayPage, SavesTheArrayAndTheSwitchesButNotAnUntouchedPassword) {
    StartDevice(ArrayDevice());
    OpenWindow();
    GoTo("Ap Array");
    ASSERT_TRUE(Click(1299));
    ASSERT_TRUE(Type(kNameField, "array-new"));
    ASSERT_TRUE(Tick(CApArrayDlg::kSyncIds[1]));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{
                          {{kArrayState, "2", "1"}, {kRole, "2", "3"}, {kName, "4", "array-new"}},
                          SyncPdu({0, 1, 4, 6, 21})}));
    // After the save the frame is usable again and the wait dialog is gone.
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
    // The page shows what the device now holds.
    EXPECT_EQ(Ctrl<CButton>(1299)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(DeviceHolds(kPassword), "4|test-password");
}

// Typing counts even when the text equals the stored password, so both passes must write it.
TEST_F(ApArrayPage, APasswordRetypedOrChangedIsWritten) {
    StartDevice(ArrayDevice());
    OpenWindow();
    for (const char* password : {"test-password", "new-password"}) {
        SCOPED_TRACE(password);
        GoTo("Ap Array");
        // Clearing per pass leaves only this pass's two PDUs to check.
        ClearSets();
        ASSERT_TRUE(Type(kPasswordField, password));
        ASSERT_TRUE(Click(kSave));
        ASSERT_TRUE(WaitIdle());
        const auto sets = Sets();
        // The password is the fourth varbind of the first PDU, after membership, role and name.
        ASSERT_EQ(sets.size(), 2u);
        ASSERT_EQ(sets[0].size(), 4u);
        EXPECT_EQ(sets[0][3], (Varbind{kPassword, "4", password}));
    }
}

// Clear all only unticks boxes locally, and the next Save writes every switch as "0".
TEST_F(ApArrayPage, ClearAllThenSaveDisablesEverySwitch) {
    StartDevice(ArrayDevice());
    OpenWindow();
    GoTo("Ap Array");
    ASSERT_TRUE(Click(kClearAll));
    for (const CButton& check : Page().m_chkSync)
        EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
    EXPECT_TRUE(Sets().empty()) << "nothing is written before Save";
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[1], SyncPdu({}));
    EXPECT_EQ(sets[1].size(), 33u);
}

TEST_F(ApArrayPage, AnEmptyNameIsRefused) {
    StartDevice(ArrayDevice());
    OpenWindow();
    GoTo("Ap Array");
    ASSERT_TRUE(Type(kNameField, ""));
    // The expected box is registered before the click that raises it.
    ExpectBox("The AP Array field can not be blank.");
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    // Focus goes back to the empty name, and no wait dialog is left open.
    EXPECT_EQ(CWnd::GetFocus(), Ctrl(kNameField));
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
}

TEST_F(ApArrayPage, SwitchingTheArrayOffDisablesItsControlsAndSavesTheState) {
    StartDevice(ArrayDevice());
    OpenWindow();
    GoTo("Ap Array");
    // The array starts enabled, so this tick turns it off. Its dependent fields are disabled,
    // while Save stays usable so that the "off" state can be written.
    ASSERT_TRUE(Tick(kEnable));
    for (int id : {1282, kNameField, kPasswordField, kScanButton, kClearAll})
        EXPECT_FALSE(IsEnabled(id)) << id;
    EXPECT_TRUE(IsEnabled(kSave));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 2u);
    // The membership written is "0", the first varbind of the array PDU.
    EXPECT_EQ(sets[0][0], (Varbind{kArrayState, "2", "0"}));
    EXPECT_EQ(Ctrl<CButton>(kEnable)->GetCheck(), BST_UNCHECKED);
}

TEST_F(ApArrayPage, AFailedSaveEndsTheWaitWithTheError) {
    StartDevice(ArrayDevice());
    OpenWindow();
    GoTo("Ap Array");
    // The device refuses the write of the name.
    ASSERT_TRUE(AddFault("set-error " + kName + " 5"));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    // One PDU only: the failed array group stops the save before the switches.
    EXPECT_EQ(Sets().size(), 1u) << "the switches are not written after the array failed";
    // The status must show neither success nor the waiting text, and the frame and wait dialog are
    // released.
    EXPECT_NE(Status(), "Save OK!");
    EXPECT_NE(Status(), "Saving, Please wait...");
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
}

// A scan is a single write of "1" to the scan object, and the page shows "Scanning!" until it
// ends.
TEST_F(ApArrayPage, ScansForArraysAndTakesTheNameOfTheOneClicked) {
    StartDevice(ArrayDevice());
    OpenWindow();
    GoTo("Ap Array");
    ASSERT_TRUE(Click(kScanButton));
    EXPECT_EQ(Status(), "Scanning!");
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kScan, "2", "1"}}}));
    EXPECT_EQ(Status(), "Get OK!");
    // The array without a name is left out.
    EXPECT_EQ(Rows(Page().m_lstScan, 7),
              (std::vector<std::vector<std::string>>{
                  {"array-test", "10.0.0.50", "02004B517000", "1", "1", "1", "3"},
                  {"array-other", "10.0.0.31", "02004B520B02", "1", "0", "2", "3"}}));
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(Page().m_lstScan.GetCheck(i));

    // Clicking a row checks only that row and copies its name into the name field. Clicking
    // another row moves the check.
    ASSERT_TRUE(m_driver.ClickListRow(&Page().m_lstScan, 1));
    EXPECT_EQ(Text(kNameField), "array-other");
    EXPECT_FALSE(Page().m_lstScan.GetCheck(0));
    EXPECT_TRUE(Page().m_lstScan.GetCheck(1));
    ASSERT_TRUE(m_driver.ClickListRow(&Page().m_lstScan, 0));
    EXPECT_EQ(Text(kNameField), "array-test");
    EXPECT_TRUE(Page().m_lstScan.GetCheck(0));
    EXPECT_FALSE(Page().m_lstScan.GetCheck(1));
    // Picking a row writes nothing; only the earlier scan trigger is in Sets.
    EXPECT_EQ(Sets().size(), 1u) << "a click only marks the choice";
}

TEST_F(ApArrayPage, ScanNeedsTheDevicesScanFunction) {
    DeviceSetup device = ArrayDevice();
    // With the scan status at "0" the scan button is disabled, while the rest of the form stays
    // editable.
    device.values.push_back({kScanStatus, "2", "0"});
    UseSharedDevice(device);
    OpenWindow();
    GoTo("Ap Array");
    EXPECT_FALSE(IsEnabled(kScanButton));
    EXPECT_TRUE(IsEnabled(kNameField));
}

TEST_F(ApArrayPage, ARefusedScanSaysSo) {
    StartDevice(ArrayDevice());
    OpenWindow();
    GoTo("Ap Array");
    // The device refuses the scan trigger, so the status ends on some error text and the scan list
    // stays empty.
    ASSERT_TRUE(AddFault("set-error " + kScan + " 5"));
    ASSERT_TRUE(Click(kScanButton));
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(Status(), "Scanning!");
    EXPECT_NE(Status(), "Get OK!");
    EXPECT_FALSE(Status().empty());
    EXPECT_EQ(Page().m_lstScan.GetItemCount(), 0);
}

// ---- the rules of every save: device states, failures, reads that failed -----------------------

TEST_F(ApArrayPage, ASaveWithNothingChangedLeavesTheDeviceAsItWas) {
    // Written on every save by design, with the values read: the membership, the role, the name
    // and the 33 switches (the password only when typed). Outside Access Point mode the page
    // writes nothing.
    std::vector<std::string> oids = {kArrayState, kRole, kName, kPassword};
    // Collects every object a save can write: the four array objects and all 33 switch objects.
    for (int column : kSyncColumns)
        oids.push_back(kSync + std::to_string(column) + ".1");
    // alt selects the second data file, values override its data, and saves says whether Save is
    // clickable and writes two PDUs.
    struct Case {
        const char* what;
        bool alt;
        std::vector<DeviceValue> values;
        bool saves;
    };
    // Unknown role or membership values still save. The non-Access-Point modes 2 to 5 do not. The
    // second data file saves only when its mode is forced to "1".
    const Case cases[] = {
        {"a master", false, {}, true},
        {"a backup master", false, {{kRole, "2", "2"}}, true},
        {"a slave", false, {{kRole, "2", "3"}}, true},
        {"the array off", false, {{kArrayState, "2", "0"}}, true},
        {"a role the page does not know", false, {{kRole, "2", "0"}}, true},
        {"a membership the page does not know", false, {{kArrayState, "2", "2"}}, true},
        {"WDS with AP", false, {{kApMode, "2", "2"}}, false},
        {"WDS", false, {{kApMode, "2", "3"}}, false},
        {"a client", false, {{kApMode, "2", "4"}}, false},
        {"a repeater", false, {{kApMode, "2", "5"}}, false},
        {"the second data file", true, {}, false},
        {"the second data file as an access point", true, {{kApMode, "2", "1"}}, true},
    };
    // Each case starts its own device and window and calls TearDown at its end, so several setups
    // run within one test.
    for (const Case& c : cases) {
        DeviceSetup device;
        device.altDevice = c.alt;
        device.values = c.values;
        StartDevice(device);
        OpenWindow();
        GoTo("Ap Array");
        // Snapshot before Save. An unchanged page must write back exactly what it read, even role
        // "0" or membership "2", so the snapshot after must match.
        const std::map<std::string, std::string> before = DeviceHoldsAll(oids);
        ClearSets();
        EXPECT_EQ(Click(kSave), c.saves) << c.what;
        ASSERT_TRUE(WaitIdle()) << c.what;
        EXPECT_EQ(Sets().size(), c.saves ? 2u : 0u) << c.what;
        EXPECT_EQ(DeviceHoldsAll(oids), before) << c.what;
        // Every varbind written must be one of the collected objects.
        for (const SetPdu& pdu : Sets()) {
            for (const Varbind& varbind : pdu)
                EXPECT_EQ(before.count(varbind.oid), 1u) << c.what << ": " << varbind;
        }
        if (c.saves) {
            EXPECT_EQ(Status(), "Get OK!") << c.what;
        }
        TearDown();
    }
}

TEST_F(ApArrayPage, AChangedRoleOrMembershipIsWrittenWhereTheDeviceHeldAnUnknownOne) {
    DeviceSetup device = ArrayDevice();
    // An unknown role "0" and membership "2" are read. The later clicks must still be written as
    // role "2" and membership "0".
    device.values.push_back({kRole, "2", "0"});
    device.values.push_back({kArrayState, "2", "2"});
    StartDevice(device);
    OpenWindow();
    GoTo("Ap Array");
    ASSERT_TRUE(Click(1292));
    ASSERT_TRUE(Tick(kEnable));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    // DeviceHolds answers as type, bar, value.
    EXPECT_EQ(DeviceHolds(kRole), "2|2");
    EXPECT_EQ(DeviceHolds(kArrayState), "2|0");
}

TEST_F(ApArrayPage, AFailedWriteOfEitherGroupEndsInItsErrorAndThePageShowsTheDevice) {
    struct Case {
        std::string failing;
        size_t pdus;
        const char* nameShown; // after the failure
    };
    // A failed name write stops at one PDU and the old name reads back. A failure on column 3,
    // which is item 1, comes after the array PDU went through, so the new name reads back.
    const Case cases[] = {
        {kName, 1u, "array-test"},
        // The switches fail after the array went through.
        {kSync + "3.1", 2u, "array-new"},
    };
    for (const Case& c : cases) {
        StartDevice(ArrayDevice());
        OpenWindow();
        GoTo("Ap Array");
        ASSERT_TRUE(AddFault("set-error " + c.failing + " 5"));
        ASSERT_TRUE(Type(kNameField, "array-new"));
        ASSERT_TRUE(Tick(CApArrayDlg::kSyncIds[1]));
        // Cleared after typing so Sets holds only the save's PDUs.
        ClearSets();
        ASSERT_TRUE(Click(kSave));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Sets().size(), c.pdus) << c.failing;
        EXPECT_NE(Status().find("General Error"), std::string::npos) << c.failing << Status();
        EXPECT_TRUE(Frame()->IsWindowEnabled()) << c.failing;
        EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr) << c.failing;
        // The page shows what the device holds: the name as written or not, the switch off.
        EXPECT_EQ(Text(kNameField), c.nameShown) << c.failing;
        // Item 1 reads back off in both cases, because its write never took effect.
        EXPECT_EQ(Page().m_chkSync[1].GetCheck(), BST_UNCHECKED) << c.failing;
        TearDown();
    }
}

TEST_F(ApArrayPage, NothingIsWrittenAfterAReadThatFailed) {
    // Column 5 is item 3. A failed read of any of these three objects blocks the next save.
    for (const std::string& unread : {kArrayState, kSync + "5.1", kScanStatus}) {
        StartDevice(ArrayDevice());
        OpenWindow();
        GoTo("Ap Array");
        ASSERT_TRUE(AddFault("get-error " + unread + " 5")) << unread;
        // Opening the page again reads it with the fault in place.
        GoTo("Ap Array");
        // The failure stays on the status line after the member list's read.
        EXPECT_NE(Status().find("General Error"), std::string::npos) << unread << Status();
        // Save is refused with the fixed refusal text instead of writing values that were never
        // read.
        EXPECT_TRUE(ClickRefused(kSave, kUnreadSaveRefusal)) << unread;
        TearDown();
    }
}

} // namespace
