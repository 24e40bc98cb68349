/*
 * Sends one host log line as a synchronous WM_COPYDATA to the parent of the host's titled window,
 * dropping it silently when either window is missing.
 */
#include "plugin/host_log.h"

#include "platform/wnd.h"

const char* const kHostWindowTitle = "Tarsella2";

void SendHostMessage(UINT message, CString strText) {
    HWND hHost = ::FindWindow(nullptr, kHostWindowTitle);
    if (hHost == nullptr)
        return;
    HWND hReceiver = ::GetParent(hHost);
    if (hReceiver == nullptr)
        return;
    COPYDATASTRUCT cds{};
    cds.dwData = kHostLogData;
    cds.cbData = static_cast<DWORD>(strText.GetLength());
    // COPYDATASTRUCT declares lpData non-const; strText outlives the send because SendMessage
    // returns only after the receiver is done.
    cds.lpData = const_cast<char*>(static_cast<LPCTSTR>(strText));
    ::SendMessage(hReceiver, message, 0, reinterpret_cast<LPARAM>(&cds));
}
