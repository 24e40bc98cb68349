// The Intrusion page: nothing read until "Detect", the survey walked after its trigger, the AP
// list filtered by type, the classification of the checked rows in one set, the marking of new
// access points, and the action buttons back after a failed or slow action.
#include "tests/pages/page_test.h"

#include "pages/network/intrusion_dlg.h"
#include "platform/kits/xlistctrl.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

const std::string kSurvey = "1.3.6.1.4.1.171.10.37.44.3.4.4";
// Detect sets this to "1", and that is its only set.
const std::string kTrigger = kSurvey + ".1.0";

constexpr int kDetect = 1201;
constexpr int kFilter = 1430;
constexpr int kApList = 1182;
constexpr int kSetAsValid = 2798;
constexpr int kSetAsNeighborhood = 1297;
constexpr int kSetAsRogue = 1731;
constexpr int kSetAsNew = 1217;
constexpr int kMarkValid = 2799;
constexpr int kMarkRogue = 1287;
constexpr int kSave = 1190;
// These are disabled while an action is out and enabled again after it; the marking radios are
// checked separately.
const std::initializer_list<int> kActionButtons = {kDetect,     kSetAsValid, kSetAsNeighborhood,
                                                   kSetAsRogue, kSetAsNew,   kSave};

// The default data's survey (rows 1, 3 and 4), as the AP list shows it after "Detect".
const std::vector<std::string> kSurveyRows = {
    "1|[ ]|New|G|1|neighbour-a|02004B520A01|2026/01/15 10:00:00|Up",
    "3|[ ]|Rogue|N|6|rogue-ap|02004B520A03|2026/01/15 10:05:00|Up",
    "4|[ ]|Neighborhood|B|11|old-ap|02004B520A04|2026/01/14 22:30:00|Down",
};

// Builds the single PDU a classification sends: one varbind per row on the same object, with the
// row's index as the value, in the order given. Classify(".7.0", {"1", "3", "4"}) gives three
// varbinds on kSurvey + ".7.0" with values 1, 3 and 4.
SetPdu Classify(const std::string& object, std::initializer_list<const char*> indexes) {
    SetPdu pdu;
    for (const char* index : indexes)
        pdu.push_back({kSurvey + object, "2", index});
    return pdu;
}

class IntrusionPage : public PageTest {
protected:
    // Rows() checks this for null before use; Types() does not.
    CXListCtrl* List() { return Ctrl<CXListCtrl>(kApList); }
    CIntrusionDlg& Page() { return View()->m_dlgIntrusion; }
    // The AP list's rows, cells joined by '|', the check box as "[x]" or "[ ]".
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        CXListCtrl* list = List();
        for (int r = 0; list && r < list->GetItemCount(); ++r) {
            std::string row;
            // Column 1 is the check box and is read through GetCheckbox; the other eight are
            // copied as text.
            for (int c = 0; c < 9; ++c) {
                if (c)
                    row += "|";
                row += c == 1 ? (list->GetCheckbox(r, 1) == 1 ? "[x]" : "[ ]")
                              : list->GetItemText(r, c).str();
            }
            rows.push_back(row);
        }
        return rows;
    }
    // Column 2 holds the type, which is all the tests compare after a classification.
    std::vector<std::string> Types() {
        std::vector<std::string> types;
        for (int r = 0; r < List()->GetItemCount(); ++r)
            types.push_back(List()->GetItemText(r, 2).str());
        return types;
    }
    void ExpectEnabled(std::initializer_list<int> ids, bool enabled) {
        for (int id : ids)
            EXPECT_EQ(IsEnabled(id), enabled) << id;
    }
    // The trigger set from Detect is cleared, so later Sets() hold only the test's own actions.
    void OpenAndDetect() {
        OpenPage("Intrusion");
        ASSERT_TRUE(Click(kDetect));
        ASSERT_TRUE(WaitIdle());
        ClearSets();
    }
    void CheckRows(std::initializer_list<int> rows) {
        for (int r : rows)
            ASSERT_TRUE(m_driver.ClickListCheckbox(List(), r, 1));
    }
};

