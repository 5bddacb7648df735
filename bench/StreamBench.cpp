// Saving and loading a large workspace as a kernel stream: 20,000 tasks (one top phase for
// every 100 tasks, nine phases in each, ten tasks in each of those), 500 resources, 20,000
// assignments and 30,000 links between the tasks, built once and untimed. Timed: writing the
// stream (goal under 100 ms) and reading it into a fresh workspace with every reference
// resolved and the model validated (goal under 500 ms); loading recalculates nothing, the file
// holds the schedule. The read also reports, through a counting allocator, how much memory the
// loaded model holds and how far the peak while reading rises above it, both per byte of
// stream (goal: the rise under 10). Also timed, once: copying the whole project to a clipboard
// stream and pasting it into a fresh workspace; and the same for 5,000 tasks in one long chain
// of links (goal under 150 ms).
//
// Assignments and links are added to the saved stream as records, as a file holds them:
// made one by one through the managers, each would first search every existing one.

#include "bench/KernelWorkspace.h"
#include "kernel/KTClassId.h"
#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTLink.h"
#include "kernel/KTProject.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManager.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Bytes held through operator new, and the most held since the peak was last reset.
std::size_t g_heldBytes = 0;
std::size_t g_peakBytes = 0;

} // namespace

// Not inlined: a caller must not see the free() behind its delete.
__attribute__((noinline)) void* operator new(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    g_heldBytes += malloc_usable_size(block);
    if (g_heldBytes > g_peakBytes) {
        g_peakBytes = g_heldBytes;
    }
    return block;
}

__attribute__((noinline)) void operator delete(void* block) noexcept {
    if (block != nullptr) {
        g_heldBytes -= malloc_usable_size(block);
        std::free(block);
    }
}

void operator delete(void* block, std::size_t /*size*/) noexcept {
    operator delete(block);
}

namespace {

constexpr int kTasks = 20000;
constexpr int kSubPhases = 9;
constexpr int kTasksPerPhase = 10;
constexpr int kResources = 500;
constexpr int kAssignments = 20000;
constexpr int kLinks = 30000;
// Ids of the records added to the stream, above every id the workspace gave out.
constexpr LONG kFirstAddedId = 10000000;

// Appends object records to a saved workspace stream and counts them in its header.
class CStreamExtender {
public:
    explicit CStreamExtender(std::vector<std::uint8_t> bytes) : m_stream(std::move(bytes), 0) {
        LONG version = 0;
        m_stream.ReadLong(version);
        m_stream.ReadLong(m_count);
    }
    void AddAssignment(LONG task, LONG resource, double units) {
        Header(kt_cid_assignment);
        m_stream.WriteLong(task);
        m_stream.WriteLong(resource);
        m_stream.WriteDouble(units);
    }
    void AddLink(LONG from, LONG to, double lag, EKTDurationUnit unit, EKTLinkType type) {
        Header(kt_cid_link);
        m_stream.WriteLong(from);
        m_stream.WriteLong(to);
        m_stream.WriteDouble(lag);
        m_stream.WriteLong(unit);
        m_stream.WriteLong(type);
    }
    std::vector<std::uint8_t> Bytes() const {
        std::vector<std::uint8_t> bytes = m_stream.GetBytes();
        for (int i = 0; i < 4; ++i) {
            bytes[4 + i] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(m_count) >> (8 * i));
        }
        return bytes;
    }

private:
    void Header(kt_classid classId) {
        m_stream.WriteLong(classId);
        m_stream.WriteLong(kFirstAddedId + m_added++);
        ++m_count;
    }

    CKTKernelMemoryStream m_stream;
    LONG m_count = 0;
    LONG m_added = 0;
};

// The workspace of the benchmarks, loaded once, and its stream.
struct CLargeWorkspace {
    CLargeWorkspace() {
        CKernelWorkspace built;
        CKTKernel& kernel = built.Kernel();
        std::vector<CKTTask*> leaves;
        std::vector<CKTResource*> resources;
        {
            CKTUpdateGuard update(kernel);
            CKTProject* project = kernel.GetProjectManager()->CreateProject();
            CKTTaskManager& tasks = *kernel.GetTaskManager();
            const int topPhases = kTasks / (1 + kSubPhases * (1 + kTasksPerPhase));
            for (int t = 0; t < topPhases; ++t) {
                CKTTask* top = tasks.InsertChild(project->GetRootTask(), t);
                for (int s = 0; s < kSubPhases; ++s) {
                    CKTTask* phase = tasks.InsertChild(top, s);
                    for (int k = 0; k < kTasksPerPhase; ++k) {
                        leaves.push_back(tasks.InsertChild(phase, k));
                    }
                }
            }
            for (int r = 0; r < kResources; ++r) {
                resources.push_back(kernel.GetResourceManager()->CreateResource(r % 50 == 0));
            }
        }
        CStreamExtender extended(built.Write());
        const std::size_t count = leaves.size();
        for (int a = 0; a < kAssignments; ++a) {
            const std::size_t leaf = static_cast<std::size_t>(a) % count;
            const std::size_t resource =
                (static_cast<std::size_t>(a) + (a >= static_cast<int>(count) ? 7 : 0)) %
                resources.size();
            extended.AddAssignment(leaves[leaf]->GetId(), resources[resource]->GetId(), 1.0);
        }
        // Each task leads to the next and, for the first 12,000, to the fifth after it: every
        // link points forward, so none closes a cycle.
        for (int l = 0; l < kLinks; ++l) {
            const bool next = l < static_cast<int>(count) - 1;
            const std::size_t from = next ? static_cast<std::size_t>(l) : l - (count - 1);
            const std::size_t to = next ? from + 1 : from + 5;
            const auto type = static_cast<EKTLinkType>(l % 4);
            extended.AddLink(leaves[from]->GetId(), leaves[to]->GetId(), (l % 3) * 0.125, kduDay,
                             type);
        }
        workspace.Read(*std::make_unique<CKTKernelMemoryStream>(extended.Bytes(), 0));
        stream = workspace.Write();
    }

