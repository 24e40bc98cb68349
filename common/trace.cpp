/*
 * Formats printf-style trace text and sends it synchronously to the first viewer window found,
 * trying the classes in kViewerClasses in order. TraceVPrintf looks up the viewer before it
 * formats anything. It then clips the text, stamps it with the local time through BuildTraceLine,
 * and hands the line over as copy data. TracePrintfRaw only packs its variadic arguments into a
 * va_list for TraceVPrintf.
 */
#include "common/trace.h"

#include "common/date_and_time.h"
#include "platform/wnd.h"

namespace {

const char* const kViewerClasses[] = {"TraceWin TRACE Window", "MfxTraceWindow"};
constexpr int kMaxFormatted = 511;
constexpr int kMaxTextInLine = 500;

HWND FindTraceViewer() {
    for (const char* pszClass : kViewerClasses) {
        if (HWND hViewer = ::FindWindow(pszClass, nullptr))
            return hViewer;
    }
    return nullptr;
}

} // namespace

CString BuildTraceLine(const SYSTEMTIME& time, const CString& strText) {
    // Leading line feeds are kept ahead of the timestamp so the blank lines come before the time.
    // For example, "\n\nx" at 9:05:03 gives "\n\n9:5:3 x".
    int nFeeds = 0;
    while (nFeeds < strText.GetLength() && strText[nFeeds] == '\n')
        ++nFeeds;
    CString strLine = strText.Left(nFeeds);
    CString strTime;
    strTime.Format("%d:%d:%d ", time.wHour, time.wMinute, time.wSecond);
    strLine += strTime;
    strLine += strText.Mid(nFeeds, kMaxTextInLine);
    return strLine;
}

LRESULT TraceVPrintf(LPCTSTR pszFormat, va_list args) {
    HWND hViewer = FindTraceViewer();
    if (!hViewer || !pszFormat)
        return 0;
    CString strText;
    strText.FormatV(pszFormat, args);
    // Clipped to 511 characters after formatting. BuildTraceLine then keeps at most 500 characters
    // of what follows the leading feeds.
    if (strText.GetLength() > kMaxFormatted)
        strText = strText.Left(kMaxFormatted);
    SYSTEMTIME now{};
    ReadLocalTime(&now);
    CString strLine = BuildTraceLine(now, strText);

    COPYDATASTRUCT data{};
    data.dwData = kTraceCopyDataId;
    data.cbData = static_cast<DWORD>(strLine.GetLength());
    data.lpData = const_cast<char*>(strLine.GetString());
    return ::SendMessage(hViewer, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

LRESULT TracePrintfRaw(LPCTSTR pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    LRESULT nResult = TraceVPrintf(pszFormat, args);
    va_end(args);
    return nResult;
}