TEST_F(IntrusionPage, ShowingThePageAsksTheDeviceNothing) {
    UseSharedDevice();
    OpenWindow();
    const std::string before = Status();
    host::WindowAccess window = Window();
    int folder = 0;
    int item = 0;
    ASSERT_TRUE(window.FindBarItem("Intrusion", &folder, &item));
    ASSERT_TRUE(m_driver.ClickBarItem(window.Bar(), folder, item));
    // Showing the page through its bar item leaves no request outstanding and keeps the status
    // text.
    EXPECT_FALSE(window.RequestsOutstanding());
    EXPECT_FALSE(Page().IsBusy());
    EXPECT_EQ(Caption(), "Intrusion");
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Text(kFilter), "All");
    EXPECT_EQ(Status(), before);
    EXPECT_EQ(m_driver.Tick(Ctrl(kMarkRogue)), true);
    // Showing the page again chooses the first marking.
    GoTo("Intrusion");
    // Coming back to the page resets the marking to index 0, and the valid radio is checked again.
    EXPECT_EQ(Page().m_nRadioIndex, 0);
    EXPECT_EQ(Ctrl<CButton>(kMarkValid)->GetCheck(), BST_CHECKED);
}

TEST_F(IntrusionPage, DetectResetsTheFilterTriggersTheSurveyAndWalksIt) {
    OpenPage("Intrusion");
    ASSERT_TRUE(Pick(kFilter, "Valid"));
    ASSERT_TRUE(Click(kDetect));
    EXPECT_EQ(Status(), "Detecting, please wait...");
    // The filter goes back to "All" as soon as Detect is clicked, before the survey returns.
    EXPECT_EQ(Text(kFilter), "All");
    ExpectEnabled(kActionButtons, false);
    ASSERT_TRUE(WaitIdle());
    // Only the trigger is set; the rows come from the walk that follows, which adds nothing here.
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kTrigger, "2", "1"}}}));
    EXPECT_EQ(Rows(), kSurveyRows);
    ExpectEnabled(kActionButtons, true);
    ExpectEnabled({kMarkValid, kMarkRogue}, true);
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");
}

// In each case all three rows are checked and one PDU goes out with indexes 1, 3 and 4 in row
// order. A walk then rebuilds the list with every row of the new type.
TEST_F(IntrusionPage, TheCheckedRowsAreClassifiedInOneSetInRowOrder) {
    struct Case {
        int button;
        const char* object;
        const char* status;
        const char* type;
    };
    const Case cases[] = {
        {kSetAsRogue, ".7.0", "Set as Rogue, please wait...", "Rogue"},
        {kSetAsValid, ".5.0", "Set as Valid, please wait...", "Valid"},
        {kSetAsNeighborhood, ".6.0", "Set as Neighborhood, please wait...", "Neighborhood"},
        {kSetAsNew, ".8.0", "Set as New, please wait...", "New"},
    };
    OpenAndDetect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The previous case's walk cleared every check, so the rows are checked again each time.
        CheckRows({0, 1, 2});
        ASSERT_TRUE(Click(c.button));
        EXPECT_EQ(Status(), c.status);
        ASSERT_TRUE(WaitIdle());
        EXPECT_EQ(Sets(), std::vector<SetPdu>{Classify(c.object, {"1", "3", "4"})});
        EXPECT_EQ(Types(), (std::vector<std::string>{c.type, c.type, c.type}))
            << "the survey is walked again";
        EXPECT_EQ(List()->GetCheckbox(0, 1), 0) << "a rebuilt list has no row checked";
        ClearSets();
    }
}

TEST_F(IntrusionPage, WithoutACheckedRowTheButtonsSayNoEntryClick) {
    OpenAndDetect();
    // Save refuses like the classify buttons; none sends a set, and the buttons stay enabled
    // afterwards.
    for (int button : {kSetAsValid, kSetAsNeighborhood, kSetAsRogue, kSetAsNew, kSave}) {
        ExpectBox("No entry click!");
        ASSERT_TRUE(Click(button));
    }
    ASSERT_TRUE(WaitIdle());
    EXPECT_TRUE(Sets().empty());
    ExpectEnabled(kActionButtons, true);
}

