// Dialogs from templates, data exchange, and modal dialogs with the nested loop.
#include "platform/dialog.h"
#include "platform/msg_loop.h"
#include "platform/msgbox.h"
#include "platform/test_driver.h"
#include "resources/module_resources.h"

#include <gtest/gtest.h>

namespace {

// A page-like dialog: an edit, a combo with entries, two radio groups, a check box and buttons.
const char* kTemplate = R"(
DIALOG 7001 0,0,200,120
STYLE WS_POPUP|WS_CAPTION
CAPTION "Test dialog"
CONTROL 100 EDIT "start" 10,10,80,12 ES_AUTOHSCROLL|WS_TABSTOP
CONTROL 101 COMBOBOX "" 10,30,80,60 CBS_DROPDOWNLIST|WS_TABSTOP
ENTRY "Access Point"
ENTRY "Wireless Client"
ENTRY "WDS"
CONTROL 110 BUTTON "A" 10,50,40,10 BS_AUTORADIOBUTTON|WS_GROUP|WS_TABSTOP
CONTROL 111 BUTTON "B" 60,50,40,10 BS_AUTORADIOBUTTON
CONTROL 112 BUTTON "C" 110,50,40,10 BS_AUTORADIOBUTTON
CONTROL 120 BUTTON "X" 10,65,40,10 BS_AUTORADIOBUTTON|WS_GROUP
CONTROL 121 BUTTON "Y" 60,65,40,10 BS_AUTORADIOBUTTON
CONTROL 130 BUTTON "Enable" 10,80,60,10 BS_AUTOCHECKBOX|WS_GROUP|WS_TABSTOP
CONTROL 140 EDIT "" 100,80,40,12 ES_AUTOHSCROLL|WS_TABSTOP
CONTROL 1 BUTTON "OK" 100,100,40,14 BS_DEFPUSHBUTTON|WS_TABSTOP
CONTROL 2 BUTTON "Cancel" 150,100,40,14 WS_TABSTOP
)";

// The defaults are chosen so that loading gives visible, distinct state. m_mode 1 selects
// "Wireless Client". m_radio 2 checks the third radio, 112. m_second -1 leaves the X/Y group with
// nothing checked.
class TestDialog : public CDialog {
public:
    TestDialog() : CDialog(7001u) {}
    CString m_name = "router";
    int m_mode = 1;
    int m_radio = 2;
    int m_second = -1;
    int m_enable = 1;
    int m_number = 42;
    CEdit m_edit;
    // This counts OnInitDialog calls, so a test can check that Create runs it once.
    int initCalls = 0;

    BOOL OnInitDialog() override {
        ++initCalls;
        return CDialog::OnInitDialog();
    }
    // Each DDX call moves data both ways: into the controls on Create, and out of them on
    // UpdateData(TRUE). The order matters. DDX_Control attaches m_edit before DDV_MaxChars, which
    // also sets the edit's text limit to 8. A failing check stops the save before the later
    // controls are read. DDX_Radio takes the first control of a group, and the group runs up to
    // the next WS_GROUP control.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, 100, m_edit);
        DDX_Text(pDX, 100, m_name);
        DDV_MaxChars(pDX, m_name, 8);
        DDX_CBIndex(pDX, 101, m_mode);
        DDX_Radio(pDX, 110, m_radio);
        DDX_Radio(pDX, 120, m_second);
        DDX_Check(pDX, 130, m_enable);
        DDX_Text(pDX, 140, m_number);
    }
};

class DialogTest : public ::testing::Test {
protected:
    // The template is registered before every test so that id 7001 resolves. A failed ASSERT here
    // stops the test before its body runs.
    void SetUp() override { ASSERT_TRUE(platform::RegisterResourceText(kTemplate, "test")); }
};

} // namespace

