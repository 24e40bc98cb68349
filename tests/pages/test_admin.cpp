// The Admin page: both models (a list of address ranges on a device that answers the management
// VLAN, two single addresses otherwise) with their layouts, the save's checks and writes in order,
// the range add and delete, and the enabling by AP mode and AP array.
#include "tests/pages/admin_objects.h"
#include "tests/pages/page_test.h"

#include "pages/admin/admin_dlg.h"
#include "platform/text_dump.h"
#include "plugin/plugin_exports.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;
using namespace pagetest::admin;

// Short names for the Admin page's control ids, taken from CAdminDlg's own constants so that a
// change of a template id reaches every test below.
constexpr int kLimitIp = CAdminDlg::kLimitIpId;
constexpr int kFrom = CAdminDlg::kIpFromId;
constexpr int kTo = CAdminDlg::kIpToId;
constexpr int kLimitVid = CAdminDlg::kLimitVidId;
constexpr int kVid = CAdminDlg::kVidId;
constexpr int kAdd = CAdminDlg::kAddId;
constexpr int kDel = CAdminDlg::kDelId;
constexpr int kUser = CAdminDlg::kUserNameId;
constexpr int kOldPassword = CAdminDlg::kOldPasswordId;
constexpr int kNewPassword = CAdminDlg::kNewPasswordId;
constexpr int kConfirm = CAdminDlg::kConfirmId;
constexpr int kSystemName = CAdminDlg::kSystemNameId;
constexpr int kLocation = CAdminDlg::kLocationId;
constexpr int kTrap = CAdminDlg::kTrapId;
constexpr int kTrapField = CAdminDlg::kTrapIpId;
constexpr int kSave = CAdminDlg::kSaveId;
// These are the controls only the range-list model shows. Tests loop over them to check that the
// list model shows all of them and the single-address model hides all of them.
const int kRangeOnly[] = {kLimitVid, kVid, CAdminDlg::kRangeListId, kAdd, kDel};

// The default data's ranges (rows 1 and 3 used, 2 and 4 free), limited by address ("IP"), the
// array off so the limits can be changed, Telnet with "3 Mins", the trap off.
DeviceSetup AdminDevice() {
    // Only two objects differ from the default data: the AP array status is set to 0 and the
    // manager status to 2. A save with only the address limit ticked writes that same 2 back in
    // its second PDU.
    return {{{kApArrayStatus, "2", "0"}, {kManagerStatus, "2", "2"}}};
}

// Fixture for the Admin tests. It adds helpers to open the page on a chosen device, read the range
// list row by row, measure where a control sits, and save and wait.
class AdminPage : public pagetest::PageTest {
protected:
    // Reached through View(), so the tests call it only after OpenWindow.
    CAdminDlg& Page() { return View()->m_dlgAdmin; }
    // Starts an owned device and, when single is set, hides the management VLAN object before the
    // window first reads. The page's first refresh then finds the object missing and comes up in
    // the two-address model.
    void OpenOn(const DeviceSetup& device, bool single = false) {
        StartDevice(device);
        if (single) {
            // ControlOk sends devsim a control command. A failed ASSERT here only returns from
            // OpenOn (gtest's ASSERT returns from the current function), so the caller goes on
            // unless it checks HasFatalFailure.
            ASSERT_TRUE(Device().ControlOk("hide " + kVlanTag));
        }
        OpenWindow();
        GoTo("Admin");
    }
    // Returns the list control's rows as shown. Column 0 is the list's own number and columns 1
    // and 2 are From and To. An empty list gives an empty vector.
    std::vector<std::vector<std::string>> Ranges() {
        std::vector<std::vector<std::string>> rows;
        CListCtrl& list = Page().m_lstRanges;
        for (int i = 0; i < list.GetItemCount(); ++i)
            rows.push_back({list.GetItemText(i, 0).str(), list.GetItemText(i, 1).str(),
                            list.GetItemText(i, 2).str()});
        return rows;
    }
    // GetWindowRect gives screen coordinates, so only equalities and differences between tops
    // taken in the same run mean anything.
    int Top(int id) {
        CRect rc;
        Ctrl(id)->GetWindowRect(&rc);
        return rc.top;
    }
    // This short-circuits: a refused click skips WaitIdle and gives false.
    bool SaveAndWait() { return Click(kSave) && WaitIdle(); }
    // After a save or delete the window must be handed back. The frame must be enabled again, and
    // the wait dialog pointer kept on the view's System Info page must be cleared, on success and
    // on failure alike.
    void ExpectWaitEnded() {
        EXPECT_TRUE(Frame()->IsWindowEnabled());
        EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
    }
};