TEST_F(IntrusionPage, MarkingChecksTheNewRowsAndSaveClassifiesThem) {
    OpenAndDetect();
    CheckRows({1});
    // Choosing a marking checks the rows of type New and clears the others, so the row checked by
    // hand (index 3, Rogue) loses its check.
    ASSERT_TRUE(m_driver.ClickRadio(Ctrl(kMarkValid)));
    EXPECT_EQ(Rows()[0].substr(0, 5), "1|[x]");
    EXPECT_EQ(Rows()[1].substr(0, 5), "3|[ ]") << "other types are cleared";
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), std::vector<SetPdu>{Classify(".5.0", {"1"})});

    // Back to New, then marked as rogue.
    CheckRows({0});
    // Index 1 goes back to New, so the rogue marking has a row to check.
    ASSERT_TRUE(Click(kSetAsNew));
    ASSERT_TRUE(WaitIdle());
    ClearSets();
    ASSERT_TRUE(m_driver.ClickRadio(Ctrl(kMarkRogue)));
    ASSERT_TRUE(Click(kSave));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets(), std::vector<SetPdu>{Classify(".7.0", {"1"})});
    // Indexes 1 and 3 are now Rogue and index 4 is still Neighborhood, so no New row remains.
    EXPECT_EQ(Types(), (std::vector<std::string>{"Rogue", "Rogue", "Neighborhood"}));

    // No new access point left: nothing to mark.
    ASSERT_TRUE(m_driver.ClickRadio(Ctrl(kMarkValid)));
    ExpectBox("No entry click!");
    ASSERT_TRUE(Click(kSave));
}

TEST_F(IntrusionPage, TheTypeFilterShowsOneTypeAndMarksOnlyForAllOrNew) {
    OpenAndDetect();
    // A filter other than "All" or "New" disables the marking radios but not the action buttons.
    ASSERT_TRUE(Pick(kFilter, "Rogue"));
    EXPECT_EQ(Rows(), std::vector<std::string>{kSurveyRows[1]});
    ExpectEnabled({kMarkValid, kMarkRogue}, false);
    ExpectEnabled(kActionButtons, true);
    ASSERT_TRUE(Pick(kFilter, "Valid"));
    // The survey has no Valid row, so this filter empties the list.
    EXPECT_TRUE(Rows().empty());
    ASSERT_TRUE(Pick(kFilter, "New"));
    EXPECT_EQ(Rows(), std::vector<std::string>{kSurveyRows[0]});
    ExpectEnabled({kMarkValid, kMarkRogue}, true);
    ASSERT_TRUE(Pick(kFilter, "All"));
    EXPECT_EQ(Rows(), kSurveyRows);
}

TEST_F(IntrusionPage, TheHeaderCheckBoxChecksAndClearsEveryRow) {
    OpenAndDetect();
    // Only column 1's header acts on the check boxes, and clicking it again clears them all.
    ASSERT_TRUE(m_driver.ClickListHeader(List(), 1));
    EXPECT_EQ(List()->GetHeaderCheckedState(1), XHEADERCTRL_CHECKED_IMAGE);
    EXPECT_EQ(Page().CountCheckedRows(), 3);
    ASSERT_TRUE(m_driver.ClickListHeader(List(), 2));
    EXPECT_EQ(Page().CountCheckedRows(), 3) << "another column's header changes nothing";
    ASSERT_TRUE(m_driver.ClickListHeader(List(), 1));
    EXPECT_EQ(List()->GetHeaderCheckedState(1), XHEADERCTRL_UNCHECKED_IMAGE);
    EXPECT_EQ(Page().CountCheckedRows(), 0);
}

TEST_F(IntrusionPage, AFailedSetGivesTheButtonsBackWithoutASurvey) {
    OpenAndDetect();
    // The Valid object fails with error 5: one set goes out, and no walk follows it.
    ASSERT_TRUE(AddFault("set-error " + kSurvey + ".5 5"));
    CheckRows({2});
    ASSERT_TRUE(Click(kSetAsValid));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Sets().size(), 1u);
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
    ExpectEnabled(kActionButtons, true);
    // The list was not rebuilt, so the row checked before the failure keeps its check.
    EXPECT_EQ(Rows()[2].substr(0, 5), "4|[x]") << "no walk rebuilt the list";
}

TEST_F(IntrusionPage, ASlowDeviceLeavesTheButtonsUsable) {
    OpenAndDetect();
    // Longer than a session's teardown waits for a reply, well within the action's time-out.
    ASSERT_TRUE(AddFault("delay " + kSurvey + ".7 6500"));
    CheckRows({0});
    ASSERT_TRUE(Click(kSetAsRogue));
    // While the delayed reply is out the buttons are disabled. Once it arrives the walk runs, the
    // types update, and the buttons come back.
    ExpectEnabled(kActionButtons, false);
    EXPECT_TRUE(Page().IsBusy()) << "the window stays open while the action is out";
    ASSERT_TRUE(WaitIdle());
    ExpectEnabled(kActionButtons, true);
    EXPECT_EQ(Types(), (std::vector<std::string>{"Rogue", "Rogue", "Neighborhood"}));
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");
}

} // namespace
