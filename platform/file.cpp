/*
 * Maps a Win32-style file API onto POSIX calls. Every path first goes through NativePath, which
 * only turns backslashes into slashes. CFile wraps a raw descriptor in m_hFile, retries reads,
 * writes and opens that fail with EINTR, and throws CFileException on failure. CStdioFile puts a
 * FILE* stream from fdopen over that same descriptor, so its Close and Abort release both at once.
 * The free Win32 helpers return BOOL and report errors through SetLastError, using
 * ErrnoToWin32Error to turn errno into a Win32 code.
 */
#include "platform/file.h"

#include "platform/system.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// The only change is backslash to slash: "dir\\sub\\a.txt" becomes "dir/sub/a.txt". Drive letters,
// "." and ".." pass through untouched.
CString NativePath(LPCTSTR path) {
    CString out(path);
    out.Replace('\\', '/');
    return out;
}

// A null or empty path counts as missing without calling stat. stat follows links, so a link to an
// existing target counts as existing.
bool FileExists(LPCTSTR path) {
    struct stat st;
    return path && *path && ::stat(NativePath(path), &st) == 0;
}

bool IsDirectory(LPCTSTR path) {
    struct stat st;
    return path && *path && ::stat(NativePath(path), &st) == 0 && S_ISDIR(st.st_mode);
}

// The name is prefix + "XXXXXX" + suffix, and mkostemps fills in the six Xs. Given the suffix
// length, it finds them before the suffix: prefix "/tmp/a." with suffix ".txt" gives
// "/tmp/a.XXXXXX.txt". path is set only on success. On failure the partly written file is unlinked
// and errno holds the first error.
BOOL WriteNewOwnerOnlyFile(LPCTSTR prefix, LPCTSTR suffix, const void* data, size_t size,
                           CString& path) {
    const CString tail = suffix ? suffix : "";
    // A std::string is used because mkostemps rewrites the Xs in place, so it needs a writable
    // buffer.
    std::string name = static_cast<LPCTSTR>(NativePath(prefix ? prefix : ""));
    name += "XXXXXX";
    name += static_cast<LPCTSTR>(tail);
    // mkostemps opens with O_EXCL: the name is new, and a link planted under it is never followed.
    const int fd = ::mkostemps(&name[0], tail.GetLength(), O_CLOEXEC);
    if (fd < 0)
        return FALSE;
    // mkostemps asks for 0600; the umask can only take rights away, but say it outright.
    bool ok = ::fchmod(fd, 0600) == 0;
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    // Partial writes move the pointer forward. A zero return from write ends the loop as a failure
    // rather than retrying forever.
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok) {
            p += n;
            left -= static_cast<size_t>(n);
        }
    }
    // errno is saved before close so that a write error is not replaced by close's. A close error
    // counts only when all writes succeeded.
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(name.c_str());
        errno = error;
        return FALSE;
    }
    path = name.c_str();
    return TRUE;
}

// Writes a sibling file named "target.XXXXXX" and then renames it over the target. Because POSIX
// rename replaces the name in one step, readers see either the old content or the new, never a
// partial file. An empty path fails with ENOENT.
BOOL WriteOwnerOnlyFile(LPCTSTR path, const void* data, size_t size) {
    const CString target = NativePath(path ? path : "");
    if (target.IsEmpty()) {
        errno = ENOENT;
        return FALSE;
    }
    CString work;
    // The work file sits in the target's own folder, so the rename stays on one filesystem.
    if (!WriteNewOwnerOnlyFile(target + ".", "", data, size, work))
        return FALSE;
    if (::rename(work, target) != 0) {
        const int error = errno;
        ::unlink(work);
        errno = error;
        return FALSE;
    }
    return TRUE;
}

// Creates the folder with mode 0700 or accepts one that exists. It then requires a real folder
// owned by the effective user and strips any group or other rights. Trailing slashes are trimmed,
// but a lone "/" is kept because the loop stops at length 1.
BOOL MakePrivateFolder(LPCTSTR folder) {
    CString path = NativePath(folder ? folder : "");
    // "link/" would name the folder the link points to.
    while (path.GetLength() > 1 && path.Right(1) == "/")
        path = path.Left(path.GetLength() - 1);
    if (path.IsEmpty()) {
        errno = ENOENT;
        return FALSE;
    }
    // EEXIST is accepted so that an existing folder goes on to the checks below.
    if (::mkdir(path, 0700) != 0 && errno != EEXIST)
        return FALSE;
    struct stat st;
    // lstat does not follow links, so a link at this path fails S_ISDIR and is refused with
    // ENOTDIR.
    if (::lstat(path, &st) != 0)
        return FALSE;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return FALSE;
    }
    if (st.st_uid != ::geteuid()) {
        errno = EPERM;
        return FALSE;
    }
    // chmod runs only when a group or other bit is set. For example, mode 0755 becomes 0700.
    if ((st.st_mode & 077) != 0 && ::chmod(path, 0700) != 0)
        return FALSE;
    return TRUE;
}

