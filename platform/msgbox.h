// Message boxes without a screen.
//
// Every box (AfxMessageBox, ::MessageBox, CWnd::MessageBox, CException::ReportError) goes through
// one replaceable handler that sees the owner, caption, text and type flags and returns the answer
// (IDOK, IDYES, ...). The default handler writes "[box] caption: text" to stderr and answers the
// default button: the first one unless MB_DEFBUTTON2/MB_DEFBUTTON3 picks another.
//
// Tests script boxes with ScriptedMessageBoxes:
//
//     platform::ScriptedMessageBoxes boxes;          // installs itself for this scope
//     boxes.Expect(IDYES, "Save changes");           // next box must contain this text
//     page.OnSave();
//     EXPECT_TRUE(boxes.Ok()) << boxes.Report();     // no unexpected box, nothing left over
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <deque>
#include <functional>
#include <vector>

namespace platform {

struct MessageBoxRequest {
    HWND owner = nullptr;
    CString caption;
    CString text;
    UINT type = MB_OK;
    UINT helpId = 0;
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Installs a handler and returns the previous one; an empty handler restores the default.
PLATFORM_API MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
// Passes one box to the current handler.
PLATFORM_API int ShowMessageBox(const MessageBoxRequest& request);
// The answer of the default button of a box of this type.
PLATFORM_API int DefaultMessageBoxAnswer(UINT type);
// The answers a box of this type offers, in button order.
PLATFORM_API std::vector<int> MessageBoxButtons(UINT type);
// The handler used when none is installed: print to stderr, answer the default.
PLATFORM_API int DefaultMessageBoxHandler(const MessageBoxRequest& request);

// What AfxMessageBox takes as caption (the application's name) and owner (the main window).
// The application object installs these; until then the caption is empty and the owner NULL.
PLATFORM_API void SetAfxMessageBoxContext(std::function<CString()> caption,
                                          std::function<HWND()> owner);

// Scripts the answers of the boxes shown while it lives and records every box. A box that comes
// when no answer is queued, or that does not match the next queued one, is recorded as
// unexpected and answered with its default button. Restores the previous handler when destroyed.
class PLATFORM_API ScriptedMessageBoxes {
public:
    struct Expectation {
        int answer;
        CString textContains;    // empty: any text
        CString captionContains; // empty: any caption
        bool bWholeText = false; // the text must be the box's whole text
    };

    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes();
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    ScriptedMessageBoxes& Expect(int answer, LPCTSTR textContains = nullptr,
                                 LPCTSTR captionContains = nullptr);
    // The next box must show exactly this text.
    ScriptedMessageBoxes& ExpectText(int answer, LPCTSTR text);

    // Every box shown, in order.
    const std::vector<MessageBoxRequest>& Seen() const { return m_seen; }
    // The boxes that were not expected.
    const std::vector<MessageBoxRequest>& Unexpected() const { return m_unexpected; }
    // Queued answers no box has taken yet.
    size_t Pending() const { return m_queue.size(); }
    // No unexpected box and every queued answer used.
    bool Ok() const { return m_unexpected.empty() && m_queue.empty(); }
    // A readable account of unexpected boxes and unused answers, for assertion messages.
    CString Report() const;

private:
    int Answer(const MessageBoxRequest& request);

    MessageBoxHandler m_previous;
    std::deque<Expectation> m_queue;
    std::vector<MessageBoxRequest> m_seen;
    std::vector<MessageBoxRequest> m_unexpected;
};

} // namespace platform

PLATFORM_API int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string-table entry nIDPrompt.
PLATFORM_API int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK,
                               UINT nIDHelp = static_cast<UINT>(-1));
PLATFORM_API int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);
PLATFORM_API int MessageBoxA(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);
PLATFORM_API BOOL MessageBeep(UINT uType);
