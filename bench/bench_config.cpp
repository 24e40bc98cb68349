// Configuration files: .dcf packing and unpacking of a large device configuration against the
// gzip tools on the same XML (target: at most 1.1 times their time), and applying a full template
// to the device XML (target: under 5 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "config/dcf_file.h"
#include "config/template_engine.h"

#ifndef KWR_CONFIG_FIXTURES
#error "KWR_CONFIG_FIXTURES must name the configuration fixture folder"
#endif

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

// A work folder with the fixture files and a large configuration: the device XML with its
// second radio interface repeated until the file holds some megabytes.
struct Files {
    std::string folder;
    std::string largeXml;
    std::string largeDcf;
    std::string largeGz;
    std::string deviceXml;
    std::string fullTemplate;

    Files() {
        std::string templ =
            (std::filesystem::temp_directory_path() / "kwr-bench-config-XXXXXX").string();
        std::vector<char> pattern(templ.begin(), templ.end());
        pattern.push_back('\0');
        folder = ::mkdtemp(pattern.data());
        const std::string fixtures = KWR_CONFIG_FIXTURES;
        std::string xml = ReadAll(fixtures + "/kwr5170-config.xml");
        size_t begin = xml.find("        <inf id=\"2\">");
        size_t end = xml.find("</inf>", begin) + 8; // with its CR LF
        std::string block = xml.substr(begin, end - begin);
        std::string extra;
        for (int i = 3; extra.size() < 8u * 1024u * 1024u; ++i) {
            std::string copy = block;
            copy.replace(copy.find("id=\"2\""), 6, "id=\"" + std::to_string(i) + "\"");
            extra += copy;
        }
        xml.insert(end, extra);
        largeXml = folder + "/large.xml";
        largeDcf = folder + "/large.dcf";
        largeGz = folder + "/large.xml.gz";
        WriteAll(largeXml, xml);
        deviceXml = folder + "/device.xml";
        WriteAll(deviceXml, ReadAll(fixtures + "/kwr5170-config.xml"));
        fullTemplate = folder + "/full.tpl";
        WriteAll(fullTemplate, ReadAll(fixtures + "/kwr5170-config.tpl"));
        dcf::PackFile(largeXml, largeDcf);
        Run("gzip -6 -c '" + largeXml + "' > '" + largeGz + "'");
    }
    ~Files() { Run("rm -rf '" + folder + "'"); }

    static void Run(const std::string& command) {
        if (std::system(command.c_str()) != 0)
            std::abort();
    }
};

Files& TheFiles() {
    static Files files;
    return files;
}

void BM_DcfPack(benchmark::State& state) {
    Files& f = TheFiles();
    CMultiConfig engine;
    for (auto _ : state) {
        if (engine.XmlToDcf(f.largeXml.c_str(), (f.folder + "/out.dcf").c_str()) != 1)
            state.SkipWithError("packing failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(ReadAll(f.largeXml).size()));
}
BENCHMARK(BM_DcfPack)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GzipTool(benchmark::State& state) {
    Files& f = TheFiles();
    const std::string command = "gzip -6 -c '" + f.largeXml + "' > '" + f.folder + "/out.gz'";
    for (auto _ : state)
        Files::Run(command);
}
BENCHMARK(BM_GzipTool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DcfUnpack(benchmark::State& state) {
    Files& f = TheFiles();
    CMultiConfig engine;
    for (auto _ : state) {
        if (engine.DcfToXml(f.largeDcf.c_str(), (f.folder + "/out.xml").c_str()) != 1)
            state.SkipWithError("unpacking failed");
    }
}
BENCHMARK(BM_DcfUnpack)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GunzipTool(benchmark::State& state) {
    Files& f = TheFiles();
    const std::string command = "gzip -d -c '" + f.largeGz + "' > '" + f.folder + "/out2.xml'";
    for (auto _ : state)
        Files::Run(command);
}
BENCHMARK(BM_GunzipTool)->Unit(benchmark::kMillisecond)->UseRealTime();

// Load, check and apply a template that sets every rule's value, then save: the work the
// multi-device task does for one device between download and upload.
void BM_ApplyFullTemplate(benchmark::State& state) {
    Files& f = TheFiles();
    ChannelLists lists{"1 2 3 4 5 6 7 8 9 10 11", "36 40 44 48", "149 153 157 161 165"};
    CMultiConfig engine;
    for (auto _ : state) {
        if (engine.UpdateXmlByTemplate(f.deviceXml.c_str(), f.fullTemplate.c_str(), lists) != 1)
            state.SkipWithError("applying failed");
    }
}
BENCHMARK(BM_ApplyFullTemplate)->Unit(benchmark::kMicrosecond);

void BM_XmlToTemplate(benchmark::State& state) {
    Files& f = TheFiles();
    CMultiConfig engine;
    for (auto _ : state)
        engine.XmlToTemplate(f.deviceXml.c_str(), (f.folder + "/export.tpl").c_str());
}
BENCHMARK(BM_XmlToTemplate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
