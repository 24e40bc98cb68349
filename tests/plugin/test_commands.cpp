// Device commands (PlugCmdAPI) and the direct system command against the simulated device.

#include <algorithm>

#include "snmp/snmp_session.h"
#include "tests/plugin/plugin_fixture.h"

namespace plugtest {
namespace {

// OID prefix of the objects the backup, restore and firmware-update commands set; tests find
// set-log lines by this prefix plus a suffix.
const char kFtp[] = "1.3.6.1.4.1.171.10.37.44.4.3.3";

// Filled by either OnResult or OnSurvey. calls counts deliveries so a test can demand exactly one,
// and count stays -1 until a survey callback arrives.
struct ResultCall {
    int calls = 0;
    StatusCopy status;
    std::string result;
    bool nullFirst = false;
    int count = -1;
    std::vector<std::vector<std::string>> rows;
};

void OnResult(PlugStatusInfo* status, const char* result, void* user) {
    auto* call = static_cast<ResultCall*>(user);
    ++call->calls;
    call->status = CopyStatus(status);
    // A null result is stored as "(null)", so a test can tell a missing result from an empty one.
    call->result = result ? result : "(null)";
}

// Copies a survey delivery: whether the first argument was null, the status, and each row's seven
// texts in field order, so rows[i][4] is the mode text.
void OnSurvey(void* first, PlugStatusInfo* status, int count, PlugRogueApInfo** rows, void* user) {
    auto* call = static_cast<ResultCall*>(user);
    ++call->calls;
    call->nullFirst = first == nullptr;
    call->status = CopyStatus(status);
    call->count = count;
    // Rows are read only up to count; with count 0 the rows pointer is never touched.
    for (int i = 0; i < count; ++i) {
        const PlugRogueApInfo* r = rows[i];
        call->rows.push_back({r->pszType, r->pszChannel, r->pszBssid, r->pszNotSupported,
                              r->pszMode, r->pszSsid, r->pszNotSupportedValue});
    }
}

// api is needed because list items are read through the module's export table rather than
// directly.
struct QueryCall {
    int calls = 0;
    int code = -1;
    void* user = nullptr;
    std::vector<std::pair<std::string, std::string>> items;
    const host::PlugApi* api = nullptr;
};

void OnDeviceQuery(SnmpResult* result, CSnmpVarList* list, void* user) {
    auto* call = static_cast<QueryCall*>(user);
    ++call->calls;
    call->code = result->nCode;
    // Every item the list holds is copied, including on a failed reply, which the tests expect to
    // still hold eight items.
    for (int i = 0; i < host::VarListItemCount(list); ++i)
        call->items.push_back(host::VarListItem(*call->api, list, i));
}

class DeviceCommands : public ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        StartDevice();
        SetParameters("127.0.0.1", 100);
    }

    // The set PDUs that carried the OID prefix.
    // The set PDUs (from the first'th on) that carried the text.
    std::vector<std::string> SetsWith(const std::string& part, size_t first = 0) {
        std::vector<std::string> lines;
        const auto all = Sets();
        // first lets a loop skip lines from earlier iterations: with first 3 the scan starts at
        // the fourth line. An empty part matches every line, since find of an empty string returns
        // 0.
        for (size_t i = first; i < all.size(); ++i)
            if (all[i].find(part) != std::string::npos)
                lines.push_back(all[i]);
        return lines;
    }

    // The callback travels as void*, so the caller must pass the shape the command uses: OnSurvey
    // for commands 0 and 3, OnDeviceQuery for 2, OnResult for the others.
    int Cmd(int command, const char* device, const char* argument, void* user, void* callback) {
        return Api().CmdAPI(command, device, argument, user, callback);
    }
};

TEST_F(DeviceCommands, SurveyDeliversEveryAccessPointOnce) {
    ResultCall call;
    // The command returns 0 at once; the result arrives later through the message loop, which
    // PumpUntil drives.
    EXPECT_EQ(Cmd(0, "127.0.0.1", "", &call, reinterpret_cast<void*>(&OnSurvey)), 0);
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    // Pumping 200 ms more after the first delivery gives a duplicate callback the chance to show
    // up before calls is checked.
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(call.calls, 1);
    EXPECT_TRUE(call.nullFirst);
    EXPECT_EQ(call.status.nFailed, 0);
    EXPECT_EQ(call.status.model, "KWR-5170");
    EXPECT_EQ(call.status.device, "127.0.0.1");
    ASSERT_EQ(call.count, 3);
    const std::vector<std::string> first = {"new", "1",           "02004B520A01",  "Not Suport",
                                            "G",   "neighbour-a", "(Not Suport) 0"};
    EXPECT_EQ(call.rows[0], first);
    EXPECT_EQ(call.rows[1][0], "rogue");
    EXPECT_EQ(call.rows[2][4], "B");
}

