// The Log Settings sub-page of the Log page: the log types, the remote log server and the e-mail
// notification shown as the device holds them, the save in its order (notification on and off),
// the refusals in order, the mail-server change that shows another server's settings without
// leaving the device changed, and the failures.
#include "tests/pages/page_test.h"

#include "pages/admin/log_dlg.h"
#include "pages/admin/system_info_dlg.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

// Every object of the sub-page shares this prefix, and the e-mail notification objects share kMail
// below it.
const std::string kLog = "1.3.6.1.4.1.171.10.37.44.5.4.";
const std::string kSystemLevel = kLog + "1.0";
const std::string kWirelessLevel = kLog + "2.0";
const std::string kNoticeLevel = kLog + "3.0";
const std::string kRemoteState = kLog + "8.0";
const std::string kLogServer = kLog + "9.0";
const std::string kMail = kLog + "11.1.1.";
const std::string kStatus = kMail + "2.1";
const std::string kFrom = kMail + "3.1";
const std::string kTo = kMail + "4.1";
const std::string kMailServer = kMail + "5.1";
const std::string kAuth = kMail + "6.1";
const std::string kPassword = kMail + "7.1";
const std::string kSchedule = kMail + "9.1";
const std::string kPort = kMail + "10.1";
const std::string kSsl = kMail + "11.1";
// Selects which mail server's settings the device reports: 1 shows as Internal, 2 as Gmail and 3
// as Hotmail. Picking a server writes its index and then writes the device's own index back; a
// save writes the new index first.
const std::string kIndex = kMail + "12.1";
const std::string kUser = kMail + "13.1";

// Control identifiers of the Log Settings sub-page. kSettingsRadio switches to it from the Log
// View, and identifier 1279 switches back.
constexpr int kSettingsRadio = 2345;
constexpr int kLogServerField = 1006;
constexpr int kSystemActivity = 1593;
constexpr int kWirelessActivity = 1597;
constexpr int kNotice = 1601;
constexpr int kEmailEnable = 1604;
constexpr int kMailServerCombo = 1377;
constexpr int kAuthCheck = 1608;
constexpr int kSslCheck = 1611;
constexpr int kFromField = 1134;
constexpr int kToField = 1141;
constexpr int kServerField = 1011;
constexpr int kPortField = 1128;
constexpr int kUserField = 1131;
// The password and its confirmation are separate fields; a read fills both with the device's
// password.
constexpr int kPasswordField = 2881;
constexpr int kConfirmField = 1138;
constexpr int kScheduleList = 1362;
constexpr int kSave = 2961;

// Notification off, the internal server, the log types as given.
DeviceSetup Device(std::vector<DeviceValue> more = {}) {
    std::vector<DeviceValue> values = {{kSystemLevel, "2", "1"},
                                       {kWirelessLevel, "2", "0"},
                                       {kNoticeLevel, "2", "1"},
                                       {kRemoteState, "2", "0"},
                                       {kLogServer, "64", "0.0.0.0"},
                                       {kStatus, "2", "0"},
                                       {kFrom, "4", "ap@example.com"},
                                       {kTo, "4", "admin@example.com"},
                                       {kMailServer, "64", "10.0.0.25"},
                                       {kAuth, "2", "0"},
                                       {kPassword, "4", "test-password"},
                                       {kSchedule, "4", "0"},
                                       {kPort, "2", "25"},
                                       {kSsl, "2", "0"},
                                       {kIndex, "2", "1"},
                                       {kUser, "4", "test-user"}};
    // Each value in more replaces every entry with the same oid, or is appended when none matches.
    // For example, kMailingDevice replaces kStatus and kAuth with 1 and keeps all 16 values.
    for (DeviceValue& v : more) {
        bool replaced = false;
        for (DeviceValue& existing : values) {
            if (existing.oid == v.oid)
                existing = v, replaced = true;
        }
        if (!replaced)
            values.push_back(v);
    }
    return {values};
}
const DeviceSetup kQuietDevice = Device();
const DeviceSetup kMailingDevice = Device({{kStatus, "2", "1"}, {kAuth, "2", "1"}});
const DeviceSetup kGmailDevice = Device({{kStatus, "2", "1"},
                                         {kIndex, "2", "2"},
                                         {kMailServer, "64", "0.0.0.0"},
                                         {kSchedule, "4", "2.5"},
                                         {kLogServer, "64", "192.168.0.5"},
                                         {kRemoteState, "2", "1"},
                                         {kAuth, "2", "1"},
                                         {kSsl, "2", "1"}});

