// The rules every save of the administration and maintenance pages keeps, held as tables over the
// pages, their groups and the device states the pages treat differently:
//  - a save with nothing changed leaves every device value as it was, on both data files and in
//    each mode a page treats differently; what a page writes on every save by design is listed
//    with the page;
//  - a refused write of any group ends in that error, never in a success text; the wait ends, the
//    window comes back, and the page then shows what the device holds (what a fresh read shows);
//  - a device that answers late or never ends the wait within the time-outs (the tests shorten
//    the pages' time-outs, which run on real time, to keep the suite quick).
// The file transfer pages (Configuration File, Firmware and SSL) save no values, so the first
// rule does not apply to them; their device jobs keep the other two, over every write of the
// road, and so do the System page's commands.
#include "tests/pages/admin_objects.h"
#include "tests/pages/transfer_test.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <sstream>

#include "pages/admin/admin_dlg.h"
#include "pages/admin/config_file_dlg.h"
#include "pages/admin/date_time_dlg.h"
#include "pages/admin/firmware_dlg.h"
#include "pages/admin/log_dlg.h"
#include "pages/admin/system_info_dlg.h"
#include "pages/admin/system_settings_dlg.h"
#include "platform/text_dump.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;
using namespace pagetest::admin;

// ---- the pages' objects ------------------------------------------------------------------------

const std::string kRangeStart1 = Start(1);
const std::string kRangeEnd1 = End(1);
const std::string kRangeStart2 = Start(2);

const std::string kSntp = "1.3.6.1.4.1.171.10.37.44.4.8.";
const std::string kNtpServer = kSntp + "1.0";
const std::string kZone = kSntp + "2.0";
const std::string kSntpStatus = kSntp + "5.0";
const std::string kSntpInterval = kSntp + "6.0";
const std::string kClock = kSntp + "7.0";
const std::string kDstStart = kSntp + "8.0";

const std::string kLog = "1.3.6.1.4.1.171.10.37.44.5.4.";
const std::string kMail = kLog + "11.1.1.";
const std::string kMailStatus = kMail + "2.1";
const std::string kMailIndex = kMail + "12.1";
const std::string kMailServer = kMail + "5.1";

std::vector<std::string> Sntp(std::initializer_list<int> columns) {
    std::vector<std::string> oids;
    for (int column : columns)
        oids.push_back(kSntp + std::to_string(column) + ".0");
    return oids;
}

std::vector<std::string> LogObjects() {
    std::vector<std::string> oids;
    for (int column : {1, 2, 3, 8, 9})
        oids.push_back(kLog + std::to_string(column) + ".0");
    for (int column : {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13})
        oids.push_back(kMail + std::to_string(column) + ".1");
    return oids;
}

// ---- the pages ---------------------------------------------------------------------------------

const char kAdmin[] = "Admin";
const char kDateTime[] = "Date and Time";
const char kLogSettings[] = "Log Settings";

struct PageSpec {
    const char* name;
    const char* barItem;
    int subPageRadio; // clicked after the bar item (0: none)
    int save;
    // Every object a save of the page may write; the device's values of these are compared.
    std::vector<std::string> objects;
    // Written on every save whatever changed, so left out of the comparison.
    std::vector<std::string> byDesign;
    // Controls whose text follows the PC's clock, left out when two reads are compared.
    std::vector<int> clockCtrls;
    // The page's groups, whose time-outs a test may shorten.
    std::function<std::vector<CSnmpBinding*>(CMainView&)> groups;
};

const PageSpec kPages[] = {
    {kAdmin,
     "Admin",
     0,
     CAdminDlg::kSaveId,
     {kUserName, kPassword, kManagerStatus, kRangeStart1, kRangeEnd1, kTelnet, kSsh, kTimeout,
      kVlanTag, kSysName, kSysLocation, kTrapStatus, kTrapIp},
     {},
     {},
     [](CMainView& view) {
         CAdminDlg& p = view.m_dlgAdmin;
         return std::vector<CSnmpBinding*>{
             p.m_pApArrayGroup,    p.m_pApModeGroup,  p.m_pManagerGroup, p.m_pVlanStatusGroup,
             p.m_pProtectionGroup, p.m_pAddressGroup, p.m_pVlanTagGroup, p.m_pRangeListGroup,
             p.m_pRangeTableGroup, p.m_pUsersGroup,   p.m_pConsoleGroup, p.m_pSystemNameGroup,
             p.m_pTrapGroup};
     }},
    // A manual save sets the device's clock to the PC's time; the clock also runs by itself.
    {kDateTime,
     "Date and Time",
     0,
     CDateTimeDlg::kSaveId,
     Sntp({1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}),
     {kClock},
     {2665, 2666, 2289, 2708},
     [](CMainView& view) {
         CDateTimeDlg& p = view.m_dlgDateTime;
         return std::vector<CSnmpBinding*>{p.m_pTimeGroup, p.m_pModeGroup, p.m_pDstGroup};
     }},
    {kLogSettings,
     "Log",
     2345,
     2961,
     LogObjects(),
     {},
     {},
     [](CMainView& view) {
         CLogSettingsDlg& p = view.m_dlgLog.m_dlgLogSettings;
         return std::vector<CSnmpBinding*>{p.m_pLogGroup, p.m_pEmailGroup, p.m_pMailServerGroup,
                                           p.m_pRestoreGroup};
     }},
};

