// Outline text on the document benchmark's workspace of 20,000 tasks. The export is compared
// with writing the same bytes through the same atomic writer, the import with building the same
// outline (names and notes) through the kernel in one update.

#include "bench/DocumentWorkspace.h"

#include "app/KTDocumentCore.h"
#include "exchange/OutlineTextConverter.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Paths.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::filesystem::path BenchFile(int tasks, const char* kind) {
    return std::filesystem::temp_directory_path() /
           ("pellmark-bench-outline-" + std::to_string(tasks) + "-" + kind + ".txt");
}

int TasksOf(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

// One workspace per size, every task given a note, exported once.
CKTDocumentCore& Workspace(int tasks) {
    static std::map<int, std::unique_ptr<CKTDocumentCore>> workspaces;
    auto& workspace = workspaces[tasks];
    if (workspace == nullptr) {
        workspace = benchworkspace::BuildWorkspace(tasks);
        CKTKernel* kernel = workspace->GetKernel();
        kernel->BeginUpdate();
        IKTProject* project = kernel->GetProjectManager()->GetProjects().GetCurrent();
        for (IteratorT<IKTTreeItem*> it = project->GetTreeItemManager()->GetItems(nullptr, true);
             !it.IsDone(); it.Next()) {
            it.GetCurrent()->GetObject()->SetNote(L"A note of a few words\r\nand a second line");
        }
        kernel->EndUpdate();
        OutlineTextConverter(kernel).ExportAllProjects(
            platform::WidePath(BenchFile(tasks, "export").string()), true);
    }
    return *workspace;
}

void BM_ExportOutline(benchmark::State& state) {
    CKTDocumentCore& workspace = Workspace(TasksOf(state));
    const std::wstring file = platform::WidePath(BenchFile(TasksOf(state), "export").string());
    for (auto _ : state) {
        if (!OutlineTextConverter(workspace.GetKernel()).ExportAllProjects(file, true)) {
            state.SkipWithError("export failed");
        }
    }
}

// What the export must do at least: the same bytes through the same writer.
void BM_WriteSameOutlineBytes(benchmark::State& state) {
    Workspace(TasksOf(state));
    std::ifstream in(BenchFile(TasksOf(state), "export"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    const auto file = BenchFile(TasksOf(state), "bytes");
    for (auto _ : state) {
        platform::WriteFileAtomically(file, bytes);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_ImportOutline(benchmark::State& state) {
    Workspace(TasksOf(state));
    const std::wstring file = platform::WidePath(BenchFile(TasksOf(state), "export").string());
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<CKTDocumentCore>();
        document->GetKernel();
        state.ResumeTiming();
        if (!OutlineTextConverter(document->GetKernel()).Import(file)) {
            state.SkipWithError("import failed");
        }
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}

// What the import must do at least: the same outline, names and notes, built in one update.
void BM_BuildSameOutline(benchmark::State& state) {
    CKTDocumentCore& workspace = Workspace(TasksOf(state));
    struct Node {
        int parent;
        std::wstring name;
        std::wstring note;
    };
    std::vector<Node> nodes;
    std::map<IKTTreeItem*, int> index;
    IKTProject* source = workspace.GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
    IKTTreeItem* sourceRoot = source->GetTreeItemManager()->GetRoot();
    index[sourceRoot] = -1;
    for (IteratorT<IKTTreeItem*> it = source->GetTreeItemManager()->GetItems(nullptr, true);
         !it.IsDone(); it.Next()) {
        IKTTreeItem* item = it.GetCurrent();
        index[item] = static_cast<int>(nodes.size());
        nodes.push_back(
            {index[item->GetParent()], item->GetObject()->GetName(), item->GetObject()->GetNote()});
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<CKTDocumentCore>();
        CKTKernel* kernel = document->GetKernel();
        state.ResumeTiming();
        kernel->BeginUpdate();
        IKTTreeItem* root =
            kernel->GetProjectManager()->CreateProject()->GetTreeItemManager()->GetRoot();
        std::vector<IKTTreeItem*> made;
        made.reserve(nodes.size());
        for (const Node& node : nodes) {
            IKTTreeItem* parent =
                node.parent < 0 ? root : made[static_cast<std::size_t>(node.parent)];
            IKTTask* task = parent->GetObject()->InsertChild(parent->GetChildCount());
            task->SetName(node.name);
            task->SetNote(node.note);
            made.push_back(task->GetTreeItem());
        }
        kernel->EndUpdate();
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ExportOutline)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSameOutlineBytes)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOutline)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildSameOutline)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
