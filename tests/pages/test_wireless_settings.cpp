// The Wireless settings sub-page (the first radio): the sections and security rows the AP mode and
// security show, stacked without gaps or overlaps; the warnings of an AP-mode change; the channel
// list; the clone-MAC rules.
#include "tests/pages/page_test.h"

#include "pages/admin/system_info_dlg.h"
#include "pages/wireless/wireless_dlg.h"
#include "pages/wireless/wireless_settings_dlg.h"
#include "ui/page_view.h"

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace pagetest;

const std::string kApMode = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.28.1";
const std::string kAuth = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.1.1";
const std::string kRekeyControl = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.29.1";
const std::string kNap = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.22.1";
const std::string kChannel = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.3.1";
const std::string k24GHzList = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.4.1";
const std::string kCloneStatus = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.6.1.1.1.1";
const std::string kMssidState = "1.3.6.1.4.1.171.10.37.44.3.3.1.1.1.1";
const std::string kVlanStatus = "1.3.6.1.4.1.171.10.37.44.3.6.1.1.0";
const std::string kAutoChannel = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.1.1.1.24.1";
const char kDefaultAutoChannel[] = "0";
const char kDefaultChannel[] = "6";
const char kDefault24GHzList[] = "1 2 3 4 5 6 7 8 9 10 11";

std::string TextOf(CWnd* pWnd) {
    CString text;
    pWnd->GetWindowText(text);
    return text.str();
}
std::string TextOf(CWnd& wnd) {
    return TextOf(&wnd);
}

using Row = std::vector<UINT>;

// Every row the security section can show (label first) and its group boxes, as the page groups
// its controls.
std::vector<Row> AllRows() {
    std::vector<Row> rows;
    for (const CWirelessSettingsDlg::SecurityBox& box : CWirelessSettingsDlg::SecurityBoxes())
        rows.insert(rows.end(), box.rows.begin(), box.rows.end());
    return rows;
}

std::vector<UINT> AllBoxes() {
    std::vector<UINT> boxes;
    for (const CWirelessSettingsDlg::SecurityBox& box : CWirelessSettingsDlg::SecurityBoxes())
        if (box.nBoxId)
            boxes.push_back(box.nBoxId);
    return boxes;
}

Row RowOf(UINT nFirstId) {
    for (const Row& row : AllRows())
        if (row.front() == nFirstId)
            return row;
    ADD_FAILURE() << "no row starts with " << nFirstId;
    return {};
}

// A group box and the rows expected in it, by their first control, top to bottom.
struct ExpectedBox {
    UINT box;
    std::vector<UINT> rows;
};

struct LayoutCase {
    const char* name;
    const char* apMode; // dot11ApMode as the device reports it
    const char* auth;   // dot11Authentication
    const char* rekey;  // dot11AutoRekeyControl
    // What a person does after the page was read: a click on a control (0 for none), then a
    // security class picked (nullptr for none).
    UINT click;
    const char* pickClass;
    // The control whose bottom the authentication row follows: the channel-width combo, the
    // site survey or the clone MAC box.
    UINT above;
    std::vector<ExpectedBox> boxes;
    // The box the scroll end marker sits under; 0 where the section leaves the marker alone.
    UINT markerUnder;
    // The note that the device's authentication is kept shows under the authentication row.
    bool keptNote = false;
};

const std::vector<UINT> kWepRows = {1885, 1890, 1892, 1894, 2060, 2066};

class WirelessSettings : public PageTest {
protected:
    CWirelessSettingsDlg& Settings() { return g_dlgWirelessSettings; }

