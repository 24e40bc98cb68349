// The Wireless settings sub-page's security rows: for each AP mode and security section the shown
// rows stack under the sections above them, in their order, a row gap apart, inside group boxes
// fitted to them, with nothing overlapping and the scroll end marker under the last box.
#include "tests/pages/page_test.h"

#include "pages/wireless/wireless_dlg.h"
#include "pages/wireless/wireless_settings_dlg.h"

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
};

const std::vector<UINT> kWepRows = {1885, 1890, 1892, 1894, 2060, 2066};

class WirelessSecurityLayout : public PageTest {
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

        // Nothing the page shows overlaps: no two controls outside the group boxes, no two
        // group boxes.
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

TEST_F(WirelessSecurityLayout, ShownRowsStackWithoutGapsForEachModeAndSection) {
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

} // namespace