const SetPdu kLogSet = {{kSystemLevel, "2", "1"},
                        {kWirelessLevel, "2", "0"},
                        {kNoticeLevel, "2", "1"},
                        {kLogServer, "64", "0.0.0.0"},
                        {kRemoteState, "2", "0"}};

class LogSettingsPage : public PageTest {
protected:
    // Only the display tests pass shared = true; tests that save or call AddFault start their own
    // device.
    void OpenOn(const DeviceSetup& device, bool shared = false) {
        OpenPage(device, "Log", shared);
        ASSERT_TRUE(Click(kSettingsRadio));
        ASSERT_TRUE(WaitIdle());
        // The Log View's fetch, when the page was shown, is not this sub-page's.
        ClearSets();
    }
    // True only for BST_CHECKED; an indeterminate box counts as unchecked.
    bool Checked(int id) { return Ctrl<CButton>(id)->GetCheck() == BST_CHECKED; }
    // After a save, whether the device accepted or refused it, the wait dialog must be gone and
    // the frame enabled again.
    void ExpectWaitEnded() {
        EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
        EXPECT_TRUE(Frame()->IsWindowEnabled());
    }
};

TEST_F(LogSettingsPage, ShowsTheDevicesLogTypesAndNotification) {
    OpenOn(kMailingDevice, true);
    EXPECT_EQ(Caption(), "Log");
    EXPECT_TRUE(Checked(kSystemActivity));
    EXPECT_FALSE(Checked(kWirelessActivity));
    EXPECT_TRUE(Checked(kNotice));
    EXPECT_EQ(Text(kLogServerField), "") << "0.0.0.0 shows blank";
    EXPECT_TRUE(Checked(kEmailEnable));
    EXPECT_EQ(Text(kMailServerCombo), "Internal");
    EXPECT_EQ(Text(kFromField), "ap@example.com");
    EXPECT_EQ(Text(kToField), "admin@example.com");
    EXPECT_EQ(Text(kServerField), "10.0.0.25");
    EXPECT_EQ(Text(kPortField), "25");
    EXPECT_EQ(Text(kUserField), "test-user");
    EXPECT_EQ(Text(kPasswordField), "test-password");
    EXPECT_EQ(Text(kConfirmField), "test-password") << "the confirmation is filled in";
    EXPECT_EQ(Text(kScheduleList), "0");
    // The internal server leaves authentication and SSL/TLS to the user.
    EXPECT_TRUE(Checked(kAuthCheck));
    EXPECT_FALSE(Checked(kSslCheck));
    for (int id : {kFromField, kToField, kServerField, kPortField, kUserField, kPasswordField,
                   kConfirmField, kMailServerCombo, kAuthCheck, kSslCheck})
        EXPECT_TRUE(IsEnabled(id)) << id;
    for (int id : {1367, 1369, 1372, 1375, 1379, 1144, 1378})
        EXPECT_FALSE(IsShown(id)) << id;
    // A read ends with "Refresh OK!", while a save ends with "Save OK!".
    EXPECT_EQ(Status(), "Refresh OK!");
    // The passwords never show in a dump.
    EXPECT_EQ(Dump().find("test-password"), std::string::npos) << Dump();
}

TEST_F(LogSettingsPage, AnotherServerFixesAuthenticationAndSslAndTheScheduleIsSelected) {
    OpenOn(kGmailDevice, true);
    EXPECT_EQ(Text(kMailServerCombo), "Gmail");
    EXPECT_EQ(Text(kLogServerField), "192.168.0.5");
    EXPECT_EQ(Text(kServerField), "");
    EXPECT_EQ(Text(kScheduleList), "2.5");
    for (int id : {kAuthCheck, kSslCheck}) {
        EXPECT_TRUE(Checked(id)) << id;
        EXPECT_FALSE(IsEnabled(id)) << id;
    }
}

TEST_F(LogSettingsPage, NotificationOffDisablesTheMailFields) {
    OpenOn(kQuietDevice, true);
    EXPECT_FALSE(Checked(kEmailEnable));
    for (int id : {kFromField, kToField, kServerField, kPortField, kUserField, kPasswordField,
                   kConfirmField, kMailServerCombo, kAuthCheck, kSslCheck})
        EXPECT_FALSE(IsEnabled(id)) << id;
    // Ticking the notification box enables the mail fields again without a save.
    ASSERT_TRUE(Tick(kEmailEnable));
    for (int id : {kFromField, kMailServerCombo, kAuthCheck, kSslCheck})
        EXPECT_TRUE(IsEnabled(id)) << id;
}