    CRect RectOf(UINT nId) {
        CRect rect;
        CWnd* pCtrl = Settings().GetDlgItem(static_cast<int>(nId));
        pCtrl->GetWindowRect(&rect);
        Settings().ScreenToClient(&rect);
        return rect;
    }
    bool Shown(UINT nId) {
        return Settings().GetDlgItem(static_cast<int>(nId))->GetStyle() & WS_VISIBLE;
    }
    // A drop-down combo's window spans its list; the page shows its selection field only, a
    // 13-pixel text line in its frame.
    CRect FaceOf(UINT nId) {
        constexpr int kSelectionFieldHeight = 19;
        CRect rect = RectOf(nId);
        CString strClass = Settings().GetDlgItem(static_cast<int>(nId))->GetClassName();
        if (strClass.CompareNoCase("ComboBox") == 0)
            rect.bottom = std::min(static_cast<int>(rect.bottom), rect.top + kSelectionFieldHeight);
        return rect;
    }
    // The union of a row's shown controls as the page shows them.
    CRect RowRect(const Row& row) {
        CRect rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
        for (UINT nId : row) {
            if (!Shown(nId))
                continue;
            const CRect face = FaceOf(nId);
            rect.left = std::min(rect.left, face.left);
            rect.top = std::min(rect.top, face.top);
            rect.right = std::max(rect.right, face.right);
            rect.bottom = std::max(rect.bottom, face.bottom);
        }
        return rect;
    }
    bool RowShown(const Row& row) {
        return std::any_of(row.begin(), row.end(), [this](UINT nId) { return Shown(nId); });
    }

    void Check(const LayoutCase& c) {
        using S = CWirelessSettingsDlg;
        // The rows shown are exactly the expected ones.
        std::set<UINT> expectedRows = {1882};
        if (c.keptNote)
            expectedRows.insert(S::kSecurityKeptId);
        std::set<UINT> expectedBoxes;
        for (const ExpectedBox& box : c.boxes) {
            expectedBoxes.insert(box.box);
            expectedRows.insert(box.rows.begin(), box.rows.end());
        }
        for (const Row& row : AllRows())
            EXPECT_EQ(RowShown(row), expectedRows.count(row.front()) == 1) << "row " << row.front();
        for (UINT nBox : AllBoxes())
            EXPECT_EQ(Shown(nBox), expectedBoxes.count(nBox) == 1) << "box " << nBox;

        // The authentication row follows the sections above; the boxes follow it, a section gap
        // apart; each box's rows stack under its title, a row gap apart, and the box ends a row
        // gap under the last.
        const CRect auth = RowRect(RowOf(1882));
        EXPECT_EQ(auth.top, FaceOf(c.above).bottom + S::kSectionGap);
        int nNextBox = auth.bottom + S::kRowGap;
        if (c.keptNote) {
            const CRect note = RowRect(RowOf(S::kSecurityKeptId));
            EXPECT_EQ(note.top, nNextBox);
            nNextBox = note.bottom + S::kRowGap;
        }
        for (const ExpectedBox& box : c.boxes) {
            SCOPED_TRACE("box " + std::to_string(box.box));
            const CRect rcBox = RectOf(box.box);
            EXPECT_EQ(rcBox.top, nNextBox);
            int nNextRow = rcBox.top + S::kGroupTitleHeight;
            int nLastBottom = nNextRow - S::kRowGap;
            for (UINT nRow : box.rows) {
                const CRect row = RowRect(RowOf(nRow));
                EXPECT_EQ(row.top, nNextRow) << "row " << nRow;
                EXPECT_GE(row.left, rcBox.left) << "row " << nRow;
                EXPECT_LE(row.right, rcBox.right) << "row " << nRow;
                nNextRow = row.bottom + S::kRowGap;
                nLastBottom = row.bottom;
            }
            EXPECT_EQ(rcBox.bottom, nLastBottom + S::kRowGap);
            nNextBox = rcBox.bottom + S::kSectionGap;
        }
        if (c.markerUnder) {
            EXPECT_EQ(RectOf(S::kEndMarkerId).top, RectOf(c.markerUnder).bottom + S::kRowGap);
        }

        ExpectNoOverlap();
    }

