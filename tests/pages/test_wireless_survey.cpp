// The Wireless page's surveys: the site survey through the device's trigger and table of the AP
// mode (WDS or access points), the window held while it runs and given back at its end, failed
// and slow steps, and the MAC-clone survey with its empty addresses left out.
#include "tests/pages/page_test.h"

#include "pages/wireless/wireless_dlg.h"
#include "pages/wireless/wireless_settings_dlg.h"
#include "snmp/snmp_event_pump.h"
#include "tests/host/window_script_test.h"
#include "ui/main_frame.h"

namespace {

using namespace pagetest;

#define SURVEY "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1."
// The device value OpenInMode writes the chosen mode into. Its value alone decides which trigger
// and which table a scan uses: modes 2 and 3 take the WDS pair, and mode 4 takes the AP pair.
const std::string kApMode = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1";
// The set a Scan in mode 4 sends, with the value 1, before the table is walked.
const std::string kApTrigger = SURVEY "3.1.1.1.1";
// The set that modes 2 and 3 send instead of kApTrigger, also with the value 1.
const std::string kWdsTrigger = SURVEY "4.1.1.1.1";
// The table walked after the trigger. The fault in the failed-walk test points at the instance
// kApTable + ".1.3.3".
const std::string kApTable = SURVEY "3.2";
// With the value 1 here and 2 in kCloneSource, OpenWithManualClone gets a page whose clone Scan
// button can be clicked.
const std::string kCloneStatus = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.6.1.1.1.1";
const std::string kCloneSource = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.6.1.1.2.1";
// The only set a clone scan sends, with the value 1. Its failure stops the clone walk.
const std::string kCloneRefresh = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.6.1.1.4.1";

// Both ids come from the dialog class, so Click() presses the same controls that the page's
// handlers answer to.
constexpr int kScan = CWirelessSettingsDlg::kScanId;
constexpr int kCloneScan = CWirelessSettingsDlg::kCloneScanId;

// The default data's surveys as list 1881 shows them: running number, channel, signal (the WDS
// survey's mode), BSSID, security, SSID.
using Rows = std::vector<std::string>;
// Each row is six cells joined by "|" in the way RowsOf builds them. For example, "2|6|45|..." is
// row 2, channel 6, signal 45. The failed-walk test expects only the first two rows.
const Rows kApRows = {
    "1|1|70|02004B520501|None|neighbour-a",
    "2|6|45|02004B520502|WPA2-Personal|neighbour-b",
    "3|11|30|02004B520503|WEP|neighbour-c",
};
// In the WDS survey the third cell holds the mode (3 for both rows) where the AP survey shows a
// signal.
const Rows kWdsRows = {
    "1|6|3|02004B520601|None|wds-peer-a",
    "2|6|3|02004B520602|WEP|wds-peer-b",
};

// Reads each row's first nColumns cells in display order and joins them with "|", with no
// separator before the first cell. An empty list gives an empty vector. For example, the cells "1"
// and "02004B520701" with nColumns 2 become "1|02004B520701".
Rows RowsOf(CListCtrl& list, int nColumns) {
    Rows rows;
    for (int r = 0; r < list.GetItemCount(); ++r) {
        std::string row;
        for (int c = 0; c < nColumns; ++c)
            row += (c ? "|" : "") + list.GetItemText(r, c).str();
        rows.push_back(row);
    }
    return rows;
}

// Helpers over the global page dialogs g_dlgWireless and g_dlgWirelessSettings. Each test opens
// its own device through OpenInMode and then reads the dialogs' controls directly.
class WirelessSurvey : public PageTest {
protected:
    CWirelessSettingsDlg& Settings() { return g_dlgWirelessSettings; }
    // Six columns, to match the shape of kApRows and kWdsRows. CloneRows reads two columns: the
    // number and the address.
    Rows SurveyRows() { return RowsOf(Settings().m_lstSurvey, 6); }
    Rows CloneRows() { return RowsOf(Settings().m_lstClone, 2); }
    // Turns the BOOL into bool. A disabled frame is how a running site survey holds the window.
    bool FrameEnabled() { return Frame()->IsWindowEnabled() != FALSE; }
    // The window on the Wireless page of a device of its own in this AP mode (a dot11ApMode
    // value), its set log empty.
    void OpenInMode(int nMode, std::vector<DeviceValue> values = {},
                    std::vector<std::string> faults = {}) {
        // The AP mode goes in after the caller's values, so every device opened here has a mode
        // for the page to choose its survey by.
        values.push_back({kApMode, "2", std::to_string(nMode)});
        StartDevice({values, faults});
        OpenWindow();
        GoTo("Wireless");
        // Runs after the page has loaded, so that Sets() later shows only what a scan sent.
        ClearSets();
    }
    // What a finished survey leaves: the window, Save and Scan usable again.
    void ExpectWindowBack() {
        EXPECT_TRUE(FrameEnabled());
        EXPECT_TRUE(g_dlgWireless.m_btnSave.IsWindowEnabled());
        EXPECT_TRUE(Settings().m_btnScan.IsWindowEnabled());
        // Beyond the controls, the dialog's own busy flag must be released too.
        EXPECT_FALSE(g_dlgWireless.IsBusy());
    }
};

// ---- site survey -------------------------------------------------------------------------------

TEST_F(WirelessSurvey, TheApModeChoosesTheTriggerAndTheTable) {
    // One case per mode: the number written to the device, the text GetApModeText must show for
    // it, and the trigger and rows the scan must produce.
    struct Case {
        int nMode;
        const char* pszMode;
        std::string trigger;
        Rows rows;
    };
    const Case cases[] = {
        {2, "WDS with AP", kWdsTrigger, kWdsRows},
        {3, "WDS", kWdsTrigger, kWdsRows},
        {4, "Wireless Client", kApTrigger, kApRows},
    };
    for (const Case& c : cases) {
        // Labels each failure with the mode text, so a failure inside the loop shows which case
        // broke.
        SCOPED_TRACE(c.pszMode);
        OpenInMode(c.nMode);
        // Stops this case if the page shows a different mode, since the rest would then check the
        // wrong trigger.
        ASSERT_EQ(Settings().GetApModeText().str(), c.pszMode);
        ASSERT_TRUE(Click(kScan)) << Refusal();
        // The trigger is out: the window waits for the survey.
        EXPECT_EQ(Status(), "Detect...");
        EXPECT_FALSE(FrameEnabled());
        EXPECT_FALSE(g_dlgWireless.m_btnSave.IsWindowEnabled());
        EXPECT_FALSE(Settings().m_btnScan.IsWindowEnabled());
        EXPECT_FALSE(g_dlgWireless.m_cbBandSelector.IsWindowEnabled());
        ASSERT_TRUE(WaitIdle());
        // Exactly one PDU holding one varbind: the chosen trigger set to 1. The table walk adds no
        // sets.
        EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{c.trigger, "2", "1"}}}));
        EXPECT_EQ(SurveyRows(), c.rows);
        EXPECT_EQ(Status(), "Get OK.");
        EXPECT_TRUE(Settings().m_lstSurvey.IsWindowEnabled());
        ExpectWindowBack();
        // Unlike the other controls, the band selector stays off after the survey.
        EXPECT_FALSE(g_dlgWireless.m_cbBandSelector.IsWindowEnabled()) << "one band only";
        // Called by hand so that the next pass can start a fresh device. gtest calls TearDown once
        // more after the body returns.
        TearDown();
    }
}

