/*
 * Exercises the message box layer. It checks how a box's type picks its default answer and what
 * the handler used when none is installed prints. It also checks how ScriptedMessageBoxes stands
 * in for the handler during its scope. Each box shown there is matched against queued expectations
 * in order: a match answers with the scripted value, and a miss is recorded as unexpected and gets
 * the default answer. Report describes both unexpected boxes and expectations that were never met.
 */
#include "platform/msgbox.h"

#include "platform/string_table.h"

#include <gtest/gtest.h>

namespace {

// MB_DEFBUTTONn picks the nth button of the set. For example, MB_YESNO | MB_DEFBUTTON2 gives IDNO,
// while MB_DEFBUTTON3 on a two-button set falls back to the first button.
TEST(MessageBox, DefaultAnswerIsTheDefaultButton) {
    const struct {
        UINT type;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_YESNO | MB_DEFBUTTON3, IDYES}, // no third button: the first
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::DefaultMessageBoxAnswer(c.type), c.answer) << std::hex << c.type;
}

TEST(MessageBox, DefaultHandlerPrintsAndAnswers) {
    // The suite's main installs a handler that fails on unscripted boxes; this test is about
    // the handler that is there when nobody installed one.
    platform::MessageBoxHandler suiteHandler = platform::SetMessageBoxHandler(nullptr);
    testing::internal::CaptureStderr();
    // With no handler installed, the box prints "[box] caption: text" to stderr and returns the
    // default button, which is IDNO here.
    EXPECT_EQ(MessageBox(nullptr, "Disk full", "Saver", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[box] Saver: Disk full\n");
    platform::SetMessageBoxHandler(suiteHandler);
}

TEST(MessageBox, ScriptedAnswersAndRecordsOwnerCaptionTextType) {
    // AfxMessageBox takes its caption and owner from these callbacks; MessageBox keeps the caption
    // and owner it is given.
    platform::SetAfxMessageBoxContext([] { return CString("Module"); },
                                      [] { return reinterpret_cast<HWND>(0x1234); });
    {
        platform::ScriptedMessageBoxes boxes;
        // An expectation matches on a part of the text ("Overwrite" matches "Overwrite the
        // file?"), and a null text leaves only the caption part to match.
        boxes.Expect(IDNO, "Overwrite").Expect(IDRETRY, nullptr, "Other");
        EXPECT_EQ(AfxMessageBox("Overwrite the file?", MB_YESNO), IDNO);
        EXPECT_EQ(MessageBox(nullptr, "Link lost", "Other caption", MB_RETRYCANCEL), IDRETRY);
        EXPECT_TRUE(boxes.Ok()) << boxes.Report();
        ASSERT_EQ(boxes.Seen().size(), 2u);
        EXPECT_EQ(boxes.Seen()[0].owner, reinterpret_cast<HWND>(0x1234));
        EXPECT_STREQ(boxes.Seen()[0].caption, "Module");
        EXPECT_EQ(boxes.Seen()[0].type, MB_YESNO);
        EXPECT_EQ(boxes.Seen()[1].owner, nullptr);
    }
    // Clears the context so that later tests get no caption or owner from it.
    platform::SetAfxMessageBoxContext(nullptr, nullptr);
}

TEST(MessageBox, UnexpectedAndMissingBoxesAreReported) {
    platform::ScriptedMessageBoxes boxes;
    // A box with nothing scripted still returns its default button, IDCANCEL here, and is recorded
    // as unexpected.
    EXPECT_EQ(AfxMessageBox("Surprise", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    EXPECT_FALSE(boxes.Ok());
    ASSERT_EQ(boxes.Unexpected().size(), 1u);
    EXPECT_STREQ(boxes.Unexpected()[0].text, "Surprise");
    EXPECT_NE(boxes.Report().Find("unexpected box"), -1);

    // A box whose text does not match the next expectation is unexpected and leaves it queued.
    boxes.Expect(IDYES, "Delete");
    // A box that does not match the head of the queue leaves that expectation in place for a later
    // box.
    AfxMessageBox("Something else", MB_YESNO);
    EXPECT_EQ(boxes.Unexpected().size(), 2u);
    EXPECT_EQ(boxes.Pending(), 1u);
    EXPECT_NE(boxes.Report().Find("expected box not shown"), -1);
    EXPECT_EQ(AfxMessageBox("Delete it?", MB_YESNO), IDYES);
    EXPECT_EQ(boxes.Pending(), 0u);
}

// A whole-text expectation takes only a box showing exactly that text.
TEST(MessageBox, AWholeTextExpectationTakesNoLongerOrShorterText) {
    platform::ScriptedMessageBoxes boxes;
    // ExpectText needs the whole text, so a trailing period or a shorter text does not match.
    boxes.ExpectText(IDOK, "Please input valid IP address");
    AfxMessageBox("Please input valid IP address.", MB_OK);
    AfxMessageBox("Please input valid IP", MB_OK);
    EXPECT_EQ(boxes.Unexpected().size(), 2u);
    EXPECT_EQ(boxes.Pending(), 1u);
    EXPECT_NE(boxes.Report().Find("text \"Please input valid IP address\""), -1) << boxes.Report();
    // A matched box returns the scripted IDOK rather than its own default, IDCANCEL.
    EXPECT_EQ(AfxMessageBox("Please input valid IP address", MB_OKCANCEL | MB_DEFBUTTON2), IDOK);
    EXPECT_EQ(boxes.Pending(), 0u);
}

TEST(MessageBox, ScopesNestAndRestoreThePreviousHandler) {
    platform::ScriptedMessageBoxes outer;
    {
        // The inner scope takes the box shown inside it, so the outer scope sees only "outer"
        // after the inner one ends.
        platform::ScriptedMessageBoxes inner;
        inner.Expect(IDOK);
        AfxMessageBox("inner");
        EXPECT_TRUE(inner.Ok());
    }
    outer.Expect(IDOK, "outer");
    AfxMessageBox("outer");
    EXPECT_TRUE(outer.Ok()) << outer.Report();
    EXPECT_EQ(outer.Seen().size(), 1u);
}

TEST(MessageBox, PromptFromStringTable) {
    platform::RegisterString(64100, "Invalid IP address!");
    platform::ScriptedMessageBoxes boxes;
    boxes.Expect(IDOK, "Invalid IP address!");
    // The numeric overload loads the prompt from the string table and records the id as the box's
    // helpId.
    AfxMessageBox(64100u, MB_ICONERROR);
    EXPECT_TRUE(boxes.Ok()) << boxes.Report();
    EXPECT_EQ(boxes.Seen()[0].helpId, 64100u);
    // Removes the entry so that the id is free again for other tests.
    platform::UnregisterString(64100);
}

} // namespace
