// .dcf packing and unpacking, the gzip file class and the work file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "config/dcf_file.h"
#include "config/template_engine.h"
#include "config_test_util.h"

using namespace cfgtest;

namespace {

std::string WithoutCr(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != '\r')
            out += c;
    }
    return out;
}

} // namespace

TEST(DcfFile, PackWritesTheDeviceFormatByteForByte) {
    // The fixture was built independently: header, "0", gzip header 1F 8B 08 00 0 0 0 0 00 0B,
    // raw deflate at the default level, CRC and length.
    TempDir dir;
    CMultiConfig engine;
    ASSERT_EQ(engine.XmlToDcf(Fixture("kwr5170-config.xml").c_str(), dir.Path("o.dcf").c_str()), 1);
    const std::string packed = ReadAll(dir.Path("o.dcf"));
    EXPECT_EQ(packed, ReadAll(Fixture("kwr5170-config.dcf")));
    EXPECT_EQ(packed.substr(0, 19), std::string("KWR-51700\x1f\x8b\x08\0\0\0\0\0\0\x0b", 19));
}

TEST(DcfFile, UnpackGivesCrLfText) {
    TempDir dir;
    CMultiConfig engine;
    ASSERT_EQ(engine.DcfToXml(Fixture("kwr5170-config.dcf").c_str(), dir.Path("x.xml").c_str()), 1);
    // The fixture XML has CR LF line ends, so it comes back byte for byte.
    EXPECT_EQ(ReadAll(dir.Path("x.xml")), ReadAll(Fixture("kwr5170-config.xml")));
    EXPECT_EQ(dir.Files().size(), 1u) << "no work file stays behind";
}

