/*
 * Reads a line-based script into steps and plays them against the configuration window through a
 * test driver, printing a transcript on standard output. ReadSteps splits each non-blank,
 * non-comment line into a verb and the rest. ScriptRunner walks the steps with one shared cursor,
 * m_next, so a modal dialog's handler can run the following steps inside the dialog's loop, and
 * the outer loop then resumes after them. Answer and file steps only queue answers, which the
 * message-box and file-dialog handlers installed for the run consume from the front. The first
 * failure sets m_failed, which stops every loop and makes the run return 1.
 */
#include "host/window_script.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <vector>

#include "host/window_access.h"
#include "platform/controls.h"
#include "platform/datetime.h"
#include "platform/kits/outbar.h"
#include "platform/msg_loop.h"
#include "platform/test_driver.h"
#include "platform/text_dump.h"

namespace host {

namespace {

// One script line after parsing: its 1-based line number for error messages, the verb, and the
// rest of the trimmed line.
struct Step {
    int line = 0;
    std::string verb;
    std::string rest; // everything after the verb and one blank
};

// A queued answer for a message box. An empty textContains matches any box text, since find of an
// empty string returns 0.
struct BoxAnswer {
    int line = 0;
    int answer = IDOK;
    std::string textContains;
};

// A queued answer for a file dialog. cancel is set when the step's text was exactly "-"; path
// keeps the raw text either way.
struct FileAnswer {
    int line = 0;
    bool cancel = false;
    std::string path;
};

struct AnswerName {
    const char* name;
    int answer;
};
// Maps script words to dialog result codes both ways: Answer looks a code up by name, and
// NameOfAnswer looks a name up by code for the transcript.
const AnswerName kAnswers[] = {
    {"ok", IDOK},       {"cancel", IDCANCEL}, {"yes", IDYES},       {"no", IDNO},
    {"abort", IDABORT}, {"retry", IDRETRY},   {"ignore", IDIGNORE},
};

// Returns "?" for a code that is not in kAnswers.
const char* NameOfAnswer(int answer) {
    for (const AnswerName& a : kAnswers) {
        if (a.answer == answer)
            return a.name;
    }
    return "?";
}

// What the transcript shows of a text from the script or the device: one line per event (a
// line break, CR LF or LF alike, reads "\n"), and no byte a terminal would take for a command.
std::string OneLine(const std::string& text) {
    std::string lines;
    // Only a CR directly followed by an LF is dropped; a lone CR, or one at the very end, is kept
    // and escaped later. E.g. "a\r\nb\r" becomes "a\nb\r" before escaping.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n')
            lines += text[i];
    }
    return platform::EscapeControlBytes(lines);
}

// Strips blanks, tabs and CRs at both ends. A CR survives getline on CR LF input, so stripping it
// here keeps it out of verbs and texts. All-blank input yields an empty string.
std::string Trim(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return std::string();
    const size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// "123" -> 123; false for anything else.
bool ParseNumber(const std::string& text, int* pValue) {
    // At most nine digits, so atoi cannot overflow an int: 999999999 fits, and a ten-digit value
    // is refused. Signs, inner blanks and empty text are refused too, so "-1" fails.
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    *pValue = std::atoi(text.c_str());
    return true;
}

// The parsed steps together with the NUL marker, handed whole to ScriptRunner.
struct Script {
    std::vector<Step> steps;
    // The first line that holds a NUL byte (0: none). Everything after a NUL would be lost on
    // the way to the controls, so such a script is refused before it does anything.
    int nulLine = 0;
};

// Lines are numbered from 1 as they are read, so step.line and nulLine match the script's own line
// numbers even though blank and comment lines are skipped.
Script ReadSteps(std::istream& in) {
    Script script;
    std::vector<Step>& steps = script.steps;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The NUL check runs before the comment test, so a NUL inside a skipped comment line still
        // refuses the script. Only the first such line is recorded.
        if (script.nulLine == 0 && line.find('\0') != std::string::npos)
            script.nulLine = number;
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        Step step;
        step.line = number;
        // The verb ends at the first blank or tab. With none, substr(0, npos) takes the whole line
        // and rest stays empty.
        const size_t blank = trimmed.find_first_of(" \t");
        step.verb = trimmed.substr(0, blank);
        if (blank != std::string::npos) {
            step.rest = trimmed.substr(blank + 1);
            // Leading blanks after the verb separate; the rest of the text is taken as it is.
            step.rest =
                step.rest.substr(std::min(step.rest.find_first_not_of(" \t"), step.rest.size()));
        }
        steps.push_back(step);
    }
    return script;
}

// Holds the run's state: the step cursor shared by nested RunSteps calls, the queues of scripted
// answers, the last status text printed, and the failure flag.
class ScriptRunner {
public:
    // The frame is looked up once, here. A window that is not open is reported by Run, not by the
    // constructor.
    ScriptRunner(Script script, int waitSeconds)
        : m_steps(std::move(script.steps)), m_nulLine(script.nulLine), m_waitSeconds(waitSeconds),
          m_window(WindowAccess::FindFrame()) {}