// This test only reads, so it shares a device per data set. The final Sets() check confirms that
// merely showing the page writes nothing.
TEST_F(AdminPage, ShowsTheRangeListModel) {
    UseSharedDevice(AdminDevice());
    OpenWindow();
    GoTo("Admin");
    EXPECT_EQ(Caption(), "Admin");
    // Free rows of the device's table are left out; the list numbers what it shows.
    EXPECT_EQ(Ranges(), (std::vector<std::vector<std::string>>{{"1", "10.0.0.1", "10.0.0.50"},
                                                               {"2", "10.0.0.100", "10.0.0.150"}}));
    // The two label ids keep their place but change text with the model. The next test expects the
    // single-address texts on the same ids.
    EXPECT_EQ(Text(2580), "IP Range From");
    EXPECT_EQ(Text(2584), "To");
    for (int id : kRangeOnly)
        EXPECT_TRUE(IsShown(id)) << id;
    for (int id : {2596, 2612, 1687})
        EXPECT_FALSE(IsShown(id)) << "the ping block never shows " << id;
    EXPECT_EQ(Top(2638), Top(2596)) << "the system name block takes the ping block's place";
    // "IP": the address limit only.
    EXPECT_EQ(Ctrl<CButton>(kLimitIp)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(Ctrl<CButton>(kLimitVid)->GetCheck(), BST_UNCHECKED);
    EXPECT_FALSE(IsEnabled(kVid));
    EXPECT_TRUE(IsEnabled(kFrom));
    EXPECT_TRUE(IsEnabled(kAdd));
    EXPECT_TRUE(IsEnabled(kDel));
    // The first free row waits for the next range: its "0.0.0.0" shows blank.
    EXPECT_EQ(Text(kFrom), "");
    EXPECT_EQ(Text(kTo), "");
    // The VID field shows 1 even though the VID limit is off. The save writes that same 1 back as
    // the VLAN tag in its fourth PDU.
    EXPECT_EQ(Text(kVid), "1");
    EXPECT_EQ(Text(kUser), "admin");
    EXPECT_EQ(Ctrl<CButton>(1277)->GetCheck(), BST_CHECKED);
    // The field is enabled because a console protocol is on. With None chosen it becomes disabled,
    // as TheConsoleProtocolChoosesWhatIsWritten checks.
    EXPECT_EQ(Text(CAdminDlg::kTimeoutId), "3 Mins");
    EXPECT_TRUE(IsEnabled(CAdminDlg::kTimeoutId));
    EXPECT_EQ(Text(kSystemName), "KWR-5170");
    EXPECT_EQ(Text(kLocation), "Test Lab");
    EXPECT_EQ(Ctrl<CButton>(kTrap)->GetCheck(), BST_UNCHECKED);
    // The trap address field follows the trap check box, which the default data leaves off.
    EXPECT_FALSE(IsEnabled(kTrapField));
    // The password fields hold the device's password, and nothing shows it.
    EXPECT_EQ(Page().m_strOldPassword, "test-password");
    EXPECT_TRUE(platform::IsSecret(Page().m_edDevicePassword.GetSafeHwnd()));
    EXPECT_EQ(Dump().find("test-password"), std::string::npos);
    // The whole-window dump and a dump of the page alone must both lack the password, even though
    // m_strOldPassword holds it.
    EXPECT_EQ(platform::DumpWindow(&Page(), {true}).find("test-password"), std::string::npos);
    EXPECT_TRUE(Sets().empty());
}

// This test starts its own device because it hides and reveals the VLAN object, and that change
// would carry over to other tests on a shared device.
TEST_F(AdminPage, WithoutTheManagementVlanTwoSingleAddressesTakeTheRangesPlace) {
    StartDevice(AdminDevice());
    OpenWindow();
    GoTo("Admin");
    // Tops measured in the list model. They are the reference for the shift the single-address
    // model applies and later undoes.
    const int loginTop = Top(2353);
    const int nameTop = Top(2638);
    const int listTop = Top(CAdminDlg::kRangeListId);

    // Each GoTo reads the page again, so hiding the object switches the model without reopening
    // the window.
    ASSERT_TRUE(Device().ControlOk("hide " + kVlanTag));
    GoTo("Admin");
    for (int id : kRangeOnly)
        EXPECT_FALSE(IsShown(id)) << id;
    EXPECT_EQ(Text(2580), "Limit Administrator IP 1");
    EXPECT_EQ(Text(2584), "Limit Administrator IP 2");
    // The first row of the device's table.
    EXPECT_EQ(Text(kFrom), "10.0.0.1");
    EXPECT_EQ(Text(kTo), "10.0.0.50");
    // The shift puts the login block 5 below where the list's top was. For example, list at 200
    // and login at 330 give shift 330-200-5 = 125, so the login top moves to 205. The name block
    // moves by the same 125.
    const int shift = loginTop - listTop - 5;
    EXPECT_GT(shift, 0);
    EXPECT_EQ(Top(2353), loginTop - shift);
    EXPECT_EQ(Top(2638), nameTop - shift);
    EXPECT_EQ(Top(2638), Top(2596));

    // A second refresh keeps the layout; the management VLAN back brings the list back.
    GoTo("Admin");
    EXPECT_EQ(Top(2353), loginTop - shift);
    // Revealing the object must restore the original tops exactly. Together with the unchanged
    // second refresh, this shows the move is taken from the original layout and never applied
    // twice.
    ASSERT_TRUE(Device().ControlOk("reveal " + kVlanTag));
    GoTo("Admin");
    EXPECT_TRUE(IsShown(CAdminDlg::kRangeListId));
    EXPECT_EQ(Top(2353), loginTop);
    EXPECT_EQ(Top(2638), nameTop);
    EXPECT_EQ(Text(2580), "IP Range From");
    EXPECT_TRUE(Sets().empty());
}

// One device serves all four cases. Each pass rewrites AP mode, array status and manager status 3
// (the value a save writes with both limits ticked), then reads the page again. The limits are
// disabled in AP mode 4 and while the array is 1, and enabled in modes 1 and 3 with the array at
// 0.
TEST_F(AdminPage, TheLimitsAreOffForAClientAndForAnArrayMember) {
    StartDevice(AdminDevice());
    OpenWindow();
    struct Case {
        const char* apMode;
        const char* array;
        bool enabled;
    };
    for (const Case& c : {Case{"4", "0", false}, Case{"1", "1", false}, Case{"1", "0", true},
                          Case{"3", "0", true}}) {
        SCOPED_TRACE(std::string(c.apMode) + "/" + c.array);
        ASSERT_TRUE(SetDeviceValue({kApMode, "2", c.apMode}));
        ASSERT_TRUE(SetDeviceValue({kApArrayStatus, "2", c.array}));
        ASSERT_TRUE(SetDeviceValue({kManagerStatus, "2", "3"}));
        GoTo("Admin");
        EXPECT_EQ(IsEnabled(kLimitIp), c.enabled);
        EXPECT_EQ(IsEnabled(kLimitVid), c.enabled);
        EXPECT_EQ(IsEnabled(kVid), c.enabled);
    }
}

// The login name, console, time-out, name, location and trap are all changed, while the password
// fields stay as read. The password PDU must then carry the password the page read, unchanged.
TEST_F(AdminPage, SavesEveryGroupInOrderAndKeepsAnUntouchedPassword) {
    OpenOn(AdminDevice());
    ASSERT_TRUE(Type(kUser, "operator"));
    ASSERT_TRUE(Click(CAdminDlg::kSshId));
    ASSERT_TRUE(Pick(CAdminDlg::kTimeoutId, "10 Mins"));
    ASSERT_TRUE(Type(kSystemName, "ap-north"));
    ASSERT_TRUE(Type(kLocation, "Hall"));
    ASSERT_TRUE(Tick(kTrap));
    ASSERT_TRUE(Type(kTrapField, "10.0.0.9"));
    ASSERT_TRUE(SaveAndWait());
    // One PDU per group in a fixed order: login, limit status, console with time-out, VLAN tag,
    // name with location, trap. "10 Mins" goes out as 4.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{
                          {{kUserName, "4", "operator"}, {kPassword, "4", "test-password"}},
                          {{kManagerStatus, "2", "2"}},
                          {{kTelnet, "2", "0"}, {kSsh, "2", "1"}, {kTimeout, "2", "4"}},
                          {{kVlanTag, "2", "1"}},
                          {{kSysName, "4", "ap-north"}, {kSysLocation, "4", "Hall"}},
                          {{kTrapStatus, "2", "1"}, {kTrapIp, "64", "10.0.0.9"}}}));
    ExpectWaitEnded();
    // The page reads the device again.
    EXPECT_EQ(Text(kSystemName), "ap-north");
    // No new password was typed, so the old one the page keeps is still the device's.
    EXPECT_EQ(Page().m_strOldPassword, "test-password");
    EXPECT_EQ(DeviceHolds(kPassword), "4|test-password");
}

