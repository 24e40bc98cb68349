#include "tests/support/devsim_data.h"

#include <algorithm>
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

std::vector<std::string> Columns(const std::string& line) {
    std::vector<std::string> cols;
    std::istringstream in(line);
    for (std::string col; std::getline(in, col, '\t');)
        cols.push_back(col);
    return cols;
}

std::string DataText(const DevsimData& data) {
    std::map<std::string, std::string> replace;
    for (const std::string& record : data.values)
        replace[record.substr(0, record.find('|'))] = record;
    std::vector<std::string> lines = Lines(ReadFile(DevsimPeer::DefaultDataFile()));
    for (std::string& line : lines) {
        auto it = replace.find(line.substr(0, line.find('|')));
        if (it == replace.end())
            continue;
        line = it->second;
        replace.erase(it);
    }
    for (const auto& entry : replace)
        lines.push_back(entry.second);
    return Joined(lines);
}

std::string CatalogueText(const DevsimData& data) {
    std::vector<std::string> lines = Lines(ReadFile(DevsimPeer::DefaultMibFile()));
    if (lines.empty() || data.writable.empty())
        return Joined(lines);
    const std::vector<std::string> header = Columns(lines[0]);
    const auto column = [&header](const char* name, size_t fallback) {
        const auto it = std::find(header.begin(), header.end(), name);
        return it == header.end() ? fallback : static_cast<size_t>(it - header.begin());
    };
    const size_t oidCol = column("oid", 1);
    const size_t accessCol = column("access", 4);
    const std::set<std::string> writable(data.writable.begin(), data.writable.end());
    for (size_t n = 1; n < lines.size(); ++n) {
        std::vector<std::string> cols = Columns(lines[n]);
        if (cols.size() <= std::max(oidCol, accessCol) || !writable.count(cols[oidCol]))
            continue;
        cols[accessCol] = "read-write";
        std::string line;
        for (size_t i = 0; i < cols.size(); ++i)
            line += (i ? "\t" : "") + cols[i];
        lines[n] = line;
    }
    return Joined(lines);
}

} // namespace

void WriteDevsimData(const TempDir& folder, const DevsimData& data, DevsimOptions& options) {
    options.dataFile = folder.File("data.snmprec");
    options.mibFile = folder.File("catalogue.tsv");
    WriteFile(options.dataFile, DataText(data));
    WriteFile(options.mibFile, CatalogueText(data));
}

} // namespace kwr::test
