#include "platform/file.h"

#include "platform/system.h"
#include "tests/platform/scratch_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = platformtest::MakeScratchDir("platform-file");
        ASSERT_FALSE(m_dir.empty());
    }
    void TearDown() override { platformtest::RemoveScratchDir(m_dir); }

    std::string PathOf(const std::string& name) const { return m_dir + "/" + name; }
    void WriteRaw(const std::string& name, const std::string& bytes) const {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    std::string ReadRaw(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string m_dir;
};

std::vector<std::string> ReadLines(CStdioFile& file) {
    std::vector<std::string> lines;
    CString line;
    while (file.ReadString(line))
        lines.push_back(line.GetString());
    return lines;
}

TEST_F(FileTest, ReadStringAcceptsCrLfAndLfLines) {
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
        WriteRaw("lines.txt", c.bytes);
        CStdioFile file;
        ASSERT_TRUE(file.Open(PathOf("lines.txt").c_str(), CFile::modeRead | CFile::typeText));
        EXPECT_EQ(ReadLines(file), c.lines) << "input: " << c.bytes;
    }
}

TEST_F(FileTest, ReadStringIntoBufferKeepsTheLineEnd) {
    WriteRaw("lines.txt", "first\r\nsecond line\n");
    CStdioFile file(PathOf("lines.txt").c_str(), CFile::modeRead);
    char buffer[8];
    ASSERT_NE(file.ReadString(buffer, sizeof(buffer)), nullptr);
    EXPECT_STREQ(buffer, "first\n");
    ASSERT_NE(file.ReadString(buffer, sizeof(buffer)), nullptr);
    EXPECT_STREQ(buffer, "second ");
    ASSERT_NE(file.ReadString(buffer, sizeof(buffer)), nullptr);
    EXPECT_STREQ(buffer, "line\n");
    EXPECT_EQ(file.ReadString(buffer, sizeof(buffer)), nullptr);
}

TEST_F(FileTest, WriteStringWritesExactlyWhatItIsGiven) {
    {
        CStdioFile file(PathOf("out.txt").c_str(),
                        CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString("one\r\n");
        file.WriteString("two\n");
        file.WriteString("three");
        file.Close();
    }
    EXPECT_EQ(ReadRaw("out.txt"), "one\r\ntwo\nthree");
}

TEST_F(FileTest, CFileReadWriteSeekLength) {
    CFile file;
    ASSERT_TRUE(file.Open(PathOf("bin").c_str(), CFile::modeCreate | CFile::modeReadWrite));
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.Seek(-3, CFile::end), 7);
    char buf[8] = {};
    EXPECT_EQ(file.Read(buf, 8), 3u);
    EXPECT_STREQ(buf, "789");
    file.SeekToBegin();
    EXPECT_EQ(file.Read(buf, 2), 2u);
    EXPECT_EQ(file.GetPosition(), 2u);
    file.SetLength(4);
    EXPECT_EQ(file.GetLength(), 4u);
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
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    EXPECT_FALSE(file.Open(m_dir.c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);

    try {
        CStdioFile thrown(PathOf("nothere/x.txt").c_str(), CFile::modeRead);
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        e->Delete();
    }
}

TEST_F(FileTest, BackslashPathsNameTheSameFile) {
    WriteRaw("data.txt", "x");
    const std::string windowsStyle = m_dir + "\\data.txt";
    CFile file;
    EXPECT_TRUE(file.Open(windowsStyle.c_str(), CFile::modeRead));
    EXPECT_NE(GetFileAttributes(windowsStyle.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(PathFileExists(windowsStyle.c_str()));
}

TEST_F(FileTest, FileHelpersFollowTheirContracts) {
    WriteRaw("a.txt", "alpha");
    EXPECT_TRUE(CopyFile(PathOf("a.txt").c_str(), PathOf("b.txt").c_str(), TRUE));
    EXPECT_EQ(ReadRaw("b.txt"), "alpha");
    EXPECT_FALSE(CopyFile(PathOf("a.txt").c_str(), PathOf("b.txt").c_str(), TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_TRUE(CopyFile(PathOf("a.txt").c_str(), PathOf("b.txt").c_str(), FALSE));

    EXPECT_FALSE(MoveFile(PathOf("a.txt").c_str(), PathOf("b.txt").c_str()));
    EXPECT_TRUE(MoveFile(PathOf("a.txt").c_str(), PathOf("c.txt").c_str()));
    EXPECT_FALSE(platform::FileExists(PathOf("a.txt").c_str()));
    EXPECT_TRUE(
        MoveFileEx(PathOf("c.txt").c_str(), PathOf("b.txt").c_str(), MOVEFILE_REPLACE_EXISTING));

    EXPECT_TRUE(DeleteFile(PathOf("b.txt").c_str()));
    EXPECT_FALSE(DeleteFile(PathOf("b.txt").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetFileAttributes(PathOf("b.txt").c_str()), INVALID_FILE_ATTRIBUTES);

    EXPECT_TRUE(CreateDirectory(PathOf("sub").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectory(PathOf("sub").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(GetFileAttributes(PathOf("sub").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(RemoveDirectory(PathOf("sub").c_str()));

    try {
        CFile::Rename(PathOf("nothing").c_str(), PathOf("x").c_str());
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::fileNotFound);
        e->Delete();
    }
    WriteRaw("r.txt", "r");
    CFile::Rename(PathOf("r.txt").c_str(), PathOf("s.txt").c_str());
    CFile::Remove(PathOf("s.txt").c_str());
    EXPECT_FALSE(platform::FileExists(PathOf("s.txt").c_str()));
}

} // namespace
