// The WDS Information page: the title with the channel and the decoded frequency, the trigger
// that makes the device build its WDS table, the peers shown from it (free slots left out, blank
// cells for values a peer has not given), and the refresh's failures.
#include "tests/pages/page_test.h"

#include "pages/admin/wds_info_dlg.h"
#include "platform/resources.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

// The set that makes the device build its WDS table; each refresh writes it as integer 1, and the
// tests count refreshes by the writes to it.
const std::string kTrigger = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.1.1.1.1";
// Column 9 holds a peer's status: the default device's peers are rows 1 and 3, and a row whose
// status is "empty" is a free slot.
const std::string kPeer = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.5.2.1."; // + column.row
const std::string kFrequency = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.10.1";
const std::string kChannel = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.3.1";

constexpr int kTitle = 2301;
constexpr int kCount = 2291;
constexpr int kRefresh = 2343;

// The title joins these two values: channel 11 and frequency "2.462" give "Channel: 11
// (2.462GHZ)".
const DeviceSetup kDevice = {{{kFrequency, "4", "2.462"}, {kChannel, "2", "11"}}};

class WdsInformationPage : public pagetest::PageTest {
protected:
    CWdsInfoDlg& Page() { return View()->m_dlgWdsInfo; }
    // Reads every list item's five cells, in list order, as one row each, so a test compares the
    // list as a whole.
    std::vector<std::vector<std::string>> Rows() {
        std::vector<std::vector<std::string>> rows;
        CListCtrl& list = Page().m_lstPeers;
        for (int i = 0; i < list.GetItemCount(); ++i) {
            std::vector<std::string> row;
            for (int j = 0; j < 5; ++j)
                row.push_back(list.GetItemText(i, j).str());
            rows.push_back(row);
        }
        return rows;
    }
    // The set log after a single refresh: one PDU carrying only the trigger.
    static const std::vector<SetPdu>& OneTrigger() {
        static const std::vector<SetPdu> sets = {{{kTrigger, "2", "1"}}};
        return sets;
    }
};

TEST_F(WdsInformationPage, ShowsThePeersUnderTheChannelAndFrequency) {
    StartDevice(kDevice);
    OpenWindow();
    GoTo("WDS Information");
    EXPECT_EQ(Caption(), "WDS Information");
    EXPECT_EQ(Text(kTitle), "WDS Information Channel: 11 (2.462GHZ)");
    // The free slot (status "empty") is left out.
    EXPECT_EQ(Rows(), (std::vector<std::vector<std::string>>{
                          {"ap-east", "02004B520401", "Open System", "60 %", "Connected"},
                          {"ap-west", "02004B520403", "WPA2-Personal", "40 %", "Disconnected"}}));
    // The count control stays hidden but still holds the number of listed peers.
    EXPECT_FALSE(IsShown(kCount));
    EXPECT_EQ(Text(kCount), "2");
    // Opening the page refreshes it once, so exactly one trigger was written.
    EXPECT_EQ(Sets(), OneTrigger());
    EXPECT_EQ(Status(), "(VrSNMP++) Ok!");
    EXPECT_EQ(Page().m_strEncryption.str(), "0");
    const std::vector<std::string> headings = {"Name", "MAC", "Authentication", "Signal", "Status"};
    // All five column headings are checked for their text and for centred alignment.
    for (int j = 0; j < 5; ++j) {
        LVCOLUMN column = {};
        char text[64] = {};
        column.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
        column.pszText = text;
        column.cchTextMax = sizeof(text);
        ASSERT_TRUE(Page().m_lstPeers.GetColumn(j, &column));
        EXPECT_EQ(std::string(text), headings[j]);
        EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_CENTER);
    }
}

TEST_F(WdsInformationPage, APeerWithoutValuesShowsBlankCells) {
    StartDevice(kDevice);
    // Row 2 gets only a status, so every other cell of that peer has no value on the device.
    ASSERT_TRUE(SetDeviceValue({kPeer + "9.2", "4", "Idle"}));
    OpenWindow();
    GoTo("WDS Information");
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // Row 2 sits between the peers of rows 1 and 3, so the list follows the table's row order.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"", "", "", "", "Idle"}));
    EXPECT_EQ(Text(kCount), "3");
}

