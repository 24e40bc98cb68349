/*
 * Tests the platform layer's system calls on this host. GetTempPath and TempFolder take the folder
 * named by an environment variable, make it with owner-only permissions and refuse a symlink.
 * Module calls find the library holding an address. GetTickCount, Sleep and the current time
 * follow either the real clock or an installed manual clock. Named mutexes are backed by lock
 * files in the temp folder, so other processes see them too.
 */
#include "platform/system.h"

#include "platform/datetime.h"
#include "platform/msg_loop.h"
#include "platform/wnd.h"
#include "tests/platform/scratch_env.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Points the temporary folder at a fresh place for one test and restores the environment.
class TempFolderTest : public ::testing::Test {
protected:
    // m_temp is only named here; the calls under test must create it.
    void SetUp() override {
        m_base = platformtest::MakeScratchDir("platform-sys");
        ASSERT_FALSE(m_base.empty());
        m_temp = m_base + "/temp";
        ::setenv("KWR5170_TEMP_DIR", m_temp.c_str(), 1);
    }
    void TearDown() override { platformtest::RemoveScratchDir(m_base); }

    platformtest::SavedEnv m_savedTemp{"KWR5170_TEMP_DIR"};
    std::string m_base;
    std::string m_temp;
};

// n counts the trailing slash but not the terminator, so it is m_temp.size() + 1.
TEST_F(TempFolderTest, TempPathIsPrivateAndEndsWithSlash) {
    char buffer[512];
    const DWORD n = GetTempPath(sizeof(buffer), buffer);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(std::string(buffer), m_temp + "/");
    EXPECT_EQ(n, m_temp.size() + 1);
    struct stat st;
    ASSERT_EQ(::stat(m_temp.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Too small: nothing copied, the size with terminator returned.
    // Missing parents of the named folder are made as well.
    ::setenv("KWR5170_TEMP_DIR", (m_base + "/deeper/still").c_str(), 1);
    // The value changed after the first call, so TempFolder reads the variable again rather than
    // keeping the earlier folder.
    EXPECT_STREQ(platform::TempFolder(), (m_base + "/deeper/still/").c_str());
    ::setenv("KWR5170_TEMP_DIR", m_temp.c_str(), 1);

    // The 4-byte buffer is too small: it keeps "abc", and the result is n + 1, the size including
    // the terminator.
    char small[4] = "abc";
    EXPECT_EQ(GetTempPath(sizeof(small), small), n + 1);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(GetTempPath(0, nullptr), n + 1);
}

TEST_F(TempFolderTest, LooseFolderIsTightenedAndSymlinkRefused) {
    // chmod repeats the 0777 because mkdir's mode is reduced by the umask.
    ASSERT_EQ(::mkdir(m_temp.c_str(), 0777), 0);
    ::chmod(m_temp.c_str(), 0777);
    char buffer[512];
    ASSERT_GT(GetTempPath(sizeof(buffer), buffer), 0u);
    struct stat st;
    ASSERT_EQ(::stat(m_temp.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    const std::string link = m_base + "/link";
    ASSERT_EQ(::symlink(m_temp.c_str(), link.c_str()), 0);
    ::setenv("KWR5170_TEMP_DIR", link.c_str(), 1);
    // A symlink is refused even when it points at a valid private folder: the result is 0 and
    // TempFolder is empty.
    EXPECT_EQ(GetTempPath(sizeof(buffer), buffer), 0u);
    EXPECT_TRUE(platform::TempFolder().IsEmpty());
}

TEST(Module, FileNameOfTheLibraryContainingAnAddress) {
    // The address of GetTickCount lies in libplatform.so. Right(15) is the length of
    // "/libplatform.so".
    const CString path = platform::ModulePath(reinterpret_cast<const void*>(&GetTickCount));
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_EQ(path.Right(15), "/libplatform.so") << path.GetString();
    EXPECT_EQ(path.Left(1), "/");
    EXPECT_EQ(platform::ModuleFolder(reinterpret_cast<const void*>(&GetTickCount)),
              path.Left(path.ReverseFind('/') + 1));

    HMODULE module = platform::ModuleFromAddress(reinterpret_cast<const void*>(&GetTickCount));
    ASSERT_NE(module, nullptr);
    char buffer[1024];
    // The result is the path length without the terminator.
    const DWORD n = GetModuleFileName(module, buffer, sizeof(buffer));
    EXPECT_EQ(n, static_cast<DWORD>(path.GetLength()));
    EXPECT_STREQ(buffer, path);

    // Truncated: nSize - 1 characters and a terminator, result nSize.
    char small[8];
    // An 8-byte buffer gets 7 characters and a terminator; the result is 8 with
    // ERROR_INSUFFICIENT_BUFFER set.
    EXPECT_EQ(GetModuleFileName(module, small, sizeof(small)), 8u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::string(small), std::string(path.Left(7)));

    // NULL is the program; the handle of libplatform.so is found by name.
    ASSERT_GT(GetModuleFileName(nullptr, buffer, sizeof(buffer)), 0u);
    EXPECT_NE(std::strstr(buffer, "test_platform"), nullptr) << buffer;
    EXPECT_EQ(GetModuleHandle("libplatform.so"), module);
    EXPECT_NE(GetModuleHandle(nullptr), nullptr);
    EXPECT_EQ(GetModuleHandle("no-such-library.so"), nullptr);
}

TEST(TickCount, IsMonotonicMilliseconds) {
    // Real clock. The upper bound of 5000 leaves room for a slow, loaded machine.
    const DWORD start = GetTickCount();
    Sleep(20);
    const DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 20u);
    EXPECT_LT(elapsed, 5000u);
}

TEST(TickCount, FollowsAnInstalledManualClock) {
    // Starts the manual tick count at 5000 ms. Advance(6000) then gives 11000, which both the
    // 32-bit and 64-bit counts report.
    platform::ScopedManualClock clock(5000);
    const DWORD start = GetTickCount();
    EXPECT_EQ(start, 5000u);
    EXPECT_EQ(GetTickCount(), start) << "time stands still until the test advances it";
    clock.Advance(6000);
    EXPECT_EQ(GetTickCount() - start, 6000u);
    EXPECT_EQ(GetTickCount64(), 11000u);
}

// Sixty seconds pass on the manual clock, while the real-time bound shows no real wait happened.
TEST(TickCount, SleepUnderAManualClockMovesItAndCostsNoRealTime) {
    platform::ScopedManualClock clock(5000);
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, "SleepWnd", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // A 1000 ms timer; sixty of its periods pass during the Sleep below.
    ASSERT_EQ(window.SetTimer(7, 1000, nullptr), 7u);
    const auto realStart = std::chrono::steady_clock::now();
    Sleep(60000);
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(5));
    EXPECT_EQ(GetTickCount64(), 65000u);
    // As with a real sleep, nothing ran meanwhile: the due tick waits for the next pump.
    EXPECT_EQ(platform::QueuedMessageCount(), 0u);
    // The pump reports 1 even though sixty periods have passed.
    EXPECT_EQ(platform::PumpPending(), 1);
    window.DestroyWindow();
}

TEST(CurrentTime, FollowsAnInstalledManualClockFromAFixedStart) {
    // With no argument the wall clock starts at kDefaultWallStartMs. CTime works in seconds, so
    // the start is that value divided by 1000.
    platform::ScopedManualClock clock;
    const CTime start = CTime::GetCurrentTime();
    EXPECT_EQ(start.GetTime(), platform::ManualClock::kDefaultWallStartMs / 1000);
    EXPECT_EQ(COleDateTime::GetCurrentTime(), COleDateTime(start.GetTime()));
    clock.Advance(90 * 1000);
    EXPECT_EQ(CTime::GetCurrentTime().GetTime() - start.GetTime(), 90);
    // 86400 * 1000 ms is one day after the epoch, 86400 seconds.
    clock.clock().SetWallTime(86400LL * 1000);
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 86400);
}

TEST_F(TempFolderTest, NamedMutexSecondCreatorSeesAlreadyExists) {
    // A distinct second handle to the same name comes back with ERROR_ALREADY_EXISTS, while a new
    // name gives ERROR_SUCCESS.
    HANDLE first = CreateMutex(nullptr, FALSE, "file_out_MultiTask");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    HANDLE second = CreateMutex(nullptr, FALSE, "file_out_MultiTask");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_NE(first, second);

    HANDLE other = CreateMutex(nullptr, FALSE, "another");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(CloseHandle(other));

    // While this process holds the name, another process sees it as existing too. The child
    // forgets the copy of our handles it inherited, so only the lock file can tell it.
    auto childSees = [&](DWORD expected) {
        // The child exits 0 only if its CreateMutex gets a handle and the expected last error. The
        // parent requires a normal exit with status 0.
        pid_t child = ::fork();
        if (child == 0) {
            CloseHandle(first);
            CloseHandle(second);
            HANDLE h = CreateMutex(nullptr, FALSE, "file_out_MultiTask");
            ::_exit(h && GetLastError() == expected ? 0 : 1);
        }
        int status = 0;
        return ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    };
    EXPECT_TRUE(childSees(ERROR_ALREADY_EXISTS));

    EXPECT_TRUE(CloseHandle(first));
    // first is closed but second still holds the name, so a new handle still sees it as existing.
    HANDLE third = CreateMutex(nullptr, FALSE, "file_out_MultiTask");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS))
        << "second handle still open";
    EXPECT_TRUE(CloseHandle(second));
    EXPECT_TRUE(CloseHandle(third));
    EXPECT_TRUE(childSees(ERROR_SUCCESS)) << "all handles closed: the lock file is free";
    HANDLE fresh = CreateMutex(nullptr, FALSE, "file_out_MultiTask");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "all handles were closed";
    EXPECT_TRUE(CloseHandle(fresh));
    // A second close of a handle fails with ERROR_INVALID_HANDLE.
    EXPECT_FALSE(CloseHandle(fresh));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(TempFolderTest, MutexNamesCannotLeaveTheTempFolder) {
    // Created owned, with a name full of ../ parts.
    HANDLE h = CreateMutex(nullptr, TRUE, "../../escape/name");
    ASSERT_NE(h, nullptr);
    struct stat st;
    // Nothing is made outside the temp folder; the lock file lands inside m_temp under the name
    // checked on the next line.
    EXPECT_NE(::stat((m_base + "/escape").c_str(), &st), 0);
    EXPECT_EQ(::stat((m_temp + "/_._.._escape_name.mutex").c_str(), &st), 0);
    // The owner may wait again without blocking. That adds a second ownership, so two releases
    // succeed and a third fails.
    EXPECT_EQ(WaitForSingleObject(h, 0), WAIT_OBJECT_0) << "owner may take it again";
    EXPECT_TRUE(ReleaseMutex(h));
    EXPECT_TRUE(ReleaseMutex(h));
    EXPECT_FALSE(ReleaseMutex(h)) << "not owned any more";
    EXPECT_TRUE(CloseHandle(h));
}

} // namespace