// A case's name in the test list: the page's name without blanks, then the case's.
std::string CaseName(const std::string& page, const std::string& name) {
    std::string caseName = page + "_" + name;
    caseName.erase(std::remove(caseName.begin(), caseName.end(), ' '), caseName.end());
    return caseName;
}

const PageSpec& PageNamed(const std::string& name) {
    for (const PageSpec& page : kPages) {
        if (name == page.name)
            return page;
    }
    ADD_FAILURE() << "no page " << name;
    return kPages[0];
}

// A device state a page treats differently.
struct DeviceState {
    std::string name;
    bool altDevice = false;
    std::vector<DeviceValue> values = {};
    std::vector<std::string> hidden = {};
    // The box every read of the page shows in this state ("": none).
    std::string readBox = {};
};

const char kVlanWarning[] = "If Limit Administrator Status enable, VLAN Status and Network Access "
                            "Protection Status will be disable!";

class AdminPageRules : public PageTest {
public:
    // What a person does, for the actions of the tables.
    using PageTest::Click;
    using PageTest::ExpectBox;
    using PageTest::m_driver;
    using PageTest::Pick;
    using PageTest::Tick;
    using PageTest::Type;
    using PageTest::View;

protected:
    void Open(const PageSpec& page, const DeviceState& state,
              const std::vector<std::string>& faults = {}) {
        DeviceSetup setup{state.values, faults, {"--frozen-clock"}, state.altDevice};
        StartDevice(setup);
        for (const std::string& prefix : state.hidden)
            ASSERT_TRUE(Device().ControlOk("hide " + prefix));
        OpenWindow();
        Show(page, state);
    }
    // The page as a person reaches it.
    void Show(const PageSpec& page, const DeviceState& state) {
        if (!state.readBox.empty())
            ExpectBox(state.readBox);
        GoTo(page.barItem);
        if (page.subPageRadio) {
            ASSERT_TRUE(Click(page.subPageRadio));
            ASSERT_TRUE(WaitIdle());
        }
    }
    // What the page shows, hidden value holders included, as a text (the focus and the controls
    // that follow the PC's clock left out).
    std::string Shown(const PageSpec& page) {
        std::istringstream dump(platform::DumpWindow(Window().PageOnShow(), {true}));
        std::string shown;
        std::string line;
        while (std::getline(dump, line)) {
            bool clock = false;
            for (int id : page.clockCtrls)
                clock = clock || line.find("#" + std::to_string(id) + " ") != std::string::npos;
            if (clock)
                continue;
            for (size_t at; (at = line.find(" [focused]")) != std::string::npos;)
                line.erase(at, 10);
            shown += line + "\n";
        }
        return shown;
    }
    // Two texts of what a page shows, line by line: only the lines that differ are reported.
    static void ExpectSameLines(const std::string& shown, const std::string& expected) {
        std::istringstream a(shown), b(expected);
        std::string lineA, lineB;
        int line = 0;
        while (true) {
            const bool moreA = static_cast<bool>(std::getline(a, lineA));
            const bool moreB = static_cast<bool>(std::getline(b, lineB));
            if (!moreA && !moreB)
                return;
            ++line;
            EXPECT_EQ(moreA ? lineA : "(none)", moreB ? lineB : "(none)") << "line " << line;
        }
    }
    std::map<std::string, std::string> Holds(const std::vector<std::string>& oids) {
        std::map<std::string, std::string> holds;
        for (const std::string& oid : oids)
            holds[oid] = DeviceHolds(oid);
        return holds;
    }
    void ExpectWaitEnded() {
        EXPECT_TRUE(Frame()->IsWindowEnabled());
        EXPECT_EQ(View()->m_dlgSystemInfo.m_pWaitDlg, nullptr);
        EXPECT_TRUE(Window().Idle());
    }
    void ShortenTimeouts(const PageSpec& page, int hundredths) {
        for (CSnmpBinding* pGroup : page.groups(*View())) {
            ASSERT_NE(pGroup, nullptr);
            pGroup->m_session.m_nTimeout = hundredths;
        }
    }
};

