// Conversion of a configuration template into the sectioned text the host reads.
//
// The lines of one radio band are sorted into nine sections by key family, the family prefix is
// taken off each key, dependency rules remove the lines that other settings of the same section
// make meaningless, and the sections are written in a fixed order under bracketed headers, each
// line ended by CR LF. One object serves one conversion.
#pragma once

#include <string>
#include <vector>

class CConfigConverter {
public:
    enum Section {
        kSystem,
        kWireless5,
        kWireless24,
        kSecurity5,
        kSecurity24,
        kFilter5,
        kFilter24,
        kMultiSsid5,
        kMultiSsid24,
        kSectionCount
    };

    CConfigConverter() = default;
    virtual ~CConfigConverter() = default;

    // 1 when the file was read, 0 when it cannot be opened or read.
    int ReadFile(const char* path);
    // Mode 2 converts a template; other modes do nothing.
    void Convert(int mode);
    // 1 when written; 0 on a file error, after the standard file-error box.
    int WriteIniFile(const char* path);

    void SortTemplateLines();
    void ApplyDependencyRules();
    static void FilterSection(std::vector<std::string>& section,
                              const std::vector<std::string>& rules);

    static const char* SectionHeader(int section);
    static const std::vector<std::string>& SystemRules();
    static const std::vector<std::string>& SecurityRules();
    static const std::vector<std::string>& FilterRules();
    static const std::vector<std::string>& MultiSsidRules();

    std::vector<std::string>& Lines() { return m_lines; }
    const std::vector<std::string>& SectionLines(int section) const { return m_sections[section]; }
    // The sectioned text as WriteIniFile writes it.
    std::string IniText() const;

private:
    std::vector<std::string> m_lines;
    std::vector<std::string> m_sections[kSectionCount];
};

// Turns a .dcf file into the two texts the host reads: on success the source holds the template
// and the destination the sectioned text. Both files are replaced only once every step has
// succeeded; on failure they are left as they were (the source stays a .dcf file), and no work
// file stays behind.
bool ParseDcfFile(const char* sourcePath, const char* destinationPath);

// The entry the plug-in layer's PlugParseFile export calls (same contract as ParseDcfFile).
bool ParseConfigurationFile(const char* pszSource, const char* pszDestination);