TEST_F(DialogTest, ModelessCreateLoadsMembersIntoTemplateControls) {
    TestDialog dlg;
    // Create builds the controls from the template and runs OnInitDialog, which loads the members
    // into them.
    ASSERT_TRUE(dlg.Create(7001u));
    EXPECT_EQ(dlg.initCalls, 1);
    EXPECT_FALSE(dlg.IsWindowVisible()); // the template has no WS_VISIBLE
    CString text;
    dlg.GetDlgItemText(100, text);
    EXPECT_STREQ(text, "router");
    EXPECT_EQ(dlg.m_edit.GetLimitText(), 8u); // DDV_MaxChars limits the edit
    auto* combo = static_cast<CComboBox*>(dlg.GetDlgItem(101));
    EXPECT_EQ(combo->GetCount(), 3);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(dlg.IsDlgButtonChecked(112), 1u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(110), 0u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(120), 0u);
    EXPECT_EQ(dlg.IsDlgButtonChecked(130), 1u);
    dlg.GetDlgItemText(140, text);
    EXPECT_STREQ(text, "42");
    // Dialog units map to pixels by the fixed rule.
    CRect rc;
    dlg.GetDlgItem(100)->GetWindowRect(&rc);
    // The rule is pixels = x * 6 / 4 and y * 13 / 8, truncated. x 10..90 gives 15..135 and y
    // 10..22 gives 16..35 (16.25 and 35.75 cut down).
    EXPECT_EQ(rc.Width(), 135 - 15); // x 10..90 dialog units
    EXPECT_EQ(rc.Height(), 35 - 16); // y 10..22 dialog units
    dlg.DestroyWindow();
}

// A BM_CLICK on an auto radio button clears the other buttons in its group. A save gives the index
// within the group, or -1 when none is checked. The first group is 110..112 and stops at 120
// because 120 has WS_GROUP. So clicking 121 changes only m_second and leaves m_radio at 2.
TEST_F(DialogTest, RadioGroupsRunToTheNextGroupAndSaveMinusOneWhenNoneChecked) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(7001u));
    struct Case {
        int check; // control to check (0: uncheck all of the first group)
        int first;
        int second;
    } cases[] = {{110, 0, -1}, {111, 1, -1}, {112, 2, -1}, {121, 2, 1}, {0, -1, 1}};
    for (const Case& c : cases) {
        // Checking id 0 over the range 110..112 clears the whole first group.
        if (c.check == 0)
            dlg.CheckRadioButton(110, 112, 0);
        else
            static_cast<CButton*>(dlg.GetDlgItem(c.check))->SendMessage(BM_CLICK);
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_radio, c.first) << c.check;
        EXPECT_EQ(dlg.m_second, c.second) << c.check;
    }
    dlg.DestroyWindow();
}

// Each pass scripts the box it expects, and Ok reports whether the boxes shown matched the script.
// "x17" and "" fail the integer conversion. Nine characters fail the 8-character limit, and that
// check comes before field 140, so its "1" is never read.
TEST_F(DialogTest, SavingRefusesBadNumbersAndLongTextWithABox) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(7001u));
    struct Case {
        const char* name;
        const char* number;
        const char* box; // expected box text, or nullptr when the save succeeds
    } cases[] = {
        {"ok", "17", nullptr},
        {"ok", "x17", "integer"},
        {"ok", "", "integer"},
        {"123456789", "1", "no more than 8"},
    };
    for (const Case& c : cases) {
        platform::ScriptedMessageBoxes boxes;
        if (c.box)
            boxes.Expect(IDOK, c.box);
        dlg.SetDlgItemText(100, c.name);
        dlg.SetDlgItemText(140, c.number);
        EXPECT_EQ(dlg.UpdateData(TRUE), c.box == nullptr) << c.name << "/" << c.number;
        EXPECT_TRUE(boxes.Ok()) << boxes.Report().GetString();
    }
    // Failed saves leave the member as it was, so the value from the first, successful case
    // remains.
    EXPECT_EQ(dlg.m_number, 17);
    dlg.DestroyWindow();
}

// With no modal handler set, DoModal gives IDCANCEL, destroys the dialog and enables the owner
// again.
TEST_F(DialogTest, DoModalWithoutHandlerCancelsAndRestoresTheOwner) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "Owner", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr));
    TestDialog dlg;
    dlg.m_pParentWnd = &owner;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(dlg.IsWindow());
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(DialogTest, ModalHandlerSeesTheLiveDialogAndItsOkSavesData) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, "Owner", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr));
    bool ownerDisabledDuringModal = false;
    // The handler runs while the modal loop is active, so it can see the disabled owner and edit
    // the live controls.
    auto previous = platform::SetModalDialogHandler([&](CDialog& d) {
        ownerDisabledDuringModal = !owner.IsWindowEnabled();
        d.SetDlgItemText(100, "edited");
        // A posted OK is handled by the nested loop, which then ends.
        d.PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return true;
    });
    TestDialog dlg;
    dlg.m_pParentWnd = &owner;
    // The posted IDOK goes through the OK handling, which saves the data, so the edited text
    // reaches m_name.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_STREQ(dlg.m_name, "edited");
    EXPECT_TRUE(ownerDisabledDuringModal);
    EXPECT_TRUE(owner.IsWindowEnabled());
    // The earlier handler is put back so that later tests are not affected.
    platform::SetModalDialogHandler(previous);
}