TEST_F(DeviceCommands, SurveyRefusedByTheDeviceReportsTheFailure) {
    // Sets of the named object get an error reply, so the survey's set step is refused before any
    // table is read.
    ASSERT_TRUE(Device().ControlOk("fault add set-error 1.3.6.1.4.1.171.10.37.44.3.4.4.1 5"));
    ResultCall call;
    Cmd(0, "127.0.0.1", "", &call, reinterpret_cast<void*>(&OnSurvey));
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    EXPECT_EQ(call.status.nFailed, 1);
    EXPECT_FALSE(call.status.message.empty());
    // A refused survey hands over no rows: count is 0 rather than the -1 left when no callback
    // came.
    EXPECT_EQ(call.count, 0);
}

TEST_F(DeviceCommands, SurveyWalkThatFailsForgetsItsRowsAndReportsTheFailure) {
    // Replies of the survey table lose a binding: the walk's reply is a failure.
    ASSERT_TRUE(Device().ControlOk("fault add truncate 1.3.6.1.4.1.171.10.37.44.3.4.4.4.1.9"));
    ResultCall call;
    Cmd(0, "127.0.0.1", "", &call, reinterpret_cast<void*>(&OnSurvey));
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_EQ(call.calls, 1);
    EXPECT_EQ(call.status.nFailed, 1);
    EXPECT_FALSE(call.status.message.empty());
    EXPECT_EQ(call.status.model, "KWR-5170");
    EXPECT_EQ(call.count, 0);
}

TEST_F(DeviceCommands, MacQueryHandsBackTheArgumentAndTheMac) {
    QueryCall call;
    call.api = &Api();
    // The argument text comes back unchanged as the last of the eight items.
    Cmd(2, "127.0.0.1", "host-text", &call, reinterpret_cast<void*>(&OnDeviceQuery));
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    EXPECT_EQ(call.code, 0);
    ASSERT_EQ(call.items.size(), 8u);
    EXPECT_EQ(call.items[0].first, "System Description");
    EXPECT_EQ(call.items[6].first, "ifPhysAddress");
    EXPECT_EQ(call.items[6].second, "02004B517000");
    EXPECT_EQ(call.items[7].second, "host-text");
}

TEST_F(DeviceCommands, MacQueryReportsAFailedReplyToo) {
    QueryCall call;
    call.api = &Api();
    ASSERT_TRUE(Device().ControlOk("fault add get-error 1.3.6.1.4.1.171.10.37.44.2.1.1 5"));
    Cmd(2, "127.0.0.1", "abc", &call, reinterpret_cast<void*>(&OnDeviceQuery));
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    // A failed reply still delivers all eight items, with the argument last.
    EXPECT_NE(call.code, 0);
    ASSERT_EQ(call.items.size(), 8u);
    EXPECT_EQ(call.items[7].second, "abc");
}

