/*
 * Builds the devsim data text from a base snmprec file and a test's DevsimData, then writes it
 * into the test's folder. Each record is keyed by the text before its first '|'. Keys listed as
 * removed are dropped, matching records are replaced where they stand, and replacements with no
 * match are appended. WriteDevsimData points the options at the written file and at the default
 * catalogue.
 */
#include "tests/support/devsim_data.h"

#include <map>
#include <set>
#include <sstream>

namespace kwr::test {

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

std::string DataText(const DevsimData& data) {
    std::map<std::string, std::string> replace;
    for (const std::string& record : data.values)
        replace[record.substr(0, record.find('|'))] = record;
    const std::set<std::string> removed(data.removed.begin(), data.removed.end());
    std::vector<std::string> lines;
    for (std::string& line :
         Lines(ReadFile(data.baseFile.empty() ? DevsimPeer::DefaultDataFile() : data.baseFile))) {
        // A line without '|' is keyed by the whole line.
        const std::string oid = line.substr(0, line.find('|'));
        if (removed.count(oid))
            continue;
        auto it = replace.find(oid);
        if (it != replace.end()) {
            line = it->second;
            // Erased so that only unmatched records remain for the append below, which follows the
            // map's sorted OID-text order.
            replace.erase(it);
        }
        lines.push_back(line);
    }
    for (const auto& entry : replace)
        lines.push_back(entry.second);
    return Joined(lines);
}

} // namespace

void WriteDevsimData(const TempDir& folder, const DevsimData& data, DevsimOptions& options) {
    options.dataFile = folder.File("data.snmprec");
    options.mibFile = DevsimPeer::DefaultMibFile();
    WriteFile(options.dataFile, DataText(data));
}

} // namespace kwr::test