// errno 0 maps to ERROR_SUCCESS. Any errno not listed maps to ERROR_INVALID_FUNCTION.
DWORD ErrnoToWin32Error(int error) {
    switch (error) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
    case ELOOP:
        return ERROR_PATH_NOT_FOUND;
    case ENAMETOOLONG:
        return ERROR_INVALID_NAME;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EBUSY:
    case ETXTBSY:
        return ERROR_SHARING_VIOLATION;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    default:
        return ERROR_INVALID_FUNCTION;
    }
}

} // namespace platform

namespace {

// Always returns FALSE, so a caller can write "return FailWithErrno();" after a failed POSIX call
// while errno is still intact.
BOOL FailWithErrno() {
    SetLastError(platform::ErrnoToWin32Error(errno));
    return FALSE;
}

// The cause comes from CFileException::ErrnoToException. The raw errno is kept as the OS error.
[[noreturn]] void ThrowErrno(int error, const CString& name) {
    AfxThrowFileException(CFileException::ErrnoToException(error), error, name);
}

// Copies in 64 KiB chunks until read returns 0. The inner loop finishes short writes. On false,
// errno is left from the read or write that failed.
bool CopyContents(int from, int to) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(from, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(to, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0)
                return false;
            done += w;
        }
    }
}

} // namespace

// --- CFile ------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile() = default;

// Unlike the default constructor followed by Open, this throws on failure, carrying Open's cause,
// OS error and file name.
CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