    // Nothing the page shows overlaps: no two controls outside the group boxes, no two group
    // boxes.
    void ExpectNoOverlap() {
        std::vector<std::pair<UINT, CRect>> controls, boxes;
        for (CWnd* pChild = Settings().GetWindow(GW_CHILD); pChild;
             pChild = pChild->GetWindow(GW_HWNDNEXT)) {
            const UINT nId = static_cast<UINT>(pChild->GetDlgCtrlID());
            if (!Shown(nId))
                continue;
            const bool bBox = (pChild->GetStyle() & BS_TYPEMASK) == BS_GROUPBOX &&
                              pChild->GetClassName().CompareNoCase("Button") == 0;
            (bBox ? boxes : controls).emplace_back(nId, FaceOf(nId));
        }
        for (const auto* pList : {&controls, &boxes}) {
            for (size_t i = 0; i < pList->size(); ++i)
                for (size_t j = i + 1; j < pList->size(); ++j) {
                    CRect overlap;
                    EXPECT_FALSE(overlap.IntersectRect(&(*pList)[i].second, &(*pList)[j].second))
                        << (*pList)[i].first << " overlaps " << (*pList)[j].first;
                }
        }
    }
};

TEST_F(WirelessSettings, SecurityRowsStackWithoutGapsForEachModeAndSection) {
    using S = CWirelessSettingsDlg;
    const ExpectedBox kWepBox = {S::kKeyBoxId, kWepRows};
    const std::vector<UINT> kPersonalRows = {2705, 1908, 1910, 1918, 2025};
    const std::vector<UINT> kManualRows = {2705, 1908, 1910, 1918, 2025, 1051, 1989, 1996};
    const std::vector<UINT> kPeriodicalRows = {2705, 1908, 1910, 1918, 1051, 1989, 1996};
    const std::vector<ExpectedBox> kEnterpriseBoxes = {
        {S::kRadiusBoxId, {2705, 1908, 1910, 1912, 1914, 1916}}, {2555, {2463}}, {2557, {}}};
    const LayoutCase cases[] = {
        {"access point, open system",
         "1",
         "1",
         "0",
         0,
         nullptr,
         S::kChannelWidthId,
         {kWepBox},
         S::kKeyBoxId},
        {"access point, WPA2-Personal, manual key change",
         "1",
         "6",
         "0",
         0,
         nullptr,
         S::kChannelWidthId,
         {{S::kRadiusBoxId, kManualRows}},
         S::kRadiusBoxId},
        {"access point, WPA2-Personal, periodical key change",
         "1",
         "6",
         "1",
         0,
         nullptr,
         S::kChannelWidthId,
         {{S::kRadiusBoxId, kPeriodicalRows}},
         S::kRadiusBoxId},
        {"access point, WPA2-Enterprise", "1", "7", "0", 0, nullptr, S::kChannelWidthId,
         kEnterpriseBoxes, 2557},
        {"access point, 802.1x",
         "1",
         "10",
         "0",
         0,
         nullptr,
         S::kChannelWidthId,
         {{S::kRadiusBoxId, {2900, 1912, 1914, 1916}}},
         0},
        {"WDS with AP, Enterprise carried over as Personal",
         "2",
         "7",
         "0",
         0,
         nullptr,
         S::kSurveyBoxId,
         {{S::kRadiusBoxId, kPersonalRows}},
         S::kRadiusBoxId},
        {"WDS, open system", "3", "1", "0", 0, nullptr, S::kSurveyBoxId, {kWepBox}, S::kKeyBoxId},
        {"WDS with AP, 802.1x kept as the device has it",
         "2",
         "10",
         "0",
         0,
         nullptr,
         S::kSurveyBoxId,
         {{S::kRadiusBoxId, {2900, 1912, 1914, 1916}}},
         0,
         true},
        {"wireless client, WPA-Auto-Personal",
         "4",
         "8",
         "0",
         0,
         nullptr,
         S::kCloneBoxId,
         {{S::kRadiusBoxId, kPersonalRows}},
         S::kRadiusBoxId},
        {"manual to periodical: the confirmation row closes up",
         "1",
         "6",
         "0",
         S::kPeriodicalId,
         nullptr,
         S::kChannelWidthId,
         {{S::kRadiusBoxId, kPeriodicalRows}},
         S::kRadiusBoxId},
        {"open system to WPA-Enterprise", "1", "1", "0", 0, "WPA-Enterprise", S::kChannelWidthId,
         kEnterpriseBoxes, 2557},
        {"WPA-Enterprise to open system",
         "1",
         "7",
         "0",
         0,
         "Open System",
         S::kChannelWidthId,
         {kWepBox},
         S::kKeyBoxId},
    };
    UseSharedDevice();
    OpenWindow();
    GoTo("Wireless");
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetDeviceValue({kApMode, "2", c.apMode}));
        ASSERT_TRUE(SetDeviceValue({kAuth, "2", c.auth}));
        ASSERT_TRUE(SetDeviceValue({kRekeyControl, "2", c.rekey}));
        g_dlgWireless.Refresh();
        Settle();
        if (c.click) {
            ASSERT_TRUE(Click(static_cast<int>(c.click)));
        }
        if (c.pickClass) {
            ASSERT_TRUE(Pick(S::kSecurityClassId, c.pickClass));
        }
        Check(c);
    }
    ASSERT_TRUE(SetDeviceValue({kApMode, "2", "1"}));
    ASSERT_TRUE(SetDeviceValue({kAuth, "2", "1"}));
    ASSERT_TRUE(SetDeviceValue({kRekeyControl, "2", "0"}));
}

