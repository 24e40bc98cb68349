/*
 * Keeps one registered frame window in a file-level handle and delivers status texts to it
 * synchronously as copy-data messages. The exception overload sends a failure's text the same way
 * and then deletes the exception.
 */
#include "common/status_text.h"

#include "common/exception.h"
#include "platform/wnd.h"

namespace {

HWND g_hStatusTarget = nullptr;

} // namespace

void SetStatusTextTarget(HWND hFrame) {
    g_hStatusTarget = hFrame;
}

HWND GetStatusTextTarget() {
    return g_hStatusTarget;
}

void SendStatusText(UINT nMessage, const CString& strText) {
    // A frame that went away without clearing its registration must not receive anything.
    if (!g_hStatusTarget || !::IsWindow(g_hStatusTarget))
        return;
    COPYDATASTRUCT data{};
    data.dwData = 0;
    // The length excludes the terminating zero, so the receiver must take cbData as the length.
    // The buffer only has to live until the synchronous SendMessage returns.
    data.cbData = static_cast<DWORD>(strText.GetLength());
    data.lpData = const_cast<char*>(strText.GetString());
    ::SendMessage(g_hStatusTarget, nMessage, 0, reinterpret_cast<LPARAM>(&data));
}

void SendStatusText(CVRException* pException) {
    if (!pException)
        return;
    SendStatusText(WM_COPYDATA, pException->GetMessageText());
    pException->Delete();
}
