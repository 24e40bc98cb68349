// The catalogue loader and the engine-boots file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "snmp/catalogue_loader.h"
#include "snmp/snmp_event_pump.h"
#include "tests/support/peers.h"

namespace {

// Each instance is its own temporary folder with the prefix "kwrsnmp", removed with the object.
class ScratchDir {
public:
    std::string File(const std::string& name) const { return m_dir.File(name); }
    const std::string& Path() const { return m_dir.Path(); }

private:
    kwr::test::TempDir m_dir{"kwrsnmp"};
};

// Binary mode keeps "\r\n" and tabs as written, so the loader's own trimming is what gets tested.
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Loading replaces process-wide tables. TearDown restores every built-in table so that tests do
// not depend on the order they run in.
class Catalogues : public ::testing::Test {
protected:
    void TearDown() override {
        SnmpPduErrorCatalogue().RestoreBuiltin();
        SnmpV3ErrorCatalogue().RestoreBuiltin();
        SnmpUsmErrorCatalogue().RestoreBuiltin();
        SnmpClassErrorCatalogue().RestoreBuiltin();
        VrSnmpErrorCatalogue().RestoreBuiltin();
        SnmpStatusTemplates().RestoreBuiltin();
        CommonErrorCatalogue().RestoreBuiltin();
    }
    ScratchDir dir;
};

// Besides the table counts, -529 and -530 still have texts while -531 yields an empty string,
// which places the end of the built-in VrSNMP texts at -530.
TEST_F(Catalogues, BuiltInTablesHaveTheirSizes) {
    EXPECT_EQ(18, SnmpPduErrorCatalogue().GetBuiltinCount());
    EXPECT_EQ(17, SnmpV3ErrorCatalogue().GetBuiltinCount());
    EXPECT_EQ(14, SnmpUsmErrorCatalogue().GetBuiltinCount());
    EXPECT_EQ(23, SnmpClassErrorCatalogue().GetBuiltinCount());
    EXPECT_EQ(31, VrSnmpErrorCatalogue().GetBuiltinCount());
    EXPECT_EQ(2, SnmpStatusTemplates().GetBuiltinCount());
    EXPECT_EQ(CString("(VrSNMP++) Init the timer error!"), GetSnmpErrorText(-529));
    EXPECT_EQ(CString("(VrSNMP++) OID not increasing in the agent's get-next reply!"),
              GetSnmpErrorText(-530));
    EXPECT_EQ(CString(), GetSnmpErrorText(-531));
    EXPECT_EQ(CString("(SNMP Class) Transport is not supported!"), GetSnmpErrorText(-420));
}

// Leading spaces, trailing whitespace and "\r" are trimmed. Blank lines are skipped instead of
// counted: snmp.err's "first" and trimmed "second" fill codes 1 and 2, and code 3 keeps its
// built-in text.
TEST_F(Catalogues, FilesReplaceTheirTablesLineByLine) {
    Write(dir.File("vrsnmp.err"), "  (VrSNMP++) Alles gut!\r\n");
    Write(dir.File("snmp.err"), "first\n\n\n   second\t\n");
    Write(dir.File("common.err"), "c0\nc1\nc2\n");
    LoadAllErrorCatalogues(dir.Path().c_str());
    int code = 1;
    CString text;
    // TranslateSnmpError sets both the code and the text. Code 0 reads the first line of
    // vrsnmp.err.
    TranslateSnmpError(0, code, text);
    EXPECT_EQ(CString("(VrSNMP++) Alles gut!"), text);
    TranslateSnmpError(1, code, text);
    EXPECT_EQ(CString("first"), text);
    TranslateSnmpError(2, code, text);
    EXPECT_EQ(CString("second"), text);
    // Entries beyond the file keep their built-in texts.
    TranslateSnmpError(3, code, text);
    EXPECT_EQ(CString("(SNMP) Cannot modify variable: Bad Value!"), text);
    // -5 reads its text from the class table, which no file here replaces.
    TranslateSnmpError(-5, code, text);
    EXPECT_EQ(CString("(SNMPClass) SNMP request timed out!"), text);
    // A "vrsnmp.err" of thirty lines leaves the walk's own error its built-in text.
    EXPECT_EQ(CString("(VrSNMP++) OID not increasing in the agent's get-next reply!"),
              GetSnmpErrorText(-530));
    // Common codes count down from 0: c0 at 0, c1 at -1, c2 at -2. -14 lies beyond the file's
    // three lines and keeps its built-in text.
    EXPECT_EQ(CString("c2"), GetCommonErrorText(-2));
    EXPECT_EQ(CString("(VrCommon) The source to dncrypt is not encrypted!"),
              GetCommonErrorText(-14));
}

// A file of blank lines loads nothing (loaded count 0), and a folder that does not exist changes
// nothing; -5 still translates to -405 with its built-in text.
TEST_F(Catalogues, MissingFolderOrEmptyFilesKeepEveryTable) {
    Write(dir.File("snmpclass.err"), "\n   \n");
    LoadAllErrorCatalogues(dir.Path().c_str());
    LoadAllErrorCatalogues((dir.Path() + "/nowhere").c_str());
    int code = 0;
    CString text;
    TranslateSnmpError(-5, code, text);
    EXPECT_EQ(-405, code);
    EXPECT_EQ(CString("(SNMPClass) SNMP request timed out!"), text);
    EXPECT_EQ(0, SnmpClassErrorCatalogue().GetLoadedCount());
}

TEST_F(Catalogues, FolderIsBuiltFromModuleFolderAndModel) {
    // A trailing slash on the module folder is not doubled.
    EXPECT_EQ(CString("/opt/mod/KWR-5170/errMSg/"), BuildCatalogueFolder("/opt/mod", "KWR-5170"));
    EXPECT_EQ(CString("/opt/mod/KWR-5170/errMSg/"), BuildCatalogueFolder("/opt/mod/", "KWR-5170"));
}

// The hex text that a boot file holds for kSnmpLocalEngineId.
const char kEngineHex[] = "5672534E4D505F50505F4170706C69636174696F6E";

// With no file, GetBootCounter returns -2 and sets boots to 0. SaveBootCounter then creates a
// single "<engine hex> <boots>" line, after which a read returns 0 and the saved count.
TEST(BootCounter, FirstStartCreatesTheFileAndLaterStartsCount) {
    ScratchDir dir;
    const CString path = JoinBootCounterPath(dir.Path().c_str());
    EXPECT_EQ(CString((dir.Path() + "/VrSNMP_PP_BootCounter").c_str()), path);
    unsigned boots = 99;
    EXPECT_EQ(-2, GetBootCounter(path, kSnmpLocalEngineId, boots));
    EXPECT_EQ(0u, boots);
    ASSERT_EQ(0, SaveBootCounter(path, kSnmpLocalEngineId, 1));
    EXPECT_EQ(std::string(kEngineHex) + " 1\n", Read(path.GetString()));
    EXPECT_EQ(0, GetBootCounter(path, kSnmpLocalEngineId, boots));
    EXPECT_EQ(1u, boots);
    ASSERT_EQ(0, SaveBootCounter(path, kSnmpLocalEngineId, 2));
    EXPECT_EQ(0, GetBootCounter(path, kSnmpLocalEngineId, boots));
    EXPECT_EQ(2u, boots);
}

// Save rewrites only this engine's line and keeps comment lines and other engines' lines in order.
// When the engine has no line, a read returns -1 with boots 0, and a save appends one.
TEST(BootCounter, OtherEnginesLinesAreKept) {
    ScratchDir dir;
    const std::string path = dir.File("VrSNMP_PP_BootCounter");
    Write(path, "# comment\n414243 7\n" + std::string(kEngineHex) + " 4\n");
    unsigned boots = 0;
    EXPECT_EQ(0, GetBootCounter(path.c_str(), kSnmpLocalEngineId, boots));
    EXPECT_EQ(4u, boots);
    ASSERT_EQ(0, SaveBootCounter(path.c_str(), kSnmpLocalEngineId, 5));
    EXPECT_EQ("# comment\n414243 7\n" + std::string(kEngineHex) + " 5\n", Read(path));
    Write(path, "414243 7\n");
    EXPECT_EQ(-1, GetBootCounter(path.c_str(), kSnmpLocalEngineId, boots));
    EXPECT_EQ(0u, boots);
    ASSERT_EQ(0, SaveBootCounter(path.c_str(), kSnmpLocalEngineId, 1));
    EXPECT_EQ("414243 7\n" + std::string(kEngineHex) + " 1\n", Read(path));
}

// A count that is not a number, and a folder where the file should be, both give codes below -2,
// apart from -2 (no file) and -1 (no entry). Saving into a folder that does not exist returns
// non-zero.
TEST(BootCounter, UnreadableAndUnwritableFiles) {
    ScratchDir dir;
    const std::string path = dir.File("VrSNMP_PP_BootCounter");
    Write(path, std::string(kEngineHex) + " many\n");
    unsigned boots = 0;
    EXPECT_LT(GetBootCounter(path.c_str(), kSnmpLocalEngineId, boots), -2);
    std::remove(path.c_str());
    mkdir(path.c_str(), 0700); // a folder where the file should be
    EXPECT_LT(GetBootCounter(path.c_str(), kSnmpLocalEngineId, boots), -2);
    EXPECT_NE(0, SaveBootCounter(dir.File("missing/VrSNMP_PP_BootCounter").c_str(),
                                 kSnmpLocalEngineId, 1));
}

} // namespace
