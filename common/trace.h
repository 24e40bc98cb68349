// The debug trace channel.
//
// A trace line is the local time ("h:m:s ", no leading zeros) followed by the formatted text, sent
// as WM_COPYDATA (dwData 0x6E697774) to an outside trace viewer: the top-level window of class
// "TraceWin TRACE Window", else of class "MfxTraceWindow". Without a viewer nothing is formatted
// or sent.
//
// NOTE: trace lines may be read by any local program; never pass a community, password, key,
// pass phrase or RADIUS secret.
#pragma once

#include <cstdarg>

#include "platform/cstring.h"
#include "platform/win_types.h"

constexpr ULONG_PTR kTraceCopyDataId = 0x6E697774;

// printf-style; returns the viewer's answer, or 0 when no viewer window exists. CString arguments
// may be passed for "%s".
template <typename... Args> LRESULT TracePrintf(LPCTSTR pszFormat, const Args&... args);
LRESULT TracePrintfRaw(LPCTSTR pszFormat, ...);
LRESULT TraceVPrintf(LPCTSTR pszFormat, va_list args);

// The line as sent: leading line feeds of the text first, then the time prefix, then the rest of
// the text (at most 500 characters of it).
CString BuildTraceLine(const SYSTEMTIME& time, const CString& strText);

template <typename... Args> LRESULT TracePrintf(LPCTSTR pszFormat, const Args&... args) {
    return TracePrintfRaw(pszFormat, platform::VarArg(args)...);
}