// ---- a save with nothing changed ---------------------------------------------------------------

struct UnchangedSave {
    const char* page;
    DeviceState state;
    // The save's own refusal in this state ("": the save goes through).
    std::string refusal = {};
};

void PrintTo(const UnchangedSave& c, std::ostream* out) {
    *out << c.page << "/" << c.state.name;
}

class UnchangedSaveRule : public AdminPageRules,
                          public ::testing::WithParamInterface<UnchangedSave> {};

TEST_P(UnchangedSaveRule, LeavesEveryDeviceValueAsItWas) {
    const UnchangedSave& c = GetParam();
    const PageSpec& page = PageNamed(c.page);
    Open(page, c.state);
    const auto before = Holds(page.objects);
    ClearSets();
    if (!c.refusal.empty())
        ExpectBox(c.refusal);
    else if (!c.state.readBox.empty())
        ExpectBox(c.state.readBox); // the read after the save
    ASSERT_TRUE(Click(page.save));
    ASSERT_TRUE(WaitIdle());
    ExpectWaitEnded();
    EXPECT_EQ(Holds(page.objects), before);
    // Nothing beyond the page's objects was written.
    for (const SetPdu& pdu : Sets()) {
        for (const Varbind& vb : pdu) {
            const bool known = std::count(page.objects.begin(), page.objects.end(), vb.oid) > 0 ||
                               std::count(page.byDesign.begin(), page.byDesign.end(), vb.oid) > 0;
            EXPECT_TRUE(known) << vb;
        }
    }
    if (c.refusal.empty()) {
        EXPECT_FALSE(Sets().empty()) << "the save wrote nothing";
    } else {
        EXPECT_TRUE(Sets().empty());
    }
}

const DeviceState kDefault = {"default"};
const DeviceState kAlt = {"alt", true, {}, {}, kVlanWarning};

INSTANTIATE_TEST_SUITE_P(
    Pages, UnchangedSaveRule,
    ::testing::Values(
        // The range-list model in the array (the default data: the limits are the array's), as
        // an access point of its own, as a client; the single-address model.
        UnchangedSave{kAdmin, kDefault},
        UnchangedSave{kAdmin, {"ownAccessPoint", false, {{kApArrayStatus, "2", "0"}}}},
        UnchangedSave{kAdmin, {"client", false, {{kApArrayStatus, "2", "0"}, {kApMode, "2", "4"}}}},
        UnchangedSave{kAdmin, {"singleAddresses", false, {}, {kVlanTag}}},
        // A full range table, both limits, SSH, the VLAN on, a WDS with AP.
        UnchangedSave{kAdmin, kAlt},
        UnchangedSave{kAdmin, {"altSingleAddresses", true, {}, {kVlanTag}, kVlanWarning}},
        // Manual time (the default data), NTP (the other data file).
        UnchangedSave{kDateTime, kDefault}, UnchangedSave{kDateTime, {"alt", true}},
        UnchangedSave{kDateTime, {"ntpWithoutDaylightSaving", false, {{kSntpStatus, "2", "1"}}}},
        // Notification off (the default data), on with the internal server, on with Gmail (the
        // other data file); with no server address (0.0.0.0) the save is refused until one is
        // typed.
        UnchangedSave{kLogSettings, kDefault},
        UnchangedSave{kLogSettings, {"notifying", false, {{kMailStatus, "2", "1"}}}},
        UnchangedSave{kLogSettings, {"alt", true}},
        UnchangedSave{kLogSettings,
                      {"altWithoutServer", true, {{kMailServer, "64", "0.0.0.0"}}},
                      "Invalid Mail Server / IP Address!"}),
    [](const ::testing::TestParamInfo<UnchangedSave>& info) {
        return CaseName(info.param.page, info.param.state.name);
    });

// ---- a refused write --------------------------------------------------------------------------

// What a person does on the page before and with the write: edits in every group, then the
// button (and the boxes it brings).
using Action = std::function<void(AdminPageRules&)>;

struct RefusedWrite {
    const char* page;
    const char* name;
    DeviceState state;
    Action act;
    std::string refused; // the object whose set the device refuses
    std::string status;  // the status line afterwards
};

