/*
 * Converts between an XML device configuration and the .dcf transfer format, and supplies the gzip
 * file wrapper that unpacking reads through. Packing first writes the root element name and the
 * "0" separator, then compresses the XML in memory with zlib's deflate. Unpacking locates the
 * separator, copies the gzip member into a fresh work file and reads it back through CGzFile under
 * the configured size bound. It then checks the XML bounds and writes the XML with CR LF line
 * ends. CMultiConfig's two conversion entry points wrap these, turning exceptions into 0 and
 * recording the reason when unpacking fails.
 */
#include "config/dcf_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "config/config_text.h"
#include "config/template_engine.h"

namespace {

gzFile AsGz(void* handle) {
    return static_cast<gzFile>(handle);
}

// Bound on the raw bytes read on either side: the XML file given to PackFile and the .dcf file
// given to UnpackFile.
constexpr size_t kMaxDcfSize = 64u * 1024u * 1024u;
constexpr unsigned char kGzipMagic0 = 0x1F;
constexpr unsigned char kGzipMagic1 = 0x8B;
// The operating-system byte the device's gzip members carry.
constexpr int kGzipOsCode = 11;

void SetReason(std::string* reason, const char* text) {
    if (reason)
        *reason = text;
}

// Bytes at or above 0x80 count as name bytes, so multi-byte UTF-8 names pass; a space, '>' or '/'
// ends a name. std::isalnum receives an unsigned char value, as it requires.
bool IsNameChar(unsigned char c) {
    return c >= 0x80 || std::isalnum(c) || c == '_' || c == '-' || c == '.' || c == ':';
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CGzFile

CGzFile::CGzFile() : m_nMaxRead(config_text::ConfigMaxBytes()) {}

CGzFile::~CGzFile() {
    Close();
}

bool CGzFile::Open(const char* path, int mode) {
    // A second Open on an open object fails without touching the handle already held.
    if (m_file || !path)
        return false;
    gzFile handle = nullptr;
    if (mode == 1) {
        handle = gzopen(path, "wb");
        if (handle) {
            m_file = handle;
            SetMode(1);
            // Applies m_nLevel and m_nStrategy to the new stream before any data is written.
            SetParams();
            return true;
        }
    } else if (mode == 2) {
        struct stat st;
        if (::access(path, W_OK) != 0 || ::stat(path, &st) != 0)
            return false;
        // The file's size, capped at 1 GiB so that it fits an int, becomes the chunk size
        // ReadChunks starts from.
        m_nChunkSize = static_cast<int>(std::min<off_t>(st.st_size, 1 << 30));
        handle = gzopen(path, "rb");
        // zlib accepts a buffer size only before the first read on a handle, so it is set right
        // after opening.
        if (handle)
            gzbuffer(handle, 128 * 1024);
    }
    m_file = handle;
    // Any mode other than 1 or 2 leaves handle null, so the object stays closed with mode 0.
    SetMode(handle ? mode : 0);
    return handle != nullptr;
}

bool CGzFile::Close() {
    if (!m_file)
        return false;
    int result = gzclose(AsGz(m_file));
    // The handle is dropped whatever gzclose reports, so the destructor never closes it a second
    // time.
    m_file = nullptr;
    return result == Z_OK;
}

bool CGzFile::Write(const void* bytes, int length) {
    if (!m_file || m_nMode != 1 || length < 0)
        return false;
    if (length == 0)
        return true;
    // gzwrite returns the count of uncompressed bytes taken, or 0 on error, so any result other
    // than length is a failure.
    return gzwrite(AsGz(m_file), bytes, static_cast<unsigned>(length)) == length;
}

bool CGzFile::WriteString(const char* text) {
    return text && Write(text, static_cast<int>(std::strlen(text)));
}

int CGzFile::Read(void* buffer, int length) {
    if (!m_file || m_nMode != 2 || length <= 0)
        return 0;
    return gzread(AsGz(m_file), buffer, static_cast<unsigned>(length));
}

bool CGzFile::ReadChunks(std::string& out) {
    m_bExceeded = false;
    if (!m_file || m_nMode != 2 || m_nChunkSize <= 0)
        return false;
    // Reading in chunks of at least 64 KiB keeps small files from costing one call per few bytes;
    // no read asks for more than one byte beyond the bound, so the bound also bounds the memory.
    const size_t chunk = std::max<size_t>(static_cast<size_t>(m_nChunkSize), 64 * 1024);
    std::string data;
    for (;;) {
        const size_t at = data.size();
        // Asks for at most one byte beyond the bound. With the bound at 100 and 95 bytes read, ask
        // is min(chunk, 6), so a stream of 101 or more bytes shows up as data.size() > 100 without
        // reading far past it.
        const size_t ask = std::min(chunk, m_nMaxRead - std::min(at, m_nMaxRead) + 1);
        data.resize(at + ask);
        int n = gzread(AsGz(m_file), &data[at], static_cast<unsigned>(ask));
        if (n < 0)
            return false;
        // Shrinks back to what gzread delivered, so the unused tail of the resize never reaches
        // out.
        data.resize(at + static_cast<size_t>(n));
        if (data.size() > m_nMaxRead) {
            m_bExceeded = true;
            return false;
        }
        // Zero means end of stream. out is swapped only after it, so a failed read leaves out as
        // it was.
        if (n == 0)
            break;
    }
    out.swap(data);
    return true;
}

bool CGzFile::ReadAll(unsigned char*& buffer, int& length) {
    length = 0;
    std::string data;
    if (!ReadChunks(data))
        return false;
    // The buffer holds one byte more than the data; length reports only the data.
    buffer = new unsigned char[data.size() + 1];
    std::memcpy(buffer, data.data(), data.size());
    length = static_cast<int>(data.size());
    return length > 0;
}

bool CGzFile::ReadAllText(std::string& text) {
    std::string data;
    if (!ReadChunks(data))
        return false;
    text.swap(data);
    // An empty stream is reported as failure even though the read itself succeeded; text is then
    // empty.
    return !text.empty();
}

int CGzFile::SetParams() {
    if (!m_file || m_nMode != 1)
        return Z_STREAM_ERROR;
    return gzsetparams(AsGz(m_file), m_nLevel, m_nStrategy);
}

bool CGzFile::IsGzipStream() const {
    // gzdirect returns 1 when zlib found no gzip header and is passing the bytes through.
    // UnpackFile asks only after reading, once the header has been examined.
    return m_file && gzdirect(AsGz(m_file)) == 0;
}

// ---------------------------------------------------------------------------------------------
// .dcf conversions

namespace dcf {

std::string WorkFilePrefixFor(const std::string& xmlPath) {
    size_t slash = xmlPath.find_last_of("/\\");
    size_t nameStart = (slash == std::string::npos) ? 0 : slash + 1;
    size_t dot = xmlPath.rfind('.');
    // A dot counts only inside the file name. "/a/cfg.d/dev.xml" gives "/a/cfg.d/dev__tmpFile.",
    // and so does "/a/cfg.d/dev".
    size_t cut = (dot != std::string::npos && dot >= nameStart) ? dot : xmlPath.size();
    return xmlPath.substr(0, cut) + "__tmpFile.";
}

std::string RootElementName(const std::string& text) {
    size_t i = 0;
    const size_t n = text.size();
    // A UTF-8 byte order mark before the first tag is skipped.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        i = 3;
    while (i < n) {
        size_t lt = text.find('<', i);
        if (lt == std::string::npos || lt + 1 >= n)
            return std::string();
        if (text.compare(lt, 4, "<!--") == 0) {
            size_t end = text.find("-->", lt + 4);
            if (end == std::string::npos)
                return std::string();
            i = end + 3;
            continue;
        }
        char c = text[lt + 1];
        // Processing instructions and declarations, such as <?xml ...?> or <!DOCTYPE ...>, are
        // skipped up to their first '>'.
        if (c == '?' || c == '!') {
            size_t end = text.find('>', lt + 2);
            if (end == std::string::npos)
                return std::string();
            i = end + 1;
            continue;
        }
        size_t end = lt + 1;
        while (end < n && IsNameChar(static_cast<unsigned char>(text[end])))
            ++end;
        // An empty name, as in "< x>" or "</x>", or a name that runs to the end of the text, gives
        // no root. Example: "<?xml version='1.0'?><DAP5153 ver='2'>" gives "DAP5153".
        if (end == lt + 1 || end >= n)
            return std::string();
        return text.substr(lt + 1, end - lt - 1);
    }
    return std::string();
}

size_t FindSeparator(const std::string& head) {
    const size_t n = std::min<size_t>(head.size(), 32);
    size_t candidate = 0;
    bool found = false;
    for (size_t i = 0; i < n; ++i) {
        if (head[i] != '0')
            continue;
        candidate = i;
        found = true;
        // A "0" followed by 0x1F wins at once; other zeros, such as those inside a model name,
        // count only when no such pair exists. Example: "DAP20" + "0" + 1F gives 5, not the 4 of
        // the name's own zero.
        if (i + 1 < n && static_cast<unsigned char>(head[i + 1]) == kGzipMagic0)
            return i;
    }
    return found ? candidate : 0;
}

bool Pack(const std::string& xmlInput, std::string& dcfBytes, std::string* reason) {
    // find returns npos when there is no NUL, so length is then the whole text. Otherwise the text
    // ends at the first NUL, as UnpackFile also does.
    const size_t length = std::min(xmlInput.size(), xmlInput.find('\0'));
    const char* const xml = xmlInput.data();
    // The root name is looked for in the first 64 KiB only.
    std::string header = RootElementName(xmlInput.substr(0, std::min<size_t>(length, 64 * 1024)));
    if (header.empty()) {
        SetReason(reason, "the XML configuration has no root element");
        return false;
    }
    // A header of 31 bytes puts the separator at offset 31, the last of the 32 bytes FindSeparator
    // examines.
    if (header.size() > kMaxHeaderLength ||
        header.find(static_cast<char>(kGzipMagic0)) != std::string::npos) {
        SetReason(reason, "the root element's name cannot serve as a .dcf header");
        return false;
    }

    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    // Window bits of 15 + 16 make deflate write a gzip wrapper rather than a zlib one, which gives
    // the 1F 8B member the format needs.
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        SetReason(reason, "the compressor cannot start");
        return false;
    }
    gz_header gzHeader;
    // The zeroed fields give no file name, no comment and a modification time of 0; only the OS
    // byte is set. gzHeader lives until the function returns, so it outlasts the deflate calls
    // that write it.
    std::memset(&gzHeader, 0, sizeof gzHeader);
    gzHeader.os = kGzipOsCode;
    deflateSetHeader(&zs, &gzHeader);

    std::string out = header;
    out += '0';
    unsigned char buffer[64 * 1024];
    bool ok = true;
    // Runs deflate until it leaves output space unused, meaning it has emitted all it can for this
    // input and flush mode.
    auto drain = [&](int flush) {
        do {
            zs.next_out = buffer;
            zs.avail_out = sizeof buffer;
            int result = deflate(&zs, flush);
            if (result == Z_STREAM_ERROR) {
                ok = false;
                return;
            }
            out.append(reinterpret_cast<char*>(buffer), sizeof buffer - zs.avail_out);
        } while (zs.avail_out == 0);
    };
    // CR LF becomes LF (a CR not followed by LF stays), converted block by block so that the
    // compressor sees large inputs.
    std::string block;
    size_t start = 0;
    while (ok && start < length) {
        block.clear();
        const size_t blockEnd = std::min(length, start + 256 * 1024);
        while (start < blockEnd) {
            const void* cr = std::memchr(xml + start, '\r', blockEnd - start);
            size_t end = cr ? static_cast<size_t>(static_cast<const char*>(cr) - xml) : blockEnd;
            block.append(xml + start, end - start);
            if (!cr) {
                start = blockEnd;
                break;
            }
            // The pair may straddle the block's end: look at the whole text.
            if (!(end + 1 < length && xml[end + 1] == '\n'))
                block += '\r';
            // start moves just past the CR, so a following LF begins the next copy. "a\r\nb" is
            // therefore fed as "a\nb", while "a\rb" keeps its CR.
            start = end + 1;
        }
        zs.next_in = reinterpret_cast<Bytef*>(&block[0]);
        zs.avail_in = static_cast<uInt>(block.size());
        drain(Z_NO_FLUSH);
    }
    if (ok) {
        zs.next_in = nullptr;
        zs.avail_in = 0;
        // Z_FINISH with no further input writes the remaining compressed data and the gzip
        // trailer.
        drain(Z_FINISH);
    }
    // Frees the compressor's state on success and failure alike.
    deflateEnd(&zs);
    if (!ok) {
        SetReason(reason, "the XML configuration could not be compressed");
        return false;
    }
    dcfBytes.swap(out);
    return true;
}

bool PackFile(const std::string& xmlPath, const std::string& dcfPath, std::string* reason) {
    std::string xml;
    if (!config_text::ReadFileBytes(xmlPath, xml, kMaxDcfSize)) {
        SetReason(reason, "the XML file cannot be read");
        return false;
    }
    std::string bytes;
    if (!Pack(xml, bytes, reason))
        return false;
    if (!config_text::WriteFileBytes(dcfPath, bytes)) {
        // Removes whatever the name holds after a failed write, so no .dcf file is left at
        // dcfPath.
        config_text::RemoveFile(dcfPath);
        SetReason(reason, "the .dcf file cannot be written");
        return false;
    }
    return true;
}

bool UnpackFile(const std::string& dcfPath, const std::string& xmlPath, std::string* reason) {
    std::string bytes;
    if (!config_text::ReadFileBytes(dcfPath, bytes, kMaxDcfSize)) {
        SetReason(reason, "the .dcf file cannot be read");
        return false;
    }
    // Only the first 32 bytes are searched. With no "0" there, 0 is used, and the magic check
    // below rejects the file unless bytes 1 and 2 are 1F 8B.
    size_t separator = FindSeparator(bytes.substr(0, 32));
    // The separator and the two magic bytes must all be present before they are indexed.
    if (bytes.size() < separator + 3 ||
        static_cast<unsigned char>(bytes[separator + 1]) != kGzipMagic0 ||
        static_cast<unsigned char>(bytes[separator + 2]) != kGzipMagic1) {
        SetReason(reason, "no compressed configuration follows the .dcf header");
        return false;
    }

    // The work file holds the device's configuration, secrets included: a new owner-only file in
    // the destination's folder, never one that was there before, removed on every road.
    const std::string work =
        config_text::MakeWorkFile(WorkFilePrefixFor(xmlPath), ".tmp", bytes.substr(separator + 1));
    if (work.empty()) {
        SetReason(reason, "the work file cannot be written");
        return false;
    }
    std::string text;
    bool ok;
    bool exceeded;
    {
        CGzFile gz;
        // Each step runs only if the one before succeeded. A plain file, which zlib would pass
        // through unchanged, is refused by IsGzipStream.
        ok = gz.Open(work.c_str(), 2) && gz.ReadAllText(text) && gz.IsGzipStream();
        // Taken inside the block because gz is destroyed at its end. Close comes first in its
        // expression below, so it runs even when ok is already false.
        exceeded = gz.ExceededLimit();
        // A stream that ends in the middle of its data reports it when closed.
        ok = gz.Close() && ok;
    }
    // The work file is removed whatever the outcome of the read.
    config_text::RemoveFile(work);
    // A stream past the bound is reported as too large rather than broken, although it also left
    // ok false.
    if (exceeded) {
        SetReason(reason, ("the configuration is larger than " +
                           std::to_string(config_text::ConfigMaxBytes()) + " bytes")
                              .c_str());
        return false;
    }
    if (!ok) {
        SetReason(reason, "the compressed configuration is broken");
        return false;
    }
    // The XML ends at the first NUL, as in Pack.
    text.resize(std::min(text.size(), text.find('\0')));
    // Refused here, before any document is built from it.
    std::string bound;
    if (!CheckXmlBounds(text, &bound)) {
        SetReason(reason, bound.c_str());
        return false;
    }
    const size_t length = text.size();
    std::string xml;
    // The reserve allows for one added CR every 16 bytes; more LFs only cost a reallocation.
    xml.reserve(length + length / 16);
    for (size_t start = 0; start < length;) {
        const void* lf = std::memchr(text.data() + start, '\n', length - start);
        size_t end = lf ? static_cast<size_t>(static_cast<const char*>(lf) - text.data()) : length;
        xml.append(text, start, end - start);
        if (lf)
            xml += "\r\n";
        // With no LF, end equals length and start moves past it, ending the loop; a final LF adds
        // CR LF and nothing after it. Example: "a\nb" becomes "a\r\nb".
        start = end + 1;
    }
    if (!config_text::WriteFileBytes(xmlPath, xml)) {
        SetReason(reason, "the XML file cannot be written");
        return false;
    }
    return true;
}

} // namespace dcf

int CMultiConfig::XmlToDcf(const char* xmlPath, const char* dcfPath) {
    // Exceptions from the string and zlib work, such as a failed allocation, become a 0 result.
    try {
        return xmlPath && dcfPath && dcf::PackFile(xmlPath, dcfPath) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int CMultiConfig::DcfToXml(const char* dcfPath, const char* xmlPath) {
    m_strFileError.clear();
    // Stays the reason when either path is null, since UnpackFile is then not called.
    std::string reason = "no file was named";
    try {
        if (dcfPath && xmlPath && dcf::UnpackFile(dcfPath, xmlPath, &reason))
            return 1;
    } catch (...) {
        reason = "the configuration file cannot be unpacked";
    }
    // The conversion itself tells no one; its callers turn the 0 into their own messages.
    m_strFileError = reason;
    // The reason goes both to the member and to the trace. The member is cleared on entry, so a
    // success leaves it empty.
    ConfigTrace("configuration file not unpacked: " + reason);
    return 0;
}
