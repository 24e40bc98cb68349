// Compressed files and the .dcf format.
//
// A .dcf file is the device's configuration as it travels over FTP:
//     header   the root element's name of the XML configuration (the model name), no terminator
//     "0"      one separator byte (0x30)
//     gzip     one gzip member (header 1F 8B 08 00 00000000 00 0B) holding the XML with LF ends
// The reader finds the separator as the "0" followed by 0x1F within the first 32 bytes.
#pragma once

#include <string>

// Abstract compressed file.
class CCompressedFile {
public:
    CCompressedFile() = default;
    virtual ~CCompressedFile() = default;
    CCompressedFile(const CCompressedFile&) = delete;
    CCompressedFile& operator=(const CCompressedFile&) = delete;

    virtual bool SetMode(int mode) {
        m_nMode = mode;
        return true;
    }
    virtual bool Close() { return false; }
    virtual bool IsOpen() const { return false; }
    virtual bool Write(const void*, int) { return false; }
    virtual bool WriteString(const char*) { return false; }
    virtual int Read(void*, int) { return 0; }
    // The whole remaining stream; the buffer belongs to the caller (free with delete[]).
    virtual bool ReadAll(unsigned char*&, int&) { return false; }
    virtual int SetParams() { return 0; }

    int Mode() const { return m_nMode; }

protected:
    int m_nMode = 0;     // 0 not open, 1 writing, 2 reading
    int m_nLevel = -1;   // the library's default level
    int m_nStrategy = 0; // the library's default strategy
};

// A gzip file over zlib's gzip file functions.
class CGzFile : public CCompressedFile {
public:
    // Reading never produces more than the bound of a device configuration
    // (config_text::ConfigMaxBytes); a larger stream fails, and ExceededLimit tells so.
    CGzFile();
    ~CGzFile() override;

    // Mode 1 creates or empties the file for writing; mode 2 opens an existing, writable file for
    // reading. Fails when already open.
    bool Open(const char* path, int mode);
    bool Close() override;
    bool IsOpen() const override { return m_file != nullptr; }
    bool Write(const void* bytes, int length) override;
    bool WriteString(const char* text) override;
    int Read(void* buffer, int length) override;
    bool ReadAll(unsigned char*& buffer, int& length) override;
    bool ReadAllText(std::string& text);
    int SetParams() override;
    // True when the stream being read is a gzip stream (not passed-through plain bytes).
    bool IsGzipStream() const;
    // True when the last whole-stream read stopped at the bound rather than at the end.
    bool ExceededLimit() const { return m_bExceeded; }

private:
    bool ReadChunks(std::string& out);

    void* m_file = nullptr; // gzFile
    int m_nChunkSize = 0;
    size_t m_nMaxRead;
    bool m_bExceeded = false;
};

namespace dcf {

// The start of the unpacking work file's name, from the XML path: the file name without its
// extension followed by "__tmpFile.", in the same folder (only the file name is looked at, never a
// folder name). The work file itself is new for every unpacking: this start, six random
// characters and ".tmp", so a file of the user's is never taken and two unpackings into one
// destination never share one.
std::string WorkFilePrefixFor(const std::string& xmlPath);

// Headers this long or longer put the separator beyond the 32 bytes the reader examines.
constexpr size_t kMaxHeaderLength = 31;

// Packs XML text into .dcf bytes (header, "0", gzip member). False without a usable root
// element name (none, longer than kMaxHeaderLength, or holding a byte the reader stops at).
bool Pack(const std::string& xmlText, std::string& dcfBytes, std::string* reason = nullptr);
// The position of the separator in the first bytes of a .dcf file: the "0" followed by 0x1F,
// else the last "0" among the first 32 bytes, else 0.
size_t FindSeparator(const std::string& head);
// Unpacks a .dcf file into an XML file (LF turned into CR LF). False with a reason when the file
// is no .dcf (no gzip member behind the separator, a broken or truncated stream) or exceeds the
// bounds of a device configuration (config_text::ConfigMaxBytes of XML, ConfigMaxElements
// elements, CXmlConfigDoc::kMaxDepth levels), which are checked before any document is built.
// The XML file is written only when the result is good, and the work file is always removed.
bool UnpackFile(const std::string& dcfPath, const std::string& xmlPath,
                std::string* reason = nullptr);
// Packs an XML file into a .dcf file; a failed packing leaves no .dcf file behind.
bool PackFile(const std::string& xmlPath, const std::string& dcfPath,
              std::string* reason = nullptr);
// The root element's name of XML text, found without building the document; empty when none.
std::string RootElementName(const std::string& xmlText);

} // namespace dcf
