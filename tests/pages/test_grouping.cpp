// The Grouping page: never offered, but built with the window; the Wireless save uses its
// load-balance reset.
#include "tests/pages/page_test.h"

#include "pages/wireless/grouping_dlg.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

const std::string kLoadBalance = "1.3.6.1.4.1.171.10.37.44.3.2.1.1.1.1";
const std::string kUserLimit = "1.3.6.1.4.1.171.10.37.44.3.2.1.1.2.1";

class GroupingPage : public pagetest::PageTest {
protected:
    CGroupingDlg& Page() { return View()->GetGroupingDlg(); }
};

TEST_F(GroupingPage, IsNotBusyBeforeItsWindowExists) {
    CGroupingDlg page;
    EXPECT_FALSE(page.IsBusy());
    page.ResetLoadBalance(); // no groups yet: nothing to do, nothing to crash
}

TEST_F(GroupingPage, IsBuiltHiddenAndSendsNothing) {
    StartDevice({{{kLoadBalance, "2", "1"}, {kUserLimit, "2", "20"}}});
    OpenWindow();
    EXPECT_TRUE(Page().GetSafeHwnd());
    EXPECT_FALSE(Page().GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(Page().IsBusy());
    EXPECT_TRUE(Sets().empty());
    // The load-balance choice switches the user limit.
    Page().m_cbLoadBalance.SetCurSel(0);
    CGroupingDlg::OnLoadBalanceSelected(CGroupingDlg::kLoadBalanceId, &Page());
    EXPECT_FALSE(Page().m_edUserLimit.IsWindowEnabled());
    Page().m_cbLoadBalance.SetCurSel(1);
    CGroupingDlg::OnLoadBalanceSelected(CGroupingDlg::kLoadBalanceId, &Page());
    EXPECT_TRUE(Page().m_edUserLimit.IsWindowEnabled());
}

TEST_F(GroupingPage, ResetLoadBalanceSendsOnlyLoadBalanceOff) {
    StartDevice({{{kLoadBalance, "2", "1"}, {kUserLimit, "2", "20"}}});
    OpenWindow();
    Page().m_edUserLimit.SetWindowText("99");
    Page().ResetLoadBalance();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Sets(), (std::vector<SetPdu>{{{kLoadBalance, "2", "0"}}}));
    EXPECT_EQ(DeviceHolds(kUserLimit), "2|20");
    EXPECT_EQ(Page().m_cbLoadBalance.GetCurSel(), 0);
}

TEST_F(GroupingPage, AFailedResetShowsOnTheStatusLineOnly) {
    StartDevice({{{kLoadBalance, "2", "1"}}, {"set-error " + kLoadBalance + " 5"}});
    OpenWindow();
    Page().ResetLoadBalance(); // a box would fail the test at TearDown
    ASSERT_TRUE(Settle());
    EXPECT_NE(Status().find("General Error"), std::string::npos) << Status();
    EXPECT_EQ(DeviceHolds(kLoadBalance), "2|1");
}

} // namespace
