// The second radio's settings page: created hidden inside the Wireless page and never shown. What
// its creation sets (limits, ranges, the rows moved, the survey list's columns, the callbacks),
// the key rules of its key fields and their copies, and the ports copied back to the first page
// when left.
#include "tests/pages/page_test.h"

#include "pages/wireless/wireless_settings2_dlg.h"
#include "pages/wireless/wireless_settings_dlg.h"

namespace {

using namespace pagetest;

using S = CWirelessSettings2Dlg;

std::string TextOf(const CWnd& wnd) {
    CString strText;
    wnd.GetWindowText(strText);
    return strText.str();
}

class WirelessSettings2 : public PageTest {
protected:
    S& Second() { return g_dlgWirelessSettings2; }
    CRect RectOf(UINT nId) {
        CRect rect;
        Second().GetDlgItem(static_cast<int>(nId))->GetWindowRect(&rect);
        return rect;
    }
    // A selection change of one of the page's combo boxes, as its notification delivers it.
    void Change(CNotifyComboBox& combo, int nEntry) {
        combo.SetCurSel(nEntry);
        ASSERT_NE(combo.m_pfnSecondary, nullptr) << combo.GetDlgCtrlID();
        combo.m_pfnSecondary(static_cast<UINT>(combo.GetDlgCtrlID()), combo.m_pSecondaryData);
    }
    // An edit typed into and left for another control.
    void Leave(CRangeEdit& edit, const char* text) {
        edit.SetFocus();
        ASSERT_EQ(CWnd::GetFocus(), &edit) << edit.GetDlgCtrlID();
        edit.SetWindowText(text);
        Second().m_edRootApMac.SetFocus();
    }
};

TEST_F(WirelessSettings2, CreationSetsLimitsRangesTheMovedRowAndTheSurveyColumns) {
    OpenPage("Wireless", {}, true);
    S& second = Second();
    ASSERT_TRUE(second.GetSafeHwnd());
    EXPECT_FALSE(second.GetStyle() & WS_VISIBLE);
    EXPECT_EQ(second.m_edPassPhrase.GetLimitText(), 63u);
    EXPECT_EQ(second.m_edRadiusSecret.GetLimitText(), 64u);
    EXPECT_EQ(second.m_edRadiusPort.GetLimitText(), 5u);
    struct Range {
        CRangeEdit& edit;
        int nMin;
        int nMax;
    };
    for (const Range& r :
         {Range{second.m_edGroupKey, 300, 9999999}, Range{second.m_edRadiusPort, 1, 65535},
          Range{second.m_edAccountingPort, 1, 65535},
          Range{second.m_edCopyAccountingPort, 1, 65535}}) {
        EXPECT_TRUE(r.edit.m_bRangeSet) << r.edit.GetDlgCtrlID();
        EXPECT_EQ(r.edit.m_nMin, r.nMin) << r.edit.GetDlgCtrlID();
        EXPECT_EQ(r.edit.m_nMax, r.nMax) << r.edit.GetDlgCtrlID();
    }
    // The pass-phrase row stands where the RADIUS port row is.
    EXPECT_EQ(RectOf(S::kPassPhraseId).TopLeft(), RectOf(S::kRadiusPortId).TopLeft());
    EXPECT_EQ(RectOf(S::kPassPhraseLabelId).TopLeft(), RectOf(S::kRadiusPortLabelId).TopLeft());
    // The section heights from the controls' sizes.
    EXPECT_EQ(second.m_nPskSectionHeight, 7 * RectOf(S::kPassPhraseId).Height() + 76);
    EXPECT_EQ(second.m_nEnterpriseSectionHeight, RectOf(S::kRadiusGroupId).Height() + 20);
    // The survey list's columns.
    std::vector<std::pair<std::string, int>> columns;
    for (int i = 0; i < second.m_lstSurvey.GetHeaderCtrl()->GetItemCount(); ++i) {
        LVCOLUMN column = {};
        char title[64] = {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = title;
        column.cchTextMax = sizeof(title);
        second.m_lstSurvey.GetColumn(i, &column);
        columns.emplace_back(title, column.cx);
    }
    EXPECT_EQ(columns, (std::vector<std::pair<std::string, int>>{{"Index", 0},
                                                                 {"Channel", 60},
                                                                 {"Signal (%)", 75},
                                                                 {"BSSID", 120},
                                                                 {"Security", 120},
                                                                 {"SSID", 60}}));
    EXPECT_TRUE(Sets().empty());
}

TEST_F(WirelessSettings2, KeyFieldsFollowTheEncryptionTheValidKeyTheTypeAndTheSize) {
    OpenPage("Wireless", {}, true);
    S& second = Second();
    struct Case {
        int encryption;
        int keyIndex;
        int type;       // 0 HEX, 1 ASCII
        int size;       // 0 64, 1 128, 2 152 bits
        int enabledKey; // -1: none
        UINT length;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 1, 13}, {1, 3, 0, 2, 3, 32}, {1, 0, 0, 0, 0, 10},
        {1, 2, 1, 0, 2, 5},  {0, 2, 1, 0, -1, 5},
    };
    for (const Case& c : cases) {
        second.m_cbKeySize.SetCurSel(c.size);
        Change(second.m_cbKeyType, c.type);
        Change(second.m_cbKeyIndex, c.keyIndex);
        Change(second.m_cbEncryption, c.encryption);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(second.m_edKey[i].IsWindowEnabled() != FALSE, i == c.enabledKey)
                << c.keyIndex << " " << i;
            EXPECT_EQ(second.m_edKey[i].GetLimitText(), c.length) << c.keyIndex << " " << i;
        }
        EXPECT_EQ(second.m_cbKeyIndex.IsWindowEnabled() != FALSE, c.encryption == 1);
    }
    // The "802.1x Settings" copies follow their own key type and size.
    second.m_cbCopyKeySize.SetCurSel(1);
    Change(second.m_cbCopyKeyType, 1);
    for (CEdit& copy : second.m_edCopyKey)
        EXPECT_EQ(copy.GetLimitText(), 13u);
    Change(second.m_cbCopyKeyType, 0);
    for (CEdit& copy : second.m_edCopyKey)
        EXPECT_EQ(copy.GetLimitText(), 26u);
}

