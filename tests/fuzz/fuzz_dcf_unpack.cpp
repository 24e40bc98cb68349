// Feeds arbitrary bytes to the .dcf unpacker as a file. A malformed file must give a clear
// failure, never a crash or a hang, must stay unchanged, and must leave no work file behind.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "config/config_text.h"
#include "config/dcf_file.h"

namespace {

const std::string& Folder() {
    // Never destroyed: the exit handler below still needs it.
    static const std::string& folder = *new std::string([] {
        std::string templ =
            (std::filesystem::temp_directory_path() / "kwr-fuzz-dcf-XXXXXX").string();
        std::vector<char> pattern(templ.begin(), templ.end());
        pattern.push_back('\0');
        const char* made = ::mkdtemp(pattern.data());
        if (!made)
            std::abort();
        std::atexit([] {
            for (const char* name : {"/in.dcf", "/out.xml"})
                config_text::RemoveFile(Folder() + name);
            ::rmdir(Folder().c_str());
        });
        return std::string(made);
    }());
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string source = Folder() + "/in.dcf";
    const std::string xml = Folder() + "/out.xml";
    if (!config_text::WriteFileBytes(source, input))
        std::abort();
    config_text::RemoveFile(xml);

    std::string reason;
    bool ok = dcf::UnpackFile(source, xml, &reason);
    if (!ok && reason.empty())
        std::abort(); // every failure names its cause
    std::string after;
    if (!config_text::ReadFileBytes(source, after, size + 1) || after != input)
        std::abort(); // the source is never changed
    for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
        const std::string name = entry.path().filename().string();
        if (name != "in.dcf" && name != "out.xml")
            std::abort(); // no work file stays behind
    }
    if (!ok && config_text::FileExists(xml))
        std::abort(); // a failed unpack writes no XML

    // Whatever unpacked packs again (when it has a usable root element).
    if (ok) {
        std::string text;
        std::string packed;
        if (!config_text::ReadFileBytes(xml, text, 1u << 30))
            std::abort();
        dcf::Pack(text, packed);
    }
    return 0;
}
