// The exchange formats on the document benchmark's workspaces. Outline text (20,000 tasks): the
// export against writing the same bytes through the same atomic writer, the import against
// building the same outline (names and notes) through the kernel in one update. rxd (a
// generated file of the same shape, 20,000 tasks): the import against building the same plan
// through the kernel in one update. The diagram document (2,000 tasks at day zoom): the export
// against writing the same bytes.

#include "bench/DocumentWorkspace.h"

#include "app/KTDocumentCore.h"
#include "app/KTDskStoreManager.h"
#include "app/KTGanttListManager.h"
#include "app/KTTimeScale.h"
#include "app/KTTimeScaleManager.h"
#include "exchange/DiagramXmlExporter.h"
#include "exchange/OutlineTextConverter.h"
#include "exchange/RxdImporter.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Paths.h"
#include "platform/base/TextEncoding.h"
#include "tests/exchange/RxdFileGenerator.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The arguments alone decide the path, so a writer and a later reader meet at the same file
// without sharing any state: 20000, "plan" and ".rxd" give a name ending in 20000-plan.rxd. A
// second call with the same three values names the same file, so each use needs a kind of its own.
std::filesystem::path BenchFile(int tasks, const char* kind, const char* extension = ".txt") {
    return std::filesystem::temp_directory_path() /
           ("pellmark-bench-outline-" + std::to_string(tasks) + "-" + kind + extension);
}

