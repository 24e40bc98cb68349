// Small text and file helpers shared by the configuration layer.
#pragma once

#include <string>
#include <vector>

namespace config_text {

bool EqualsNoCase(const std::string& a, const std::string& b);
inline bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}
inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
// Removes blanks (space, tab, CR, LF) at both ends.
std::string Trim(const std::string& text);
// Leading decimal digits of the text from position pos on (after optional blanks and sign);
// 0 when there are none. Never overflows: large numbers saturate.
long LeadingNumber(const std::string& text, size_t pos = 0);
bool IsInteger(const std::string& text);
// The number of a key index word: "First" to "Fourth" give 1 to 4, any other word 0.
int KeyNumberOfWord(const std::string& word);

// The bounds of a device configuration, far above any real one (a device's holds some tens of
// kilobytes and a few hundred elements): the size of its XML text (setting Module/ConfigMaxBytes,
// default 16 MiB) and its number of elements (Module/ConfigMaxElements, default 200000). A value
// below 1 gives the default.
size_t ConfigMaxBytes();
size_t ConfigMaxElements();

// Reads a whole file; false when it cannot be opened or read or is larger than maxSize.
bool ReadFileBytes(const std::string& path, std::string& out, size_t maxSize);
// Makes the file at path hold the data. Every file this layer writes can hold device secrets, so
// it is an owner-only file that replaces whatever the name held (never written through a link);
// false on any failure, the name then keeping what it held.
bool WriteFileBytes(const std::string& path, const std::string& data);
// Splits text into lines; a line ends at LF, and a CR right before that LF is dropped.
std::vector<std::string> SplitLines(const std::string& text);
bool FileExists(const std::string& path);
void RemoveFile(const std::string& path);
// A new owner-only work file named prefix + six random characters + suffix, holding the data;
// its name, or empty text when it cannot be created and written (nothing is left behind then).
std::string MakeWorkFile(const std::string& prefix, const char* suffix,
                         const std::string& data = std::string());
// The same beside the given path: "<path>.<tag>.XXXXXX".
std::string MakeWorkFileBeside(const std::string& path, const char* tag);

} // namespace config_text