TEST_F(DeviceCommands, ConfigurationBackupPointsTheFtpUserAtTheFolder) {
    CFTPServer ftp;
    // The user's home starts at another folder, so the test sees the command move it.
    ftp.AddUser("ftpuser", "ftp-secret", "/srv/other");
    ftp.SetIpAddress("127.0.0.9");
    Api().SetFtpServer(&ftp);
    ResultCall call;
    // The argument is "mask|folder". The folder's trailing slash is dropped when it becomes the
    // home: "/srv/backup/" becomes "/srv/backup".
    Cmd(3, "127.0.0.1", "255.0.0.0|/srv/backup/", &call, reinterpret_cast<void*>(&OnSurvey));
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    EXPECT_EQ(call.status.nFailed, 0);
    EXPECT_EQ(call.status.message, "OK!");
    EXPECT_EQ(call.status.device, "127.0.0.1");
    EXPECT_FALSE(call.status.hasModel);
    CString home;
    ftp.GetHomeDir("ftpuser", home);
    EXPECT_STREQ(home, "/srv/backup");
    const auto sets = SetsWith(std::string(kFtp) + ".5");
    // All the FTP objects travel in a single set PDU, so exactly one line carries the prefix plus
    // ".5".
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_NE(sets[0].find(std::string(kFtp) + ".1.0|64|127.0.0.9"), std::string::npos);
    EXPECT_NE(sets[0].find(std::string(kFtp) + ".3.0|4|ftpuser"), std::string::npos);
    EXPECT_NE(sets[0].find(std::string(kFtp) + ".5.0|4|127.0.0.1.dcf"), std::string::npos);
    EXPECT_NE(sets[0].find(std::string(kFtp) + ".8.0|2|3"), std::string::npos);
    EXPECT_NE(sets[0].find(std::string(kFtp) + ".7.0|2|3"), std::string::npos);
}

TEST_F(DeviceCommands, ConfigurationBackupWithoutServerAddressNamesThePcAddress) {
    CFTPServer ftp;
    ftp.AddUser("ftpuser", "ftp-secret", "/srv/backup");
    ftp.SetIpAddress("0.0.0.0");
    Api().SetFtpServer(&ftp);
    ResultCall call;
    Cmd(3, "127.0.0.1", "255.0.0.0|/srv/backup/", &call, reinterpret_cast<void*>(&OnSurvey));
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    const auto sets = SetsWith(std::string(kFtp) + ".5");
    ASSERT_EQ(sets.size(), 1u);
    // The loopback interface is the PC's address in the device's network.
    EXPECT_NE(sets[0].find(std::string(kFtp) + ".1.0|64|127.0.0.1"), std::string::npos);
}

TEST_F(DeviceCommands, ConfigurationRestoreSendsTheBareFileNameAndGet) {
    CFTPServer ftp;
    ftp.AddUser("ftpuser", "ftp-secret", "/srv/other");
    ftp.SetIpAddress("127.0.0.9");
    Api().SetFtpServer(&ftp);
    ResultCall call;
    // For a restore the argument's path ends in the file: its folder becomes the user's home and
    // only the bare name "ap1.dcf" is sent.
    Cmd(6, "127.0.0.1", "255.0.0.0|/srv/backup/ap1.dcf", &call, reinterpret_cast<void*>(&OnResult));
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    EXPECT_EQ(call.status.nFailed, 0);
    const auto sets = SetsWith(std::string(kFtp) + ".5");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_NE(sets[0].find(std::string(kFtp) + ".5.0|4|ap1.dcf"), std::string::npos);
    EXPECT_NE(sets[0].find(std::string(kFtp) + ".7.0|2|2"), std::string::npos);
    // Unlike a backup, the restore's set carries no ".8.0" object.
    EXPECT_EQ(sets[0].find(std::string(kFtp) + ".8.0"), std::string::npos);
    CString home;
    ftp.GetHomeDir("ftpuser", home);
    EXPECT_STREQ(home, "/srv/backup");
}

TEST_F(DeviceCommands, BackupAndRestoreWithoutFtpServerSendEmptySettings) {
    Api().SetFtpServer(nullptr);
    for (int command : {3, 6}) {
        // before is taken per command, so the second pass ignores the set the first pass produced.
        const size_t before = Sets().size();
        ResultCall call;
        Cmd(command, "127.0.0.1", "255.0.0.0|/srv/backup/a.dcf", &call,
            reinterpret_cast<void*>(command == 3 ? reinterpret_cast<void*>(&OnSurvey)
                                                 : reinterpret_cast<void*>(&OnResult)));
        ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; })) << command;
        const auto sets = SetsWith(std::string(kFtp) + ".5", before);
        ASSERT_EQ(sets.size(), 1u) << command;
        EXPECT_NE(sets[0].find(std::string(kFtp) + ".1.0|64|0.0.0.0"), std::string::npos);
        // With no FTP server, the user object is sent as a single tab character and the address as
        // 0.0.0.0.
        EXPECT_NE(sets[0].find(std::string(kFtp) + ".3.0|4|\t"), std::string::npos);
    }
}