// Both switches are written, so the device holds what the radio buttons show; the time-out goes
// with a protocol on. The device starts with Telnet and "3 Mins".
TEST_F(AdminPage, TheConsoleProtocolChoosesWhatIsWritten) {
    // radio is the button clicked and written is the console PDU expected. telnet and ssh are what
    // the device then holds, in DeviceHolds' "TYPE|VALUE" form.
    struct Case {
        int radio;
        SetPdu written;
        std::string telnet, ssh;
    };
    // None writes both switches off and no time-out. Telnet or SSH adds the time-out, and 2 is the
    // "3 Mins" the device started with.
    const Case cases[] = {
        {CAdminDlg::kNoneId, {{kTelnet, "2", "0"}, {kSsh, "2", "0"}}, "2|0", "2|0"},
        {CAdminDlg::kTelnetId,
         {{kTelnet, "2", "1"}, {kSsh, "2", "0"}, {kTimeout, "2", "2"}},
         "2|1",
         "2|0"},
        {CAdminDlg::kSshId,
         {{kTelnet, "2", "0"}, {kSsh, "2", "1"}, {kTimeout, "2", "2"}},
         "2|0",
         "2|1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        // Each pass starts a fresh device and window, so no pass sees the writes of the one
        // before.
        OpenOn(AdminDevice());
        ASSERT_TRUE(Click(c.radio));
        EXPECT_EQ(IsEnabled(CAdminDlg::kTimeoutId), c.radio != CAdminDlg::kNoneId);
        ASSERT_TRUE(SaveAndWait());
        EXPECT_EQ(Sets(), (std::vector<SetPdu>{
                              {{kUserName, "4", "admin"}, {kPassword, "4", "test-password"}},
                              {{kManagerStatus, "2", "2"}},
                              c.written,
                              {{kVlanTag, "2", "1"}},
                              {{kSysName, "4", "KWR-5170"}, {kSysLocation, "4", "Test Lab"}},
                              {{kTrapStatus, "2", "0"}, {kTrapIp, "64", "10.0.0.2"}}}));
        EXPECT_EQ(DeviceHolds(kTelnet), c.telnet);
        EXPECT_EQ(DeviceHolds(kSsh), c.ssh);
        // The next read shows the protocol chosen.
        GoTo("Admin");
        for (int radio : {CAdminDlg::kNoneId, CAdminDlg::kTelnetId, CAdminDlg::kSshId})
            EXPECT_EQ(Ctrl<CButton>(radio)->GetCheck(),
                      radio == c.radio ? BST_CHECKED : BST_UNCHECKED)
                << radio;
        // Called at the end of each pass, before the next pass opens a new device and window. It
        // must return 1.
        ASSERT_EQ(PlugExit(), 1);
    }
}

// A device with both switches on shows Telnet; a save that does not touch the protocol leaves
// both on.
TEST_F(AdminPage, AnUntouchedProtocolKeepsTheSwitchesAsRead) {
    // The default data already has Telnet on, and this adds SSH on. The page then checks only
    // Telnet, yet a save without a radio click still writes both switches as 1.
    DeviceSetup device = AdminDevice();
    device.values.push_back({kSsh, "2", "1"});
    OpenOn(device);
    ASSERT_EQ(Ctrl<CButton>(CAdminDlg::kTelnetId)->GetCheck(), BST_CHECKED);
    ASSERT_TRUE(SaveAndWait());
    const auto sets = Sets();
    // Six PDUs, as in the full save. The console PDU is the third, at index 2.
    ASSERT_EQ(sets.size(), 6u);
    EXPECT_EQ(sets[2], (SetPdu{{kTelnet, "2", "1"}, {kSsh, "2", "1"}, {kTimeout, "2", "2"}}));
    EXPECT_EQ(DeviceHolds(kSsh), "2|1");
}

// The old password matches the device's, and the new password and its confirmation agree. The new
// one replaces the read password in the first PDU and becomes the page's old password.
TEST_F(AdminPage, ANewPasswordIsWrittenWhenConfirmed) {
    OpenOn(AdminDevice());
    ASSERT_TRUE(Type(kOldPassword, "test-password"));
    ASSERT_TRUE(Type(kNewPassword, "n3w-pass"));
    ASSERT_TRUE(Type(kConfirm, "n3w-pass"));
    ASSERT_TRUE(SaveAndWait());
    ASSERT_FALSE(Sets().empty());
    EXPECT_EQ(Sets()[0][1], (Varbind{kPassword, "4", "n3w-pass"}));
    EXPECT_EQ(Page().m_strOldPassword, "n3w-pass");
    // The status line must not echo the new password.
    EXPECT_EQ(Status().find("n3w-pass"), std::string::npos);
}

TEST_F(AdminPage, SingleAddressesAreWrittenAsTheFirstRowWithABlankAsZero) {
    // Passing true hides the management VLAN, so the page shows the two single addresses filled
    // from row 1.
    OpenOn(AdminDevice(), true);
    ASSERT_TRUE(Type(kFrom, ""));
    ASSERT_TRUE(Type(kTo, "10.0.0.9"));
    ASSERT_TRUE(SaveAndWait());
    const auto sets = Sets();
    // Still six PDUs, but the addresses come third, ahead of the console, and no VLAN tag PDU is
    // sent. The blank From goes out as 0.0.0.0.
    ASSERT_EQ(sets.size(), 6u);
    EXPECT_EQ(sets[1], (SetPdu{{kManagerStatus, "2", "2"}}));
    EXPECT_EQ(sets[2], (SetPdu{{Start(1), "64", "0.0.0.0"}, {End(1), "64", "10.0.0.9"}}));
    EXPECT_EQ(sets[3].front().oid, kTelnet);
    EXPECT_EQ(sets[4].front().oid, kSysName) << "no management VLAN is written";
    EXPECT_EQ(sets[5].front().oid, kTrapStatus);
}

// The single-address model keeps no list: an empty range table does not refuse the limit.
TEST_F(AdminPage, AnEmptyRangeTableDoesNotBlockTheSingleAddresses) {
    StartDevice(AdminDevice());
    ASSERT_TRUE(Device().ControlOk("hide " + kVlanTag));
    // All four rows are zeroed before the window opens, so the first read finds no range at all.
    // The limit stays ticked from the manager status.
    for (int row = 1; row <= 4; ++row) {
        ASSERT_TRUE(SetDeviceValue({Start(row), "64", "0.0.0.0"}));
        ASSERT_TRUE(SetDeviceValue({End(row), "64", "0.0.0.0"}));
    }
    OpenWindow();
    GoTo("Admin");
    ASSERT_EQ(Ctrl<CButton>(kLimitIp)->GetCheck(), BST_CHECKED);
    ASSERT_TRUE(Type(kFrom, "10.0.0.7"));
    ASSERT_TRUE(SaveAndWait());
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 6u);
    EXPECT_EQ(sets[2], (SetPdu{{Start(1), "64", "10.0.0.7"}, {End(1), "64", "0.0.0.0"}}));
}

