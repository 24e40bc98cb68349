/*
 * Exercises the platform file layer against a real scratch folder: the CStdioFile line reader and
 * writer, CFile reading, seeking and sizing, open failures and their causes, the Win32-style
 * helper functions, and the owner-only file and private-folder helpers. SetUp gives each test a
 * fresh folder and TearDown removes it, so names such as lines.txt can be reused from test to test
 * without leftovers. The fixture writes and reads files with plain std streams in binary mode, so
 * the line-end checks see the exact bytes on disk rather than anything the code under test
 * translated.
 */
#include "platform/file.h"

#include "platform/system.h"
#include "tests/platform/scratch_env.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty path means no scratch folder was made; the assertion stops the test here so no
        // later step builds paths like "/name" from an empty prefix.
        m_dir = platformtest::MakeScratchDir("platform-file");
        ASSERT_FALSE(m_dir.empty());
    }
    void TearDown() override { platformtest::RemoveScratchDir(m_dir); }

    // Joins with a forward slash; the backslash test builds its own path to check that the other
    // separator names the same file.
    std::string PathOf(const std::string& name) const { return m_dir + "/" + name; }
    void WriteRaw(const std::string& name, const std::string& bytes) const {
        // The temporary stream is flushed and closed at the end of this statement, so the bytes
        // are on disk before the next line opens the file.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    std::string ReadRaw(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        std::stringstream s;
        // Streaming the whole rdbuf copies every byte, carriage returns and embedded newlines
        // included, with no line splitting.
        s << in.rdbuf();
        return s.str();
    }

    std::string m_dir;
};

// Gathers lines until ReadString returns false at end of file; a file with no bytes gives an empty
// vector.
std::vector<std::string> ReadLines(CStdioFile& file) {
    std::vector<std::string> lines;
    CString line;
    while (file.ReadString(line))
        lines.push_back(line.GetString());
    return lines;
}

TEST_F(FileTest, ReadStringAcceptsCrLfAndLfLines) {
    // Each case pairs raw bytes with the expected lines: CRLF and LF both end a line, a last line
    // without an end still counts, a lone CR inside a line stays in its text, and a trailing line
    // end adds no empty line. For example, "a\n\r\n\nb" gives "a", "", "", "b".
    const struct {
        const char* bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\r\n\nb", {"a", "", "", "b"}},
        {"", {}},
        {"\n", {""}},
        {"mid\rcr\n", {"mid\rcr"}},
    };
    for (const auto& c : cases) {
        // The same name is rewritten for each case; the file object from the previous case is
        // destroyed at the end of that iteration.
        WriteRaw("lines.txt", c.bytes);
        CStdioFile file;
        ASSERT_TRUE(file.Open(PathOf("lines.txt").c_str(), CFile::modeRead | CFile::typeText));
        EXPECT_EQ(ReadLines(file), c.lines) << "input: " << c.bytes;
    }
}

TEST_F(FileTest, ReadStringIntoBufferKeepsTheLineEnd) {
    WriteRaw("lines.txt", "first\r\nsecond line\n");
    CStdioFile file(PathOf("lines.txt").c_str(), CFile::modeRead);
    // Eight bytes hold at most seven characters plus the terminator. The first call shows "\r\n"
    // coming back as a lone "\n". "second line\n" then arrives in two pieces: "second " (seven
    // characters) and "line\n".
    char buffer[8];
    ASSERT_NE(file.ReadString(buffer, sizeof(buffer)), nullptr);
    EXPECT_STREQ(buffer, "first\n");
    ASSERT_NE(file.ReadString(buffer, sizeof(buffer)), nullptr);
    EXPECT_STREQ(buffer, "second ");
    ASSERT_NE(file.ReadString(buffer, sizeof(buffer)), nullptr);
    EXPECT_STREQ(buffer, "line\n");
    // A null return marks end of file once every byte has been read.
    EXPECT_EQ(file.ReadString(buffer, sizeof(buffer)), nullptr);
}