// The sections of each AP mode, placed from the SSID edit down: the SSID-visibility row a row gap
// under the SSID, the channel rows a row gap apart, then each shown section a section gap under
// the one before.
TEST_F(WirelessSettings, SectionsFollowTheApMode) {
    using S = CWirelessSettingsDlg;
    struct Case {
        const char* apMode;
        std::vector<UINT> sections; // shown, top to bottom
        // Auto Channel Selection, the device's flag being on: the WDS modes choose their channel
        // by hand, whatever the device reports.
        bool autoChannelEnabled;
        bool autoChannelChecked;
        // A repeater always announces its SSID.
        bool ssidVisibilityEnabled;
    };
    // A repeater's mode is not among the combo's entries on this model: the combo shows none,
    // and the page arranges itself for the device's mode all the same.
    const Case cases[] = {
        {"1", {}, true, true, true},
        {"2", {S::kWdsBoxId, S::kSurveyBoxId}, false, false, true},
        {"3", {S::kWdsBoxId, S::kSurveyBoxId}, false, false, true},
        {"4", {S::kSurveyBoxId, S::kCloneBoxId}, false, true, true},
        {"5", {S::kSurveyBoxId, S::kCloneBoxId}, false, true, false},
    };
    UseSharedDevice();
    OpenWindow();
    GoTo("Wireless");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("mode ") + c.apMode);
        ASSERT_TRUE(SetDeviceValue({kApMode, "2", c.apMode}));
        ASSERT_TRUE(SetDeviceValue({kAutoChannel, "2", "1"}));
        g_dlgWireless.Refresh();
        Settle();
        const bool bRepeater = std::string(c.apMode) == "5";
        EXPECT_EQ(Settings().m_cbApMode.GetCurSel() == CB_ERR, bRepeater);
        if (bRepeater) {
            EXPECT_EQ(Settings().GetApModeText().str(), "Universal Repeater");
        }
        const CRect visibility = RowRect({1922, S::kSsidBroadcastId});
        EXPECT_EQ(visibility.top, FaceOf(S::kSsidId).bottom + S::kRowGap);
        const CRect channel = RowRect({1924, S::kChannelId, S::kAutoChannelId});
        EXPECT_EQ(channel.top, visibility.bottom + S::kRowGap);
        const CRect width = RowRect({2699, S::kChannelWidthId});
        EXPECT_EQ(width.top, channel.bottom + S::kRowGap);
        int nBottom = width.bottom;
        for (UINT nBox : {S::kWdsBoxId, S::kSurveyBoxId, S::kCloneBoxId}) {
            const bool bShown = std::count(c.sections.begin(), c.sections.end(), nBox) == 1;
            EXPECT_EQ(Shown(nBox), bShown) << "section " << nBox;
            if (!bShown)
                continue;
            EXPECT_EQ(RectOf(nBox).top, nBottom + S::kSectionGap) << "section " << nBox;
            nBottom = RectOf(nBox).bottom;
        }
        if (Shown(S::kWdsBoxId)) {
            EXPECT_EQ(TextOf(Settings().GetDlgItem(S::kWdsBoxId)), TextOf(Settings().m_cbApMode));
        }
        EXPECT_FALSE(Shown(1875)); // the repeater section never shows
        EXPECT_EQ(static_cast<bool>(Settings().m_chkAutoChannel.IsWindowEnabled()),
                  c.autoChannelEnabled);
        EXPECT_EQ(Settings().m_chkAutoChannel.GetCheck() == BST_CHECKED, c.autoChannelChecked);
        // The channel is the person's to choose exactly where the box is clear, outside the
        // client and repeater modes.
        EXPECT_EQ(IsEnabled(S::kChannelId),
                  !c.autoChannelChecked && std::string(c.apMode) != "4" && !bRepeater);
        EXPECT_EQ(IsEnabled(S::kSsidBroadcastId), c.ssidVisibilityEnabled);
        if (!c.ssidVisibilityEnabled) {
            EXPECT_EQ(TextOf(Settings().m_cbSsidBroadcast), "Enable");
        }
        ExpectNoOverlap();
    }
    // Choosing WDS turns Auto Channel Selection off, so the channel is chosen by hand.
    ASSERT_TRUE(SetDeviceValue({kApMode, "2", "1"}));
    g_dlgWireless.Refresh();
    Settle();
    ASSERT_EQ(Settings().m_chkAutoChannel.GetCheck(), BST_CHECKED);
    ASSERT_TRUE(Pick(S::kApModeId, "WDS"));
    EXPECT_EQ(Settings().m_chkAutoChannel.GetCheck(), BST_UNCHECKED);
    EXPECT_FALSE(IsEnabled(S::kAutoChannelId));
    EXPECT_TRUE(IsEnabled(S::kChannelId));
    ASSERT_TRUE(SetDeviceValue({kAutoChannel, "2", kDefaultAutoChannel}));
}