void PrintTo(const RefusedWrite& c, std::ostream* out) {
    *out << c.page << "/" << c.name;
}

class RefusedWriteRule : public AdminPageRules,
                         public ::testing::WithParamInterface<RefusedWrite> {};

TEST_P(RefusedWriteRule, EndsInItsErrorAndThePageShowsWhatTheDeviceHolds) {
    const RefusedWrite& c = GetParam();
    const PageSpec& page = PageNamed(c.page);
    Open(page, c.state);
    ASSERT_TRUE(AddFault("set-error " + c.refused + " 5"));
    c.act(*this);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Status(), c.status);
    ExpectWaitEnded();
    bool refused = false;
    for (const SetPdu& pdu : Sets()) {
        for (const Varbind& vb : pdu)
            refused = refused || vb.oid == c.refused;
    }
    EXPECT_TRUE(refused) << "the refused object was not written";
    const std::string shown = Shown(page);
    ASSERT_TRUE(Device().ControlOk("fault clear"));
    Show(page, c.state);
    ExpectSameLines(shown, Shown(page));
}

// The edits of each page, in every group its save writes.
void EditAdmin(AdminPageRules& t) {
    ASSERT_TRUE(t.Type(CAdminDlg::kUserNameId, "operator"));
    ASSERT_TRUE(t.Click(CAdminDlg::kSshId));
    ASSERT_TRUE(t.Type(CAdminDlg::kSystemNameId, "ap-north"));
    ASSERT_TRUE(t.Type(CAdminDlg::kLocationId, "Hall"));
    ASSERT_TRUE(t.Tick(CAdminDlg::kTrapId));
    ASSERT_TRUE(t.Type(CAdminDlg::kTrapIpId, "10.0.0.9"));
}
void SaveAdmin(AdminPageRules& t) {
    EditAdmin(t);
    ASSERT_TRUE(t.Click(CAdminDlg::kSaveId));
}
void SaveAdminSingle(AdminPageRules& t) {
    ASSERT_TRUE(t.Type(CAdminDlg::kIpFromId, "10.0.0.7"));
    SaveAdmin(t);
}
void AddRange(AdminPageRules& t) {
    ASSERT_TRUE(t.Type(CAdminDlg::kIpFromId, "10.0.0.160"));
    ASSERT_TRUE(t.Type(CAdminDlg::kIpToId, "10.0.0.170"));
    ASSERT_TRUE(t.Click(CAdminDlg::kAddId));
}
// A click on a range, then "Add" with new addresses: the clicked range's row is written.
Action EditRange(int listRow, const std::string& from, const std::string& to) {
    return [=](AdminPageRules& t) {
        ASSERT_TRUE(t.m_driver.ClickListRow(&t.View()->m_dlgAdmin.m_lstRanges, listRow));
        ASSERT_TRUE(t.Type(CAdminDlg::kIpFromId, from));
        ASSERT_TRUE(t.Type(CAdminDlg::kIpToId, to));
        ASSERT_TRUE(t.Click(CAdminDlg::kAddId));
    };
}
void DeleteRange(AdminPageRules& t) {
    ASSERT_TRUE(t.m_driver.ClickListRow(&t.View()->m_dlgAdmin.m_lstRanges, 1));
    ASSERT_TRUE(t.Click(CAdminDlg::kDelId));
}
void DeleteLastRange(AdminPageRules& t) {
    ASSERT_TRUE(t.m_driver.ClickListRow(&t.View()->m_dlgAdmin.m_lstRanges, 0));
    t.ExpectBox("Limit Admin IP will be disabled if the Limit Admin IP rule list is null!");
    ASSERT_TRUE(t.Click(CAdminDlg::kDelId));
}
void SaveDateTime(AdminPageRules& t) {
    ASSERT_TRUE(t.Type(1016, "10.0.0.7"));
    ASSERT_TRUE(t.Pick(1403, "(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna"));
    ASSERT_TRUE(t.Pick(1358, "Apr"));
    ASSERT_TRUE(t.Click(CDateTimeDlg::kSaveId));
}
void SaveLogSettings(AdminPageRules& t) {
    ASSERT_TRUE(t.Pick(1362, "3.5"));
    ASSERT_TRUE(t.Tick(1597));
    ASSERT_TRUE(t.Type(1006, "192.168.0.9"));
    ASSERT_TRUE(t.Type(1128, "587"));
    ASSERT_TRUE(t.Type(1131, "someone"));
    ASSERT_TRUE(t.Click(2961));
}