TEST_F(LogSettingsPage, WithNotificationOffASaveWritesTheStatusAndScheduleAlone) {
    OpenOn(kQuietDevice);
    ASSERT_TRUE(Pick(kScheduleList, "3.5"));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    // With notification off, a save sends three PDUs: the index, kLogSet, then only the status and
    // the schedule. The other mail objects are not written.
    EXPECT_EQ(Sets(),
              (std::vector<SetPdu>{
                  {{kIndex, "2", "1"}}, kLogSet, {{kStatus, "2", "0"}, {kSchedule, "4", "3.5"}}}));
    EXPECT_EQ(Status(), "Save OK!");
    ExpectWaitEnded();
    EXPECT_EQ(Text(kScheduleList), "3.5") << "read back from the device";
}

TEST_F(LogSettingsPage, WithNotificationOnASaveWritesEveryMailObjectInOrder) {
    OpenOn(kMailingDevice);
    ASSERT_TRUE(Tick(kWirelessActivity));
    ASSERT_TRUE(Type(kLogServerField, "192.168.0.9"));
    ASSERT_TRUE(Tick(kSslCheck));
    ASSERT_TRUE(Type(kPasswordField, "n3w-pass"));
    ASSERT_TRUE(Type(kConfirmField, "n3w-pass"));
    ASSERT_TRUE(Type(kPortField, "587"));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    // The mail PDU has ten objects in this order: status, from, to, server, user, password,
    // schedule, port, authentication, SSL. The Hotmail save below relies on the last two being at
    // positions 8 and 9.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kIndex, "2", "1"}},
                                           {{kSystemLevel, "2", "1"},
                                            {kWirelessLevel, "2", "1"},
                                            {kNoticeLevel, "2", "1"},
                                            {kLogServer, "64", "192.168.0.9"},
                                            {kRemoteState, "2", "1"}},
                                           {{kStatus, "2", "1"},
                                            {kFrom, "4", "ap@example.com"},
                                            {kTo, "4", "admin@example.com"},
                                            {kMailServer, "64", "10.0.0.25"},
                                            {kUser, "4", "test-user"},
                                            {kPassword, "4", "n3w-pass"},
                                            {kSchedule, "4", "0"},
                                            {kPort, "2", "587"},
                                            {kAuth, "2", "1"},
                                            {kSsl, "2", "1"}}}));
    EXPECT_EQ(Status(), "Save OK!");
    // The new password never reaches the status line.
    EXPECT_EQ(Status().find("n3w-pass"), std::string::npos);
    ExpectWaitEnded();
}

TEST_F(LogSettingsPage, RefusesBadMailSettingsInOrderAndSendsNothing) {
    struct Case {
        const char* field; // what is typed
        int id;
        const char* box;
        int focused;       // 0: focus not moved
        const char* after; // the field's text afterwards
    };
    // Each case types one bad value into otherwise good device settings. A bad port is reset to
    // the device's 25, and a mismatched confirmation keeps what was typed. A refused mail server
    // is emptied without moving the focus, while bad e-mail addresses keep their text and take the
    // focus.
    const Case cases[] = {
        {"", kUserField, "Please input the User Name.", kUserField, ""},
        {"0", kPortField, "Invalid SMTP Port", kPortField, "25"},
        {"65536", kPortField, "Invalid SMTP Port", kPortField, "25"},
        {"smtp", kPortField, "Invalid SMTP Port", kPortField, "25"},
        {"other", kConfirmField, "The Password is not match,Please enter again.", kConfirmField,
         "other"},
        {"", kServerField, "Invalid Mail Server / IP Address!", 0, ""},
        {"127.0.0.1", kServerField, "Invalid Mail Server / IP Address!", 0, ""},
        {"ap.example.com", kFromField, "Invalid Email Address!", kFromField, "ap.example.com"},
        {"@example.com", kToField, "Invalid Email Address!", kToField, "@example.com"},
    };
    OpenOn(kMailingDevice);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " for \"" + c.field + "\"");
        // Showing the page again reads the device, so the field the previous case broke holds the
        // device's value before this case types.
        GoTo("Log");
        ASSERT_TRUE(Type(c.id, c.field));
        ExpectBox(c.box);
        ASSERT_TRUE(Click(kSave));
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Text(c.id), c.after);
        if (c.focused) {
            EXPECT_EQ(CWnd::GetFocus(), Ctrl(c.focused));
        }
        EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr) << "no wait for a refused save";
    }
    // Several bad fields: the first check in order speaks, once.
    GoTo("Log");
    ASSERT_TRUE(Type(kToField, "nobody"));
    ASSERT_TRUE(Type(kPortField, "0"));
    ASSERT_TRUE(Type(kUserField, ""));
    // Counted so that only one box may follow the click.
    const size_t boxes = m_driver.MessageBoxes().Seen().size();
    ExpectBox("Please input the User Name.");
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(m_driver.MessageBoxes().Seen().size(), boxes + 1);
    EXPECT_EQ(Text(kPortField), "0") << "the port was not checked yet";
    EXPECT_TRUE(Sets().empty());
}