// Choosing a mode warns of what it turns off, in the order the page checks it.
TEST_F(WirelessSettings, AnApModeChangeWarnsOfWhatItTurnsOff) {
    using S = CWirelessSettingsDlg;
    const std::string kMssidWds = "If you select \"WDS with AP\" mode, MSSID will be disabled!";
    const std::string kMssidOff =
        "Multi-SSID will be disabled when KWR-5170 is configured in 'WDS' or 'Wireless Client'.";
    const std::string kVlan =
        "VLAN will be disabled when Authentication is not configured in 'WPA-Enterprise'.";
    struct Case {
        const char* name;
        std::vector<DeviceValue> values;
        // The System Information page's Multi-SSID/WDS support field, nullptr: as the refresh
        // left it ("1", the support confirmed).
        const char* support;
        const char* pick;
        std::vector<std::string> boxes;
    };
    const std::vector<DeviceValue> kMssidOn = {{kMssidState, "2", "1"}};
    const std::vector<DeviceValue> kMssidAndVlanOn = {
        {kMssidState, "2", "1"}, {kVlanStatus, "2", "1"}, {kNap, "2", "1"}, {kAuth, "2", "7"}};
    const Case cases[] = {
        {"WDS with AP, Multi-SSID on, support not confirmed",
         kMssidOn,
         "OverWds",
         "WDS with AP",
         {kMssidWds}},
        {"WDS with AP, Multi-SSID on, support confirmed", kMssidOn, nullptr, "WDS with AP", {}},
        {"WDS, Multi-SSID on", kMssidOn, nullptr, "WDS", {kMssidOff}},
        {"client, Multi-SSID on", kMssidOn, nullptr, "Wireless Client", {kMssidOff}},
        {"WDS, Multi-SSID, VLAN and protection on, Enterprise",
         kMssidAndVlanOn,
         nullptr,
         "WDS",
         {kMssidOff, kVlan}},
        {"WDS, Multi-SSID off", {}, nullptr, "WDS", {}},
    };
    UseSharedDevice();
    OpenWindow();
    GoTo("Wireless");
    const std::vector<DeviceValue> kDefaults = {
        {kMssidState, "2", "0"}, {kVlanStatus, "2", "0"}, {kNap, "2", "0"}, {kAuth, "2", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::vector<DeviceValue>* pValues : {&kDefaults, &c.values})
            for (const DeviceValue& value : *pValues)
                ASSERT_TRUE(SetDeviceValue(value));
        g_dlgWireless.Refresh();
        Settle();
        if (c.support)
            g_pPageView->GetSystemInfoDlg().SetDlgItemText(CSystemInfoDlg::kMssidWdsSupportId,
                                                           c.support);
        for (const std::string& box : c.boxes)
            ExpectBox(box);
        ASSERT_TRUE(Pick(S::kApModeId, c.pick));
        EXPECT_EQ(Settings().m_nMssidState, 0);
    }
    for (const DeviceValue& value : kDefaults)
        ASSERT_TRUE(SetDeviceValue(value));
}