// The Admin page as an access point of its own, so its limits can change; the single-address
// model; Date and Time with NTP on in a zone with daylight saving; Log Settings notifying.
const DeviceState kAdminAp = {"ap", false, {{kApArrayStatus, "2", "0"}}};
const DeviceState kAdminSingle = {"single", false, {{kApArrayStatus, "2", "0"}}, {kVlanTag}};
const DeviceState kAdminOneRange = {
    "oneRange",
    false,
    {{kApArrayStatus, "2", "0"}, {Start(3), "64", "0.0.0.0"}, {End(3), "64", "0.0.0.0"}}};
const DeviceState kNtp = {
    "ntp", false, {{kSntpStatus, "2", "1"}, {kZone, "2", "28"}, {kSntp + "3.0", "2", "1"}}};
const DeviceState kNotifying = {"notifying", false, {{kMailStatus, "2", "1"}}};

INSTANTIATE_TEST_SUITE_P(
    Pages, RefusedWriteRule,
    ::testing::Values(
        RefusedWrite{kAdmin, "saveUsers", kAdminAp, SaveAdmin, kUserName, kGenErrText},
        RefusedWrite{kAdmin, "saveManager", kAdminAp, SaveAdmin, kManagerStatus, kGenErrText},
        RefusedWrite{kAdmin, "saveAddresses", kAdminSingle, SaveAdminSingle, kRangeStart1,
                     kGenErrText},
        RefusedWrite{kAdmin, "saveConsole", kAdminAp, SaveAdmin, kSsh, kGenErrText},
        RefusedWrite{kAdmin, "saveVlanTag", kAdminAp, SaveAdmin, kVlanTag, kGenErrText},
        RefusedWrite{kAdmin, "saveSystemName", kAdminAp, SaveAdmin, kSysName, kGenErrText},
        RefusedWrite{kAdmin, "saveTrap", kAdminAp, SaveAdmin, kTrapIp, kGenErrText},
        RefusedWrite{kAdmin, "addManager", kAdminAp, AddRange, kManagerStatus, kGenErrText},
        RefusedWrite{kAdmin, "addRange", kAdminAp, AddRange, kRangeStart2, kGenErrText},
        RefusedWrite{kAdmin, "editRange", kAdminAp, EditRange(1, "10.0.0.120", "10.0.0.140"),
                     Start(3), kGenErrText},
        RefusedWrite{kAdmin, "altEditRange", kAlt, EditRange(1, "192.168.0.70", "192.168.0.79"),
                     Start(2), kGenErrText},
        RefusedWrite{kAdmin, "deleteRange", kAdminAp, DeleteRange, kRangeDelete, kGenErrText},
        RefusedWrite{kAdmin, "deleteLastRangeManager", kAdminOneRange, DeleteLastRange,
                     kManagerStatus, kGenErrText},
        RefusedWrite{kDateTime, "time", kNtp, SaveDateTime, kZone, "Setting Error"},
        RefusedWrite{kDateTime, "mode", kNtp, SaveDateTime, kSntpInterval, kGenErrText},
        RefusedWrite{kDateTime, "daylightSavingDates", kNtp, SaveDateTime, kDstStart, kGenErrText},
        RefusedWrite{kLogSettings, "mailServer", kNotifying, SaveLogSettings, kMailIndex,
                     kGenErrText},
        RefusedWrite{kLogSettings, "log", kNotifying, SaveLogSettings, kLog + "9.0", kGenErrText},
        RefusedWrite{kLogSettings, "mail", kNotifying, SaveLogSettings, kMail + "10.1",
                     kGenErrText}),
    [](const ::testing::TestParamInfo<RefusedWrite>& info) {
        return CaseName(info.param.page, info.param.name);
    });

// ---- a device that answers late or never --------------------------------------------------------

// Every group of the page is given up after 0.3 s and one resend; "late" answers after 1.5 s.
constexpr int kShortTimeout = 30;
constexpr int kLateMs = 1500;

struct SilentDevice {
    const char* page;
    const char* name;
    DeviceState state;
    Action act;
    std::string silent; // the object whose set is answered late or never
    std::string status;
};

void PrintTo(const SilentDevice& c, std::ostream* out) {
    *out << c.page << "/" << c.name;
}

class SilentDeviceRule : public AdminPageRules,
                         public ::testing::WithParamInterface<std::tuple<SilentDevice, bool>> {};

