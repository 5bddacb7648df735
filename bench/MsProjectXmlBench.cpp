// MS Project XML on the document benchmark's workspace of 2,000 and 20,000 tasks. The export is
// compared with writing the same bytes line by line through CVNFile, the import with a bare
// push parse of the same file (read and pushed 64 KiB at a time, empty callbacks), and both with
// one run of an outside stylesheet that reads the format (on 2,000 tasks; it is quadratic).

#include "bench/DocumentWorkspace.h"

#include "app/KTDocumentCore.h"
#include "exchange/MSProjectXmlConverter.h"
#include "framework/VNFile.h"
#include "platform/base/Paths.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::filesystem::path BenchFile(int tasks, const char* kind) {
    return std::filesystem::temp_directory_path() /
           ("pellmark-bench-" + std::to_string(tasks) + "-" + kind + ".xml");
}

std::wstring Wide(const std::filesystem::path& path) {
    return platform::WidePath(path.string());
}

int TasksOf(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

// One workspace per size, built and exported once.
CKTDocumentCore& Workspace(int tasks) {
    static std::map<int, std::unique_ptr<CKTDocumentCore>> workspaces;
    auto& workspace = workspaces[tasks];
    if (workspace == nullptr) {
        workspace = benchworkspace::BuildWorkspace(tasks);
        MSProjectXmlConverter().Export(Wide(BenchFile(tasks, "export")), workspace->GetKernel(),
                                       nullptr, workspace->GetFormatManager());
    }
    return *workspace;
}

void BM_ExportMsProjectXml(benchmark::State& state) {
    CKTDocumentCore& workspace = Workspace(TasksOf(state));
    const auto file = BenchFile(TasksOf(state), "export");
    for (auto _ : state) {
        if (!MSProjectXmlConverter().Export(Wide(file), workspace.GetKernel(), nullptr,
                                            workspace.GetFormatManager())) {
            state.SkipWithError("export failed");
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

// What the export must do at least: the same lines, written through the same file object.
void BM_MsProjectXmlSameLinesThroughCVNFile(benchmark::State& state) {
    Workspace(TasksOf(state));
    std::vector<std::string> lines;
    std::ifstream in(BenchFile(TasksOf(state), "export"), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line + "\n");
    }
    const auto file = BenchFile(TasksOf(state), "lines");
    for (auto _ : state) {
        CVNFile out(CString(Wide(file).c_str()), CVNFile::kWrite | CVNFile::kBinary);
        for (const std::string& line : lines) {
            out << line.c_str();
        }
        out.Flush();
    }
}

bool ImportInto(CKTDocumentCore& document, const std::filesystem::path& file) {
    return MSProjectXmlConverter().Import(Wide(file), document.GetKernel(),
                                          document.GetFormatManager(), nullptr);
}

// The first import in a process takes all of its memory fresh from the system. Where first
// touches are slow (a virtual machine whose host took the pages back) that run alone outlasts
// the minimum time, and the figure reported was that one cold run against a yardstick measured
// warm: both are run once before they are timed.
void BM_ImportMsProjectXml(benchmark::State& state) {
    Workspace(TasksOf(state));
    const auto file = BenchFile(TasksOf(state), "export");
    if (!ImportInto(*std::make_unique<CKTDocumentCore>(), file)) {
        state.SkipWithError("import failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<CKTDocumentCore>();
        document->GetKernel();
        state.ResumeTiming();
        if (!ImportInto(*document, file)) {
            state.SkipWithError("import failed");
        }
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}

// What the import must do at least: read the file and push it through the parser, 64 KiB at a
// time after the first 8 bytes as the import does, with nothing done per element.
void BarePushParse(const std::filesystem::path& file) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
    constexpr std::size_t kChunk = 64 * 1024;
    std::vector<char> buffer(kChunk);
    std::size_t count = in != nullptr ? std::fread(buffer.data(), 1, 8, in.get()) : 0;
    if (count == 0) {
        return;
    }
    xmlSAXHandlerV1 handler{};
    handler.startElement = [](void*, const xmlChar*, const xmlChar**) {};
    handler.endElement = [](void*, const xmlChar*) {};
    handler.characters = [](void*, const xmlChar*, int) {};
    xmlParserCtxtPtr context =
        xmlCreatePushParserCtxt(reinterpret_cast<xmlSAXHandlerPtr>(&handler), nullptr,
                                buffer.data(), static_cast<int>(count), nullptr);
    while ((count = std::fread(buffer.data(), 1, kChunk, in.get())) > 0) {
        xmlParseChunk(context, buffer.data(), static_cast<int>(count), 0);
    }
    xmlParseChunk(context, nullptr, 0, 1);
    xmlFreeParserCtxt(context);
}

void BM_MsProjectXmlBarePushParse(benchmark::State& state) {
    Workspace(TasksOf(state));
    const auto file = BenchFile(TasksOf(state), "export");
    BarePushParse(file);
    for (auto _ : state) {
        BarePushParse(file);
    }
}

void BM_MsProjectXmlOutsideStylesheet(benchmark::State& state) {
    Workspace(TasksOf(state));
    const std::string command = "xsltproc /usr/share/planner/stylesheets/msp2planner.xsl " +
                                BenchFile(TasksOf(state), "export").string() + " >/dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("xsltproc failed");
        }
    }
}

} // namespace

// Each operation comes next to what it is measured against, at the same size, and every name
// holds "MsProjectXml": one filter shows the pairs, and a machine whose speed drifts during the
// run drifts for both halves of a pair alike.
constexpr auto kMs = benchmark::kMillisecond;
BENCHMARK(BM_ExportMsProjectXml)->Arg(2000)->Unit(kMs);
BENCHMARK(BM_MsProjectXmlSameLinesThroughCVNFile)->Arg(2000)->Unit(kMs);
BENCHMARK(BM_ExportMsProjectXml)->Arg(20000)->Unit(kMs);
BENCHMARK(BM_MsProjectXmlSameLinesThroughCVNFile)->Arg(20000)->Unit(kMs);
BENCHMARK(BM_ImportMsProjectXml)->Arg(2000)->Unit(kMs);
BENCHMARK(BM_MsProjectXmlBarePushParse)->Arg(2000)->Unit(kMs);
BENCHMARK(BM_ImportMsProjectXml)->Arg(20000)->Unit(kMs);
BENCHMARK(BM_MsProjectXmlBarePushParse)->Arg(20000)->Unit(kMs);
BENCHMARK(BM_MsProjectXmlOutsideStylesheet)->Arg(2000)->Iterations(1)->Unit(kMs);

BENCHMARK_MAIN();