// One refused save. single chooses the model, typed and ticked are applied before the click, text
// is the box expected, and focus is the control that must hold focus afterwards (0: focus is not
// checked).
struct SaveRefusal {
    const char* name;
    bool single;
    std::vector<std::pair<int, std::string>> typed;
    std::vector<int> ticked;
    std::string text;
    int focus;
};

TEST_F(AdminPage, SaveChecksRefuseInOrderAndSendNothing) {
    // The cases follow the order of the save's checks. Some also break a field checked later, such
    // as the blank login in the name and location cases, to show that the earlier check answers
    // first.
    const SaveRefusal cases[] = {
        {"empty list", false, {}, {}, "Please add Limit Admin IP Range!", 0},
        {"no system name",
         false,
         {{kSystemName, ""}},
         {},
         "The System Name field can not be blank.",
         kSystemName},
        {"system name blank first",
         false,
         {{kSystemName, " ap"}, {kUser, ""}},
         {},
         "The first character of System Name can't be blank.",
         kSystemName},
        {"location blank first",
         false,
         {{kLocation, " hall"}, {kUser, ""}},
         {},
         "The first character of Location can't be blank.",
         kLocation},
        {"no user", false, {{kUser, ""}}, {}, "Please input the Login Name.", kUser},
        {"user blank first",
         false,
         {{kUser, " op"}},
         {},
         "The Login Name is with invalid character. Please check it.",
         kUser},
        {"no address",
         true,
         {{kFrom, ""}, {kTo, ""}},
         {},
         "You at least must input one IP address!",
         kFrom},
        {"same addresses",
         true,
         {{kFrom, "10.0.0.9"}, {kTo, "10.0.0.9"}},
         {},
         "Limit Administrator IP 1 is the same as Limit Administrator IP 2.",
         kTo},
        {"invalid address", true, {{kTo, "127.0.0.1"}}, {}, "Invalid IP address!", kTo},
        {"old password",
         false,
         {{kOldPassword, "wrong"}},
         {},
         "Old password is wrong!Please input again",
         kOldPassword},
        {"confirmation",
         false,
         {{kNewPassword, "abc"}, {kConfirm, "abd"}},
         {},
         "The Password is not match!Please enter again!",
         kConfirm},
    };
    // One device and window serve every case. The test relies on each GoTo reading the page again,
    // so that the device's values replace whatever an earlier pass typed.
    StartDevice(AdminDevice());
    OpenWindow();
    for (const SaveRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the empty-list case hides the range table. The read then finds no ranges, and the
        // save asks for one.
        const bool emptyList = std::string(c.name) == "empty list";
        ASSERT_TRUE(Device().ControlOk(std::string(c.single ? "hide " : "reveal ") + kVlanTag));
        ASSERT_TRUE(Device().ControlOk(std::string(emptyList ? "hide " : "reveal ") + kRangeTable));
        GoTo("Admin");
        for (int id : c.ticked)
            ASSERT_TRUE(Tick(id)) << id;
        for (const auto& [id, text] : c.typed)
            ASSERT_TRUE(Type(id, text)) << id;
        ExpectBox(c.text);
        ASSERT_TRUE(Click(kSave));
        ASSERT_TRUE(WaitIdle());
        // Only the empty-list case has focus 0, so it checks no focus.
        if (c.focus) {
            EXPECT_EQ(CWnd::GetFocus(), Ctrl(c.focus));
        }
        // Sets() is never cleared here, so it stays empty only while no pass so far has written
        // anything.
        EXPECT_TRUE(Sets().empty());
        ExpectWaitEnded();
    }
}

