#include "platform/system.h"

#include "platform/file.h"
#include "platform/msg_loop.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

thread_local DWORD t_lastError = 0;

// Copies a text into a caller's buffer with GetTempPath's rules.
DWORD CopyOut(const CString& text, DWORD size, LPTSTR buffer) {
    const DWORD length = static_cast<DWORD>(text.GetLength());
    if (!buffer || size <= length)
        return length + 1;
    std::memcpy(buffer, text.GetString(), length + 1);
    return length;
}

CString WithSlash(CString folder) {
    if (folder.IsEmpty() || folder.Right(1) != "/")
        folder += '/';
    return folder;
}

} // namespace

DWORD GetLastError() {
    return t_lastError;
}

void SetLastError(DWORD dwErrCode) {
    t_lastError = dwErrCode;
}

ULONGLONG GetTickCount64() {
    // The message loop's clock: the monotonic clock, or the manual clock a test installed, so
    // that waits measured in ticks agree with the timers.
    return static_cast<ULONGLONG>(platform::NowMs());
}

DWORD GetTickCount() {
    return static_cast<DWORD>(GetTickCount64());
}

void Sleep(DWORD dwMilliseconds) {
    // Under a manual clock a sleep takes no real time: the clock jumps ahead, and as with a real
    // sleep no message is handled meanwhile (the next pump sees the timers that fell due).
    if (platform::ManualClock* pClock = platform::CurrentManualClock()) {
        pClock->Set(pClock->NowMs() + dwMilliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

namespace platform {

CString TempFolder() {
    const char* overridden = std::getenv("KWR5170_TEMP_DIR");
    if (overridden && *overridden) {
        const CString folder = WithSlash(NativePath(overridden));
        // Missing parents of an explicitly named folder are made too (also private).
        for (int slash = folder.Find('/', 1); slash > 0 && slash < folder.GetLength() - 1;
             slash = folder.Find('/', slash + 1))
            ::mkdir(folder.Left(slash), 0700);
        return MakePrivateFolder(folder.Left(folder.GetLength() - 1)) ? folder : CString();
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime == '/') {
        const CString folder = WithSlash(runtime) + "kwr5170";
        if (MakePrivateFolder(folder))
            return folder + "/";
    }
    const char* tmp = std::getenv("TMPDIR");
    CString base = (tmp && *tmp == '/') ? CString(tmp) : CString("/tmp");
    CString folder;
    folder.Format("%skwr5170-%u", WithSlash(base), static_cast<unsigned>(::geteuid()));
    return MakePrivateFolder(folder) ? folder + "/" : CString();
}

HMODULE ModuleFromAddress(const void* address) {
    Dl_info info;
    if (!address || ::dladdr(address, &info) == 0 || !info.dli_fbase)
        return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

CString ModulePath(const void* address) {
    char resolved[PATH_MAX];
    if (!address) {
        ssize_t n = ::readlink("/proc/self/exe", resolved, sizeof(resolved) - 1);
        if (n <= 0)
            return CString();
        return CString(resolved, static_cast<int>(n));
    }
    Dl_info info;
    if (::dladdr(address, &info) == 0 || !info.dli_fname || !*info.dli_fname)
        return CString();
    // Libraries are reported under the name they were loaded by, which may be relative; the
    // program under the name it was started with.
    if (::realpath(info.dli_fname, resolved))
        return CString(resolved);
    return ModulePath(nullptr);
}

CString ModuleFolder(const void* address) {
    const CString path = ModulePath(address);
    if (path.IsEmpty())
        return path;
    return path.Left(path.ReverseFind('/') + 1);
}

} // namespace platform

DWORD GetTempPath(DWORD nBufferLength, LPTSTR lpBuffer) {
    const CString folder = platform::TempFolder();
    if (folder.IsEmpty()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    return CopyOut(folder, nBufferLength, lpBuffer);
}

DWORD GetModuleFileName(HMODULE hModule, LPTSTR lpFilename, DWORD nSize) {
    const CString path = platform::ModulePath(hModule);
    if (path.IsEmpty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (!lpFilename || nSize == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const DWORD length = static_cast<DWORD>(path.GetLength());
    if (length < nSize) {
        std::memcpy(lpFilename, path.GetString(), length + 1);
        SetLastError(ERROR_SUCCESS);
        return length;
    }
    std::memcpy(lpFilename, path.GetString(), nSize - 1);
    lpFilename[nSize - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
}

HMODULE GetModuleHandle(LPCTSTR lpModuleName) {
    // The first object the dynamic loader reports is the program itself.
    struct Search {
        CString wanted; // file name to match; empty for the program
        HMODULE found = nullptr;
        bool first = true;
    } search;
    if (lpModuleName) {
        search.wanted = platform::NativePath(lpModuleName);
        search.wanted = search.wanted.Mid(search.wanted.ReverseFind('/') + 1);
    }
    ::dl_iterate_phdr(
        [](struct dl_phdr_info* info, size_t, void* data) -> int {
            Search& s = *static_cast<Search*>(data);
            const bool isProgram = s.first;
            s.first = false;
            bool match = false;
            if (s.wanted.IsEmpty()) {
                match = isProgram;
            } else if (info->dlpi_name && *info->dlpi_name) {
                CString name(info->dlpi_name);
                match = name.Mid(name.ReverseFind('/') + 1) == s.wanted;
            }
            if (!match)
                return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                if (info->dlpi_phdr[i].p_type == PT_LOAD) {
                    s.found =
                        reinterpret_cast<HMODULE>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
                    break;
                }
            }
            return 1;
        },
        &search);
    if (!search.found)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return search.found;
}

DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(::getpid());
}

// --- Named mutexes ----------------------------------------------------------------------------

namespace {

struct MutexObject {
    CString name; // empty for an unnamed mutex
    int refs = 0;
    int lockFd = -1; // lock file held while this process has the name
    std::recursive_timed_mutex mutex;
    int ownedCount = 0;
    std::thread::id owner;
};

struct MutexTable {
    std::mutex lock;
    std::map<CString, MutexObject*> byName;
    std::map<HANDLE, MutexObject*> byHandle; // one entry per open handle
};

MutexTable& Mutexes() {
    static MutexTable* table = new MutexTable; // never destroyed: handles may close late
    return *table;
}

// A file name for the mutex name: only letters, digits, "-", "_" and "." survive, so that a name
// can never leave the temporary folder.
CString LockFileName(const CString& name) {
    CString safe;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char c = name[i];
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        safe += keep ? c : '_';
    }
    if (safe.Left(1) == ".")
        safe.SetAt(0, '_');
    return safe + ".mutex";
}

// Takes the lock file of the name; -1 when another process of this user holds it (errno
// EWOULDBLOCK) or the file cannot be made (then the name is only known in this process).
int TakeLockFile(const CString& name, bool& heldElsewhere) {
    heldElsewhere = false;
    const CString folder = platform::TempFolder();
    if (folder.IsEmpty())
        return -1;
    const CString path = folder + LockFileName(name);
    int fd = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    return fd;
}

HANDLE NewHandle(MutexTable& table, MutexObject* object) {
    // Each open handle is a distinct small heap cell so that closing one leaves the others valid.
    HANDLE handle = static_cast<HANDLE>(new char);
    ++object->refs;
    table.byHandle[handle] = object;
    return handle;
}

MutexObject* FromHandle(HANDLE handle) {
    MutexTable& table = Mutexes();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.byHandle.find(handle);
    return it == table.byHandle.end() ? nullptr : it->second;
}

bool Acquire(MutexObject* object, DWORD ms) {
    bool got = ms == INFINITE ? (object->mutex.lock(), true)
                              : object->mutex.try_lock_for(std::chrono::milliseconds(ms));
    if (got) {
        object->owner = std::this_thread::get_id();
        ++object->ownedCount;
    }
    return got;
}

} // namespace

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCTSTR lpName) {
    MutexTable& table = Mutexes();
    MutexObject* object = nullptr;
    HANDLE handle = nullptr;
    bool existed = false;
    {
        std::lock_guard<std::mutex> guard(table.lock);
        if (lpName && *lpName) {
            auto it = table.byName.find(CString(lpName));
            if (it != table.byName.end()) {
                object = it->second;
                existed = true;
            }
        }
        if (!object) {
            object = new MutexObject;
            if (lpName && *lpName) {
                object->name = lpName;
                bool heldElsewhere = false;
                object->lockFd = TakeLockFile(object->name, heldElsewhere);
                existed = heldElsewhere;
                table.byName[object->name] = object;
            }
        }
        handle = NewHandle(table, object);
    }
    // As on the original platform, an existing mutex is opened and not taken even when the
    // caller asked for initial ownership.
    if (bInitialOwner && !existed)
        Acquire(object, INFINITE);
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

HANDLE OpenMutex(DWORD, BOOL, LPCTSTR lpName) {
    MutexTable& table = Mutexes();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = lpName ? table.byName.find(CString(lpName)) : table.byName.end();
    if (it == table.byName.end()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return NewHandle(table, it->second);
}

BOOL ReleaseMutex(HANDLE hMutex) {
    MutexObject* object = FromHandle(hMutex);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (object->ownedCount == 0 || object->owner != std::this_thread::get_id()) {
        // ERROR_NOT_OWNER on the original platform.
        SetLastError(288);
        return FALSE;
    }
    if (--object->ownedCount == 0)
        object->owner = std::thread::id();
    object->mutex.unlock();
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
    MutexObject* object = FromHandle(hHandle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    return Acquire(object, dwMilliseconds) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

BOOL CloseHandle(HANDLE hObject) {
    MutexTable& table = Mutexes();
    std::lock_guard<std::mutex> guard(table.lock);
    auto it = table.byHandle.find(hObject);
    if (it == table.byHandle.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    MutexObject* object = it->second;
    table.byHandle.erase(it);
    delete static_cast<char*>(hObject);
    if (--object->refs == 0) {
        if (!object->name.IsEmpty())
            table.byName.erase(object->name);
        // A mutex still owned by this thread is abandoned: release it before it goes.
        while (object->ownedCount > 0 && object->owner == std::this_thread::get_id()) {
            --object->ownedCount;
            object->mutex.unlock();
        }
        if (object->lockFd >= 0)
            ::close(object->lockFd);
        delete object;
    }
    return TRUE;
}