    CKernelWorkspace workspace;
    std::vector<std::uint8_t> stream;
};

CLargeWorkspace& Large() {
    static CLargeWorkspace large;
    return large;
}

void BM_WriteStream(benchmark::State& state) {
    CKernelWorkspace& workspace = Large().workspace;
    std::size_t bytes = 0;
    for (auto _ : state) {
        CKTKernelMemoryStream stream;
        workspace.Kernel().GetObjectManager()->WriteAll(stream);
        bytes = stream.GetBytes().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["stream_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_ReadStream(benchmark::State& state) {
    const std::vector<std::uint8_t>& bytes = Large().stream;
    double modelPerByte = 0.0;
    double risePerByte = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<CKernelWorkspace>();
        auto stream = std::make_unique<CKTKernelMemoryStream>(bytes, 0);
        const std::size_t before = g_heldBytes;
        g_peakBytes = g_heldBytes;
        state.ResumeTiming();
        target->Read(*stream);
        state.PauseTiming();
        const std::size_t after = g_heldBytes;
        modelPerByte = static_cast<double>(after - before) / static_cast<double>(bytes.size());
        risePerByte = static_cast<double>(g_peakBytes - after) / static_cast<double>(bytes.size());
        stream.reset();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["stream_MB"] = static_cast<double>(bytes.size()) / 1e6;
    state.counters["model_per_stream_byte"] = modelPerByte;
    state.counters["peak_rise_per_stream_byte"] = risePerByte;
}

// Copying every project of the kernel and pasting them into a fresh workspace, as one undo step.
void CopyAndPasteAll(benchmark::State& state, CKTKernel& kernel) {
    std::vector<IKTProject*> projects;
    for (auto it = kernel.GetProjectManager()->GetProjects(); !it.IsDone(); it.Next()) {
        projects.push_back(it.GetCurrent());
    }
    for (auto _ : state) {
        CKTKernelMemoryStream copy(IKTKernelStreamBase::kModeClipboard);
        kernel.GetObjectManager()->CopySelection(copy, projects, true, true);
        state.PauseTiming();
        auto target = std::make_unique<CKernelWorkspace>();
        CKTKernelMemoryStream paste(copy.GetBytes(), IKTKernelStreamBase::kModeClipboard);
        state.ResumeTiming();
        PasteTarget where;
        where.kind = kpkProjects;
        if (!target->Kernel().GetObjectManager()->Paste(paste, where)) {
            state.SkipWithError("the paste was refused");
        }
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}

void BM_CopyAndPasteProject(benchmark::State& state) {
    CopyAndPasteAll(state, Large().workspace.Kernel());
}

// 5,000 tasks in one project, each linked to the one after it: one chain as long as the plan.
struct CChainWorkspace {
    static constexpr int kChainTasks = 5000;

    CChainWorkspace() {
        CKernelWorkspace built;
        CKTKernel& kernel = built.Kernel();
        std::vector<LONG> ids;
        {
            CKTUpdateGuard update(kernel);
            CKTProject* project = kernel.GetProjectManager()->CreateProject();
            for (int t = 0; t < kChainTasks; ++t) {
                ids.push_back(
                    kernel.GetTaskManager()->InsertChild(project->GetRootTask(), t)->GetId());
            }
        }
        CStreamExtender extended(built.Write());
        for (std::size_t t = 0; t + 1 < ids.size(); ++t) {
            extended.AddLink(ids[t], ids[t + 1], 0.0, kduDay, FinishToStart);
        }
        workspace.Read(*std::make_unique<CKTKernelMemoryStream>(extended.Bytes(), 0));
    }

    CKernelWorkspace workspace;
};

void BM_CopyAndPasteLongChain(benchmark::State& state) {
    static CChainWorkspace chain;
    CopyAndPasteAll(state, chain.workspace.Kernel());
}

} // namespace

BENCHMARK(BM_WriteStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyAndPasteProject)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CopyAndPasteLongChain)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