// The field brings what a person types into the range; the device may hold more.
TEST_F(AdminPage, AVidOutsideTheRangeIsRefusedBeforeThePasswords) {
    // The device holds a VID of 5000. The typed wrong old password would also fail, but only the
    // VID box is scripted, which shows that the VID check comes first.
    DeviceSetup device = AdminDevice();
    device.values.push_back({kVlanTag, "2", "5000"});
    OpenOn(device);
    ASSERT_TRUE(Tick(kLimitVid));
    ASSERT_TRUE(Type(kOldPassword, "wrong"));
    ExpectBox("Please input valid VID!");
    ASSERT_TRUE(SaveAndWait());
    EXPECT_EQ(CWnd::GetFocus(), Ctrl(kVid));
    EXPECT_TRUE(Sets().empty());
}

// A genErr on the Telnet object. The login and limit PDUs go out, the console PDU is refused, and
// the VLAN, name and trap groups are never sent.
TEST_F(AdminPage, AFailedWriteEndsTheWaitAndLeavesTheLaterGroupsUnwritten) {
    OpenOn(AdminDevice());
    ASSERT_TRUE(AddFault("set-error " + kTelnet + " 5"));
    ASSERT_TRUE(SaveAndWait());
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[2].front().oid, kTelnet) << "nothing follows the refused console";
    EXPECT_EQ(Status(), kGenErrText);
    ExpectWaitEnded();
}

// The system name is written on its own; its answer decides what the page reports.
TEST_F(AdminPage, ARefusedSystemNameIsReportedAndTheTrapIsNotWritten) {
    // The earlier groups go out, then the name PDU fails with genErr. The re-read afterwards
    // replaces the typed name with the device's own.
    OpenOn(AdminDevice());
    ASSERT_TRUE(Type(kSystemName, "ap-north"));
    ASSERT_TRUE(AddFault("set-error " + kSysName + " 5"));
    ASSERT_TRUE(SaveAndWait());
    const auto sets = Sets();
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets.back().front().oid, kSysName) << "nothing follows the refused system name";
    EXPECT_EQ(Status(), kGenErrText);
    EXPECT_EQ(Text(kSystemName), "KWR-5170") << "the page shows what the device holds";
    EXPECT_EQ(DeviceHolds(kSysName), "4|KWR-5170");
    ExpectWaitEnded();
}

// "Add" writes the row of the device's table that is chosen: the row of a range a click chose
// (which changes that range, whether the table has room or not), else the first free row the read
// chose. A full table without a click refuses. Each case starts from a data file with the rows it
// names; the default one limits by address, the second one by both.
using Range = std::pair<std::string, std::string>;

struct RangeAddCase {
    const char* name;
    // altDevice starts from the second data file, which has a full table and both limits, instead
    // of AdminDevice's values.
    bool altDevice;
    std::vector<Range> rows; // the device's first rows, when they differ from the data file
    int clicked;             // the row of the list clicked before "Add" (-1: none)
    Range shown;             // From and To before the typing
    Range typed;
    std::string refusal;       // the box "Add" brings ("": none)
    int written;               // the row of the device's table written (0: none)
    std::vector<Range> ranges; // the list afterwards
};