TEST_F(WirelessSurvey, EverySurveyNumbersItsRowsFromOne) {
    OpenInMode(4);
    // Two scans in a row both give rows 1 to 3. The second scan replaces the first scan's rows
    // rather than appending rows 4 to 6.
    for (int nScan = 0; nScan < 2; ++nScan) {
        ASSERT_TRUE(Click(kScan)) << Refusal();
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(SurveyRows(), kApRows) << "scan " << nScan;
    }
    // A picked row fills the client's channel and SSID.
    ASSERT_TRUE(m_driver.ClickListRow(&Settings().m_lstSurvey, 1));
    EXPECT_EQ(Text(CWirelessSettingsDlg::kSsidId), "neighbour-b");
}

TEST_F(WirelessSurvey, TheScanButtonStaysOffWhileAnApModeChangeIsPending) {
    // With this extra device value the page opens with Scan disabled, which the next line checks.
    OpenInMode(4, {{SURVEY "1.1.38.1", "4", "changed"}});
    EXPECT_FALSE(IsEnabled(kScan));
    // Started as the Scan button would, had it been usable.
    g_dlgWireless.StartSiteSurvey(0);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(SurveyRows(), kApRows);
    EXPECT_TRUE(FrameEnabled());
    EXPECT_TRUE(g_dlgWireless.m_btnSave.IsWindowEnabled());
    // The survey's end gives back the frame and Save but leaves Scan off, as it found it.
    EXPECT_FALSE(Settings().m_btnScan.IsWindowEnabled());
}