TEST_F(FileTest, WriteStringWritesExactlyWhatItIsGiven) {
    {
        CStdioFile file(PathOf("out.txt").c_str(),
                        CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        // Three calls cover a CRLF end, an LF end and no end. The bytes read back must match
        // exactly, so the text-mode file adds no carriage return and drops none.
        file.WriteString("one\r\n");
        file.WriteString("two\n");
        file.WriteString("three");
        // Closed inside the braces so the bytes are written out before ReadRaw opens the file.
        file.Close();
    }
    EXPECT_EQ(ReadRaw("out.txt"), "one\r\ntwo\nthree");
}

TEST_F(FileTest, CFileReadWriteSeekLength) {
    CFile file;
    ASSERT_TRUE(file.Open(PathOf("bin").c_str(), CFile::modeCreate | CFile::modeReadWrite));
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetLength(), 10u);
    // Seeking -3 from the end of a 10-byte file lands at 10 - 3 = 7, so the following read of up
    // to 8 bytes returns only the 3 bytes "789".
    EXPECT_EQ(file.Seek(-3, CFile::end), 7);
    // Zero-filled so the 3 bytes read are followed by a terminator that EXPECT_STREQ can rely on.
    char buf[8] = {};
    EXPECT_EQ(file.Read(buf, 8), 3u);
    EXPECT_STREQ(buf, "789");
    file.SeekToBegin();
    EXPECT_EQ(file.Read(buf, 2), 2u);
    EXPECT_EQ(file.GetPosition(), 2u);
    // Cuts the file to its first 4 bytes, "0123".
    file.SetLength(4);
    EXPECT_EQ(file.GetLength(), 4u);
    // GetFileName gives only the last path component, not the whole scratch path.
    EXPECT_STREQ(file.GetFileName(), "bin");
    file.Close();
    EXPECT_FALSE(file.IsOpen());

    // modeNoTruncate keeps the contents.
    ASSERT_TRUE(file.Open(PathOf("bin").c_str(),
                          CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
    EXPECT_EQ(file.GetLength(), 4u);
}

TEST_F(FileTest, OpenFailuresReportTheCause) {
    CFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(PathOf("missing.txt").c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_strFileName, CString(PathOf("missing.txt").c_str()));
    // The failed Open also sets the thread's last error, checked against the Win32 code rather
    // than errno.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    // Opening a folder for reading reports accessDenied, not fileNotFound.
    EXPECT_FALSE(file.Open(m_dir.c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);

    try {
        // The constructor form has no error out-parameter, so failure is thrown as a
        // CFileException pointer, which the catch must Delete.
        CStdioFile thrown(PathOf("nothere/x.txt").c_str(), CFile::modeRead);
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        e->Delete();
    }
}

TEST_F(FileTest, BackslashPathsNameTheSameFile) {
    WriteRaw("data.txt", "x");
    // A backslash as the separator must name the same file for Open, GetFileAttributes and
    // PathFileExists.
    const std::string windowsStyle = m_dir + "\\data.txt";
    CFile file;
    EXPECT_TRUE(file.Open(windowsStyle.c_str(), CFile::modeRead));
    EXPECT_NE(GetFileAttributes(windowsStyle.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(PathFileExists(windowsStyle.c_str()));
}

TEST_F(FileTest, FileHelpersFollowTheirContracts) {
    WriteRaw("a.txt", "alpha");
    // With the fail-if-exists flag TRUE the first copy succeeds and the second fails with
    // ERROR_FILE_EXISTS; with FALSE the copy overwrites b.txt.
    EXPECT_TRUE(CopyFile(PathOf("a.txt").c_str(), PathOf("b.txt").c_str(), TRUE));
    EXPECT_EQ(ReadRaw("b.txt"), "alpha");
    EXPECT_FALSE(CopyFile(PathOf("a.txt").c_str(), PathOf("b.txt").c_str(), TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_TRUE(CopyFile(PathOf("a.txt").c_str(), PathOf("b.txt").c_str(), FALSE));

    // MoveFile refuses a target that exists; MoveFileEx with MOVEFILE_REPLACE_EXISTING replaces
    // it.
    EXPECT_FALSE(MoveFile(PathOf("a.txt").c_str(), PathOf("b.txt").c_str()));
    EXPECT_TRUE(MoveFile(PathOf("a.txt").c_str(), PathOf("c.txt").c_str()));
    EXPECT_FALSE(platform::FileExists(PathOf("a.txt").c_str()));
    EXPECT_TRUE(
        MoveFileEx(PathOf("c.txt").c_str(), PathOf("b.txt").c_str(), MOVEFILE_REPLACE_EXISTING));

    EXPECT_TRUE(DeleteFile(PathOf("b.txt").c_str()));
    // A second delete of the same name fails and sets ERROR_FILE_NOT_FOUND.
    EXPECT_FALSE(DeleteFile(PathOf("b.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetFileAttributes(PathOf("b.txt").c_str()), INVALID_FILE_ATTRIBUTES);

    EXPECT_TRUE(CreateDirectory(PathOf("sub").c_str(), nullptr));
    // Creating a folder that already exists fails with ERROR_ALREADY_EXISTS.
    EXPECT_FALSE(CreateDirectory(PathOf("sub").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(GetFileAttributes(PathOf("sub").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(RemoveDirectory(PathOf("sub").c_str()));

    try {
        // Rename reports a missing source by throwing, so reaching FAIL means no exception came.
        CFile::Rename(PathOf("nothing").c_str(), PathOf("x").c_str());
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        e->Delete();
    }
    WriteRaw("r.txt", "r");
    // On success neither Rename nor Remove throws; the test fails only if an exception escapes.
    CFile::Rename(PathOf("r.txt").c_str(), PathOf("s.txt").c_str());
    CFile::Remove(PathOf("s.txt").c_str());
    EXPECT_FALSE(platform::FileExists(PathOf("s.txt").c_str()));
}

TEST_F(FileTest, OwnerOnlyFilesAreNewAndNeverWrittenThroughALink) {
    // A link to someone else's file under the name: replaced, the file behind it untouched.
    WriteRaw("victim", "keep");
    // secret starts as a symlink to victim. After the write, lstat, which does not follow links,
    // must see a regular file with mode 0600, and victim must still hold "keep".
    ASSERT_EQ(::symlink(PathOf("victim").c_str(), PathOf("secret").c_str()), 0);
    ASSERT_TRUE(platform::WriteOwnerOnlyFile(PathOf("secret").c_str(), "s3cret", 6));
    struct stat st {};
    ASSERT_EQ(::lstat(PathOf("secret").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(ReadRaw("secret"), "s3cret");
    EXPECT_EQ(ReadRaw("victim"), "keep");
    // A failure keeps what the name held and leaves no work file.
    EXPECT_FALSE(platform::WriteOwnerOnlyFile(PathOf("none/x").c_str(), "x", 1));
    EXPECT_EQ(errno, ENOENT);
    // Only victim and secret may remain, so the count is 2; any leftover work file would raise it.
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 2u);

    // New files get names of their own.
    CString first, second;
    // Both calls share the prefix w__ and the suffix .tmp, yet the names differ. Each is the
    // prefix plus six characters plus ".tmp", so a prefix of length n gives a name of length n +
    // 10.
    ASSERT_TRUE(platform::WriteNewOwnerOnlyFile(PathOf("w__").c_str(), ".tmp", "1", 1, first));
    ASSERT_TRUE(platform::WriteNewOwnerOnlyFile(PathOf("w__").c_str(), ".tmp", "2", 1, second));
    EXPECT_NE(first, second);
    for (const CString& made : {first, second}) {
        const std::string name = made.GetString();
        EXPECT_EQ(name.rfind(PathOf("w__"), 0), 0u);
        EXPECT_EQ(name.substr(name.size() - 4), ".tmp");
        EXPECT_EQ(name.size(), PathOf("w__").size() + 6 + 4);
        ASSERT_EQ(::lstat(name.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
}

TEST_F(FileTest, PrivateFoldersAreTheUsersAlone) {
    // Made 0700; an own folder open to others is closed; a link is refused, even named with a
    // trailing slash (which would name the folder behind it).
    EXPECT_TRUE(platform::MakePrivateFolder(PathOf("made/").c_str()));
    struct stat st {};
    ASSERT_EQ(::lstat(PathOf("made").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    // Made 0755 and then widened with chmod to 0777, so MakePrivateFolder has to tighten an
    // existing folder it owns.
    ASSERT_EQ(::mkdir(PathOf("open").c_str(), 0755), 0);
    ::chmod(PathOf("open").c_str(), 0777);
    EXPECT_TRUE(platform::MakePrivateFolder(PathOf("open").c_str()));
    ASSERT_EQ(::lstat(PathOf("open").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    ASSERT_EQ(::symlink(PathOf("open").c_str(), PathOf("link").c_str()), 0);
    // The link and the same name with a trailing slash must both be refused with ENOTDIR, and the
    // folder behind the link keeps its mode.
    for (const char* name : {"link", "link/"}) {
        errno = 0;
        EXPECT_FALSE(platform::MakePrivateFolder(PathOf(name).c_str())) << name;
        EXPECT_EQ(errno, ENOTDIR) << name;
    }
    WriteRaw("file", "x");
    EXPECT_FALSE(platform::MakePrivateFolder(PathOf("file").c_str()));
    // Handing a folder to another user needs root, so without it the rest of the test is skipped.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "cannot give a folder to another user here (needs root)";
    }
    ASSERT_EQ(::mkdir(PathOf("foreign").c_str(), 0755), 0);
    ASSERT_EQ(::chown(PathOf("foreign").c_str(), 65534, 65534), 0);
    errno = 0;
    EXPECT_FALSE(platform::MakePrivateFolder(PathOf("foreign").c_str()));
    EXPECT_EQ(errno, EPERM);
    ASSERT_EQ(::lstat(PathOf("foreign").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u) << "another user's folder is left as it is";
}

} // namespace