TEST_F(WirelessSettings2, APortLeftGoesToItsCopyAndBackToTheFirstPage) {
    OpenPage("Wireless", {}, true);
    S& second = Second();
    CWirelessSettingsDlg& first = g_dlgWirelessSettings;
    second.m_edRadiusSecret.SetWindowText("second-secret");
    Leave(second.m_edRadiusPort, "1645");
    for (const CWnd* pPort : {static_cast<const CWnd*>(&second.m_edCopyRadiusPort),
                              static_cast<const CWnd*>(&first.m_edRadiusPort)})
        EXPECT_EQ(TextOf(*pPort), "1645");
    EXPECT_EQ(TextOf(second.m_edCopyRadiusSecret), "second-secret");
    EXPECT_EQ(TextOf(first.m_edRadiusSecret), "second-secret");
    // Out of range, the port is brought into it before it is copied.
    Leave(second.m_edRadiusPort, "70000");
    EXPECT_EQ(TextOf(first.m_edRadiusPort), "65535");
    Leave(second.m_edAccountingPort, "1813");
    EXPECT_EQ(TextOf(second.m_edCopyAccountingPort), "1813");
    EXPECT_EQ(TextOf(first.m_edAccountingPort), "1813");
    Leave(second.m_edCopyAccountingPort, "1814");
    EXPECT_EQ(TextOf(second.m_edAccountingPort), "1814");
    EXPECT_EQ(TextOf(first.m_edAccountingPort), "1814");
    EXPECT_TRUE(Sets().empty());
}

} // namespace