// gtest uses a PrintTo found for the parameter type. Printing only the name keeps failure messages
// short.
void PrintTo(const RangeAddCase& c, std::ostream* out) {
    *out << c.name;
}

const Range kFree = {"0.0.0.0", "0.0.0.0"};
const Range kNone = {"", ""};
const char kFullText[] = "Maximum number of IP Range List is 4!";
const char kVlanWarning[] = "If Limit Administrator Status enable, VLAN Status and Network Access "
                            "Protection Status will be disable!";
// The default data's table: rows 1 and 3 used, 2 and 4 free. The second data file's: full.
const Range kDefault1 = {"10.0.0.1", "10.0.0.50"};
const Range kDefault3 = {"10.0.0.100", "10.0.0.150"};
const Range kAlt1 = {"192.168.0.1", "192.168.0.9"};
const Range kAlt2 = {"192.168.0.60", "192.168.0.69"};
const Range kAlt3 = {"192.168.0.100", "192.168.0.109"};
const Range kAlt4 = {"192.168.0.200", "192.168.0.209"};
// The default data with rows 2 and 4 also filled, so all four rows hold ranges.
const std::vector<Range> kFull = {
    kDefault1, {"10.0.2.1", "10.0.2.9"}, kDefault3, {"10.0.4.1", "10.0.4.9"}};

// clang-format off
const RangeAddCase kRangeAdds[] = {
    // name, second device, first rows, clicked, shown, typed, refusal, written, list afterwards
    {"firstFree", false, {}, -1, kNone, {"10.0.0.200", "10.0.0.210"}, "", 2,
     {kDefault1, {"10.0.0.200", "10.0.0.210"}, kDefault3}},
    {"clickedWithRoom", false, {}, 1, kDefault3, {"10.0.0.120", "10.0.0.140"}, "", 3,
     {kDefault1, {"10.0.0.120", "10.0.0.140"}}},
    {"firstRowFree", false, {kFree, {"10.0.0.20", "10.0.0.30"}}, -1, kNone,
     {"10.0.0.200", "10.0.0.210"}, "", 1,
     {{"10.0.0.200", "10.0.0.210"}, {"10.0.0.20", "10.0.0.30"}, kDefault3}},
    {"firstRowFreeClicked", false, {kFree, {"10.0.0.20", "10.0.0.30"}}, 0,
     {"10.0.0.20", "10.0.0.30"}, {"10.0.0.20", "10.0.0.40"}, "", 2,
     {{"10.0.0.20", "10.0.0.40"}, kDefault3}},
    {"fullRefused", false, kFull, -1, kNone, {"10.0.9.1", "10.0.9.2"}, kFullText, 0, kFull},
    {"fullClicked", false, kFull, 3, kFull[3], {"10.0.9.1", "10.0.9.2"}, "", 4,
     {kFull[0], kFull[1], kFull[2], {"10.0.9.1", "10.0.9.2"}}},
    {"altFullRefused", true, {}, -1, kNone, {"192.168.0.70", "192.168.0.79"}, kFullText, 0,
     {kAlt1, kAlt2, kAlt3, kAlt4}},
    {"altFullClicked", true, {}, 1, kAlt2, {"192.168.0.70", "192.168.0.79"}, "", 2,
     {kAlt1, {"192.168.0.70", "192.168.0.79"}, kAlt3, kAlt4}},
    {"altFirstRowFree", true, {kFree}, -1, kNone, {"192.168.0.10", "192.168.0.19"}, "", 1,
     {{"192.168.0.10", "192.168.0.19"}, kAlt2, kAlt3, kAlt4}},
    {"altFirstRowFreeClicked", true, {kFree}, 2, kAlt4, {"192.168.0.210", "192.168.0.219"}, "", 4,
     {kAlt2, kAlt3, {"192.168.0.210", "192.168.0.219"}}},
};
// clang-format on

class RangeAdd : public AdminPage, public ::testing::WithParamInterface<RangeAddCase> {};

// List rows count shown ranges only. In clickedWithRoom, device rows 1 and 3 show as list rows 0
// and 1, so clicking 1 shows kDefault3 and Add writes device row 3. In firstRowFreeClicked, row 1
// is free, so list row 0 is device row 2.
TEST_P(RangeAdd, WritesTheChosenRowOfTheDevicesTable) {
    const RangeAddCase& c = GetParam();
    DeviceSetup device = c.altDevice ? DeviceSetup{} : AdminDevice();
    device.altDevice = c.altDevice;
    // Entry i of c.rows replaces the table's row i+1, since the device's rows count from 1.
    for (size_t i = 0; i < c.rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        device.values.push_back({Start(row), "64", c.rows[i].first});
        device.values.push_back({End(row), "64", c.rows[i].second});
    }
    // The second device limits by both with its VLAN on: every read warns.
    if (c.altDevice)
        ExpectBox(kVlanWarning);
    OpenOn(device);
    // clicked is a list row index, counted from 0 among the shown ranges, not a row of the
    // device's table.
    if (c.clicked >= 0) {
        ASSERT_TRUE(m_driver.ClickListRow(&Page().m_lstRanges, c.clicked));
    }
    EXPECT_EQ(Range(Text(kFrom), Text(kTo)), c.shown);
    ASSERT_TRUE(Type(kFrom, c.typed.first));
    ASSERT_TRUE(Type(kTo, c.typed.second));
    if (!c.refusal.empty())
        ExpectBox(c.refusal);
    ASSERT_TRUE(Click(kAdd));
    ASSERT_TRUE(WaitIdle());
    std::vector<SetPdu> sets;
    // An Add that writes first sends the limit status (2 on the default device, 3 on the second,
    // which limits by both), then the row's start and end in one PDU.
    if (c.written) {
        sets = {{{kManagerStatus, "2", c.altDevice ? "3" : "2"}},
                {{Start(c.written), "64", c.typed.first}, {End(c.written), "64", c.typed.second}}};
    }
    EXPECT_EQ(Sets(), sets);
    // The expected list is numbered from 1 in order, the way the page numbers what it shows.
    std::vector<std::vector<std::string>> ranges;
    for (const Range& range : c.ranges)
        ranges.push_back({std::to_string(ranges.size() + 1), range.first, range.second});
    EXPECT_EQ(Ranges(), ranges);
    // In every case, refused ones included, both fields end blank and the status line reads Ok.
    EXPECT_EQ(Text(kFrom), "");
    EXPECT_EQ(Text(kTo), "");
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");
    ExpectWaitEnded();
}