TEST(DcfFile, HeaderVariants) {
    struct Case {
        const char* file;
        bool unpacks;
        const char* root; // root element expected in the unpacked XML
    };
    const Case cases[] = {
        {"dcf-model-with-0.dcf", true, "AP-1000"}, // a "0" in the model name
        {"kwr5170-config.dcf", true, "KWR-5170"},  // the model name ends in "0"
        {"dcf-header31.dcf", true, "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"},
        {"dcf-header32.dcf", false, ""},      // separator beyond the examined bytes
        {"dcf-no-separator.dcf", true, "M"},  // no "0": read from position 1 on
        {"dcf-plain-payload.dcf", false, ""}, // plain text is not passed through
        {"dcf-truncated.dcf", false, ""},
        {"dcf-bad-crc.dcf", false, ""},
        {"dcf-short.dcf", false, ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string xml = dir.Path("out.xml");
        WriteAll(xml, "previous");
        std::string reason;
        bool ok = dcf::UnpackFile(Fixture(c.file), xml, &reason);
        EXPECT_EQ(ok, c.unpacks) << c.file << ": " << reason;
        if (ok) {
            CXmlConfigDoc doc;
            EXPECT_TRUE(doc.Load(xml.c_str())) << c.file;
            EXPECT_STREQ(doc.GetRootText(), c.root) << c.file;
        } else {
            EXPECT_FALSE(reason.empty()) << c.file;
            EXPECT_EQ(ReadAll(xml), "previous") << c.file << ": a failed unpack keeps the file";
        }
        EXPECT_EQ(dir.Files().size(), 1u) << c.file << ": the work file is always removed";
    }
}

TEST(DcfFile, SeparatorSearch) {
    struct Case {
        std::string head;
        size_t separator;
    };
    const Case cases[] = {
        {std::string("KWR-51700\x1f\x8b", 11), 8},
        {std::string("A0B0\x1f", 5), 3},
        {"A0B0C", 3},               // no 0x1F: the last "0"
        {"ABC", 0},                 // no "0": position 0
        {std::string(40, '0'), 31}, // only the first 32 bytes count
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dcf::FindSeparator(c.head), c.separator) << c.head;
}

TEST(DcfFile, PackRefusesHeadersTheReaderCannotFind) {
    std::string bytes;
    std::string reason;
    EXPECT_FALSE(dcf::Pack("no xml at all", bytes, &reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(dcf::Pack("<" + std::string(32, 'M') + "/>", bytes));
    EXPECT_TRUE(dcf::Pack("<" + std::string(31, 'M') + "/>", bytes));
    EXPECT_TRUE(dcf::Pack("<?xml version=\"1.0\"?><!-- c --><!DOCTYPE x><Root a=\"1\"/>", bytes));
    EXPECT_EQ(bytes.substr(0, 5), "Root0");

    TempDir dir;
    WriteAll(dir.Path("bad.xml"), "not xml");
    WriteAll(dir.Path("out.dcf"), "old");
    CMultiConfig engine;
    EXPECT_EQ(engine.XmlToDcf(dir.Path("bad.xml").c_str(), dir.Path("out.dcf").c_str()), 0);
    EXPECT_EQ(engine.XmlToDcf(dir.Path("missing.xml").c_str(), dir.Path("x.dcf").c_str()), 0);
    EXPECT_FALSE(Exists(dir.Path("x.dcf")));
}

TEST(DcfFile, LineEndsAcrossPackAndUnpack) {
    struct Case {
        std::string xml;
        std::string back;
    };
    const Case cases[] = {
        {"<a>\r\n<b>1</b>\r\n</a>\r\n", "<a>\r\n<b>1</b>\r\n</a>\r\n"}, // byte for byte
        {"<a>\n<b>1</b>\n</a>\n", "<a>\r\n<b>1</b>\r\n</a>\r\n"},       // LF becomes CR LF
        {"<a>\r\r\n</a>", "<a>\r\r\n</a>"},                             // CR CR LF: first CR stays
        {std::string("<a>x</a>\0junk", 13), "<a>x</a>"},                // up to the first NUL
        {"<a>\xE4\xB8\xAD\xE6\x96\x87</a>", "<a>\xE4\xB8\xAD\xE6\x96\x87</a>"}, // bytes, not chars
    };
    for (const Case& c : cases) {
        TempDir dir;
        WriteAll(dir.Path("in.xml"), c.xml);
        CMultiConfig engine;
        ASSERT_EQ(engine.XmlToDcf(dir.Path("in.xml").c_str(), dir.Path("f.dcf").c_str()), 1);
        ASSERT_EQ(engine.DcfToXml(dir.Path("f.dcf").c_str(), dir.Path("out.xml").c_str()), 1);
        EXPECT_EQ(ReadAll(dir.Path("out.xml")), c.back);
    }
    // The compressed text holds LF only.
    std::string bytes;
    ASSERT_TRUE(dcf::Pack("<a>\r\n</a>\r\n", bytes));
    TempDir dir;
    WriteAll(dir.Path("g.gz"), bytes.substr(2));
    CGzFile gz;
    ASSERT_TRUE(gz.Open(dir.Path("g.gz").c_str(), 2));
    std::string text;
    ASSERT_TRUE(gz.ReadAllText(text));
    EXPECT_EQ(text, WithoutCr("<a>\r\n</a>\r\n"));
}

TEST(DcfFile, WorkFileNameComesFromTheFileNameOnly) {
    struct Case {
        const char* xml;
        const char* prefix;
    };
    const Case cases[] = {
        {"/cfg/dev.xml", "/cfg/dev__tmpFile."},
        {"/a/b.conf", "/a/b__tmpFile."},
        {"/a/b.verylongextension", "/a/b__tmpFile."},
        {"/a.d/file", "/a.d/file__tmpFile."}, // a "." in a folder name is not used
        {"C:\\cfg.d\\dev", "C:\\cfg.d\\dev__tmpFile."},
        {"dev.x.xml", "dev.x__tmpFile."},
        {"noext", "noext__tmpFile."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dcf::WorkFilePrefixFor(c.xml), c.prefix) << c.xml;

    // Unpacking into a folder with a "." and a file without one works and leaves nothing behind.
    TempDir dir;
    ASSERT_EQ(::mkdir(dir.Path("cfg.d").c_str(), 0700), 0);
    CMultiConfig engine;
    EXPECT_EQ(
        engine.DcfToXml(Fixture("kwr5170-config.dcf").c_str(), dir.Path("cfg.d/device").c_str()),
        1);
    EXPECT_TRUE(Exists(dir.Path("cfg.d/device")));
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"cfg.d"});
    ::unlink(dir.Path("cfg.d/device").c_str());
    EXPECT_EQ(::rmdir(dir.Path("cfg.d").c_str()), 0) << "no work file stays in the folder";
}

TEST(DcfFile, TheWorkFileNeverTakesAFileThatWasThere) {
    // Files of the user's under the name a fixed work file would have: a plain file and a link
    // to another file. Neither is read, written, followed or removed.
    TempDir dir;
    WriteAll(dir.Path("victim.txt"), "the user's own");
    WriteAll(dir.Path("dev__tmpFile.tmp"), "mine");
    ASSERT_EQ(::symlink(dir.Path("victim.txt").c_str(), dir.Path("cfg__tmpFile.tmp").c_str()), 0);
    CMultiConfig engine;
    for (const char* name : {"dev.xml", "cfg.xml"}) {
        ASSERT_EQ(engine.DcfToXml(Fixture("kwr5170-config.dcf").c_str(), dir.Path(name).c_str()), 1)
            << name;
        EXPECT_EQ(ReadAll(dir.Path(name)), ReadAll(Fixture("kwr5170-config.xml"))) << name;
    }
    EXPECT_EQ(ReadAll(dir.Path("dev__tmpFile.tmp")), "mine");
    EXPECT_EQ(ReadAll(dir.Path("victim.txt")), "the user's own");
    struct stat st;
    ASSERT_EQ(::lstat(dir.Path("cfg__tmpFile.tmp").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(dir.Files().size(), 5u) << "only the two results were added";
}

TEST(DcfFile, UnpackFailuresLeaveNoWorkFile) {
    TempDir dir;
    // The destination folder does not exist: the work file cannot be made.
    CMultiConfig engine;
    EXPECT_EQ(
        engine.DcfToXml(Fixture("kwr5170-config.dcf").c_str(), dir.Path("none/x.xml").c_str()), 0);
    EXPECT_EQ(engine.DcfToXml(dir.Path("missing.dcf").c_str(), dir.Path("x.xml").c_str()), 0);
    EXPECT_EQ(engine.DcfToXml(Fixture("dcf-truncated.dcf").c_str(), dir.Path("x.xml").c_str()), 0);
    EXPECT_TRUE(dir.Files().empty());
}

TEST(DcfFile, ConversionResultsAreTheOwnersAloneAndNeverWrittenThroughALink) {
    // The results hold the device's secrets. Links planted under their names point to a file of
    // someone else's; the links are replaced, the file stays as it was.
    TempDir dir;
    const std::string victim = dir.Path("victim");
    WriteAll(victim, "keep");
    ::chmod(victim.c_str(), 0644);
    for (const char* name : {"x.xml", "u.dcf"})
        ASSERT_EQ(::symlink(victim.c_str(), dir.Path(name).c_str()), 0);
    auto modeOf = [](const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << path;
        return st.st_mode & 07777;
    };
    CMultiConfig engine;
    ASSERT_EQ(engine.DcfToXml(Fixture("kwr5170-config.dcf").c_str(), dir.Path("x.xml").c_str()), 1);
    EXPECT_EQ(modeOf(dir.Path("x.xml")), 0600u);
    ASSERT_EQ(engine.XmlToDcf(dir.Path("x.xml").c_str(), dir.Path("u.dcf").c_str()), 1);
    EXPECT_EQ(modeOf(dir.Path("u.dcf")), 0600u);
    EXPECT_EQ(ReadAll(victim), "keep");
    EXPECT_EQ(modeOf(victim), 0644u);

    // A configuration the template engine saves is the owner's alone too.
    WriteAll(dir.Path("d.xml"), ReadAll(Fixture("kwr5170-config.xml")));
    ::chmod(dir.Path("d.xml").c_str(), 0644);
    WriteAll(dir.Path("t.tpl"), "SYS_Telnet_timeout=5 Mins\r\n");
    ChannelLists lists{"1 2 3 4 5 6 7 8 9 10 11", "36 40 44 48", "149 153 157 161 165"};
    ASSERT_EQ(
        engine.UpdateXmlByTemplate(dir.Path("d.xml").c_str(), dir.Path("t.tpl").c_str(), lists), 1);
    EXPECT_EQ(modeOf(dir.Path("d.xml")), 0600u);
    EXPECT_EQ(dir.Files().size(), 5u) << "no work file stays behind";
}

// Small configured bounds stand for the default ones, which lie far above any real configuration.
TEST(DcfFile, ConfigurationsBeyondTheBoundsAreRefusedBeforeAnyDocument) {
    ScopedSettings settings;
    ASSERT_TRUE(settings.Set("ConfigMaxBytes", "8192"));
    ASSERT_TRUE(settings.Set("ConfigMaxElements", "500"));
    auto repeat = [](const std::string& part, int times) {
        std::string all;
        for (int i = 0; i < times; ++i)
            all += part;
        return all;
    };
    struct Case {
        const char* name;
        std::string xml;
        const char* reason; // empty: within the bounds
    };
    const Case cases[] = {
        {"many elements", "<KWR-5170>" + repeat("<a/>", 600) + "</KWR-5170>",
         "the configuration holds more than 500 elements"},
        {"a long text", "<KWR-5170><ssid>" + std::string(9000, 'x') + "</ssid></KWR-5170>",
         "the configuration is larger than 8192 bytes"},
        {"deep nesting", "<KWR-5170>" + repeat("<a>", 300) + repeat("</a>", 300) + "</KWR-5170>",
         "the configuration is nested deeper than 256 levels"},
        {"within the bounds",
         "<KWR-5170>" + repeat("<a/>", 499) + std::string(4000, ' ') + "</KWR-5170>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string bytes;
        ASSERT_TRUE(dcf::Pack(c.xml, bytes));
        WriteAll(dir.Path("in.dcf"), bytes);
        std::string reason;
        const bool unpacked = dcf::UnpackFile(dir.Path("in.dcf"), dir.Path("out.xml"), &reason);
        EXPECT_EQ(unpacked, !*c.reason);
        EXPECT_EQ(reason, *c.reason ? c.reason : "");
        EXPECT_EQ(Exists(dir.Path("out.xml")), unpacked);
        EXPECT_EQ(dir.Files().size(), unpacked ? 2u : 1u) << "no work file stays behind";
        // A document is refused alike, whether it comes from text or from a file.
        CXmlConfigDoc doc;
        EXPECT_EQ(doc.LoadFromText(c.xml), !*c.reason);
        EXPECT_EQ(doc.LastError(), *c.reason ? c.reason : "");
        WriteAll(dir.Path("direct.xml"), c.xml);
        EXPECT_EQ(doc.Load(dir.Path("direct.xml").c_str()), !*c.reason);
        EXPECT_EQ(doc.LastError(), *c.reason ? c.reason : "");
    }

    // The engine keeps the reason for its caller's message and tells no one itself.
    HostLogCapture log;
    TempDir dir;
    std::string bytes;
    ASSERT_TRUE(dcf::Pack(cases[0].xml, bytes));
    WriteAll(dir.Path("bomb.dcf"), bytes);
    CMultiConfig engine;
    engine.m_strDeviceIp = "10.0.0.1";
    EXPECT_EQ(engine.DcfToXml(dir.Path("bomb.dcf").c_str(), dir.Path("x.xml").c_str()), 0);
    EXPECT_EQ(engine.FileError(), cases[0].reason);
    EXPECT_TRUE(log.Seen().empty());
    ASSERT_TRUE(dcf::Pack(cases[3].xml, bytes));
    WriteAll(dir.Path("fine.dcf"), bytes);
    EXPECT_EQ(engine.DcfToXml(dir.Path("fine.dcf").c_str(), dir.Path("x.xml").c_str()), 1);
    EXPECT_EQ(engine.FileError(), "");
}

TEST(GzFile, ReadingStopsAtTheBound) {
    // Four megabytes of zeros compress to a few kilobytes; the reader stops just past the bound.
    ScopedSettings settings;
    ASSERT_TRUE(settings.Set("ConfigMaxBytes", "100000"));
    TempDir dir;
    const std::string path = dir.Path("z.gz");
    CGzFile writer;
    ASSERT_TRUE(writer.Open(path.c_str(), 1));
    const std::string zeros(4u * 1024u * 1024u, '\0');
    ASSERT_TRUE(writer.Write(zeros.data(), static_cast<int>(zeros.size())));
    ASSERT_TRUE(writer.Close());
    CGzFile reader;
    ASSERT_TRUE(reader.Open(path.c_str(), 2));
    std::string text;
    EXPECT_FALSE(reader.ReadAllText(text));
    EXPECT_TRUE(reader.ExceededLimit());
    EXPECT_TRUE(text.empty());
}

TEST(GzFile, OpenModesAndOperations) {
    TempDir dir;
    const std::string path = dir.Path("f.gz");
    CGzFile writer;
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(writer.Close());
    EXPECT_FALSE(writer.Open(path.c_str(), 3));
    EXPECT_EQ(writer.Mode(), 0);
    ASSERT_TRUE(writer.Open(path.c_str(), 1));
    EXPECT_FALSE(writer.Open(path.c_str(), 1)); // already open
    EXPECT_EQ(writer.Mode(), 1);
    EXPECT_TRUE(writer.WriteString("hello "));
    EXPECT_TRUE(writer.Write("world", 5));
    EXPECT_EQ(writer.Read(nullptr, 1), 0); // not open for reading
    EXPECT_TRUE(writer.Close());

    CGzFile reader;
    EXPECT_FALSE(reader.Open(dir.Path("missing.gz").c_str(), 2));
    ASSERT_TRUE(reader.Open(path.c_str(), 2));
    EXPECT_FALSE(reader.WriteString("x")); // not open for writing
    unsigned char* buffer = nullptr;
    int length = -1;
    ASSERT_TRUE(reader.ReadAll(buffer, length));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(length)),
              "hello world");
    delete[] buffer;
    EXPECT_TRUE(reader.IsGzipStream());
    EXPECT_TRUE(reader.Close());

    // An empty stream reads as false.
    CGzFile empty;
    ASSERT_TRUE(empty.Open(dir.Path("e.gz").c_str(), 1));
    empty.Close();
    CGzFile emptyReader;
    ASSERT_TRUE(emptyReader.Open(dir.Path("e.gz").c_str(), 2));
    std::string text = "unchanged";
    EXPECT_FALSE(emptyReader.ReadAllText(text));
}
