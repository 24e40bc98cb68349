// Registry stand-in over the per-user settings file (format in platform/settings_file.h).
//
// The module reads (RegOpenKeyEx, RegQueryValueEx, RegCloseKey); the host writes
// (RegCreateKeyEx, RegSetValueEx, RegDeleteValue), each write rewriting the file atomically with
// mode 0600. Every query reads the file afresh, so a value the host sets is seen by keys that are
// already open. Value types: REG_SZ and REG_EXPAND_SZ (sizes count the terminating NUL),
// REG_DWORD (4 bytes, little endian), REG_BINARY.
//
// RegQueryValueEx follows the original contract: lpType (when given) receives the type; with
// lpData NULL, *lpcbData receives the size; a buffer smaller than the value gives ERROR_MORE_DATA
// with the size needed in *lpcbData and the buffer untouched; a missing value or key gives
// ERROR_FILE_NOT_FOUND.
#pragma once

#include "platform/win_types.h"

typedef DWORD REGSAM;
typedef LONG LSTATUS;

#define HKEY_CLASSES_ROOT (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u)))
#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u)))
#define HKEY_USERS (reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000003u)))

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_DWORD_LITTLE_ENDIAN 4u
#define REG_MULTI_SZ 7u

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0xF003Fu

#define REG_OPTION_NON_VOLATILE 0x0u
#define REG_OPTION_VOLATILE 0x1u
#define REG_CREATED_NEW_KEY 0x1u
#define REG_OPENED_EXISTING_KEY 0x2u

PLATFORM_API LONG RegOpenKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD ulOptions, REGSAM samDesired,
                               PHKEY phkResult);
PLATFORM_API LONG RegOpenKey(HKEY hKey, LPCTSTR lpSubKey, PHKEY phkResult);
PLATFORM_API LONG RegQueryValueEx(HKEY hKey, LPCTSTR lpValueName, LPDWORD lpReserved,
                                  LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
PLATFORM_API LONG RegCloseKey(HKEY hKey);

PLATFORM_API LONG RegCreateKeyEx(HKEY hKey, LPCTSTR lpSubKey, DWORD Reserved, LPTSTR lpClass,
                                 DWORD dwOptions, REGSAM samDesired,
                                 LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                                 LPDWORD lpdwDisposition);
// ERROR_INVALID_PARAMETER for an unknown type, a REG_DWORD whose size is not 4, or a value name
// containing "=" or a line break.
PLATFORM_API LONG RegSetValueEx(HKEY hKey, LPCTSTR lpValueName, DWORD Reserved, DWORD dwType,
                                const BYTE* lpData, DWORD cbData);
PLATFORM_API LONG RegDeleteValue(HKEY hKey, LPCTSTR lpValueName);

#define RegOpenKeyExA RegOpenKeyEx
#define RegQueryValueExA RegQueryValueEx
#define RegCreateKeyExA RegCreateKeyEx
#define RegSetValueExA RegSetValueEx
#define RegDeleteValueA RegDeleteValue