TEST_F(DeviceCommands, FirmwareVersionComesAsTheResultText) {
    ResultCall call;
    Cmd(5, "127.0.0.1", "", &call, reinterpret_cast<void*>(&OnResult));
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    EXPECT_EQ(call.status.nFailed, 0);
    EXPECT_FALSE(call.status.hasMessage);
    // The version comes back as the result text, with no status message.
    EXPECT_EQ(call.result, "v1.00r03");
}

TEST_F(DeviceCommands, FirmwareUpdateTriggerSendsOneSetAndNamesTheModel) {
    ResultCall call;
    Cmd(7, "127.0.0.1", "", &call, reinterpret_cast<void*>(&OnResult));
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    EXPECT_EQ(call.status.nFailed, 0);
    EXPECT_EQ(call.status.model, "KWR-5170");
    EXPECT_EQ(call.result, "");
    // The update trigger is one set that carries the ".8.0" object with the value 1.
    const auto sets = SetsWith(std::string(kFtp) + ".8.0|2|1");
    EXPECT_EQ(sets.size(), 1u);
}

TEST_F(DeviceCommands, RestartSendsDeviceRestartAlone) {
    ResultCall call;
    Cmd(8, "127.0.0.1", "", &call, reinterpret_cast<void*>(&OnResult));
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    EXPECT_EQ(call.status.nFailed, 0);
    EXPECT_FALSE(call.status.hasMessage);
    const auto sets = SetsWith("1.3.6.1.4.1.171.10.37.44.4.2.1.0|2|1");
    ASSERT_EQ(sets.size(), 1u);
    // A restart sets only the ".4.2.1.0" object; no line carries ".4.2.2".
    EXPECT_EQ(sets[0].find("1.3.6.1.4.1.171.10.37.44.4.2.2"), std::string::npos);
}

// A device that refuses a command: the host hears of the failure with the translated text, never
// of a success.
TEST_F(DeviceCommands, RefusedCommandsReportTheTranslatedText) {
    const std::string genErr = "(SNMP) Cannot perform operation, General Error!";
    struct Case {
        int command;
        std::string fault;
        bool surveyCallback; // command 3 reports through the survey callback
        bool model;          // the status names the model
        const char* result;  // the result text (null: none is handed over)
    };
    const std::string refuseFtp = std::string("fault add set-error ") + kFtp + " 5";
    // Command 3 reports through the survey callback with no rows, 5 is refused on a get and hands
    // back an empty result, 6 also hands back the error text as its result, and only 7 names the
    // model.
    const Case kCases[] = {
        {3, refuseFtp, true, false, nullptr},
        {5, "fault add get-error 1.3.6.1.4.1.171.10.37.44.5.1.1 5", false, false, ""},
        {6, refuseFtp, false, false, genErr.c_str()},
        {7, refuseFtp, false, true, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.command);
        // Clearing faults first keeps each case's fault from piling onto the previous one's.
        ASSERT_TRUE(Device().ControlOk("fault clear"));
        ASSERT_TRUE(Device().ControlOk(c.fault));
        ResultCall call;
        Cmd(c.command, "127.0.0.1", "255.0.0.0|/srv/backup/a.dcf", &call,
            c.surveyCallback ? reinterpret_cast<void*>(&OnSurvey)
                             : reinterpret_cast<void*>(&OnResult));
        ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
        EXPECT_EQ(call.calls, 1);
        EXPECT_EQ(call.status.nFailed, 1);
        EXPECT_EQ(call.status.message, genErr);
        EXPECT_EQ(call.status.device, "127.0.0.1");
        EXPECT_EQ(call.status.hasModel, c.model);
        if (c.surveyCallback) {
            EXPECT_EQ(call.count, 0);
        } else {
            EXPECT_EQ(call.result, c.result);
        }
    }
}

TEST_F(DeviceCommands, CommandsWithoutWorkReturnZeroAndCallNothing) {
    // Commands 1, 4 and 10, and an out-of-range -1, each return 0 and raise no callback within 100
    // ms, and no set reaches the device during the whole loop.
    for (int command : {1, 4, 10, -1}) {
        ResultCall call;
        EXPECT_EQ(Cmd(command, "127.0.0.1", "", &call, reinterpret_cast<void*>(&OnResult)), 0)
            << command;
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
        EXPECT_EQ(call.calls, 0) << command;
    }
    EXPECT_TRUE(Sets().empty());
}