namespace {
// These are globals because the timer callbacks are plain function pointers with no context to
// carry state.
int g_ticks = 0;
int g_modalResult = 0;
int g_boxAnswer = 0;
bool g_opened = false;
CDialog* g_running = nullptr;

// The fifth tick ends whatever dialog the modal handler has recorded.
void CALLBACK Ticker(HWND, UINT, UINT_PTR, DWORD) {
    ++g_ticks;
    if (g_ticks == 5 && g_running)
        g_running->EndDialog(IDOK);
}

// The timer is killed first and g_opened is checked because the nested loops of the box and the
// dialog keep running timers. Without the guard, a later firing could open a second box or dialog.
void CALLBACK Opener(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    if (g_opened)
        return;
    g_opened = true;
    g_boxAnswer = AfxMessageBox("Continue?", MB_YESNO);
    TestDialog dlg;
    g_modalResult = static_cast<int>(dlg.DoModal());
}
} // namespace

// Advancing by 60 fires Opener at 50. Opener shows the box, which the script answers IDNO, then
// runs DoModal. The handler advances the clock by 1000 more, so Ticker fires every 100 from inside
// the nested loop and ends the dialog with IDOK on its fifth tick.
TEST_F(DialogTest, ModalDialogAndMessageBoxInsideATimerWhileOtherTimersKeepFiring) {
    platform::ScopedManualClock clock;
    platform::ScriptedMessageBoxes boxes;
    boxes.Expect(IDNO, "Continue?");
    g_ticks = 0;
    g_opened = false;
    auto previous = platform::SetModalDialogHandler([&](CDialog& d) {
        g_running = &d;
        int before = g_ticks;
        // Time passes while the dialog is up: the other timer keeps ticking and ends it.
        clock.Advance(1000);
        EXPECT_GT(g_ticks, before);
        return true;
    });
    UINT_PTR ticker = SetTimer(nullptr, 0, 100, Ticker);
    SetTimer(nullptr, 0, 50, Opener);
    clock.Advance(60);
    EXPECT_TRUE(g_opened);
    EXPECT_EQ(g_boxAnswer, IDNO);
    EXPECT_EQ(g_modalResult, IDOK);
    EXPECT_GE(g_ticks, 5);
    EXPECT_TRUE(boxes.Ok()) << boxes.Report().GetString();
    KillTimer(nullptr, ticker);
    g_running = nullptr;
    platform::SetModalDialogHandler(previous);
}

// With an unknown template id, Create fails and DoModal returns -1.
TEST_F(DialogTest, MissingTemplateFailsCreate) {
    CDialog dlg;
    EXPECT_FALSE(dlg.Create(6999u));
    EXPECT_EQ(CDialog(6999u).DoModal(), -1);
}

TEST_F(DialogTest, SetDefIdMovesTheDefaultPushStyle) {
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create(7001u));
    EXPECT_EQ(LOWORD(dlg.GetDefID()), IDOK);
    // Moving the default to Cancel turns OK back into a plain push button.
    dlg.SetDefID(IDCANCEL);
    EXPECT_EQ(LOWORD(dlg.GetDefID()), IDCANCEL);
    EXPECT_EQ(dlg.GetDlgItem(IDOK)->GetStyle() & BS_TYPEMASK, DWORD(BS_PUSHBUTTON));
    dlg.DestroyWindow();
}