    // Installs the three handlers for the whole run and restores the previous ones in reverse
    // order afterwards. The driver lives on this stack frame, so m_driver is set only while Run is
    // executing.
    int Run() {
        if (!m_window.IsOpen()) {
            std::printf("error: the window is not open\n");
            return 1;
        }
        // The NUL refusal comes after the window check and before any handler is installed, so no
        // step runs.
        if (m_nulLine != 0) {
            Fail(m_nulLine, "the line holds a NUL byte");
            return 1;
        }
        // The driver acts as the person; boxes, file dialogs and modal dialogs are answered here
        // so the transcript shows each of them.
        platform::TestDriver driver(false);
        m_driver = &driver;
        auto previousBoxes = platform::SetMessageBoxHandler(
            [this](const platform::MessageBoxRequest& box) { return AnswerBox(box); });
        auto previousFiles = platform::SetFileDialogHandler(
            [this](const platform::FileDialogRequest& request) { return AnswerFile(request); });
        // The modal dialog's loop calls back here. The following steps run against the dialog
        // until it ends or the script runs out. Because m_next is shared, the steps consumed here
        // are not run again by the outer loop.
        auto previousModals = platform::SetModalDialogHandler([this](CDialog& dialog) {
            RunSteps(&dialog);
            return false;
        });
        // Prints the status line as it stands before the first step, so later changes show against
        // it.
        NoteStatus();
        RunSteps(nullptr);
        // A leftover answer means its box or dialog never came. Only the first leftover is
        // reported, since Fail keeps just the first error.
        if (!m_failed && !m_boxAnswers.empty())
            Fail(m_boxAnswers.front().line, "no message box took this answer");
        if (!m_failed && !m_fileAnswers.empty())
            Fail(m_fileAnswers.front().line, "no file dialog took this answer");
        platform::SetModalDialogHandler(previousModals);
        platform::SetFileDialogHandler(previousFiles);
        platform::SetMessageBoxHandler(previousBoxes);
        m_driver = nullptr;
        std::fflush(stdout);
        return m_failed ? 1 : 0;
    }

private:
    // Runs steps from the cursor on; inside a modal dialog, until the dialog has ended.
    void RunSteps(CDialog* pModal) {
        // A top-level run (pModal null) never ends early; a modal run ends once its dialog window
        // is gone or hidden.
        auto ended = [pModal] {
            return pModal && (!pModal->IsWindow() || !pModal->IsWindowVisible());
        };
        if (pModal) {
            CString strCaption;
            pModal->GetWindowText(strCaption);
            std::printf("dialog: %s\n", OneLine(strCaption.str()).c_str());
        }
        // Each step advances the shared cursor before it runs. A step that opens a modal dialog
        // therefore resumes the list at the step after it, both inside the dialog and after the
        // dialog closes.
        while (!m_failed && !ended() && m_next < m_steps.size()) {
            const Step& step = m_steps[m_next++];
            RunStep(step, pModal);
            // The status is checked after every step, so each change is printed once, right after
            // the step that caused it.
            NoteStatus();
        }
        // Reached when the steps ran out with the dialog still up. This only prints a note;
        // m_failed is not set, so the run can still return 0.
        if (pModal && !ended() && !m_failed)
            std::printf("dialog cancelled: the script ended while it was up\n");
        std::fflush(stdout);
    }

