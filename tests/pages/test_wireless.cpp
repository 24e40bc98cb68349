// The Wireless page: its set-up (the page rectangle, the one-band selector, the sub-pages), the
// AP-mode services other pages use, the radio settings form, security, refresh and save.
#include "tests/pages/page_test.h"

#include "pages/wireless/wireless_dlg.h"
#include "pages/wireless/wireless_settings_dlg.h"
#include "plugin/plugin_app.h"
#include "ui/main_frame.h"
#include "ui/main_view.h"

namespace {

using namespace pagetest;

#define RADIO "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1."
const std::string kApMode = RADIO "28.1";
const std::string kAutoChannel = RADIO "24.1";
const std::string kBand = RADIO "34.1";
const std::string kNap = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.22.1";

std::vector<std::string> Entries(CComboBox& combo) {
    std::vector<std::string> entries;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        entries.push_back(text.str());
    }
    return entries;
}

std::string TextOf(CWnd& wnd) {
    CString text;
    wnd.GetWindowText(text);
    return text.str();
}

class WirelessPage : public pagetest::PageTest {
protected:
    CWirelessSettingsDlg& Settings() { return g_dlgWirelessSettings; }
    CComboBox& ApModeCombo() { return Settings().m_cbApMode; }
};

// ---- set-up
// --------------------------------------------------------------------------------------

TEST_F(WirelessPage, SetsThePageRectangleAndOffersOneBand) {
    UseSharedDevice();
    OpenWindow();
    // The template's 400 x 280 dialog units.
    const CRect& rcPage = View()->m_rcPage;
    EXPECT_EQ(rcPage.Width(), 600);
    EXPECT_EQ(rcPage.Height(), 455);
    CComboBox& selector = g_dlgWireless.m_cbBandSelector;
    EXPECT_EQ(Entries(selector), std::vector<std::string>{"IEEE 802.11g"});
    EXPECT_EQ(selector.GetCurSel(), 0);
    EXPECT_FALSE(selector.IsWindowEnabled());
    EXPECT_FALSE(selector.GetStyle() & WS_VISIBLE);
    // The first radio's sub-page shows inside the page; the second radio's stays a hidden holder.
    EXPECT_TRUE(Settings().GetStyle() & WS_VISIBLE);
}

// ---- AP-mode services --------------------------------------------------------------------------

TEST_F(WirelessPage, ResetAndFillTheApModeComboByCapability) {
    UseSharedDevice();
    OpenWindow();
    CComboBox& combo = ApModeCombo();
    g_dlgWireless.ResetApModeCombo(&combo);
    EXPECT_EQ(Entries(combo), (std::vector<std::string>{"Access Point", "WDS with AP", "WDS",
                                                        "AP Repeater", "Wireless Client"}));

    struct Case {
        const char* shown;
        const char* capability;
        std::vector<std::string> entries;
        const char* selected;
    };
    const std::vector<std::string> k125 = {"Access Point", "WDS with AP", "WDS", "Wireless Client"};
    const Case cases[] = {
        {"AP Repeater", "125", k125, "Access Point"},
        {"WDS", "125", k125, "WDS"},
        {"Wireless Client", "125", k125, "Wireless Client"},
        {"WDS", "17", {"Access Point", "Wireless Client"}, "Access Point"},
        {"WDS", "2", {"AP Repeater"}, "AP Repeater"},
        {"Access Point", "0", {}, ""},
        {"Access Point", "12x", {}, ""},
        {"Access Point", "", {}, ""},
    };
    for (const Case& c : cases) {
        g_dlgWireless.ResetApModeCombo(&combo);
        combo.SetCurSel(combo.FindStringExact(-1, c.shown));
        g_dlgWireless.FillApModeCombo(&combo, c.capability);
        EXPECT_EQ(Entries(combo), c.entries) << c.capability;
        EXPECT_EQ(TextOf(combo), c.selected) << c.shown << " with " << c.capability;
    }
}

TEST_F(WirelessPage, RefreshApModeReadsTheModeAutoChannelBandAndProtectionAlone) {
    StartDevice(
        {{{kApMode, "2", "3"}, {kAutoChannel, "2", "1"}, {kBand, "2", "0"}, {kNap, "2", "1"}}});
    OpenWindow();
    // Every other object of the radio table goes unanswered: a get that carried one would time
    // out and leave the controls as they were.
    for (const char* column : {"1.1", "2.1", "3.1", "4.1", "37.1", "10.1", "36.1", "2.2", "3.2",
                               "4.2", "5.2", "8.2", "11.2", "29.2", "25.2"})
        ASSERT_TRUE(AddFault(std::string("noreply " RADIO) + column));
    Settings().m_chkAutoChannel.SetCheck(BST_UNCHECKED);
    Settings().m_cbNap.SetCurSel(0);
    g_dlgWireless.m_strBandText = "";

    g_dlgWireless.RefreshApMode();

    EXPECT_EQ(TextOf(ApModeCombo()), "WDS");
    EXPECT_EQ(Settings().m_chkAutoChannel.GetCheck(), BST_CHECKED);
    EXPECT_EQ(TextOf(g_dlgWireless.m_cbBand), "2.4GHz");
    EXPECT_EQ(Settings().m_cbNap.GetCurSel(), 1);
    EXPECT_EQ(g_dlgWireless.m_strBandText.str(), "2.4GHz");
    EXPECT_TRUE(Sets().empty());
}

TEST_F(WirelessPage, RefreshApModeSelectsTheDevicesModeByItsTextInATrimmedCombo) {
    StartDevice({{{kApMode, "2", "4"}}});
    OpenWindow();
    CComboBox& combo = ApModeCombo();
    g_dlgWireless.FillApModeCombo(&combo, "125");
    ASSERT_EQ(combo.GetCount(), 4);
    const std::string frameBefore = ApModeText();

    g_dlgWireless.RefreshApMode();
    // "Wireless Client" is the fourth entry of the trimmed combo and the fifth of the map.
    EXPECT_EQ(TextOf(combo), "Wireless Client");
    EXPECT_EQ(Settings().GetApModeText().str(), "Wireless Client");
    EXPECT_EQ(ApModeText(), frameBefore) << "the frame keeps its text when the combo shows it";

    // A repeater is not offered by "125": no entry is selected, and the frame learns the mode.
    ASSERT_TRUE(SetDeviceValue({kApMode, "2", "5"}));
    g_dlgWireless.RefreshApMode();
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(ApModeText(), "Universal Repeater");
}

TEST_F(WirelessPage, RefreshApModeReportsAFailureInTheStatusLine) {
    StartDevice({{}, {}, {}});
    OpenWindow();
    ASSERT_TRUE(AddFault(std::string("get-error ") + kApMode + " 5"));
    const int nBefore = ApModeCombo().GetCurSel();
    g_dlgWireless.RefreshApMode();
    EXPECT_NE(Status().find("(SNMP)"), std::string::npos) << Status();
    EXPECT_EQ(ApModeCombo().GetCurSel(), nBefore);
}

} // namespace