// Closes only a descriptor this object owns (m_bCloseOnDelete). It goes through CFile::Abort, so
// close errors are not reported from the destructor.
CFile::~CFile() {
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

// The low two bits choose the access mode. modeWrite and modeReadWrite select write and
// read-write, and any other value opens read-only. modeCreate adds O_CREAT and truncates unless
// modeNoTruncate is also set. The 0666 mode is reduced by the umask.
int CFile::OpenDescriptor(const CString& path, UINT nOpenFlags) {
    int flags = O_CLOEXEC;
    switch (nOpenFlags & 3) {
    case modeWrite:
        flags |= O_WRONLY;
        break;
    case modeReadWrite:
        flags |= O_RDWR;
        break;
    default:
        flags |= O_RDONLY;
        break;
    }
    if (nOpenFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }
    int fd;
    do {
        fd = ::open(path, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    // Opening a folder succeeds for reading on POSIX but never on the original platform.
    struct stat st;
    // If fstat itself fails, the descriptor is kept and returned.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

// An already open descriptor is dropped with Abort first. m_strFileName keeps the name as the
// caller gave it, not the native form. pError, when given, receives the cause, the errno and that
// name.
BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    if (m_hFile != hFileNull)
        Abort();
    const CString path = platform::NativePath(lpszFileName);
    if (path.IsEmpty()) {
        if (pError) {
            pError->m_cause = CFileException::badPath;
            pError->m_lOsError = ENOENT;
            pError->m_strFileName = lpszFileName;
        }
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    int fd = OpenDescriptor(path, nOpenFlags);
    if (fd < 0) {
        const int error = errno;
        if (pError) {
            pError->m_cause = CFileException::ErrnoToException(error);
            pError->m_lOsError = error;
            pError->m_strFileName = lpszFileName;
        }
        SetLastError(platform::ErrnoToWin32Error(error));
        return FALSE;
    }
    m_hFile = fd;
    m_bCloseOnDelete = TRUE;
    m_strFileName = lpszFileName;
    return TRUE;
}

// Loops until nCount bytes arrive or read returns 0. A result smaller than nCount therefore means
// end of file, while errors throw. Every method below fails with invalidFile on a closed file.
UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    UINT total = 0;
    while (total < nCount) {
        ssize_t n = ::read(m_hFile, static_cast<char*>(lpBuf) + total, nCount - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowErrno(errno, m_strFileName);
        if (n == 0)
            break;
        total += static_cast<UINT>(n);
    }
    return total;
}

// Keeps writing until all nCount bytes are out. A negative return other than EINTR throws with the
// errno.
void CFile::Write(const void* lpBuf, UINT nCount) {
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    UINT done = 0;
    while (done < nCount) {
        ssize_t n = ::write(m_hFile, static_cast<const char*>(lpBuf) + done, nCount - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowErrno(errno, m_strFileName);
        done += static_cast<UINT>(n);
    }
}

LONG CFile::Seek(LONG lOff, UINT nFrom) {
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    // Any nFrom other than end or current is treated as the start of the file.
    const int whence = nFrom == end ? SEEK_END : nFrom == current ? SEEK_CUR : SEEK_SET;
    off_t pos = ::lseek(m_hFile, lOff, whence);
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<LONG>(pos);
}

DWORD CFile::GetPosition() const {
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    // An lseek of 0 from the current position reads the offset without moving it.
    off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<DWORD>(pos);
}

DWORD CFile::GetLength() const {
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    struct stat st;
    if (::fstat(m_hFile, &st) != 0)
        ThrowErrno(errno, m_strFileName);
    // The length comes from fstat on the open descriptor, so it reflects writes already made
    // through write().
    return static_cast<DWORD>(st.st_size);
}

void CFile::SetLength(DWORD dwNewLen) {
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    if (::ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0)
        ThrowErrno(errno, m_strFileName);
}

void CFile::Flush() {
    // A closed file is a no-op. fsync's EINVAL and EROFS, which it reports for descriptors that
    // cannot be synced, are not treated as failures.
    if (m_hFile != hFileNull && ::fsync(m_hFile) != 0 && errno != EINVAL && errno != EROFS)
        ThrowErrno(errno, m_strFileName);
}

// The handle is cleared before close, so even when close throws, the object is already closed and
// the destructor will not close it again. EINTR from close is not reported.
void CFile::Close() {
    if (m_hFile == hFileNull)
        return;
    int fd = m_hFile;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (::close(fd) != 0 && errno != EINTR)
        ThrowErrno(errno, m_strFileName);
}

// Unlike Close, errors from close are ignored, which makes this usable from destructors and
// cleanup paths.
void CFile::Abort() {
    if (m_hFile == hFileNull)
        return;
    ::close(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

// Returns the text after the last slash of the native path. With no slash, ReverseFind gives -1,
// so Mid(0) returns the whole name. For example, "dir\\a.txt" gives "a.txt".
CString CFile::GetFileName() const {
    const CString path = platform::NativePath(m_strFileName);
    return path.Mid(path.ReverseFind('/') + 1);
}

// Requiring dot > 0 keeps a name like ".profile" whole. "a.tar.gz" gives "a.tar".
CString CFile::GetFileTitle() const {
    CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot > 0 ? name.Left(dot) : name;
}

// The exception names the old path.
void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
    if (::rename(platform::NativePath(lpszOldName), platform::NativePath(lpszNewName)) != 0)
        ThrowErrno(errno, lpszOldName);
}

void CFile::Remove(LPCTSTR lpszFileName) {
    if (::unlink(platform::NativePath(lpszFileName)) != 0)
        ThrowErrno(errno, lpszFileName);
}

// --- CStdioFile -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() = default;

// Wraps a stream the caller still owns. m_bCloseOnDelete is FALSE, so the destructor leaves the
// stream open.
CStdioFile::CStdioFile(FILE* pOpenStream) : m_pStream(pOpenStream) {
    if (pOpenStream)
        m_hFile = ::fileno(pOpenStream);
    m_bCloseOnDelete = FALSE;
}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CStdioFile::~CStdioFile() {
    if (m_pStream && m_bCloseOnDelete)
        Abort();
}

// Opens the descriptor through CFile::Open, then hands it to fdopen with a mode that matches the
// access bits. From then on the stream owns the descriptor. If fdopen fails, CFile::Abort closes
// the descriptor and the error is reported as in CFile::Open.
BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    if (m_pStream)
        Abort();
    if (!CFile::Open(lpszFileName, nOpenFlags, pError))
        return FALSE;
    const char* mode = "rb";
    if ((nOpenFlags & 3) == modeWrite)
        mode = "wb";
    else if ((nOpenFlags & 3) == modeReadWrite)
        mode = "r+b";
    m_pStream = ::fdopen(m_hFile, mode);
    if (!m_pStream) {
        const int error = errno;
        CFile::Abort();
        if (pError) {
            pError->m_cause = CFileException::ErrnoToException(error);
            pError->m_lOsError = error;
            pError->m_strFileName = lpszFileName;
        }
        SetLastError(platform::ErrnoToWin32Error(error));
        return FALSE;
    }
    return TRUE;
}

// A short count without ferror means end of file. The error flag is cleared before throwing so
// that later calls start clean.
UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
    if (!m_pStream)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    size_t n = std::fread(lpBuf, 1, nCount, m_pStream);
    if (n < nCount && std::ferror(m_pStream)) {
        std::clearerr(m_pStream);
        AfxThrowFileException(CFileException::hardIO, EIO, m_strFileName);
    }
    return static_cast<UINT>(n);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
    if (!m_pStream)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    // fwrite does not always set errno, so EIO stands in when it is 0.
    if (std::fwrite(lpBuf, 1, nCount, m_pStream) != nCount)
        ThrowErrno(errno ? errno : EIO, m_strFileName);
}

LONG CStdioFile::Seek(LONG lOff, UINT nFrom) {
    if (!m_pStream)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    const int whence = nFrom == end ? SEEK_END : nFrom == current ? SEEK_CUR : SEEK_SET;
    if (std::fseek(m_pStream, lOff, whence) != 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    // Returns the new position as reported by ftell after the seek.
    return static_cast<LONG>(std::ftell(m_pStream));
}

DWORD CStdioFile::GetPosition() const {
    if (!m_pStream)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    long pos = std::ftell(m_pStream);
    if (pos < 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return static_cast<DWORD>(pos);
}

DWORD CStdioFile::GetLength() const {
    if (!m_pStream)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    // Buffered writes count as part of the file.
    std::fflush(m_pStream);
    return CFile::GetLength();
}

void CStdioFile::Flush() {
    if (m_pStream && std::fflush(m_pStream) != 0)
        ThrowErrno(errno, m_strFileName);
}

// Without a stream, this falls back to CFile::Close for a bare descriptor. fclose also closes
// m_hFile, so both are cleared first, and a throw still leaves the object closed.
void CStdioFile::Close() {
    if (!m_pStream) {
        CFile::Close();
        return;
    }
    FILE* stream = m_pStream;
    m_pStream = nullptr;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (std::fclose(stream) != 0)
        ThrowErrno(errno ? errno : EIO, m_strFileName);
}

// Same as Close, except that fclose errors are ignored.
void CStdioFile::Abort() {
    if (!m_pStream) {
        CFile::Abort();
        return;
    }
    std::fclose(m_pStream);
    m_pStream = nullptr;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

// A null string writes nothing. No newline is added.
void CStdioFile::WriteString(LPCTSTR lpsz) {
    if (!lpsz)
        return;
    Write(lpsz, static_cast<UINT>(std::strlen(lpsz)));
}

// Reads up to '\n', dropping it and a '\r' just before it. Returns FALSE only when no character at
// all was read, which means end of file. The line "\n" gives TRUE with an empty string, and a last
// line without '\n' gives TRUE.
BOOL CStdioFile::ReadString(CString& rString) {
    if (!m_pStream)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    std::string line;
    bool any = false;
    for (;;) {
        int c = std::getc(m_pStream);
        if (c == EOF) {
            if (std::ferror(m_pStream)) {
                std::clearerr(m_pStream);
                AfxThrowFileException(CFileException::hardIO, EIO, m_strFileName);
            }
            break;
        }
        any = true;
        if (c == '\n')
            break;
        line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    rString = line;
    return any ? TRUE : FALSE;
}

// fgets keeps the newline and reads at most nMax-1 characters, with nMax capped at INT_MAX. A
// trailing "\r\n" is shortened to "\n". At end of file the buffer is emptied and null is returned.
LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
    if (!m_pStream)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
    if (!lpsz || nMax == 0)
        return nullptr;
    if (!std::fgets(lpsz, static_cast<int>(std::min<UINT>(nMax, INT_MAX)), m_pStream)) {
        if (std::ferror(m_pStream)) {
            std::clearerr(m_pStream);
            AfxThrowFileException(CFileException::hardIO, EIO, m_strFileName);
        }
        lpsz[0] = '\0';
        return nullptr;
    }
    size_t n = std::strlen(lpsz);
    if (n >= 2 && lpsz[n - 2] == '\r' && lpsz[n - 1] == '\n') {
        lpsz[n - 2] = '\n';
        lpsz[n - 1] = '\0';
    }
    return lpsz;
}

// --- Win32 helpers ----------------------------------------------------------------------------

BOOL DeleteFile(LPCTSTR lpFileName) {
    // A folder is refused with ERROR_ACCESS_DENIED instead of being passed to unlink. Success sets
    // ERROR_SUCCESS, as every helper below does.
    const CString path = platform::NativePath(lpFileName);
    if (platform::IsDirectory(path)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (::unlink(path) != 0)
        return FailWithErrno();
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

// A source folder is refused. The new file takes the source's permission bits, reduced by the
// umask. bFailIfExists uses O_EXCL, whose EEXIST becomes ERROR_FILE_EXISTS. Otherwise an existing
// target is truncated.
BOOL CopyFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, BOOL bFailIfExists) {
    const CString from = platform::NativePath(lpExistingFileName);
    const CString to = platform::NativePath(lpNewFileName);
    int in = ::open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return FailWithErrno();
    struct stat st;
    if (::fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(in);
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (bFailIfExists ? O_EXCL : O_TRUNC);
    int out = ::open(to, flags, st.st_mode & 0777);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        SetLastError(error == EEXIST ? ERROR_FILE_EXISTS : platform::ErrnoToWin32Error(error));
        return FALSE;
    }
    const bool ok = CopyContents(in, out);
    // errno is saved before the close calls can change it. When the copy succeeded but closing the
    // target failed, the error is reported as EIO.
    const int error = errno;
    ::close(in);
    if (::close(out) != 0 || !ok) {
        SetLastError(platform::ErrnoToWin32Error(ok ? EIO : error));
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL MoveFile(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName) {
    return MoveFileEx(lpExistingFileName, lpNewFileName, 0);
}

// Without MOVEFILE_REPLACE_EXISTING, an existing target fails with ERROR_ALREADY_EXISTS, because
// POSIX rename would silently replace it. Only a cross-filesystem EXDEV with MOVEFILE_COPY_ALLOWED
// falls back to copying and then unlinking the source.
BOOL MoveFileEx(LPCTSTR lpExistingFileName, LPCTSTR lpNewFileName, DWORD dwFlags) {
    const CString from = platform::NativePath(lpExistingFileName);
    const CString to = platform::NativePath(lpNewFileName);
    if (!platform::FileExists(from)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    if (!(dwFlags & MOVEFILE_REPLACE_EXISTING) && platform::FileExists(to)) {
        SetLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    if (::rename(from, to) == 0) {
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }
    if (errno == EXDEV && (dwFlags & MOVEFILE_COPY_ALLOWED)) {
        if (!CopyFile(from, to, FALSE))
            return FALSE;
        if (::unlink(from) != 0)
            return FailWithErrno();
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }
    return FailWithErrno();
}

// Only two attributes are derived: directory from stat, and read-only when the calling process
// lacks write access. When neither applies, the result is FILE_ATTRIBUTE_NORMAL.
DWORD GetFileAttributes(LPCTSTR lpFileName) {
    struct stat st;
    if (!lpFileName || ::stat(platform::NativePath(lpFileName), &st) != 0) {
        SetLastError(lpFileName ? platform::ErrnoToWin32Error(errno) : ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (::access(platform::NativePath(lpFileName), W_OK) != 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

BOOL CreateDirectory(LPCTSTR lpPathName, LPSECURITY_ATTRIBUTES) {
    // The security attributes are ignored, and the 0777 mode is reduced by the umask. A null path
    // fails with ERROR_INVALID_PARAMETER through EINVAL.
    if (!lpPathName || ::mkdir(platform::NativePath(lpPathName), 0777) != 0) {
        if (!lpPathName)
            errno = EINVAL;
        return FailWithErrno();
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL RemoveDirectory(LPCTSTR lpPathName) {
    // A null path fails the same way as in CreateDirectory. rmdir refuses a non-empty folder,
    // which maps to ERROR_DIR_NOT_EMPTY.
    if (!lpPathName || ::rmdir(platform::NativePath(lpPathName)) != 0) {
        if (!lpPathName)
            errno = EINVAL;
        return FailWithErrno();
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

BOOL PathFileExists(LPCTSTR pszPath) {
    return platform::FileExists(pszPath) ? TRUE : FALSE;
}

// When the buffer is null or too small, this returns the size needed including the terminator.
// Otherwise it copies and returns the length without it. With cwd "/home", nBufferLength 5 returns
// 6, while 6 copies "/home" and returns 5.
DWORD GetCurrentDirectory(DWORD nBufferLength, LPTSTR lpBuffer) {
    char path[PATH_MAX];
    if (!::getcwd(path, sizeof(path))) {
        FailWithErrno();
        return 0;
    }
    const DWORD length = static_cast<DWORD>(std::strlen(path));
    if (!lpBuffer || nBufferLength <= length)
        return length + 1;
    std::memcpy(lpBuffer, path, length + 1);
    return length;
}