TEST(ModuleTemplates, AboutAndWaitDialogsBuildFromTheEmbeddedResources) {
    // This registers the program's own templates: the about box 101 and the wait dialog 170.
    kwr::RegisterModuleResources();
    bool checked = false;
    auto previous = platform::SetModalDialogHandler([&](CDialog& about) {
        checked = true;
        EXPECT_EQ(about.GetDlgItem(2114)->GetStyle() & BS_TYPEMASK, DWORD(BS_DEFPUSHBUTTON));
        CString date;
        about.GetDlgItemText(2573, date);
        EXPECT_STREQ(date, "(2011/12/21)");
        EXPECT_EQ(about.GetDlgItem(2594)->GetStyle() & SS_TYPEMASK, DWORD(SS_ICON));
        // The dialog manager's Return presses the default button, which is IDOK's id here.
        return false;
    });
    // Because the handler returns false, DoModal here ends with IDCANCEL.
    CDialog about(101u);
    EXPECT_EQ(about.DoModal(), IDCANCEL);
    EXPECT_TRUE(checked);
    platform::SetModalDialogHandler(previous);

    CDialog wait(170u);
    ASSERT_TRUE(wait.Create(170u));
    EXPECT_TRUE(wait.IsWindowVisible()); // the template is visible
    CString caption;
    wait.GetWindowText(caption);
    EXPECT_STREQ(caption, "Please Wait...");
    auto* anim = dynamic_cast<CAnimateCtrl*>(wait.GetDlgItem(2176));
    ASSERT_NE(anim, nullptr);
    // The test expects this Open of the template's AVI path to fail.
    EXPECT_FALSE(anim->Open("..\\res\\DOWNLOAD.AVI"));
    CString label;
    wait.GetDlgItemText(2177, label);
    EXPECT_STREQ(label, "Please wait");
    // The template's client size in pixels: 244 x 63 dialog units.
    CRect rc;
    wait.GetClientRect(&rc);
    // The client size follows the same rule as the controls: 244 * 6 / 4 = 366 and 63 * 13 / 8 =
    // 102 (102.375 cut down).
    EXPECT_EQ(rc.Width(), 244 * 6 / 4);
    EXPECT_EQ(rc.Height(), 63 * 13 / 8);
    wait.DestroyWindow();
}

TEST_F(DialogTest, ReturnAndEscapeGoThroughTheDialogManager) {
    platform::TestDriver driver;
    TestDialog dlg;
    driver.OnNextModalDialog([&](CDialog& d) {
        // Two backspaces remove "42" and then 7 is typed. Return in the edit presses the default
        // button, OK, which saves 7.
        driver.Type(d.GetDlgItem(140), "\b\b7");
        driver.PressKey(d.GetDlgItem(140), VK_RETURN); // the default button: OK
        return false;
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_number, 7);
    TestDialog second;
    driver.OnNextModalDialog([&](CDialog& d) {
        // Escape from any control ends the dialog with IDCANCEL.
        driver.PressKey(d.GetDlgItem(100), VK_ESCAPE);
        return false;
    });
    EXPECT_EQ(second.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.Ok()) << driver.Report();
}

namespace {

const char* kEditorTemplate = R"(
DIALOG 7002 0,0,100,60
STYLE WS_POPUP|WS_CAPTION|WS_SYSMENU
CAPTION "Editor"
CONTROL 1190 BUTTON "Save" 10,10,40,14 WS_TABSTOP
)";

// This dialog has a system menu but no Cancel button, and it counts the calls to OnCancel.
class Editor : public CDialog {
public:
    Editor() : CDialog(7002u) {}
    void OnCancel() override {
        ++cancels;
        CDialog::OnCancel();
    }
    int cancels = 0;
};

} // namespace

// The title bar's close button runs the dialog's own cancel handling, also for a dialog without a
// Cancel button; a window whose title bar has no close button cannot be closed that way.
TEST_F(DialogTest, TheCloseButtonCancelsWhereTheTitleBarHasOne) {
    ASSERT_TRUE(platform::RegisterResourceText(kEditorTemplate, "editor"));
    platform::TestDriver driver;
    Editor editor;
    ASSERT_TRUE(editor.Create(7002u));
    editor.ShowWindow(SW_SHOW);
    // The close button runs OnCancel, which for this modeless dialog hides the window. Once the
    // window is hidden, a second click is refused.
    ASSERT_TRUE(driver.ClickCloseButton(&editor)) << driver.LastRefusal();
    EXPECT_EQ(editor.cancels, 1);
    EXPECT_FALSE(editor.IsWindowVisible());
    EXPECT_FALSE(driver.ClickCloseButton(&editor));
    EXPECT_NE(driver.LastRefusal().find("not visible"), std::string::npos);

    // Template 7001 has no WS_SYSMENU, so its caption has no close button, and the click is
    // refused with an exact message.
    TestDialog plain; // a caption without a close button
    ASSERT_TRUE(plain.Create(7001u));
    plain.ShowWindow(SW_SHOW);
    EXPECT_FALSE(driver.ClickCloseButton(&plain));
    EXPECT_EQ(driver.LastRefusal(), "close: the window has no close button");
    EXPECT_TRUE(plain.IsWindowVisible());
}
