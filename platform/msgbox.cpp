/*
 * Routes every message box through one handler kept in a process-wide state behind a mutex.
 * AfxMessageBox builds its request from the installed caption and owner callbacks, while
 * MessageBox fills in the request directly. Both reach ShowMessageBox, which copies the handler
 * under the lock and calls it outside the lock. ScriptedMessageBoxes makes itself the handler
 * while it lives: it matches each box against the front of its queue of expectations and gives the
 * previous handler back when destroyed.
 */
#include "platform/msgbox.h"

#include "platform/string_table.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace platform {
namespace {

// An empty handler means the default one. The caption and owner are callbacks, asked again each
// time an AfxMessageBox request is built.
struct BoxState {
    std::mutex lock;
    MessageBoxHandler handler;
    std::function<CString()> caption;
    std::function<HWND()> owner;
};

BoxState& State() {
    static BoxState* state =
        new BoxState; // never destroyed: boxes may come from static destructors
    return *state;
}

CString DescribeBox(const MessageBoxRequest& r) {
    CString text;
    text.Format("[%s] \"%s\" (type 0x%X)", r.caption, r.text, r.type);
    return text;
}

} // namespace

// Swapping hands the caller the old handler so it can be reinstalled later. Installing an empty
// handler restores the default, because ShowMessageBox falls back to it.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    BoxState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    std::swap(state.handler, handler);
    return handler;
}

int ShowMessageBox(const MessageBoxRequest& request) {
    MessageBoxHandler handler;
    {
        BoxState& state = State();
        std::lock_guard<std::mutex> guard(state.lock);
        handler = state.handler;
    }
    // Called outside the lock: a handler may show a box itself or swap handlers.
    return handler ? handler(request) : DefaultMessageBoxHandler(request);
}

// MB_OK, which is 0, and any type not listed here get the single OK button.
std::vector<int> MessageBoxButtons(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

// MB_DEFBUTTON2 selects index 1, so MB_YESNOCANCEL|MB_DEFBUTTON2 answers IDNO. An index past the
// last button, such as MB_DEFBUTTON3 on MB_YESNO, falls back to the first button.
int DefaultMessageBoxAnswer(UINT type) {
    const std::vector<int> buttons = MessageBoxButtons(type);
    const size_t index = (type & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int DefaultMessageBoxHandler(const MessageBoxRequest& request) {
    std::fprintf(stderr, "[box] %s: %s\n", request.caption.GetString(), request.text.GetString());
    std::fflush(stderr);
    return DefaultMessageBoxAnswer(request.type);
}

void SetAfxMessageBoxContext(std::function<CString()> caption, std::function<HWND()> owner) {
    BoxState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.caption = std::move(caption);
    state.owner = std::move(owner);
}

// The callbacks are copied under the lock and called after it is released, so a callback may
// itself set the context without deadlocking. An unset callback gives an empty caption and a NULL
// owner.
static MessageBoxRequest AfxRequest(LPCTSTR text, UINT type, UINT helpId) {
    std::function<CString()> caption;
    std::function<HWND()> owner;
    {
        BoxState& state = State();
        std::lock_guard<std::mutex> guard(state.lock);
        caption = state.caption;
        owner = state.owner;
    }
    MessageBoxRequest request;
    request.owner = owner ? owner() : nullptr;
    request.caption = caption ? caption() : CString();
    request.text = text;
    request.type = type;
    request.helpId = helpId;
    return request;
}

// --- ScriptedMessageBoxes ---------------------------------------------------------------------

ScriptedMessageBoxes::ScriptedMessageBoxes() {
    // The lambda keeps this. Copying is deleted, so the pointer stays valid until the destructor
    // replaces the handler.
    m_previous = SetMessageBoxHandler([this](const MessageBoxRequest& r) { return Answer(r); });
}

// Reinstalls the handler saved at construction, even if another one was installed since. Nested
// instances must therefore end in reverse order.
ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    SetMessageBoxHandler(std::move(m_previous));
}

ScriptedMessageBoxes& ScriptedMessageBoxes::Expect(int answer, LPCTSTR textContains,
                                                   LPCTSTR captionContains) {
    m_queue.push_back(Expectation{answer, CString(textContains), CString(captionContains)});
    return *this;
}

ScriptedMessageBoxes& ScriptedMessageBoxes::ExpectText(int answer, LPCTSTR text) {
    m_queue.push_back(Expectation{answer, CString(text), CString(), true});
    return *this;
}

// Only the front expectation is tried. A box that does not match leaves it in place for the next
// box, is recorded as unexpected and gets its default answer.
int ScriptedMessageBoxes::Answer(const MessageBoxRequest& request) {
    m_seen.push_back(request);
    if (!m_queue.empty()) {
        const Expectation& next = m_queue.front();
        // Whole-text mode needs an exact match. In contains mode an empty pattern accepts any
        // text.
        const bool textOk = next.bWholeText ? request.text == next.textContains
                                            : next.textContains.IsEmpty() ||
                                                  request.text.Find(next.textContains) >= 0;
        const bool captionOk =
            next.captionContains.IsEmpty() || request.caption.Find(next.captionContains) >= 0;
        if (textOk && captionOk) {
            const int answer = next.answer;
            m_queue.pop_front();
            return answer;
        }
    }
    m_unexpected.push_back(request);
    return DefaultMessageBoxAnswer(request.type);
}

CString ScriptedMessageBoxes::Report() const {
    CString report;
    for (const MessageBoxRequest& r : m_unexpected)
        report += "unexpected box " + DescribeBox(r) + "\n";
    for (const Expectation& e : m_queue) {
        CString line;
        line.Format("expected box not shown: answer %d, text %s\"%s\"\n", e.answer,
                    e.bWholeText ? "" : "containing ", e.textContains);
        report += line;
    }
    return report;
}

} // namespace platform

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp) {
    return platform::ShowMessageBox(platform::AfxRequest(lpszText, nType, nIDHelp));
}

// The help id default of -1 means the prompt's own id is used as the help id.
int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString text;
    text.LoadString(nIDPrompt);
    if (nIDHelp == static_cast<UINT>(-1))
        nIDHelp = nIDPrompt;
    return platform::ShowMessageBox(platform::AfxRequest(text, nType, nIDHelp));
}

int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType) {
    platform::MessageBoxRequest request;
    request.owner = hWnd;
    // A NULL caption shows as "Error" on the original platform.
    request.caption = lpCaption ? lpCaption : "Error";
    request.text = lpText;
    request.type = uType;
    return platform::ShowMessageBox(request);
}

int MessageBoxA(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType) {
    return MessageBox(hWnd, lpText, lpCaption, uType);
}

// Makes no sound and always reports success.
BOOL MessageBeep(UINT) {
    return TRUE;
}