    // Dispatches on the exact, case-sensitive verb. The answer and file verbs only queue an
    // answer; the other verbs act at once.
    void RunStep(const Step& step, CDialog* pModal) {
        const std::string& verb = step.verb;
        if (verb == "page")
            return Page(step);
        if (verb == "menu")
            return Menu(step);
        if (verb == "answer")
            return Answer(step);
        if (verb == "file") {
            // A rest of exactly "-" marks a cancel. The answer is pushed only after the empty-text
            // check passes.
            FileAnswer answer{step.line, step.rest == "-", step.rest};
            if (step.rest.empty())
                return Fail(step.line, "file wants a path or -");
            m_fileAnswers.push_back(answer);
            return;
        }
        if (verb == "wait")
            return Wait(step, pModal);
        if (verb == "close")
            return Close(step);
        if (verb == "dump") {
            std::printf("%s", m_window.Dump().c_str());
            // The dump already printed the status line, so m_lastStatus takes it and NoteStatus
            // does not print the same text again.
            m_lastStatus = m_window.StatusText().str();
            return;
        }
        // These verbs name a control. ControlStep parses the id and checks the control's kind.
        if (verb == "type" || verb == "pick" || verb == "tick" || verb == "click" ||
            verb == "row" || verb == "check" || verb == "tab" || verb == "date")
            return ControlStep(step);
        Fail(step.line, "unknown step \"" + verb + "\"");
    }

    // Resolves the bar item by its text to a folder and item index, then clicks it through the
    // driver. The driver's refusal text becomes the failure reason.
    void Page(const Step& step) {
        int folder = 0;
        int item = 0;
        if (!m_window.FindBarItem(step.rest.c_str(), &folder, &item))
            return Fail(step.line, "no shortcut-bar item \"" + step.rest + "\"");
        if (!m_driver->ClickBarItem(m_window.Bar(), folder, item))
            return Fail(step.line,
                        "shortcut-bar item \"" + step.rest + "\": " + m_driver->LastRefusal());
    }

    void Menu(const Step& step) {
        const UINT nCommand = m_window.FindMenuCommand(step.rest);
        // A command id of 0 means the menu path was not found.
        if (nCommand == 0)
            return Fail(step.line, "no menu command \"" + step.rest + "\"");
        if (!m_driver->ChooseMenuCommand(m_window.Frame(), nCommand))
            return Fail(step.line,
                        "menu command \"" + step.rest + "\": " + m_driver->LastRefusal());
    }

    void Answer(const Step& step) {
        // The button word ends at the first space, and anything after it, trimmed, is the text a
        // box must contain. E.g. "yes Save changes" queues IDYES with "Save changes".
        const size_t blank = step.rest.find(' ');
        const std::string name = step.rest.substr(0, blank);
        for (const AnswerName& a : kAnswers) {
            if (name != a.name)
                continue;
            BoxAnswer answer{step.line, a.answer, std::string()};
            if (blank != std::string::npos)
                answer.textContains = Trim(step.rest.substr(blank + 1));
            m_boxAnswers.push_back(answer);
            return;
        }
        // Reached only when the word matched no name in kAnswers. E.g. "Yes" fails, because the
        // comparison is case-sensitive.
        Fail(step.line, "answer wants ok, cancel, yes, no, abort, retry or ignore");
    }

    // The newest pop-up that is up, closed with its title bar's close button.
    void Close(const Step& step) {
        if (!step.rest.empty())
            return Fail(step.line, "close takes nothing after it");
        const std::vector<CWnd*> popups = m_window.Popups();
        if (popups.empty())
            return Fail(step.line, "no pop-up is up");
        // back() is taken as the newest pop-up.
        if (!m_driver->ClickCloseButton(popups.back()))
            return Fail(step.line, "pop-up: " + m_driver->LastRefusal());
    }