// Two bad fields at once, for each pair of neighbouring checks: the earlier check speaks, once;
// the later field is left as typed (not reset, cleared or focused).
TEST_F(LogSettingsPage, OfTwoBadFieldsTheEarlierCheckRefuses) {
    struct Case {
        std::pair<int, std::string> first, second; // typed, in the checks' order
        const char* box;
        int focused;            // 0: focus not moved by the refusal
        std::string firstAfter; // the first field's text after the refusal
    };
    // The pairs follow the checks' order: user, port, confirmation, mail server, from address,
    // then to address. In the second case, port 70000 is refused and reset to 25 while the
    // mismatched confirmation stays as typed.
    const Case cases[] = {
        {{kUserField, ""}, {kPortField, "0"}, "Please input the User Name.", kUserField, ""},
        {{kPortField, "70000"}, {kConfirmField, "other"}, "Invalid SMTP Port", kPortField, "25"},
        {{kConfirmField, "other"},
         {kServerField, "127.0.0.1"},
         "The Password is not match,Please enter again.",
         kConfirmField,
         "other"},
        {{kServerField, "127.0.0.1"},
         {kFromField, "ap.example.com"},
         "Invalid Mail Server / IP Address!",
         0,
         ""},
        {{kFromField, "ap.example.com"},
         {kToField, "nobody"},
         "Invalid Email Address!",
         kFromField,
         "ap.example.com"},
    };
    OpenOn(kMailingDevice);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        GoTo("Log");
        ASSERT_TRUE(Type(c.first.first, c.first.second));
        ASSERT_TRUE(Type(c.second.first, c.second.second));
        // Focus starts on Save, so a refusal that does not move it, such as the mail server's,
        // leaves it there for the last check.
        Ctrl(kSave)->SetFocus();
        const size_t boxes = m_driver.MessageBoxes().Seen().size();
        ExpectBox(c.box);
        ASSERT_TRUE(Click(kSave));
        ASSERT_TRUE(WaitIdle());
        ASSERT_EQ(m_driver.MessageBoxes().Seen().size(), boxes + 1);
        // The box shown is the earlier check's, not the later field's.
        EXPECT_EQ(m_driver.MessageBoxes().Seen().back().text.str(), c.box);
        EXPECT_EQ(Text(c.first.first), c.firstAfter);
        EXPECT_EQ(Text(c.second.first), c.second.second) << "the later field was not checked";
        EXPECT_EQ(CWnd::GetFocus(), c.focused ? Ctrl(c.focused) : Ctrl(kSave));
    }
    // Checked once after all cases: no case sent anything.
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr) << "no wait for a refused save";
}

