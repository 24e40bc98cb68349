// The text dump: what a person sees, secrets masked, hidden windows left out.
#include "platform/dialog.h"
#include "platform/frame.h"
#include "platform/kits/outbar.h"
#include "platform/text_dump.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {
const char* kPage = R"(
DIALOG 7301 0,0,200,150
STYLE WS_POPUP|WS_CAPTION|WS_VISIBLE
CAPTION "Admin"
CONTROL 1001 EDIT "admin" 10,10,80,12 WS_TABSTOP
CONTROL 1002 EDIT "s3cret" 10,25,80,12 ES_PASSWORD|WS_TABSTOP
CONTROL 1003 STATIC "public" 10,40,80,12
CONTROL 1004 EDIT "key" 10,55,80,12
CONTROL 1005 COMBOBOX "" 10,70,80,40 CBS_DROPDOWNLIST
ENTRY "Disable"
ENTRY "Enable"
CONTROL 1006 BUTTON "Limit" 10,85,60,10 BS_AUTOCHECKBOX|WS_DISABLED
CONTROL 1007 EDIT "hidden" 10,100,80,12 ~WS_VISIBLE
CONTROL 1008 LISTVIEW "" 100,10,90,80 LVS_REPORT
)";
} // namespace

TEST(TextDump, ShowsStateAndMasksSecrets) {
    ASSERT_TRUE(platform::RegisterResourceText(kPage));
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(7301u));
    static_cast<CComboBox*>(dlg.GetDlgItem(1005))->SetCurSel(1);
    dlg.CheckDlgButton(1006, BST_CHECKED);
    platform::MarkSecret(dlg.GetDlgItem(1004));
    auto* list = static_cast<CListCtrl*>(dlg.GetDlgItem(1008));
    list->SetExtendedStyle(LVS_EX_CHECKBOXES);
    list->InsertColumn(0, "MAC", LVCFMT_LEFT, 60);
    list->InsertColumn(1, "SSID", LVCFMT_LEFT, 60);
    list->InsertItem(0, "00:11:22:33:44:55");
    list->SetItemText(0, 1, "office");
    list->SetCheck(0, TRUE);
    list->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);

    std::string dump = platform::DumpWindow(&dlg);
    const char* expected = "Dialog \"Admin\"\n"
                           "  Edit #1001 \"admin\" [focused]\n"
                           "  Edit #1002 \"********\"\n"
                           "  Static #1003 \"public\"\n"
                           "  Edit #1004 \"********\"\n"
                           "  ComboBox #1005 \"Enable\" items=[\"Disable\", *\"Enable\"]\n"
                           "  CheckBox #1006 \"Limit\" [disabled] [checked]\n"
                           "  List #1008 columns=[\"MAC\"(60), \"SSID\"(60)]\n"
                           "    row 0 [selected] [x]: 00:11:22:33:44:55 | office\n";
    EXPECT_EQ(dump, expected);
    EXPECT_EQ(dump.find("s3cret"), std::string::npos);
    EXPECT_EQ(dump.find("key"), std::string::npos);
    // Asked for, hidden windows show with their mark (secrets stay masked).
    platform::DumpOptions all;
    all.includeHidden = true;
    std::string full = platform::DumpWindow(&dlg, all);
    EXPECT_NE(full.find("Edit #1007 \"hidden\" [hidden]"), std::string::npos);
    EXPECT_EQ(full.find("s3cret"), std::string::npos);
    // An empty secret reads empty.
    dlg.SetDlgItemText(1002, "");
    EXPECT_NE(platform::DumpWindow(&dlg).find("Edit #1002 \"\""), std::string::npos);
    dlg.DestroyWindow();
    EXPECT_EQ(platform::DumpWindow(&dlg), "");
}

TEST(TextDump, ShortcutBarListsFoldersAndItems) {
    RecordingParent parent;
    CXTOutBarCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 200), &parent, 5));
    bar.AddFolder("Home", 0);
    bar.InsertItem(0, 0, "Information");
    bar.InsertItem(0, 1, "Extra");
    bar.GetBarFolderListItem(0, 1)->SetEnabled(false);
    // No folder is open until the owner lets one open (a plain parent answers 0, so it stays so).
    bar.SetSelFolder(0);
    EXPECT_EQ(platform::DumpWindow(&bar), "OutBar #5\n"
                                          "  folder 0 \"Home\"\n"
                                          "    item 0 \"Information\"\n"
                                          "    item 1 \"Extra\" [disabled]\n");
}

TEST(TextDump, StatusBarsShowEveryPaneText) {
    RecordingParent parent;
    // A status-bar control of three parts, the last one empty.
    CStatusBarCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 20), &parent, 7));
    int edges[] = {100, 200, -1};
    ASSERT_TRUE(ctrl.SetParts(3, edges));
    ctrl.SetText("Saving, Please wait...", 0, 0);
    ctrl.SetText("00:00:05", 1, 0);
    EXPECT_EQ(platform::DumpWindow(&ctrl),
              "StatusBar #7 panes=[\"Saving, Please wait...\", \"00:00:05\", \"\"]\n");

    // A frame's status bar, one pane per indicator.
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(&parent, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 1));
    const UINT indicators[] = {ID_SEPARATOR, ID_SEPARATOR};
    ASSERT_TRUE(bar.SetIndicators(indicators, 2));
    bar.SetPaneText(0, "Get OK.");
    bar.SetPaneText(1, "Access Point");
    EXPECT_EQ(platform::DumpWindow(&bar), "StatusBar #1 panes=[\"Get OK.\", \"Access Point\"]\n");
}

// What a terminal would take for a command is written out; printable text, UTF-8 included,
// stays as it is.
TEST(TextDump, EscapesControlBytesAndKeepsPrintableText) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain [x] | a\\b \"q\"", "plain [x] | a\\b \"q\""},
        {"a\nb\r\tc", "a\\nb\\r\\tc"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"\x1b[2J\x07\x7f", "\\x1B[2J\\x07\\x7F"},
        // U+00E9 and U+20AC are printable; U+009B (a C1 control) is not.
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
        {"\xc2\x9b"
         "31m",
         "\\xC2\\x9B31m"},
        // Bytes that start no valid sequence: a stray continuation byte, a Latin-1 letter, an
        // overlong form, a surrogate, a sequence cut short.
        {"\x9b\xe9", "\\x9B\\xE9"},
        {"\xc0\xaf", "\\xC0\\xAF"},
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
        {"\xe2\x82", "\\xE2\\x82"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::EscapeControlBytes(c.text), c.shown) << c.shown;
}