TEST_F(WirelessSettings, ChannelsComeFromTheBandsListAndTheCurrentChannelIsSelected) {
    struct Case {
        const char* channel;
        const char* selected;
    };
    const Case cases[] = {{"6", "6"}, {"13", "1"}};
    UseSharedDevice();
    OpenWindow();
    GoTo("Wireless");
    ASSERT_TRUE(SetDeviceValue({k24GHzList, "4", "1 6 11"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("channel ") + c.channel);
        ASSERT_TRUE(SetDeviceValue({kChannel, "2", c.channel}));
        g_dlgWireless.Refresh();
        Settle();
        CComboBox& channels = Settings().m_cbChannel;
        std::vector<std::string> entries;
        for (int i = 0; i < channels.GetCount(); ++i) {
            CString text;
            channels.GetLBText(i, text);
            entries.push_back(text.str());
        }
        EXPECT_EQ(entries, (std::vector<std::string>{"1", "6", "11"}));
        EXPECT_EQ(TextOf(channels), c.selected);
    }
    ASSERT_TRUE(SetDeviceValue({kChannel, "2", kDefaultChannel}));
    ASSERT_TRUE(SetDeviceValue({k24GHzList, "4", kDefault24GHzList}));
}

// Until a refresh reads the device's authentication the holder stands at "Open System"; the
// hidden "802.1x Settings" copies of the WEP rows follow the rows a person changes.
TEST_F(WirelessSettings, StartsAtOpenSystemAndKeepsThe8021xCopiesInStep) {
    using S = CWirelessSettingsDlg;
    const std::string kEncryption = "1.3.6.1.4.1.171.10.37.44.2.1.3.3.2.1.1.2.1";
    UseSharedDevice({{{kEncryption, "2", "1"}}});
    OpenWindow();
    EXPECT_EQ(TextOf(Settings().m_cbAuthentication), "Open System");
    GoTo("Wireless");
    auto selected = [this](UINT nId) {
        return static_cast<int>(
            Settings().GetDlgItem(static_cast<int>(nId))->SendMessage(CB_GETCURSEL));
    };
    auto copies = [&] {
        return std::vector<int>{selected(S::k8021xEncryptionId), selected(S::k8021xKeyTypeId),
                                selected(S::k8021xKeySizeId), selected(S::k8021xKeyIndexId)};
    };
    auto keyCopiesEnabled = [this] {
        std::vector<bool> enabled;
        for (UINT nId : CWirelessSettingsDlg::k8021xKeyCopyIds)
            enabled.push_back(Settings().GetDlgItem(static_cast<int>(nId))->IsWindowEnabled());
        return enabled;
    };
    EXPECT_EQ(copies(), (std::vector<int>{1, Settings().m_cbKeyType.GetCurSel(),
                                          Settings().m_cbKeySize.GetCurSel(), 0}));
    ASSERT_TRUE(Pick(S::kKeyIndexId, "Third"));
    ASSERT_TRUE(Pick(S::kKeyTypeId, "HEX"));
    ASSERT_TRUE(Pick(S::kKeySizeId, "128 Bits"));
    EXPECT_EQ(copies(), (std::vector<int>{1, 1, 1, 2}));
    EXPECT_EQ(keyCopiesEnabled(), (std::vector<bool>{false, false, true, false}));
    ASSERT_TRUE(Pick(S::kEncryptionId, "Disable"));
    EXPECT_EQ(selected(S::k8021xEncryptionId), 0);
}

TEST_F(WirelessSettings, CloneMacRowsFollowTheEnableBoxAndTheSource) {
    using S = CWirelessSettingsDlg;
    UseSharedDevice({{{kApMode, "2", "4"}, {kCloneStatus, "2", "0"}}});
    OpenWindow();
    GoTo("Wireless");
    auto enabled = [this] {
        return std::vector<bool>{IsEnabled(S::kCloneSourceId), IsEnabled(S::kCloneMacId),
                                 IsEnabled(S::kCloneScanId)};
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
    ASSERT_TRUE(Tick(S::kCloneEnableId));
    ASSERT_TRUE(Pick(S::kCloneSourceId, "Manual"));
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
    ASSERT_TRUE(Pick(S::kCloneSourceId, "Auto"));
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false}));
    ASSERT_TRUE(Tick(S::kCloneEnableId));
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
}