TEST_F(DeviceCommands, OverlappingCommandsKeepTheirOwnCallbacks) {
    ResultCall first, second;
    Cmd(5, "127.0.0.1", "", &first, reinterpret_cast<void*>(&OnResult));
    // Both commands are pending at once; each callback must land in its own user data, checked by
    // one delivery for each.
    Cmd(5, "127.0.0.1", "", &second, reinterpret_cast<void*>(&OnResult));
    ASSERT_TRUE(PumpUntil([&] { return first.calls > 0 && second.calls > 0; }));
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(first.result, "v1.00r03");
}

TEST_F(DeviceCommands, InvalidAddressLeavesAsTheModulesException) {
    ResultCall call;
    const ThrownFailure failure =
        CatchFailure([&] { Cmd(8, "999.1.1.1", "", &call, reinterpret_cast<void*>(&OnResult)); });
    EXPECT_TRUE(failure.thrown);
    EXPECT_EQ(failure.code, -509);
    EXPECT_FALSE(failure.text.empty());
    EXPECT_EQ(call.calls, 0);
}

TEST_F(DeviceCommands, RefusedRestartReportsFailureWithoutText) {
    ASSERT_TRUE(Device().ControlOk("fault add set-error 1.3.6.1.4.1.171.10.37.44.4.2 5"));
    ResultCall call;
    Cmd(8, "127.0.0.1", "", &call, reinterpret_cast<void*>(&OnResult));
    ASSERT_TRUE(PumpUntil([&] { return call.calls > 0; }));
    EXPECT_EQ(call.status.nFailed, 1);
    // A refused restart sets nFailed but hands over no message text, unlike the other refused
    // commands, which carry the translated text.
    EXPECT_FALSE(call.status.hasMessage);
    EXPECT_EQ(call.status.device, "127.0.0.1");
    EXPECT_EQ(call.result, "");
}

// ---- the direct system command ----

TEST_F(DeviceCommands, SystemCommandSendsTheMarkedObject) {
    struct Case {
        int type;
        const char* expected; // null: nothing is sent
    };
    // Types 1 and 3 set ".4.2.1.0" and type 2 sets ".4.2.2.0"; types 0 and 4 send nothing. Every
    // type returns 0.
    const Case kCases[] = {
        {1, "1.3.6.1.4.1.171.10.37.44.4.2.1.0|2|1"},
        {3, "1.3.6.1.4.1.171.10.37.44.4.2.1.0|2|1"},
        {2, "1.3.6.1.4.1.171.10.37.44.4.2.2.0|2|1"},
        {0, nullptr},
        {4, nullptr},
    };
    for (const Case& c : kCases) {
        const size_t before = Sets().size();
        // A restart keeps the device silent for a while; the simulated one is told to be brief.
        ASSERT_TRUE(Device().ControlOk("restart-silence 0"));
        EXPECT_EQ(Api().SystemCmd("127.0.0.1", c.type), 0) << c.type;
        // With an empty part, every set since before counts, so any stray set from types 0 or 4
        // would show up.
        const auto sets = SetsWith("", before);
        if (c.expected == nullptr) {
            EXPECT_TRUE(sets.empty()) << c.type << ::testing::PrintToString(sets);
            continue;
        }
        // A device still restarting may make the request go out twice.
        ASSERT_FALSE(sets.empty()) << c.type;
        // Every line must carry the expected object, so a repeated request passes while a
        // different object fails.
        for (const std::string& line : sets)
            EXPECT_NE(line.find(c.expected), std::string::npos) << c.type << line;
    }
}

TEST_F(DeviceCommands, SystemCommandFailuresLeaveAsTheModulesException) {
    const ThrownFailure invalid = CatchFailure([&] { Api().SystemCmd("999.1.1.1", 1); });
    EXPECT_TRUE(invalid.thrown);
    EXPECT_EQ(invalid.code, -509);

    // The device does not answer wrong communities, so the request ends in the time-out exception,
    // code -405, rather than a refusal.
    SetParameters("127.0.0.1", 100, "wrong", "wrong");
    const ThrownFailure timeout = CatchFailure([&] { Api().SystemCmd("127.0.0.1", 1); });
    EXPECT_TRUE(timeout.thrown);
    EXPECT_EQ(timeout.code, -405);
}

} // namespace
} // namespace plugtest