TEST_P(SilentDeviceRule, TheWaitEndsWithinTheTimeOutsAndTheWindowComesBack) {
    const SilentDevice& c = std::get<0>(GetParam());
    const bool late = std::get<1>(GetParam());
    const PageSpec& page = PageNamed(c.page);
    Open(page, c.state);
    ShortenTimeouts(page, kShortTimeout);
    ASSERT_TRUE(AddFault(late ? "delay " + c.silent + " " + std::to_string(kLateMs)
                              : "noreply " + c.silent));
    const auto started = std::chrono::steady_clock::now();
    c.act(*this);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Status(), c.status);
    ExpectWaitEnded();
    // Two tries of 0.3 s each, and no read after it that waits again.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

const char kTimedOut[] = "(SNMPClass) SNMP request timed out!";

INSTANTIATE_TEST_SUITE_P(
    Pages, SilentDeviceRule,
    ::testing::Combine(
        ::testing::Values(
            SilentDevice{kAdmin, "saveUsers", kAdminAp, SaveAdmin, kUserName, kTimedOut},
            SilentDevice{kAdmin, "saveManager", kAdminAp, SaveAdmin, kManagerStatus, kTimedOut},
            SilentDevice{kAdmin, "saveAddresses", kAdminSingle, SaveAdminSingle, kRangeStart1,
                         kTimedOut},
            SilentDevice{kAdmin, "saveConsole", kAdminAp, SaveAdmin, kSsh, kTimedOut},
            SilentDevice{kAdmin, "saveVlanTag", kAdminAp, SaveAdmin, kVlanTag, kTimedOut},
            SilentDevice{kAdmin, "saveSystemName", kAdminAp, SaveAdmin, kSysName, kTimedOut},
            SilentDevice{kAdmin, "saveTrap", kAdminAp, SaveAdmin, kTrapIp, kTimedOut},
            SilentDevice{kAdmin, "addRange", kAdminAp, AddRange, kRangeStart2, kTimedOut},
            SilentDevice{kAdmin, "editRange", kAdminAp, EditRange(1, "10.0.0.120", "10.0.0.140"),
                         Start(3), kTimedOut},
            SilentDevice{kDateTime, "time", kNtp, SaveDateTime, kZone, "Setting Error"},
            SilentDevice{kDateTime, "mode", kNtp, SaveDateTime, kSntpInterval, kTimedOut},
            SilentDevice{kDateTime, "daylightSavingDates", kNtp, SaveDateTime, kDstStart,
                         kTimedOut},
            SilentDevice{kLogSettings, "mailServer", kNotifying, SaveLogSettings, kMailIndex,
                         kTimedOut},
            SilentDevice{kLogSettings, "log", kNotifying, SaveLogSettings, kLog + "9.0", kTimedOut},
            SilentDevice{kLogSettings, "mail", kNotifying, SaveLogSettings, kMail + "10.1",
                         kTimedOut}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<SilentDevice, bool>>& info) {
        const SilentDevice& c = std::get<0>(info.param);
        return CaseName(c.page,
                        std::string(c.name) + (std::get<1>(info.param) ? "_late" : "_never"));
    });

// ---- the device jobs of the transfer pages
// ---------------------------------------------------------

enum class Job { Restore, Backup, Firmware };

struct TransferFailure {
    const char* name;
    Job job;
    std::string failing; // the object whose set is refused or never answered
    bool refused;        // false: never answered
    std::string status;
    std::string box; // "" for none
    // How long the wait stays after the failure (0: it is gone at once).
    uint64_t waitMs = CFtpTransfer::kQuickEndMs;
};

void PrintTo(const TransferFailure& c, std::ostream* out) {
    *out << c.name;
}

class TransferFailureRule : public TransferPageTest,
                            public ::testing::WithParamInterface<TransferFailure> {
protected:
    CFtpTransfer& Transfer(Job job) {
        return job == Job::Firmware ? View()->m_dlgFirmware.m_transfer
                                    : View()->m_dlgConfigFile.m_transfer;
    }
    // The job as a person starts it; the box a failure brings is scripted after the job's own.
    void Run(Job job, const std::string& failureBox) {
        const std::string root = m_ftpPeer.RootDir() + "/";
        switch (job) {
        case Job::Restore:
            ASSERT_TRUE(kwr::test::WriteFile(root + "restore.dcf", "saved configuration\n"));
            m_driver.AnswerNextFileDialog((root + "restore.dcf").c_str());
            ASSERT_TRUE(Click(CConfigFileDlg::kBrowseId));
            ExpectBox("Load settings from file ?");
            break;
        case Job::Backup:
            m_driver.AnswerNextFileDialog((root + "backup.dcf").c_str());
            break;
        case Job::Firmware:
            ASSERT_TRUE(kwr::test::WriteFile(root + "fw.bin", "image"));
            ASSERT_TRUE(Type(2265, root + "fw.bin"));
            break;
        }
        if (!failureBox.empty())
            ExpectBox(failureBox);
        ASSERT_TRUE(Click(job == Job::Restore  ? CConfigFileDlg::kUpdateId
                          : job == Job::Backup ? CConfigFileDlg::kDownloadId
                                               : 2271));
    }
};

TEST_P(TransferFailureRule, EndsInItsErrorAndTheWaitEnds) {
    const TransferFailure& c = GetParam();
    StartWithServer();
    OpenWithHostServer(c.job == Job::Firmware ? "Firmware and SSL" : "Configuration File");
    CFtpTransfer& transfer = Transfer(c.job);
    if (!c.refused) {
        for (CSnmpCtrlBinding* pGroup : {transfer.m_pFtpGroup, transfer.m_pCommandGroup,
                                         transfer.m_pUpgradeGroup, transfer.m_pRestartGroup})
            pGroup->m_session.m_nTimeout = kShortTimeout;
    }
    ASSERT_TRUE(AddFault(c.refused ? "set-error " + c.failing + " 5" : "noreply " + c.failing));
    Run(c.job, c.box);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Status(), c.status);
    if (c.waitMs > 0) {
        // (The Firmware page gives the main window back before its box; the wait box stays.)
        EXPECT_NE(WaitBox(), nullptr);
        Advance(c.waitMs - 1);
        EXPECT_NE(WaitBox(), nullptr);
        Advance(1);
    }
    EXPECT_TRUE(Idle());
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Status(), c.status);
    if (!c.box.empty()) {
        EXPECT_EQ(LastBoxText(), c.box);
    }
    // Nothing follows the failed write.
    const std::vector<SetPdu> sets = Sets();
    ASSERT_FALSE(sets.empty());
    const SetPdu& last = sets.back();
    EXPECT_TRUE(std::any_of(last.begin(), last.end(), [&](const Varbind& vb) {
        return vb.oid == c.failing;
    })) << ::testing::PrintToString(sets);
}