TEST_F(WdsInformationPage, OnlyFreeSlotsLeaveTheListEmpty) {
    StartDevice(kDevice);
    // Turning both default peers into free slots leaves no peer to list.
    for (const char* row : {"1", "3"})
        ASSERT_TRUE(SetDeviceValue({kPeer + "9." + row, "4", "empty"}));
    OpenWindow();
    GoTo("WDS Information");
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(Text(kCount), "0");
}

TEST_F(WdsInformationPage, EveryRefreshWidensTheTitle) {
    StartDevice(kDevice);
    OpenWindow();
    // The title's width as the template lays it out, turned from dialog units into pixels, is the
    // base that each refresh grows.
    const platform::DialogTemplate* pTemplate = platform::FindDialogTemplate(CWdsInfoDlg::IDD);
    ASSERT_NE(pTemplate, nullptr);
    int nTemplateWidth = 0;
    for (const auto& ctrl : pTemplate->controls) {
        if (ctrl.id == kTitle)
            nTemplateWidth = platform::DialogUnitsToPixelsX(ctrl.cx);
    }
    GoTo("WDS Information");
    ASSERT_TRUE(Click(kRefresh));
    ASSERT_TRUE(WaitIdle());
    CRect rcTitle;
    Ctrl(kTitle)->GetWindowRect(&rcTitle);
    // Opening the page and the click make two refreshes, so with a template width of 200 and a
    // growth of 10 the title would measure 220.
    EXPECT_EQ(rcTitle.Width(), nTemplateWidth + 2 * CWdsInfoDlg::kTitleGrowth);
    EXPECT_EQ(Sets().size(), 2u) << "each refresh writes the trigger";
}

TEST_F(WdsInformationPage, AFailedChannelReadEndsTheRefreshBeforeTheTrigger) {
    StartDevice(kDevice);
    OpenWindow();
    // Reading the frequency fails with error 5, before any set is sent.
    ASSERT_TRUE(AddFault("get-error " + kFrequency + " 5"));
    GoTo("WDS Information");
    // The title keeps its bare text because the channel line is never built.
    EXPECT_EQ(Text(kTitle), "WDS Information");
    EXPECT_NE(Status(), "Refresh WDS information...");
    EXPECT_NE(Status(), "(VrSNMP++) Ok!");
    EXPECT_FALSE(Status().empty());
    EXPECT_TRUE(Sets().empty());
    EXPECT_TRUE(Rows().empty());
}

TEST_F(WdsInformationPage, ARefusedTriggerShowsItsErrorAndKeepsTheRows) {
    StartDevice(kDevice);
    OpenWindow();
    GoTo("WDS Information");
    ASSERT_EQ(Rows().size(), 2u);
    ASSERT_TRUE(AddFault("set-error " + kTrigger + " 5"));
    ASSERT_TRUE(Click(kRefresh));
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(Status(), "(VrSNMP++) Ok!");
    EXPECT_NE(Status(), "Refresh WDS information...");
    EXPECT_EQ(Rows().size(), 2u) << "no walk follows, the rows stay";
    // The refused trigger is still logged, after the one written when the page opened.
    EXPECT_EQ(Sets().size(), 2u);
}

TEST_F(WdsInformationPage, AFailedWalkReportsAndKeepsTheRows) {
    StartDevice(kDevice);
    OpenWindow();
    GoTo("WDS Information");
    ASSERT_EQ(Rows().size(), 2u);
    ASSERT_TRUE(AddFault("get-error " + kPeer + "9 5"));
    // Registered before the click, because the failed walk raises this box during the refresh.
    ExpectBox(kGenErrBox);
    ASSERT_TRUE(Click(kRefresh));
    ASSERT_TRUE(WaitIdle());
    // The status line repeats the text of the box the walk failure raised.
    EXPECT_EQ(Status(), m_driver.MessageBoxes().Seen().back().text.str());
    EXPECT_EQ(Rows().size(), 2u);
}

} // namespace
