// The pages the window creates and never offers: Traffic Control with its three tab pages, and
// Web Redirection. Creating them builds their combos and groups and reads nothing; Traffic
// Control's refresh reads its tabs, synchronously, so it is never busy afterwards.
#include "tests/pages/page_test.h"

#include "pages/network/traffic_control_dlg.h"
#include "pages/network/web_redirection_dlg.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

// Scalar objects the tests seed with values. Each test checks a page's combo against the text its
// value map gives for one of these values.
const std::string kEthernetMode = "1.3.6.1.4.1.171.10.37.44.3.9.1.1.0";
const std::string kWds8Mode = "1.3.6.1.4.1.171.10.37.44.3.9.1.17.0";
const std::string kQosState = "1.3.6.1.4.1.171.10.37.44.3.7.4.0";
const std::string kManagerStatus = "1.3.6.1.4.1.171.10.37.44.3.8.1.0";
const std::string kUnlistedClients = "1.3.6.1.4.1.171.10.37.44.3.8.2.0";

// Reads the combo's edit text, not its selection index. The assertions then compare the mapped
// string, such as "uplink" for the ethernet mode 2 seeded below, and a mix-up of map entries with
// equal indexes cannot pass.
std::string Shown(CComboBox& combo) {
    CString text;
    combo.GetWindowText(text);
    return text.str();
}

// Adds nothing to PageTest. The pages under test are members of the main view, reached through
// View() once any page is open.
class NeverShownPages : public PageTest {};

TEST_F(NeverShownPages, AreBuiltWithTheirGroupsAndReadNothing) {
    // Opening any page is enough, since these pages are built with the window. Ethernet mode 2 and
    // manager status 1 are seeded so that a read, had one happened, would leave a selection and
    // the CB_ERR checks below would fail.
    OpenPage("Information", {{{kEthernetMode, "2", "2"}, {kManagerStatus, "2", "1"}}}, true);
    CTrafficControlDlg& traffic = View()->m_dlgTrafficControl;
    ASSERT_TRUE(traffic.GetSafeHwnd());
    EXPECT_FALSE(traffic.IsWindowVisible());
    // Three tab pages, each with a single binding group.
    EXPECT_EQ(traffic.m_tabSheet.GetItemCount(), 3);
    EXPECT_EQ(traffic.m_dlgUplinkDownlink.m_bindings.GetCount(), 1);
    EXPECT_EQ(traffic.m_dlgQos.m_bindings.GetCount(), 1);
    EXPECT_EQ(traffic.m_dlgTrafficManager.m_bindings.GetCount(), 1);
    // The combos hold their value maps' entries and no device value.
    CComboBox& ethernet = traffic.m_dlgUplinkDownlink.m_cbValues[0];
    // Three entries come from the value map, and none is selected although the device holds 2.
    EXPECT_EQ(ethernet.GetCount(), 3);
    EXPECT_EQ(ethernet.GetCurSel(), CB_ERR);
    EXPECT_EQ(traffic.m_dlgTrafficManager.m_cbValues[0].GetCurSel(), CB_ERR);
    EXPECT_FALSE(traffic.IsBusy());

    CWebRedirectionDlg& web = View()->m_dlgWebRedirection;
    ASSERT_TRUE(web.GetSafeHwnd());
    EXPECT_FALSE(web.IsWindowVisible());
    EXPECT_EQ(web.m_bindings.GetCount(), 1);
    EXPECT_EQ(web.m_cbStatus.GetCount(), 2);
    EXPECT_EQ(web.m_cbStatus.GetCurSel(), CB_ERR);
    EXPECT_FALSE(web.IsBusy());
}

// Seeds one value for each object the three tabs read, so every checked combo has something to
// show.
TEST_F(NeverShownPages, TrafficControlsRefreshReadsItsThreeTabs) {
    OpenPage("Information",
             {{{kEthernetMode, "2", "2"},
               {kWds8Mode, "2", "1"},
               {kQosState, "2", "1"},
               {kManagerStatus, "2", "1"},
               {kUnlistedClients, "2", "1"}}},
             true);
    CTrafficControlDlg& traffic = View()->m_dlgTrafficControl;
    // Refresh is called directly because the bar never offers this page. IsBusy being false right
    // after shows the reads finished inside the call.
    traffic.Refresh();
    EXPECT_FALSE(traffic.IsBusy()) << "nothing is left outstanding";
    EXPECT_EQ(Shown(traffic.m_dlgUplinkDownlink.m_cbValues[0]), "uplink");
    EXPECT_EQ(Shown(traffic.m_dlgUplinkDownlink.m_cbValues[16]), "downlink");
    EXPECT_EQ(Shown(traffic.m_dlgQos.m_cbValues[0]), "enable");
    EXPECT_EQ(Shown(traffic.m_dlgTrafficManager.m_cbValues[0]), "Enable");
    EXPECT_EQ(Shown(traffic.m_dlgTrafficManager.m_cbValues[1]), "forward");
    // The tab sheet shows its first page and hides the others.
    EXPECT_TRUE(traffic.m_dlgUplinkDownlink.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(traffic.m_dlgTrafficManager.GetStyle() & WS_VISIBLE);
}

TEST_F(NeverShownPages, AFailedTrafficControlReadIsShownInTheStatusLine) {
    // Only the manager status is seeded, and the QoS read fails with error 5. The manager's combo
    // stays unselected because its read comes after the failed one.
    StartDevice({{{kManagerStatus, "2", "1"}}, {"get-error " + kQosState + " 5"}});
    OpenWindow();
    CTrafficControlDlg& traffic = View()->m_dlgTrafficControl;
    traffic.Refresh();
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
    EXPECT_EQ(traffic.m_dlgTrafficManager.m_cbValues[0].GetCurSel(), CB_ERR)
        << "the reads after the failed one are not made";
    EXPECT_FALSE(traffic.IsBusy());
}

TEST_F(NeverShownPages, GoWithTheirWindows) {
    OpenPage("Information", {}, true);
    CTrafficControlDlg& traffic = View()->m_dlgTrafficControl;
    // Destroying the tab sheet's owner also empties the bindings of its tab pages.
    traffic.DestroyWindow();
    EXPECT_EQ(traffic.m_dlgUplinkDownlink.m_bindings.GetCount(), 0);
    EXPECT_EQ(traffic.m_dlgTrafficManager.m_bindings.GetCount(), 0);
    CWebRedirectionDlg& web = View()->m_dlgWebRedirection;
    web.DestroyWindow();
    EXPECT_EQ(web.m_bindings.GetCount(), 0);
}

} // namespace