TEST_F(LogSettingsPage, ChoosingGmailShowsItsSettingsAndLeavesTheDevicesIndex) {
    OpenOn(kMailingDevice);
    // The pick itself talks to the device with two PDUs: Gmail's index, then the device's 1
    // written back.
    ASSERT_TRUE(Pick(kMailServerCombo, "Gmail"));
    for (int id : {kAuthCheck, kSslCheck}) {
        EXPECT_TRUE(Checked(id)) << id;
        EXPECT_FALSE(IsEnabled(id)) << id;
    }
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kIndex, "2", "2"}}, {{kIndex, "2", "1"}}}));
    EXPECT_EQ(DeviceHolds(kIndex), "2|1") << "the device keeps its index until a save";

    // Back to the internal server: the states read last, and the user decides again.
    ASSERT_TRUE(Pick(kMailServerCombo, "Internal"));
    EXPECT_TRUE(Checked(kAuthCheck));
    EXPECT_FALSE(Checked(kSslCheck));
    EXPECT_TRUE(IsEnabled(kAuthCheck));
    EXPECT_TRUE(IsEnabled(kSslCheck));

    // Picking Hotmail and then saving writes index 3 before the log and mail PDUs, and the device
    // keeps it.
    ASSERT_TRUE(Pick(kMailServerCombo, "Hotmail"));
    ClearSets();
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    const std::vector<SetPdu> sets = Sets();
    // The PDUs are printed on failure, since the index checks below need all three.
    ASSERT_EQ(sets.size(), 3u) << ::testing::PrintToString(sets);
    EXPECT_EQ(sets[0], (SetPdu{{kIndex, "2", "3"}})) << "the new server is saved first";
    // Positions 8 and 9 of the mail PDU are authentication and SSL; with Hotmail both are written
    // as 1.
    EXPECT_EQ(sets[2][8], (Varbind{kAuth, "2", "1"}));
    EXPECT_EQ(sets[2][9], (Varbind{kSsl, "2", "1"}));
    EXPECT_EQ(DeviceHolds(kIndex), "2|3");
}

// The get fault on the status object makes the read after the switch fail. The index is still
// written back to 1, and the status line carries the SNMP error.
TEST_F(LogSettingsPage, AFailedServerChangeStillRestoresTheIndexAndSaysWhy) {
    OpenOn(kMailingDevice);
    ASSERT_TRUE(AddFault("get-error " + kStatus + " 5"));
    ASSERT_TRUE(Pick(kMailServerCombo, "Gmail"));
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kIndex, "2", "2"}}, {{kIndex, "2", "1"}}}));
    EXPECT_EQ(DeviceHolds(kIndex), "2|1");
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
}

// The set fault on the schedule object refuses the third PDU; the first two were still sent, so
// three appear.
TEST_F(LogSettingsPage, AFailedSaveEndsTheWaitAndTheNextReadTakesEveryObject) {
    OpenOn(kQuietDevice);
    ASSERT_TRUE(AddFault("set-error " + kSchedule + " 5"));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets().size(), 3u);
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
    ExpectWaitEnded();

    // The device changed meanwhile: reading the page again shows it, mail fields included.
    ASSERT_TRUE(Device().ControlOk("fault clear"));
    // These values are changed on the device directly, not through the page.
    ASSERT_TRUE(SetDeviceValue({kFrom, "4", "log@example.com"}));
    ASSERT_TRUE(SetDeviceValue({kUser, "4", "someone"}));
    GoTo("Log");
    EXPECT_EQ(Text(kFromField), "log@example.com");
    EXPECT_EQ(Text(kUserField), "someone");
    EXPECT_EQ(Status(), "Refresh OK!");
}

// The refused password write leaves the device's old password in place and shows the SNMP error
// without the typed password.
TEST_F(LogSettingsPage, ARefusedPasswordWriteKeepsThePasswordOutOfTheStatusLine) {
    OpenOn(kMailingDevice);
    ASSERT_TRUE(AddFault("set-error " + kPassword + " 5"));
    ASSERT_TRUE(Type(kPasswordField, "n3w-pass"));
    ASSERT_TRUE(Type(kConfirmField, "n3w-pass"));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
    EXPECT_EQ(Status().find("n3w-pass"), std::string::npos) << Status();
    EXPECT_EQ(DeviceHolds(kPassword), "4|test-password");
    ExpectWaitEnded();
}

TEST_F(LogSettingsPage, AFailedReadShowsItsTextInTheStatusLine) {
    // The fault on reading the log server object is part of the device's setup; reading the
    // sub-page after the radio click reports it as an SNMP error.
    UseSharedDevice({kQuietDevice.values, {"get-error " + kLogServer + " 5"}});
    OpenWindow();
    GoTo("Log");
    ASSERT_TRUE(Click(kSettingsRadio));
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
}

TEST_F(LogSettingsPage, TheLogViewRadioHidesTheSettings) {
    OpenOn(kQuietDevice, true);
    EXPECT_TRUE(IsShown(kSave));
    // 1279 is the Log View radio; clicking it hides the Settings controls, Save among them.
    ASSERT_TRUE(Click(1279));
    EXPECT_FALSE(Ctrl(kSave)->IsWindowVisible());
}

} // namespace