// Names each instance by its case, e.g.
// Admin/RangeAdd.WritesTheChosenRowOfTheDevicesTable/firstFree.
INSTANTIATE_TEST_SUITE_P(Admin, RangeAdd, ::testing::ValuesIn(kRangeAdds),
                         [](const ::testing::TestParamInfo<RangeAddCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AdminPage, RangeAddChecksRefuseInOrder) {
    struct Case {
        std::string from, to, text;
        int focus;
    };
    const Case cases[] = {
        {"", "10.0.0.9", "The IP address should not be empty!", kFrom},
        {"127.0.0.1", "10.0.0.9", "Invalid IP address!", kFrom},
        {"10.0.0.9", "", "The IP address should not be empty!", kTo},
        {"10.0.0.9", "10.0.0.255", "Invalid IP address!", kTo},
        {"10.0.0.9", "10.0.0.8", "The IP range is not right,please check...", kFrom},
        {"10.0.0.9", "10.0.1.20", "The IP range is not right,please check...", kFrom},
    };
    // This test only reads, so a shared device will do. Nothing re-reads between cases, so each
    // case types both fields anew.
    UseSharedDevice(AdminDevice());
    OpenWindow();
    GoTo("Admin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + "-" + c.to);
        ASSERT_TRUE(Type(kFrom, c.from));
        ASSERT_TRUE(Type(kTo, c.to));
        ExpectBox(c.text);
        ASSERT_TRUE(Click(kAdd));
        EXPECT_EQ(CWnd::GetFocus(), Ctrl(c.focus));
    }
    // Waiting once at the end is enough, since no case sends a request.
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Sets().empty());
}

TEST_F(AdminPage, AFullTableTakesARangeOnlyOverTheOneChosen) {
    DeviceSetup device = AdminDevice();
    for (int row : {2, 4}) {
        const std::string base = "10.0." + std::to_string(row) + ".";
        device.values.push_back({Start(row), "64", base + "1"});
        device.values.push_back({End(row), "64", base + "9"});
    }
    OpenOn(device);
    ASSERT_EQ(Ranges().size(), 4u);
    ASSERT_TRUE(Type(kFrom, "10.0.9.1"));
    ASSERT_TRUE(Type(kTo, "10.0.9.2"));
    ExpectBox("Maximum number of IP Range List is 4!");
    ASSERT_TRUE(Click(kAdd));
    // A refused Add still clears both fields.
    EXPECT_EQ(Text(kFrom), "");
    EXPECT_EQ(Text(kTo), "");
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Sets().empty());

    // A chosen range is replaced.
    ASSERT_TRUE(m_driver.ClickListRow(&Page().m_lstRanges, 3));
    EXPECT_EQ(Text(kFrom), "10.0.4.1");
    ASSERT_TRUE(Type(kFrom, "10.0.9.1"));
    ASSERT_TRUE(Type(kTo, "10.0.9.2"));
    ASSERT_TRUE(Click(kAdd));
    ASSERT_TRUE(WaitIdle());
    // The first PDU is the limit status. The second writes row 4 over the chosen range.
    ASSERT_EQ(Sets().size(), 2u);
    EXPECT_EQ(Sets()[1], (SetPdu{{Start(4), "64", "10.0.9.1"}, {End(4), "64", "10.0.9.2"}}));
}

// The device's table holds a free row between the two ranges: the delete names the row itself.
TEST_F(AdminPage, DeletesTheChosenRangeByItsOwnRow) {
    OpenOn(AdminDevice());
    // Without a range chosen there is nothing to delete (the free row waiting for an add is not
    // one).
    ASSERT_TRUE(Click(kDel));
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Sets().empty());
    // Device row 2 is free, so list row 1 is device row 3. The delete PDU names 3, not the list
    // position.
    ASSERT_TRUE(m_driver.ClickListRow(&Page().m_lstRanges, 1));
    EXPECT_EQ(Text(kFrom), "10.0.0.100");
    EXPECT_EQ(Text(kTo), "10.0.0.150");
    ASSERT_TRUE(Click(kDel));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kRangeDelete, "2", "3"}}}));
    EXPECT_EQ(Ranges(), (std::vector<std::vector<std::string>>{{"1", "10.0.0.1", "10.0.0.50"}}));
    ExpectWaitEnded();
}

// A delete runs on a session of its own. A device that answers later than such a session used to
// live, or never, still ends the wait and gives the window back; the page then shows what the
// device holds.
struct SlowDelete {
    // fault is the devsim rule added before the delete. status and ranges are what the page shows
    // once it is idle.
    const char* name;
    std::string fault;
    std::string status;
    std::vector<std::vector<std::string>> ranges;
};