std::string ReadAll(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they are on every platform, so the byte count matches the
    // file. A file that does not open gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writing bytes that are already there: the least an export can cost.
void WriteSameBytes(benchmark::State& state, const std::filesystem::path& source,
                    const std::filesystem::path& target) {
    // The source is read once, before the loop, so only the write is timed. The span merely points
    // into this string, which must therefore stay alive and unchanged until the loop ends.
    const std::string text = ReadAll(source);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    for (auto _ : state) {
        platform::WriteFileAtomically(target, bytes);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}

// The number given to Arg at the registrations below.
int TasksOf(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

// One workspace per size, every task given a note, exported once.
CKTDocumentCore& Workspace(int tasks) {
    // The benchmark library may call a benchmark function several times while it settles the
    // number of iterations; the static map keeps the costly workspace from being built anew on
    // each call.
    static std::map<int, std::unique_ptr<CKTDocumentCore>> workspaces;
    auto& workspace = workspaces[tasks];
    // Indexing the map adds an empty pointer for a size not asked for before, so null means a
    // first call. Only then are the notes set and the file "export" written, which the import and
    // the byte-writing benchmark read.
    if (workspace == nullptr) {
        // The size is rounded down to whole top phases of 1 + 9 + 90 = 100 tasks: 20,000 gives 200
        // phases and exactly 20,000 tasks, while a size under 100 gives none.
        workspace = benchworkspace::BuildWorkspace(tasks);
        CKTKernel* kernel = workspace->GetKernel();
        kernel->BeginUpdate();
        IKTProject* project = kernel->GetProjectManager()->GetProjects().GetCurrent();
        for (IteratorT<IKTTreeItem*> it = project->GetTreeItemManager()->GetItems(nullptr, true);
             !it.IsDone(); it.Next()) {
            it.GetCurrent()->GetObject()->SetNote(L"A note of a few words\r\nand a second line");
        }
        // The update is closed before the export below, so the file is written from a workspace
        // with no update of this function still open.
        kernel->EndUpdate();
        OutlineTextConverter(kernel).ExportAllProjects(
            platform::WidePath(BenchFile(tasks, "export").string()), true);
    }
    return *workspace;
}

void BM_ExportOutline(benchmark::State& state) {
    // Fetched ahead of the loop, so building the workspace is not timed. The converter is made
    // anew in each pass and its construction counts.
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
    // Called only for its side effect, the "export" file, so that this benchmark also works when
    // it is run alone through a filter.
    Workspace(TasksOf(state));
    // The target has a kind of its own, so the exported file that the import reads is not replaced
    // here.
    WriteSameBytes(state, BenchFile(TasksOf(state), "export"), BenchFile(TasksOf(state), "bytes"));
}

void BM_ImportOutline(benchmark::State& state) {
    Workspace(TasksOf(state));
    const std::wstring file = platform::WidePath(BenchFile(TasksOf(state), "export").string());
    for (auto _ : state) {
        // Each pass imports into a fresh document. Making it and asking for its kernel the first
        // time happen with the clock stopped, so whatever that sets up is not charged to the
        // import.
        state.PauseTiming();
        auto document = std::make_unique<CKTDocumentCore>();
        document->GetKernel();
        state.ResumeTiming();
        if (!OutlineTextConverter(document->GetKernel()).Import(file)) {
            state.SkipWithError("import failed");
        }
        // Tearing down a document of this size is kept out of the measurement as well.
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
    // The source outline is flattened before timing starts, with names and notes copied, so the
    // timed loop reads plain records and not the other workspace. A node holds its parent's
    // position in this list, or -1 for a child of the root.
    std::vector<Node> nodes;
    std::map<IKTTreeItem*, int> index;
    IKTProject* source = workspace.GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
    IKTTreeItem* sourceRoot = source->GetTreeItemManager()->GetRoot();
    index[sourceRoot] = -1;
    for (IteratorT<IKTTreeItem*> it = source->GetTreeItemManager()->GetItems(nullptr, true);
         !it.IsDone(); it.Next()) {
        IKTTreeItem* item = it.GetCurrent();
        // A parent has to come before its children in this walk, as its position is looked up
        // here; one not yet seen would read as 0 and put the child under the first node. With A
        // under the root and B under A, A becomes node 0 with parent -1 and B node 1 with parent
        // 0.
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
            // The list made runs in step with nodes, so a parent's index always points at an item
            // created earlier in this pass.
            IKTTreeItem* parent =
                node.parent < 0 ? root : made[static_cast<std::size_t>(node.parent)];
            // Inserting at the child count appends, which keeps siblings in the order of the
            // source.
            IKTTask* task = parent->GetObject()->InsertChild(parent->GetChildCount());
            task->SetName(node.name);
            task->SetNote(node.note);
            made.push_back(task->GetTreeItem());
        }
        // Closed while the clock runs, so that work the kernel puts off until the end of the
        // update is part of the cost.
        kernel->EndUpdate();
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}

// rxd: the document benchmark's shape (phases of phases of ten tasks, neighbours linked
// finish to start, every twentieth task given one of twenty resources), each task with a
// name, a note and a day's dates.
const rxdgen::GenFile& RxdPlan(int tasks) {
    static std::map<int, rxdgen::GenFile> plans;
    // The flag made is true only for a size seen for the first time; later calls return the stored
    // plan, whose file was written then. Map entries do not move when others are added, so
    // references handed out earlier stay valid.
    auto [at, made] = plans.try_emplace(tasks);
    rxdgen::GenFile& plan = at->second;
    if (!made) {
        return plan;
    }
    using benchworkspace::kResources;
    using benchworkspace::kSubPhases;
    using benchworkspace::kTasksPerPhase;
    for (int r = 0; r < kResources; ++r) {
        plan.resources.push_back({"Resource " + std::to_string(r), "", 0, 1000 + r, "", 10.0});
    }
    // Ids are given in the order parent, then children: the root is 1, the first top phase 2, its
    // first part 3 and that part's tasks 4 to 13. The next part is 14, the second top phase 102.
    std::int32_t id = 1;
    plan.root.id = id++;
    plan.root.name = "Plan";
    const int topPhases = tasks / (1 + kSubPhases * (1 + kTasksPerPhase));
    int leaf = 0;
    for (int t = 0; t < topPhases; ++t) {
        rxdgen::GenTask top;
        top.id = id++;
        top.name = "Phase " + std::to_string(t);
        for (int s = 0; s < kSubPhases; ++s) {
            rxdgen::GenTask phase;
            phase.id = id++;
            phase.name = "Part " + std::to_string(s);
            for (int k = 0; k < kTasksPerPhase; ++k, ++leaf) {
                rxdgen::GenTask task;
                task.id = id++;
                task.name = "Task " + std::to_string(leaf);
                task.note = "A note of a few words";
                // Tasks of one part have consecutive ids, so the id before is the previous
                // sibling. The first task has the part itself there and gets no link: 4 gets none,
                // 5 is linked from 4.
                if (k > 0) {
                    plan.links.push_back({task.id - 1, task.id, 0});
                }
                if (leaf % kResources == 0) {
                    // The leaf count runs on across all phases, and the number must be one of the
                    // resource ids 1000 to 1019 made above. Leaf 0 gets 1000, leaf 20 gets 1001,
                    // and leaf 400 starts again at 1000, since 400 / 20 % 20 is 0.
                    task.assignments.push_back({1000 + leaf / kResources % kResources, 100.0});
                }
                phase.children.push_back(std::move(task));
            }
            // A part is moved only once its tasks are in it, which avoids copying the subtree;
            // nothing may use it afterwards.
            top.children.push_back(std::move(phase));
        }
        plan.root.children.push_back(std::move(top));
    }
    const rxdgen::Bytes bytes = rxdgen::Generate(plan);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a benchmark opens it.
    std::ofstream(BenchFile(tasks, "plan", ".rxd"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return plan;
}

void BM_ImportRxd(benchmark::State& state) {
    RxdPlan(TasksOf(state));
    const std::wstring file =
        platform::WidePath(BenchFile(TasksOf(state), "plan", ".rxd").string());
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<CKTDocumentCore>();
        document->GetKernel();
        state.ResumeTiming();
        if (!RxdImporter().Import(file, *document)) {
            state.SkipWithError("import failed");
        }
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}

// What the import must do at least: the same resources, tasks with the same values,
// assignments and links, made in one update.
void BuildRxdTask(CKTKernel& kernel, const rxdgen::GenTask& record, IKTTask* task,
                  std::map<std::int32_t, IKTTask*>& tasks,
                  std::map<std::int32_t, IKTResource*>& resources) {
    // Each task is entered under its record's id on the way down, so the caller can find both ends
    // of a link after the whole tree exists. The resources map must already be filled, as the
    // assignments below look up their resource by id.
    tasks[record.id] = task;
    task->SetName(platform::Utf8ToWide(record.name));
    task->SetNote(platform::Utf8ToWide(record.note));
    task->SetComplete(0.0);
    task->SetHasDeadline(record.deadlineFlag > 0);
    task->SetDeadline(record.deadline);
    task->SetMilestone(record.milestone != 0);
    task->SetBaseCost(record.baseCost);
    task->SetStartDate(record.start);
    // Dates count in days, and the finish is moved to the last second of its day: a record
    // finishing on day 10 ends at 10 + 1 - 1/86400, which is 23:59:59 of that day.
    task->SetFinishDate(record.finish + 1.0 - 1.0 / 86400.0);
    for (const rxdgen::GenTask& child : record.children) {
        BuildRxdTask(kernel, child, task->InsertChild(task->GetChildCount()), tasks, resources);
    }
    for (const auto& [resource, units] : record.assignments) {
        kernel.GetAssignmentManager()->Assign(resources[resource], task, units);
    }
}

void BM_BuildSameRxdPlan(benchmark::State& state) {
    const rxdgen::GenFile& plan = RxdPlan(TasksOf(state));
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<CKTDocumentCore>();
        CKTKernel& kernel = *document->GetKernel();
        state.ResumeTiming();
        kernel.BeginUpdate();
        // Resources come first, then tasks, then links, because each step looks up what the one
        // before has made. Both maps are filled inside the timed part, so their cost counts too.
        std::map<std::int32_t, IKTResource*> resources;
        for (const rxdgen::GenResource& record : plan.resources) {
            IKTResource* resource = kernel.GetResourceManager()->CreateResource(false);
            resource->SetName(platform::Utf8ToWide(record.name));
            resource->SetStdRate(record.rate);
            resources[record.id] = resource;
        }
        std::map<std::int32_t, IKTTask*> tasks;
        IKTProject* project = kernel.GetProjectManager()->CreateProject();
        // The plan's root record goes onto the root task the new project already has, so the tree
        // gains no extra level.
        BuildRxdTask(kernel, plan.root, project->GetTreeItemManager()->GetRoot()->GetObject(),
                     tasks, resources);
        for (const rxdgen::GenLink& link : plan.links) {
            kernel.GetLinkManager()->AddLink(tasks[link.predecessor], tasks[link.successor],
                                             FinishToStart, 0.0, kduDay);
        }
        kernel.EndUpdate();
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
}

// The diagram document of the 2,000-task workspace with the timescale at a day a tick.
CKTDocumentCore& DiagramWorkspace(int tasks) {
    // Kept apart from the outline workspaces: these tasks get no notes, and their timescale is
    // changed.
    static std::map<int, std::unique_ptr<CKTDocumentCore>> workspaces;
    auto& workspace = workspaces[tasks];
    if (workspace == nullptr) {
        workspace = benchworkspace::BuildWorkspace(tasks);
        IKTProject* project =
            workspace->GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
        CKTTimeScale* scale = workspace->GetTimeScaleManager()->GetTimeScale(project);
        scale->SetTopUnit(dsuWeek);
        scale->SetBottomUnit(dsuDay);
        // Called after both units are set, so the zoom is worked out from the week and day pair.
        scale->UpdateZoom();
    }
    return *workspace;
}

bool ExportDiagram(CKTDocumentCore& workspace, const std::filesystem::path& path) {
    DiagramXmlExporter exporter(workspace.GetKernel(), workspace.GetFormatManager(),
                                workspace.GetTimeScaleManager(), workspace.GetDskStoreManager(),
                                workspace.GetGanttListManager());
    return exporter.Export(platform::WidePath(path.string()), nullptr, true);
}

void BM_ExportDiagram(benchmark::State& state) {
    CKTDocumentCore& workspace = DiagramWorkspace(TasksOf(state));
    const auto file = BenchFile(TasksOf(state), "diagram", ".rxx");
    for (auto _ : state) {
        if (!ExportDiagram(workspace, file)) {
            state.SkipWithError("export failed");
        }
    }
}

void BM_WriteSameDiagramBytes(benchmark::State& state) {
    // The source is exported afresh before the timed loop under a kind of its own, so this
    // benchmark does not depend on BM_ExportDiagram having run.
    const auto source = BenchFile(TasksOf(state), "diagram-source", ".rxx");
    ExportDiagram(DiagramWorkspace(TasksOf(state)), source);
    WriteSameBytes(state, source, BenchFile(TasksOf(state), "diagram-bytes", ".rxx"));
}

} // namespace

// Each benchmark is followed by the one that sets its lower bound, at the same size, so the two
// times can be divided directly.
BENCHMARK(BM_ExportOutline)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSameOutlineBytes)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOutline)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildSameOutline)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportRxd)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildSameRxdPlan)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDiagram)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSameDiagramBytes)->Arg(2000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
