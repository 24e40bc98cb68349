// The Client Information page: the trigger written before the walk, the stations as shown (band
// and authentication texts, "N %" signal, power saving, SSID), the count and title, the one-shot
// status of a refresh started by the access-control sub-page, a refused trigger and a failed walk
// keeping the rows, and the rows handed to that sub-page.
#include "tests/pages/page_test.h"

#include "pages/admin/client_info_dlg.h"
#include "pages/network/filters_dlg.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

const std::string kTrigger = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.1.1.1.1";
const std::string kStation = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.4.2.1."; // + column.row

constexpr int kTitle = 2301;
constexpr int kCount = 2291;
constexpr int kRefresh = 2343;

using Rows = std::vector<std::vector<std::string>>;

Rows RowsOf(CListCtrl& list, int nColumns) {
    Rows rows;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        std::vector<std::string> row;
        for (int j = 0; j < nColumns; ++j)
            row.push_back(list.GetItemText(i, j).str());
        rows.push_back(row);
    }
    return rows;
}

class ClientInformationPage : public pagetest::PageTest {
protected:
    CClientInfoDlg& Page() { return View()->m_dlgClientInfo; }
    Rows Stations() { return RowsOf(Page().m_lstStations, 6); }
    Rows Candidates() { return RowsOf(View()->m_dlgFilters.m_dlgMacAcl.m_lstClients, 5); }
};

TEST_F(ClientInformationPage, WritesTheTriggerThenShowsTheStations) {
    StartDevice({{{kStation + "5.2", "2", "45"}}});
    OpenWindow();
    GoTo("Client Information");
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kTrigger, "2", "1"}}}));
    EXPECT_EQ(Stations(),
              (Rows{{"02004B520301", "G", "OPEN", "62 %", "Off", "Primary SSID"},
                    {"02004B520302", "B", "WPA2-Personal", "45 %", "On", "Primary SSID"},
                    {"02004B520303", "G", "WPA-Personal", "71 %", "Off", "Multi-SSID 1"}}));
    EXPECT_EQ(Text(kCount), "3");
    EXPECT_EQ(Text(kTitle), "Station association (2.4GHz) :");
    EXPECT_EQ(Status(), "Get OK.");
    // The access-control sub-page gets the same stations as candidates.
    EXPECT_EQ(Candidates().size(), 3u);
    EXPECT_EQ(Candidates()[1],
              (std::vector<std::string>{"02004B520302", "", "B", "WPA2-Personal", "45 %"}));
    const std::vector<std::string> headings = {
        "MAC", "Band", "Authentication", "Signal", "Power Saving Mode", "SSID"};
    for (int j = 0; j < 6; ++j) {
        LVCOLUMN column = {};
        char text[64] = {};
        column.mask = LVCF_TEXT | LVCF_FMT;
        column.pszText = text;
        column.cchTextMax = sizeof(text);
        ASSERT_TRUE(Page().m_lstStations.GetColumn(j, &column));
        EXPECT_EQ(std::string(text), headings[j]);
        EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_CENTER);
    }
}

TEST_F(ClientInformationPage, NoStationShowsAnEmptyListEverywhere) {
    StartDevice();
    const std::string table = kStation.substr(0, kStation.size() - 1);
    ASSERT_TRUE(Device().ControlOk("hide " + table)) << Device().Control("hide " + table).size();
    OpenWindow();
    GoTo("Client Information");
    EXPECT_TRUE(Stations().empty());
    EXPECT_EQ(Text(kCount), "0");
    EXPECT_TRUE(Candidates().empty());
}

// The MAC access-control sub-page reads the stations through this page for its client list: that
// completion reports "Refresh..." (the sub-page's own read goes on), once. The stations answer
// late here, so their completion is the last the status line shows.
TEST_F(ClientInformationPage, ARefreshForTheAccessListReportsOnlyItsOwnCompletionOnce) {
    StartDevice({{}, {"delay " + kStation.substr(0, kStation.size() - 1) + " 150"}});
    OpenWindow();
    GoTo("Filters");
    EXPECT_EQ(Status(), "Refresh...");
    EXPECT_EQ(Page().m_nOneShot, 0);
    EXPECT_EQ(Candidates().size(), 3u);
    GoTo("Client Information");
    EXPECT_EQ(Status(), "Get OK.");
    EXPECT_EQ(Stations().size(), 3u);
}

TEST_F(ClientInformationPage, ARefusedTriggerShowsItsErrorAndKeepsTheRows) {
    StartDevice();
    OpenWindow();
    GoTo("Client Information");
    ASSERT_TRUE(SetDeviceValue({kStation + "5.1", "2", "10"}));
    ASSERT_TRUE(AddFault("set-error " + kTrigger + " 5"));
    ASSERT_TRUE(Click(kRefresh));
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Status(), "(SNMP) Cannot perform operation, General Error!");
    ASSERT_EQ(Stations().size(), 3u);
    EXPECT_EQ(Stations()[0][3], "62 %") << "no walk follows a refused trigger";
}

TEST_F(ClientInformationPage, AFailedWalkShowsItsErrorNotGetOk) {
    StartDevice();
    OpenWindow();
    GoTo("Client Information");
    ASSERT_TRUE(AddFault("get-error " + kStation + "2 5"));
    ExpectBox(kGenErrBox);
    ASSERT_TRUE(Click(kRefresh));
    ASSERT_TRUE(WaitIdle());
    EXPECT_NE(Status(), "Get OK.");
    EXPECT_EQ(Status(), m_driver.MessageBoxes().Seen().back().text.str());
    EXPECT_EQ(Stations().size(), 3u);
    EXPECT_EQ(Text(kCount), "3");
}

} // namespace