TEST_F(WirelessSurvey, ASurveyKeepsAPassPhraseTheUserTyped) {
    // The same prefix as KWR_SECURITY in wireless_objects.h. The three instances below are kAuth,
    // kRekeyControl and kPassPhrase there.
    const std::string security = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.";
    OpenInMode(4, {{security + "1.1", "2", "6"},
                   {security + "29.1", "2", "0"},
                   {security + "4.1", "4", "device-pass"}});
    CString strShown;
    Settings().m_edPassPhrase.GetWindowText(strShown);
    // Checks the device's phrase first, so the final check proves that the typed text survived the
    // survey and that the edit was not simply left unchanged.
    ASSERT_EQ(strShown.str(), "device-pass");
    ASSERT_TRUE(Type(CWirelessSettingsDlg::kPassPhraseId, "typed-pass")) << Refusal();
    ASSERT_TRUE(Type(CWirelessSettingsDlg::kConfirmPassPhraseId, "typed-pass")) << Refusal();
    ASSERT_TRUE(Click(kScan));
    ASSERT_TRUE(WaitIdle());
    // After the survey, both edits still hold what was typed and not the phrase read from the
    // device.
    for (CWnd* pEdit : std::initializer_list<CWnd*>{&Settings().m_edPassPhrase,
                                                    &Settings().m_edConfirmPassPhrase}) {
        pEdit->GetWindowText(strShown);
        EXPECT_EQ(strShown.str(), "typed-pass");
    }
}

TEST_F(WirelessSurvey, AFailedTriggerGivesTheWindowBackWithItsError) {
    // The device answers the trigger's set with an error instead of starting the survey.
    OpenInMode(4, {}, {"set-error " + kApTrigger + " 5"});
    ASSERT_TRUE(Click(kScan));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kApTrigger, "2", "1"}}}));
    // Only the source tag of the message is checked, not its full text.
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
    // No walk follows a failed trigger, so the list stays empty.
    EXPECT_TRUE(SurveyRows().empty()) << "no walk after a failed trigger";
    ExpectWindowBack();
}

TEST_F(WirelessSurvey, AFailedWalkKeepsTheRowsReceivedAndGivesTheWindowBack) {
    // The read of the third row fails.
    OpenInMode(4, {}, {"get-error " + kApTable + ".1.3.3 5"});
    // The error box is registered before the click that raises it.
    ExpectBox(kGenErrBox);
    ASSERT_TRUE(Click(kScan));
    ASSERT_TRUE(WaitIdle());
    // Rows(begin, begin + 2) is the first two expected rows, the ones received before the failing
    // read.
    EXPECT_EQ(SurveyRows(), Rows(kApRows.begin(), kApRows.begin() + 2));
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
    ExpectWindowBack();
}

TEST_F(WirelessSurvey, ATriggerThatCannotStartGivesTheWindowBack) {
    OpenInMode(4);
    // New sessions take a target no request can start with (SNMPv3 without its security model).
    SnmpSessionDefaults& defaults = GetSnmpSessionDefaults();
    const SnmpSessionDefaults saved = defaults;
    defaults.nVersion = 3;
    defaults.nSecurityModel = 1;
    const bool bClicked = Click(kScan);
    defaults = saved;
    ASSERT_TRUE(bClicked);
    ASSERT_TRUE(WaitIdle());
    // The request never started, so nothing reached the device.
    EXPECT_TRUE(Sets().empty());
    EXPECT_EQ(Status(), "(SNMPv3) Unsupported Security Model!");
    ExpectWindowBack();
}

TEST_F(WirelessSurvey, AWalkThatCannotStartGivesTheWindowBack) {
    OpenInMode(4);
    // A list the session cannot walk: the start of the walk throws.
    g_dlgWireless.m_pApSurveyGroup->m_session.m_varList.SetItemType(-1);
    ASSERT_TRUE(Click(kScan));
    ASSERT_TRUE(WaitIdle());
    // The single set is the trigger, which went out before the walk failed.
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_EQ(Status(), "(VrSNMP++) Bad item type of SNMP variable list!");
    ExpectWindowBack();
}

TEST_F(WirelessSurvey, ASlowDeviceLeavesTheWindowUsable) {
    // The trigger's reply comes later than a session's teardown waits for one, well within the
    // trigger's own time-out.
    OpenInMode(4, {}, {"delay " + kApTrigger + " 6500"});
    ASSERT_TRUE(Click(kScan));
    // Checked straight after the click, while the delayed reply is still out.
    EXPECT_FALSE(FrameEnabled());
    EXPECT_TRUE(g_dlgWireless.IsBusy()) << "the window stays open while the trigger is out";
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kApTrigger, "2", "1"}}}));
    // The late reply still leads to the full walk and all three rows.
    EXPECT_EQ(SurveyRows(), kApRows);
    EXPECT_EQ(Status(), "Get OK.");
    ExpectWindowBack();
}

// ---- MAC-clone survey --------------------------------------------------------------------------

class CloneSurvey : public WirelessSurvey {
protected:
    // A client with manual MAC cloning on, so its clone Scan button is usable.
    void OpenWithManualClone(std::vector<std::string> faults = {}) {
        // Mode 4 with the two clone values that make the clone Scan button usable. Faults are
        // passed through to the device.
        OpenInMode(4, {{kCloneStatus, "2", "1"}, {kCloneSource, "2", "2"}}, faults);
    }
};

