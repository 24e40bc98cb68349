// The string table: texts registered by id, looked up by CString::LoadString, AfxMessageBox(UINT)
// and ::LoadString.
//
// The resource loader fills it from the module's resource data; tests register the few strings
// they need. There is one table per process: the host and the module keep their ids apart.
#pragma once

#include "platform/cstring.h"
#include "platform/win_types.h"

#include <utility>
#include <vector>

namespace platform {

// Adds or replaces one entry.
PLATFORM_API void RegisterString(UINT id, LPCTSTR text);
PLATFORM_API void RegisterStrings(const std::vector<std::pair<UINT, CString>>& entries);
PLATFORM_API void UnregisterString(UINT id);
PLATFORM_API void ClearStringTable();
// TRUE and the text when the table has the entry.
PLATFORM_API bool LookupString(UINT id, CString& text);

} // namespace platform

// Copies the entry into lpBuffer (at most nBufferMax - 1 characters, always terminated) and
// returns the number of characters copied; 0 when the entry is missing.
PLATFORM_API int LoadString(HINSTANCE hInstance, UINT uID, LPTSTR lpBuffer, int nBufferMax);