    // Without a number, the runner's default limit applies. PumpUntil re-evaluates the predicate
    // while pumping, and noting the status inside it prints changes that happen during the wait.
    // Not becoming idle in time is only reported; it is not a failure.
    void Wait(const Step& step, CDialog* pModal) {
        int seconds = m_waitSeconds;
        if (!step.rest.empty() && !ParseNumber(step.rest, &seconds))
            return Fail(step.line, "wait wants a number of seconds");
        const bool idle = platform::PumpUntil(
            [&] {
                NoteStatus();
                return m_window.Idle(pModal);
            },
            std::chrono::seconds(seconds));
        if (!idle)
            std::printf("wait: still busy after %d s\n", seconds);
    }

    void ControlStep(const Step& step) {
        // The control id ends at the first space, and the text is everything after that single
        // space, untrimmed. E.g. "type 1001  a" types " a".
        const size_t blank = step.rest.find(' ');
        const std::string name = step.rest.substr(0, blank);
        const std::string text =
            blank == std::string::npos ? std::string() : step.rest.substr(blank + 1);
        int nId = 0;
        int nParentId = 0;
        // For ID@PARENT, both parts must be plain numbers. E.g. "1001@2000" gives nId 1001 and
        // nParentId 2000; without an @, the parent stays 0.
        const size_t at = name.find('@');
        if (!ParseNumber(name.substr(0, at), &nId) ||
            (at != std::string::npos && !ParseNumber(name.substr(at + 1), &nParentId)))
            return Fail(step.line, step.verb + " wants a control id (ID or ID@PARENT)");
        // Ambiguity is reported separately, so a match among several controls still fails and asks
        // for a parent id.
        bool ambiguous = false;
        CWnd* pCtrl = m_window.FindControl(nId, nParentId, &ambiguous);
        if (!pCtrl)
            return Fail(step.line, "no control " + name + " on the page on show");
        if (ambiguous)
            return Fail(step.line,
                        "several controls " + name + " are on show; name one as ID@PARENT");
        int number = 0;
        const bool numbered = step.verb == "row" || step.verb == "check" || step.verb == "tab";
        // These verbs need a number after the id. The text is trimmed for them, so in "row 1001
        // 2" the text " 2" reads as 2.
        if (numbered && !ParseNumber(Trim(text), &number))
            return Fail(step.line, step.verb + " wants ID and a number");

        bool done = false;
        if (step.verb == "type") {
            done = m_driver->ReplaceText(pCtrl, text.c_str());
        } else if (step.verb == "pick") {
            if (auto* pCombo = dynamic_cast<CComboBox*>(pCtrl))
                done = m_driver->PickCombo(pCombo, text.c_str());
            else if (auto* pList = dynamic_cast<CListBox*>(pCtrl))
                done = m_driver->PickList(pList, text.c_str());
            else
                return Fail(step.line, "control " + name + " is no combo box or list box");
        } else if (step.verb == "tick") {
            // The style's button-kind bits decide whether the control can be ticked. A push button
            // is also a CButton, but it fails this test.
            const UINT kind = pCtrl->GetStyle() & BS_TYPEMASK;
            const bool checkable =
                dynamic_cast<CButton*>(pCtrl) &&
                (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE ||
                 kind == BS_AUTO3STATE || kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
            if (!checkable)
                return Fail(step.line, "control " + name + " is no check box or radio button");
            done = m_driver->Tick(pCtrl);
        } else if (step.verb == "click") {
            done = m_driver->Click(pCtrl);
        } else if (step.verb == "row" || step.verb == "check") {
            auto* pList = dynamic_cast<CListCtrl*>(pCtrl);
            if (!pList)
                return Fail(step.line, "control " + name + " is no list");
            done = step.verb == "row" ? m_driver->ClickListRow(pList, number)
                                      : m_driver->ClickListCheckbox(pList, number);
        } else if (step.verb == "tab") {
            auto* pTab = dynamic_cast<CTabCtrl*>(pCtrl);
            if (!pTab)
                return Fail(step.line, "control " + name + " is no tab control");
            done = m_driver->ClickTab(pTab, number);
        } else if (step.verb == "date") {
            auto* pPicker = dynamic_cast<CDateTimeCtrl*>(pCtrl);
            if (!pPicker)
                return Fail(step.line, "control " + name + " is no date or time picker");
            COleDateTime value;
            // A text the parse rejects refuses the step before the driver is called.
            if (!value.ParseDateTime(Trim(text).c_str()))
                return Fail(step.line, "date wants ID and YYYY-MM-DD [HH:MM:SS]");
            done = m_driver->SetDateTime(pPicker, value);
        }
        // done is false here only when the driver refused, because every branch that refuses by
        // kind has already returned.
        if (!done)
            Fail(step.line, "control " + name + ": " + m_driver->LastRefusal());
    }

    // Starts from the platform default for the box type. It uses the front queued answer only when
    // the box offers that button and its text contains the expected part; otherwise the queue is
    // left intact for a later box. E.g. a box whose buttons lack IDYES does not take a queued yes.
    int AnswerBox(const platform::MessageBoxRequest& box) {
        const std::string text = box.text.str();
        int answer = platform::DefaultMessageBoxAnswer(box.type);
        bool scripted = false;
        if (!m_boxAnswers.empty()) {
            const BoxAnswer& next = m_boxAnswers.front();
            const std::vector<int> buttons = platform::MessageBoxButtons(box.type);
            const bool offered =
                std::find(buttons.begin(), buttons.end(), next.answer) != buttons.end();
            if (offered && text.find(next.textContains) != std::string::npos) {
                answer = next.answer;
                scripted = true;
                m_boxAnswers.pop_front();
            }
        }
        // The status is noted before the box line, so a status change that came before the box is
        // printed first.
        NoteStatus();
        std::printf("message box: %s -> %s%s\n", OneLine(text).c_str(), NameOfAnswer(answer),
                    scripted ? "" : " (default, not scripted)");
        std::fflush(stdout);
        return answer;
    }

    // Unlike boxes, the front file answer is taken whatever the dialog's title. With none queued,
    // the default answer object is returned, and the transcript shows it as cancelled.
    platform::FileDialogAnswer AnswerFile(const platform::FileDialogRequest& request) {
        platform::FileDialogAnswer answer;
        std::string shown = "cancelled (default, not scripted)";
        if (!m_fileAnswers.empty()) {
            // Copied rather than referenced, because pop_front destroys the front element.
            const FileAnswer next = m_fileAnswers.front();
            m_fileAnswers.pop_front();
            answer.ok = !next.cancel;
            answer.path = next.path.c_str();
            shown = next.cancel ? "cancelled" : next.path;
        }
        std::printf("file dialog: %s -> %s\n", OneLine(request.title.str()).c_str(),
                    OneLine(shown).c_str());
        std::fflush(stdout);
        return answer;
    }

    // Prints only changes, compared with the last text printed or dumped. Since m_lastStatus
    // starts empty, an empty status is never printed.
    void NoteStatus() {
        const std::string status = m_window.StatusText().str();
        if (status == m_lastStatus)
            return;
        m_lastStatus = status;
        std::printf("status: %s\n", OneLine(status).c_str());
        std::fflush(stdout);
    }

    // Keeps only the first failure; later calls are ignored, so the error line names the step that
    // went wrong first.
    void Fail(int line, const std::string& reason) {
        if (m_failed)
            return;
        m_failed = true;
        std::printf("error: line %d: %s\n", line, OneLine(reason).c_str());
        std::fflush(stdout);
    }

    std::vector<Step> m_steps;
    int m_nulLine;
    // Index of the next step to run, shared by the nested RunSteps calls.
    size_t m_next = 0;
    int m_waitSeconds;
    WindowAccess m_window;
    platform::TestDriver* m_driver = nullptr;
    // Answers are consumed from the front, in script order.
    std::deque<BoxAnswer> m_boxAnswers;
    std::deque<FileAnswer> m_fileAnswers;
    std::string m_lastStatus;
    bool m_failed = false;
};

} // namespace

// The whole stream is parsed before anything runs, so a NUL byte anywhere refuses the script
// before its first step.
int RunWindowScript(std::istream& script, int waitSeconds) {
    ScriptRunner runner(ReadSteps(script), waitSeconds);
    return runner.Run();
}

} // namespace host