const char kConnectFail[] = "Connect Server Fail! Please check FTP server and file name.";

INSTANTIATE_TEST_SUITE_P(
    Pages, TransferFailureRule,
    ::testing::Values(
        TransferFailure{"restoreFtpRefused", Job::Restore, kFtpRemoteFile, true, kGenErrText, "",
                        0},
        TransferFailure{"restoreFtpNever", Job::Restore, kFtpRemoteFile, false, kTimedOut, "", 0},
        TransferFailure{"restoreGetRefused", Job::Restore, kFtpCommand, true, kConnectFail,
                        "Write file fail!Please try again!"},
        TransferFailure{"restoreGetNever", Job::Restore, kFtpCommand, false, kConnectFail,
                        "Write file fail!Please try again!"},
        TransferFailure{"restoreConfigSaveRefused", Job::Restore, kFtpUpgrade, true,
                        "Upgrade file fail.", "Upgrade file fail!Please try again!"},
        TransferFailure{"restoreConfigSaveNever", Job::Restore, kFtpUpgrade, false,
                        "Upgrade file fail.", "Upgrade file fail!Please try again!"},
        // A refused reboot is reported and the wait ends soon; a reboot not answered may be a
        // device restarting already: the success stands and the reboot wait runs out.
        TransferFailure{"restoreRebootRefused", Job::Restore, kDeviceRestart, true, kGenErrText,
                        ""},
        TransferFailure{"restoreRebootNever", Job::Restore, kDeviceRestart, false,
                        "Upgrade configuration file success.", "", CConfigFileDlg::kRebootWaitMs},
        TransferFailure{"backupFtpRefused", Job::Backup, kFtpRemoteFile, true, kGenErrText, "", 0},
        TransferFailure{"backupPutRefused", Job::Backup, kFtpCommand, true, kConnectFail,
                        "Save file fail!Please try again!"},
        TransferFailure{"backupPutNever", Job::Backup, kFtpCommand, false, kConnectFail,
                        "Save file fail!Please try again!"},
        TransferFailure{"firmwareFtpRefused", Job::Firmware, kFtpRemoteFile, true, kGenErrText, "",
                        0},
        TransferFailure{"firmwareGetNever", Job::Firmware, kFtpCommand, false, kConnectFail,
                        "Write file fail!Please try again!"},
        TransferFailure{"firmwareUpdateRefused", Job::Firmware, kFtpUpgrade, true,
                        "Upgrade file fail.", "Upgrade file fail!Please try again!"},
        TransferFailure{"firmwareRebootRefused", Job::Firmware, kDeviceRestart, true, kGenErrText,
                        ""}),
    [](const ::testing::TestParamInfo<TransferFailure>& info) {
        return std::string(info.param.name);
    });