TEST_F(CloneSurvey, ListsTheSeenAddressesButTheEmptyOnesAndAPickedRowFillsTheMac) {
    OpenWithManualClone();
    ASSERT_TRUE(Click(kCloneScan)) << Refusal();
    // Unlike the site survey, the clone scan leaves the frame enabled while it runs.
    EXPECT_TRUE(FrameEnabled()) << "the clone scan holds no window";
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kCloneRefresh, "2", "1"}}}));
    // The rows are numbered 1 and 2 over the rows shown, not by the addresses' positions in the
    // device.
    EXPECT_EQ(CloneRows(), (Rows{"1|02004B520701", "2|02004B520703"}));
    // The clone scan ends with a different status text from the site survey's "Get OK.".
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");
    EXPECT_TRUE(Settings().m_btnCloneScan.IsWindowEnabled());

    // Row index 1 holds "02004B520703". The MAC edit shows it in colon-separated pairs,
    // 02:00:4B:52:07:03, and the index edit shows the row's number, "2".
    ASSERT_TRUE(m_driver.ClickListRow(&Settings().m_lstClone, 1));
    EXPECT_EQ(Text(CWirelessSettingsDlg::kCloneMacId), "02:00:4B:52:07:03");
    CString strIndex;
    Settings().m_edCloneIndex.GetWindowText(strIndex);
    EXPECT_EQ(strIndex.str(), "2");

    // A second scan lists the same rows again, numbered from one.
    ASSERT_TRUE(Click(kCloneScan));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(CloneRows(), (Rows{"1|02004B520701", "2|02004B520703"}));
}

TEST_F(CloneSurvey, AWalkThatCannotStartSaysSoAndGivesTheButtonBack) {
    OpenWithManualClone();
    // The same item-type trick as in the site survey test, here applied to the clone group's
    // session.
    g_dlgWireless.m_pCloneSurveyGroup->m_session.m_varList.SetItemType(-1);
    ASSERT_TRUE(Click(kCloneScan));
    ASSERT_TRUE(WaitIdle());
    // The status text must match exactly as the page writes it.
    EXPECT_EQ(Status(), "req2CloneSurvery->Get is error!");
    EXPECT_TRUE(Settings().m_btnCloneScan.IsWindowEnabled());
}

TEST_F(CloneSurvey, AFailedRefreshShowsItsErrorAndWalksNothing) {
    // The refresh set fails, so no clone walk follows.
    OpenWithManualClone({"set-error " + kCloneRefresh + " 5"});
    ASSERT_TRUE(Click(kCloneScan));
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
    EXPECT_TRUE(CloneRows().empty());
    EXPECT_TRUE(Settings().m_btnCloneScan.IsWindowEnabled());
}

// ---- plughost window --script ------------------------------------------------------------------

class WirelessSurveyScript : public kwr::test::WindowScriptTest {};

TEST_F(WirelessSurveyScript, ScansForAccessPointsAndClonesAnAddressAsAPersonWould) {
    // Device values in "oid|type|value" form: mode 4 plus the two clone values that
    // OpenWithManualClone writes.
    StartDevice({kApMode + "|2|4", kCloneStatus + "|2|1", kCloneSource + "|2|2"});
    // The script opens the page and scans, picks row 2 of list 1881, clicks 2971, waits, picks row
    // 0 of list 1174 and dumps the window.
    const kwr::test::RunResult r = RunScript("page Wireless\n"
                                             "wait\n"
                                             "click 2139\n"
                                             "wait\n"
                                             "row 1881 2\n"
                                             "click 2971\n"
                                             "wait\n"
                                             "row 1174 0\n"
                                             "dump\n");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    // Each status must appear somewhere in the output. Their order is not checked, and each text
    // is spelled exactly as the page shows it.
    for (const char* line : {"status: Detect...", "status: Reresh...", "status: Get OK.",
                             "status: Scanning...", "status: Refresh...", "status: (VrSNMP++) Ok!"})
        EXPECT_TRUE(Has(r, line)) << line << "\n" << r.out;
    // Index 2, counted from zero, is the third AP row, neighbour-c. The dump separates its cells
    // with " | ".
    EXPECT_TRUE(Has(r, "    row 2 [selected]: 3 | 11 | 30 | 02004B520503 | WEP | neighbour-c"))
        << r.out;
    // Control #1024 holds the address from row 0 of list 1174, in colon form.
    EXPECT_NE(r.out.find("#1024 \"02:00:4B:52:07:01\""), std::string::npos) << r.out;
    const auto sets = m_device->Sets();
    // Exactly two sets, in order: the site survey trigger, then the clone refresh.
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].varbinds, (std::vector<std::string>{kApTrigger + "|2|1"}));
    EXPECT_EQ(sets[1].varbinds, (std::vector<std::string>{kCloneRefresh + "|2|1"}));
}

} // namespace
