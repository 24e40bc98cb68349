// Seams between the window table (wnd.cpp) and the message loop (msg_loop.cpp); not for callers
// outside the platform library.
#pragma once

#include "platform/win_types.h"

namespace platform {
namespace detail {

// Delivers a message to a window's procedure at once, catching and reporting what escapes it.
// 0 for a handle that is not a window.
LRESULT CallWindowProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Kills every timer of the window (destruction).
void KillWindowTimers(HWND hWnd);
// Whether the caller runs on the thread that owns the windows and the loop.
bool IsUiThread();

} // namespace detail
} // namespace platform