// The sub-page scrolls itself: line and page steps of a twentieth and a tenth of its height, the
// last step short of the end; the range ends under the security section's last box.
TEST_F(WirelessSettings, ScrollsByItsOwnStepsAndTheRangeEndsUnderTheLastBox) {
    using S = CWirelessSettingsDlg;
    UseSharedDevice();
    OpenWindow();
    GoTo("Wireless");
    S& s = Settings();
    const CRect rcCreate = s.m_rcCreate;
    s.m_rcCreate = CRect(0, 0, 100, 1000);
    auto scroll = [&s](UINT nCode, int nTimes) {
        std::vector<int> positions;
        for (int i = 0; i < nTimes; ++i) {
            s.SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, 0), 0);
            positions.push_back(s.m_nScrollPos);
        }
        return positions;
    };
    EXPECT_EQ(scroll(SB_LINEDOWN, 15), (std::vector<int>{50, 100, 150, 200, 250, 300, 350, 400, 450,
                                                         500, 550, 600, 649, 649, 649}));
    EXPECT_EQ(scroll(SB_PAGEUP, 8), (std::vector<int>{549, 449, 349, 249, 149, 49, 0, 0}));
    EXPECT_EQ(scroll(SB_PAGEDOWN, 8), (std::vector<int>{100, 200, 300, 400, 500, 600, 643, 643}));
    EXPECT_EQ(scroll(SB_LINEUP, 1), (std::vector<int>{593}));
    s.m_rcCreate = rcCreate;

    // An arrangement sets the range from the marker under the last box and scrolls back into it.
    ASSERT_TRUE(Pick(S::kSecurityClassId, "WPA-Enterprise"));
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ASSERT_TRUE(s.GetScrollInfo(SB_VERT, &info));
    EXPECT_EQ(info.nMax, RectOf(S::kEndMarkerId).top + s.m_nScrollPos);
    EXPECT_EQ(RectOf(S::kEndMarkerId).top, RectOf(S::kServerModeBoxId).bottom + S::kRowGap);
    EXPECT_LE(s.m_nScrollPos, std::max(info.nMax - S::kVisibleLineHeight, 0));
}

} // namespace