// ---- the System page's commands -----------------------------------------------------------------

struct SystemCommand {
    const char* name;
    int button;
    const char* confirmation;
    std::string failing;
    bool refused;
    std::string status;
    // How long after the press the wait ends (0: the command opens none).
    uint64_t waitMs;
};

void PrintTo(const SystemCommand& c, std::ostream* out) {
    *out << c.name;
}

class SystemCommandRule : public TransferPageTest,
                          public ::testing::WithParamInterface<SystemCommand> {};

TEST_P(SystemCommandRule, EndsInItsErrorAndTheWaitEnds) {
    const SystemCommand& c = GetParam();
    StartDevice({{}, {}, {"--restart-silence", "0"}});
    OpenWindow();
    GoTo("System");
    CSystemSettingsDlg& page = View()->m_dlgSystemSettings;
    if (!c.refused) {
        for (CSnmpCtrlBinding* pGroup : {page.m_pRestartGroup, page.m_pLanguagePackGroup})
            pGroup->m_session.m_nTimeout = kShortTimeout;
    }
    ASSERT_TRUE(AddFault(c.refused ? "set-error " + c.failing + " 5" : "noreply " + c.failing));
    ExpectBox(c.confirmation);
    ASSERT_TRUE(Click(c.button));
    // A restart writes the reboot 2 s after the press.
    const uint64_t writtenAfter =
        c.button == CSystemSettingsDlg::kRestartId ? CSystemSettingsDlg::kRestartDelayMs : 0;
    Advance(writtenAfter);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Status(), c.status);
    if (c.waitMs > 0) {
        EXPECT_TRUE(Waiting());
        Advance(c.waitMs - writtenAfter - 1);
        EXPECT_TRUE(Waiting());
        Advance(1);
    }
    EXPECT_TRUE(Idle());
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Status(), c.status);
    // Nothing follows the failed write (an unanswered one is sent twice): no reboot after a
    // reset that failed.
    const std::vector<SetPdu> sets = Sets();
    ASSERT_EQ(sets.size(), c.refused ? 1u : 2u) << ::testing::PrintToString(sets);
    for (const SetPdu& pdu : sets)
        EXPECT_EQ(pdu, (SetPdu{{c.failing, "2", "1"}}));
}

const char kRestartQuestion[] = "Device will reboot, continue?";
const char kResetQuestion[] = "Device will reboot and module will be disconnected, continue?";
const char kClearQuestion[] = "Clear the language pack?";
const std::string kLanguagePackClear = "1.3.6.1.4.1.171.10.37.44.4.2.5.0";

INSTANTIATE_TEST_SUITE_P(
    Pages, SystemCommandRule,
    ::testing::Values(
        // The restart's wait ends 50 s after the press when the reboot write fails.
        SystemCommand{"restartRefused", CSystemSettingsDlg::kRestartId, kRestartQuestion,
                      kDeviceRestart, true, kGenErrText, CSystemSettingsDlg::kWaitEndMs},
        SystemCommand{"restartNever", CSystemSettingsDlg::kRestartId, kRestartQuestion,
                      kDeviceRestart, false, kTimedOut, CSystemSettingsDlg::kWaitEndMs},
        SystemCommand{"resetRefused", CSystemSettingsDlg::kRestoreId, kResetQuestion,
                      kDeviceFactoryDefault, true, kGenErrText, 0},
        SystemCommand{"resetNever", CSystemSettingsDlg::kRestoreId, kResetQuestion,
                      kDeviceFactoryDefault, false, kTimedOut, 0},
        SystemCommand{"clearRefused", CSystemSettingsDlg::kClearId, kClearQuestion,
                      kLanguagePackClear, true, kGenErrText, 0},
        SystemCommand{"clearNever", CSystemSettingsDlg::kClearId, kClearQuestion,
                      kLanguagePackClear, false, kTimedOut, 0}),
    [](const ::testing::TestParamInfo<SystemCommand>& info) {
        return std::string(info.param.name);
    });

} // namespace