void PrintTo(const SlowDelete& c, std::ostream* out) {
    *out << c.name;
}

class AdminSlowDelete : public AdminPage, public ::testing::WithParamInterface<SlowDelete> {};

TEST_P(AdminSlowDelete, TheWaitEndsAndThePageShowsTheDevicesRanges) {
    const SlowDelete& c = GetParam();
    OpenOn(AdminDevice());
    ASSERT_TRUE(AddFault(c.fault));
    ASSERT_TRUE(m_driver.ClickListRow(&Page().m_lstRanges, 1));
    ASSERT_TRUE(Click(kDel));
    // The loop accepts any number of identical delete PDUs, since an unanswered set may be sent
    // again.
    ASSERT_TRUE(WaitIdle());
    // (An unanswered set may be sent again.)
    const std::vector<SetPdu> sets = Sets();
    ASSERT_FALSE(sets.empty());
    for (const SetPdu& pdu : sets)
        EXPECT_EQ(pdu, (SetPdu{{kRangeDelete, "2", "3"}}));
    EXPECT_EQ(Status(), c.status);
    ExpectWaitEnded();
    EXPECT_EQ(Ranges(), c.ranges);
    // One range left means the device cleared row 3 to 0.0.0.0. Two left means it still holds
    // 10.0.0.100.
    EXPECT_EQ(DeviceHolds(Start(3)), c.ranges.size() == 1 ? "64|0.0.0.0" : "64|10.0.0.100");
}

// With a 7000 ms delay the device applies the delete, and the page reports Ok with one range. With
// no reply the request times out, the device keeps row 3, and the re-read shows both ranges.
INSTANTIATE_TEST_SUITE_P(Device, AdminSlowDelete,
                         ::testing::Values(SlowDelete{"answersAfter7s",
                                                      "delay " + kRangeDelete + " 7000",
                                                      "(VrSNMP++) Ok!",
                                                      {{"1", "10.0.0.1", "10.0.0.50"}}},
                                           SlowDelete{"neverAnswers",
                                                      "noreply " + kRangeDelete,
                                                      "(SNMPClass) SNMP request timed out!",
                                                      {{"1", "10.0.0.1", "10.0.0.50"},
                                                       {"2", "10.0.0.100", "10.0.0.150"}}}),
                         [](const ::testing::TestParamInfo<SlowDelete>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(AdminPage, DeletingTheLastRangeWarnsAndCancelWritesNothing) {
    // Row 3 is zeroed, so only row 1 remains and the delete has to warn first.
    DeviceSetup device = AdminDevice();
    device.values.push_back({Start(3), "64", "0.0.0.0"});
    device.values.push_back({End(3), "64", "0.0.0.0"});
    OpenOn(device);
    ASSERT_EQ(Ranges().size(), 1u);
    ASSERT_TRUE(m_driver.ClickListRow(&Page().m_lstRanges, 0));
    ExpectBox("Limit Admin IP will be disabled if the Limit Admin IP rule list is null!", IDCANCEL);
    ASSERT_TRUE(Click(kDel));
    ASSERT_TRUE(WaitIdle());
    // Cancel sends nothing and leaves both the limit tick and the range in place.
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(Ctrl<CButton>(kLimitIp)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(Ranges().size(), 1u);

    ExpectBox("Limit Admin IP will be disabled if the Limit Admin IP rule list is null!", IDOK);
    ASSERT_TRUE(Click(kDel));
    ASSERT_TRUE(WaitIdle());
    // OK first turns the limit status to 0, then deletes row 1. Afterwards the list is empty, the
    // limit is unticked, and Del is disabled.
    EXPECT_EQ(Sets(),
              (std::vector<SetPdu>{{{kManagerStatus, "2", "0"}}, {{kRangeDelete, "2", "1"}}}));
    EXPECT_TRUE(Ranges().empty());
    EXPECT_EQ(Ctrl<CButton>(kLimitIp)->GetCheck(), BST_UNCHECKED);
    EXPECT_TRUE(IsEnabled(kDel) == false);
}

TEST_F(AdminPage, TheVlanLimitWarnsWhileTheVlanIsOn) {
    DeviceSetup device = AdminDevice();
    // With this extra object set to 1, ticking the VID limit brings the warning box. The box must
    // be scripted before the Tick.
    device.values.push_back({"1.3.6.1.4.1.171.10.37.44.3.6.1.1.0", "2", "1"});
    OpenOn(device);
    ExpectBox("If Limit Administrator Status enable, VLAN Status and Network Access Protection "
              "Status will be disable!");
    ASSERT_TRUE(Tick(kLimitVid));
    EXPECT_TRUE(IsEnabled(kVid));
    ASSERT_TRUE(Type(kVid, "20"));
    // The refresh after the save finds the limit and the VLAN on again.
    ExpectBox("If Limit Administrator Status enable, VLAN Status and Network Access "
              "Protection Status will be disable!");
    ASSERT_TRUE(SaveAndWait());
    const auto sets = Sets();
    ASSERT_EQ(sets.size(), 6u);
    // Both limits ticked give limit status 3, and the VLAN tag PDU carries the typed 20.
    EXPECT_EQ(sets[1], (SetPdu{{kManagerStatus, "2", "3"}}));
    EXPECT_EQ(sets[3], (SetPdu{{kVlanTag, "2", "20"}}));
}

} // namespace
