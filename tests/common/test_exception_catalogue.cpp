/*
 * Checks the pointer-thrown exception type and the shared table that maps error codes 0 to -18 to
 * message texts. The exception tests catch `CVRException*` through one or two layers and through
 * the framework base class. They also check its runtime class and that the catcher always calls
 * `Delete`. Catalogue tests load replacement files and check which codes change. Each such test
 * holds a `CatalogueGuard`, so the built-in texts come back even when an assertion returns early.
 * `TempFile` supplies ad hoc file contents for the catalogue loader and for `ReadTextFileLines`.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "common/error_catalogue.h"
#include "common/exception.h"

namespace {

// Joins a file name onto the directory in the `KWR_COMMON_FIXTURES` macro, which must be defined
// at compile time for this to build.
std::string Fixture(const char* name) {
    return std::string(KWR_COMMON_FIXTURES) + "/" + name;
}

// Restores the built-in common table after a test that loads a file.
struct CatalogueGuard {
    // Runs on every exit from the test body, including a failed `ASSERT_*`. Later tests that read
    // `GetCommonErrorText` therefore never see texts loaded by an earlier test.
    ~CatalogueGuard() { CommonErrorCatalogue().RestoreBuiltin(); }
};

// Creates a uniquely named file holding the given bytes, and deletes it when the object goes out
// of scope.
class TempFile {
public:
    explicit TempFile(const std::string& content) {
        // `mkstemp` needs the name to end in six `X` characters and rewrites them in place. That
        // is why it gets the string's writable buffer rather than `c_str()`.
        std::string pattern = ::testing::TempDir() + "common-catalogue-XXXXXX";
        int fd = mkstemp(&pattern[0]);
        // After `mkstemp` the pattern holds the generated name, so the path returned by `Path()`
        // is the real file.
        m_path = pattern;
        if (fd >= 0) {
            // The byte count is discarded, and the cast on the next line keeps the compiler from
            // warning about the unused result.
            ssize_t written = write(fd, content.data(), content.size());
            (void)written;
            close(fd);
        }
    }
    ~TempFile() { std::remove(m_path.c_str()); }
    const char* Path() const { return m_path.c_str(); }

private:
    std::string m_path;
};

// Throws a heap-allocated `CVRException` through the helper, with code -13, as the innermost
// layer.
void InnerLayer() {
    ThrowVRException("(VrCommon) Destination buffer is undersize!", -13);
}

int g_deletedInMiddle = 0;

// Catches the inner exception and takes ownership of it. It frees that exception and rethrows a
// fresh one with the same text and code. The counter shows the free happened exactly once.
void MiddleLayer() {
    try {
        InnerLayer();
    } catch (CVRException* e) {
        // Text and code are copied out first, because `Delete` frees the object that `e` points
        // to.
        CString text = e->GetMessageText();
        int code = e->GetCode();
        e->Delete();
        ++g_deletedInMiddle;
        // The new exception belongs to whoever catches it next, who must call `Delete` on it.
        throw new CVRException(text, code);
    }
}

} // namespace

TEST(VRException, CarriesTextAndCodeThroughTwoLayers) {
    // The counter is a global that lives for the whole process, so it is reset before use.
    g_deletedInMiddle = 0;
    try {
        MiddleLayer();
        // Reached only if `MiddleLayer` returns normally.
        FAIL() << "nothing thrown";
    } catch (CVRException* e) {
        EXPECT_STREQ("(VrCommon) Destination buffer is undersize!", e->GetMessageText());
        EXPECT_EQ(-13, e->GetCode());
        e->Delete();
    }
    EXPECT_EQ(1, g_deletedInMiddle);
}

// The exception is caught only through its framework base pointer. `IsKindOf` must accept both the
// derived runtime class and the base one.
TEST(VRException, IsCaughtAsFrameworkException) {
    try {
        ThrowVRException("text", -14);
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CVRException)));
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
        e->Delete();
    }
}

// `GetErrorMessage` copies the text into a caller buffer and truncates it to fit, keeping room for
// the terminator. A null buffer of size 0 reports failure.
TEST(VRException, TextReadableThroughTheFrameworkBaseWithTruncation) {
    CVRException error("(VrCommon) The source to dncrypt is not encrypted!", -14);
    CException& base = error;
    char full[128];
    ASSERT_TRUE(base.GetErrorMessage(full, sizeof(full)));
    EXPECT_STREQ("(VrCommon) The source to dncrypt is not encrypted!", full);
    // 11 bytes hold 10 characters plus the terminator, so the copy stops right after "(VrCommon)",
    // which is exactly 10 characters.
    char shortBuffer[11];
    ASSERT_TRUE(base.GetErrorMessage(shortBuffer, sizeof(shortBuffer)));
    EXPECT_STREQ("(VrCommon)", shortBuffer);
    EXPECT_FALSE(base.GetErrorMessage(nullptr, 0));
}

// `CreateObject` on the runtime class default-constructs an exception with empty text. The caller
// owns it and frees it with `Delete`.
TEST(VRException, RuntimeClassCreatesEmptyObjects) {
    CRuntimeClass* pClass = RUNTIME_CLASS(CVRException);
    EXPECT_STREQ("CVRException", pClass->m_lpszClassName);
    EXPECT_EQ(RUNTIME_CLASS(CException), pClass->m_pBaseClass);
    CObject* pObject = pClass->CreateObject();
    ASSERT_NE(nullptr, pObject);
    // `dynamic_cast` confirms that the object's dynamic type is really `CVRException` and not just
    // its base.
    CVRException* pException = dynamic_cast<CVRException*>(pObject);
    ASSERT_NE(nullptr, pException);
    EXPECT_TRUE(pException->GetMessageText().IsEmpty());
    EXPECT_EQ(RUNTIME_CLASS(CVRException), pException->GetRuntimeClass());
    pException->Delete();
}

TEST(CommonCatalogue, BuiltInTextsByCode) {
    struct Case {
        int code;
        const char* text;
    };
    const Case cases[] = {
        {0, "(VrCommon) Ok!"},
        {-1, "(VrCommon) Bad logic operand!"},
        {-2, "(VrCommon) Bad format specifier of edit's constraint!"},
        {-3, "(VrCommon) Empty value is not allowed!"},
        {-4, "(VrCommon) Please enter a string whose length is less than [MAXLEN]!"},
        {-5, "(VrCommon) Please enter a string whose length is [LEN]!"},
        {-6, "(VrCommon) Please enter a hex string whose length is less than [MAXLEN]!"},
        {-7, "(VrCommon) Please enter a hex string whose length is [LEN]!"},
        {-8, " Please enter a number between [MIN] and [MAX]!"},
        {-9, "(VrCommon) Please enter a delimited number string with delimiter '[DELIMITER]'.\n"
             "Here,the count of the number is less than [MAXCOUNT]!"},
        {-10, "(VrCommon) Please enter a delimited number string with delimiter '[DELIMITER]'.\n"
              "Here,the count of the number is equal to [COUNT]!"},
        {-11, "(VrCommon) Please enter a delimited number string with delimiter '[DELIMITER]'.\n"
              "Here,each number is between [MIN] and [MAX]!"},
        {-12, "(VrCommon) Out of range at index of array or list!"},
        {-13, "(VrCommon) Destination buffer is undersize!"},
        {-14, "(VrCommon) The source to dncrypt is not encrypted!"},
        {-15, "(VrCommon) Fail to read data from file([FILENAME])!"},
        {-16, "(VrCommon) Fail to write data to file([FILENAME])!"},
        {-17, "(VrCommon) Fail to write value in ini file([FILENAME])!"},
        {-18, "(VrCommon) Fail to read option data from file([FILENAME])!"},
    };
    // The streamed code is added to the failure message, so a wrong entry names its code.
    for (const Case& c : cases)
        EXPECT_STREQ(c.text, GetCommonErrorText(c.code)) << "code " << c.code;
    EXPECT_EQ(kCommonErrorCount, CommonErrorCatalogue().GetBuiltinCount());
    // Codes outside the table, both past the last negative code and any positive code, give an
    // empty text rather than failing.
    EXPECT_TRUE(GetCommonErrorText(-19).IsEmpty());
    EXPECT_TRUE(GetCommonErrorText(1).IsEmpty());
}

// The first line of the file replaces code 0, the next replaces -1, and so on. Codes past the end
// of the file, such as -3 and -14 here, keep their built-in texts.
TEST(CommonCatalogue, ThreeLineFileReplacesOnlyTheFirstThreeCodes) {
    CatalogueGuard guard;
    ASSERT_TRUE(CommonErrorCatalogue().LoadFile(Fixture("common_three_lines.err").c_str()));
    EXPECT_STREQ("First replaced text", GetCommonErrorText(0));
    EXPECT_STREQ("Second replaced text", GetCommonErrorText(-1));
    EXPECT_STREQ("Third replaced text", GetCommonErrorText(-2));
    EXPECT_STREQ("(VrCommon) Empty value is not allowed!", GetCommonErrorText(-3));
    EXPECT_STREQ("(VrCommon) The source to dncrypt is not encrypted!", GetCommonErrorText(-14));
}

// Blank lines are skipped and do not use up a code. Each kept line is trimmed before it is stored.
TEST(CommonCatalogue, BlankLinesDoNotCountAndLinesAreTrimmed) {
    CatalogueGuard guard;
    ASSERT_TRUE(CommonErrorCatalogue().LoadFile(Fixture("common_blank_lines.err").c_str()));
    EXPECT_STREQ("Zero text", GetCommonErrorText(0));
    EXPECT_STREQ("One text", GetCommonErrorText(-1));
    EXPECT_STREQ("Two text", GetCommonErrorText(-2));
}

// A load that fails returns FALSE and leaves the active table in place. Here a missing file and a
// file of only blank lines both leave the earlier loaded table untouched.
TEST(CommonCatalogue, MissingOrBlankFileKeepsCurrentTable) {
    CatalogueGuard guard;
    ASSERT_TRUE(CommonErrorCatalogue().LoadFile(Fixture("common_three_lines.err").c_str()));
    EXPECT_FALSE(CommonErrorCatalogue().LoadFile(Fixture("no_such_file.err").c_str()));
    EXPECT_FALSE(CommonErrorCatalogue().LoadFile(Fixture("common_blank_only.err").c_str()));
    EXPECT_STREQ("First replaced text", GetCommonErrorText(0));
    // Resetting to built-in texts shows that a blank-only file also leaves the built-in table as
    // it is.
    CommonErrorCatalogue().RestoreBuiltin();
    EXPECT_FALSE(CommonErrorCatalogue().LoadFile(Fixture("common_blank_only.err").c_str()));
    EXPECT_STREQ("(VrCommon) Ok!", GetCommonErrorText(0));
}

TEST(CommonCatalogue, ThrownTextFollowsTheLoadedTable) {
    CatalogueGuard guard;
    // The 14 leading newlines are blank and skipped. "a" to "n" then take codes 0 to -13, so
    // "Replaced -14" becomes the text of code -14.
    TempFile file(std::string(14, '\n') +
                  "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\nk\nl\nm\nn\nReplaced -14\n");
    ASSERT_TRUE(CommonErrorCatalogue().LoadFile(file.Path()));
    try {
        // `ThrowCommonError` looks up its text when it throws, so the thrown message follows the
        // loaded table.
        ThrowCommonError(VRC_NOT_ENCRYPTED);
    } catch (CVRException* e) {
        EXPECT_STREQ("Replaced -14", e->GetMessageText());
        EXPECT_EQ(-14, e->GetCode());
        e->Delete();
    }
}

// Lines are read in pieces of at most 1023 characters. 1500 'x' characters become one line of 1023
// and one of 477, and "end" is the third line.
TEST(ReadTextFileLines, LongLineIsReadAsTwoLines) {
    std::string longLine(1500, 'x');
    TempFile file(longLine + "\nend\n");
    std::vector<CString> lines;
    ASSERT_TRUE(ReadTextFileLines(file.Path(), lines));
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(1023, lines[0].GetLength());
    EXPECT_EQ(477, lines[1].GetLength());
    EXPECT_STREQ("end", lines[2]);
}

// On failure (a blank-only file or a missing file) the function returns FALSE without clearing or
// appending to the caller's vector.
TEST(ReadTextFileLines, FailureLeavesCallersTableAlone) {
    std::vector<CString> lines = {CString("kept")};
    EXPECT_FALSE(ReadTextFileLines(Fixture("common_blank_only.err").c_str(), lines));
    EXPECT_FALSE(ReadTextFileLines(Fixture("missing.err").c_str(), lines));
    ASSERT_EQ(1u, lines.size());
    EXPECT_STREQ("kept", lines[0]);
}

// A catalogue built from a caller's array is indexed 0..count-1 rather than by negative codes.
// `ReplaceTable` with one line overrides index 0 only. Indexes outside 0..2 give empty text.
TEST(ErrorCatalogue, LayerTableWithShortFileFallsBackToBuiltIn) {
    static const char* const kTexts[] = {"(Layer) zero", "(Layer) one", "(Layer) two"};
    ErrorCatalogue catalogue(kTexts, 3);
    catalogue.ReplaceTable({CString("file zero")});
    EXPECT_STREQ("file zero", catalogue.GetText(0));
    EXPECT_STREQ("(Layer) one", catalogue.GetText(1));
    EXPECT_TRUE(catalogue.GetText(3).IsEmpty());
    EXPECT_TRUE(catalogue.GetText(-1).IsEmpty());
}
