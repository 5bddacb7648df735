// Changes that reach a whole plan at once: a paste of a long chain of linked tasks, an edit
// that reschedules every later stage. Each task is recalculated a few times however the undo
// history around the change looks, and undo and redo put back the very bytes of each state.

#include "ProjectFixture.h"

#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTUpdateGuard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kerneltest {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kStages = 6;
constexpr int kTasksPerStage = 20;
constexpr int kChainTasks = 150;

class BulkChangeTest : public ProjectFixture {
protected:
    // Stages of tasks, each task linked finish-to-start to three tasks of the next stage; and,
    // in a project of its own, a phase whose tasks are each linked to the next and to the fifth
    // after it, copied as clipboard data.
    BulkChangeTest() {
        CKTLinkManager& links = *kernel->GetLinkManager();
        {
            CKTUpdateGuard update(*kernel);
            for (int s = 0; s < kStages; ++s) {
                CKTTask* phase = Add(Root());
                std::vector<CKTTask*>& stage = stages.emplace_back();
                for (int k = 0; k < kTasksPerStage; ++k) {
                    stage.push_back(Add(phase));
                }
            }
            for (int s = 0; s + 1 < kStages; ++s) {
                for (int k = 0; k < kTasksPerStage; ++k) {
                    for (int j = 0; j < 3; ++j) {
                        links.CreateLink(stages[s][k], stages[s + 1][(3 * k + j) % kTasksPerStage],
                                         FinishToStart, 0.0, kduDay);
                    }
                }
            }
        }
        CKTProject* source = Projects().CreateProject();
        CKTTask* phase = nullptr;
        {
            CKTUpdateGuard update(*kernel);
            phase = Add(source->GetRootTask());
            std::vector<CKTTask*> chain;
            for (int t = 0; t < kChainTasks; ++t) {
                chain.push_back(Add(phase));
            }
            for (int t = 0; t < kChainTasks; ++t) {
                for (int to : {t + 1, t + 5}) {
                    if (to < kChainTasks) {
                        links.CreateLink(chain[t], chain[to], FinishToStart, 0.0, kduDay);
                    }
                }
            }
        }
        CKTKernelMemoryStream copy(IKTKernelStreamBase::kModeClipboard);
        Objects().CopyTreeItems(copy, {phase->GetTreeItem()}, true, true);
        chainCopy = copy.GetBytes();
        undo.DiscardHistory();
    }

    // Pastes the chain as the first child of a second-stage task, which stage one binds: every
    // pasted task moves, and so does every task after the owner. Answers the recalculations the
    // paste cost.
    std::uint64_t PasteChain() {
        CKTKernelMemoryStream stream(chainCopy, IKTKernelStreamBase::kModeClipboard);
        const std::uint64_t before = Tasks().GetRecalcCount();
        EXPECT_TRUE(Objects().Paste(stream, {stages[1][0], 0, kpkTasks}));
        return Tasks().GetRecalcCount() - before;
    }

    Bytes Dump() {
        CKTKernelMemoryStream stream;
        Objects().WriteAll(stream);
        return stream.GetBytes();
    }

    std::vector<std::vector<CKTTask*>> stages;
    Bytes chainCopy;
};

TEST_F(BulkChangeTest, APasteRecalculatesEachTaskAFewTimesWhateverCameBefore) {
    // Every task the paste makes or moves at most twice: once as it is made and once in the
    // flush, in dependency order. Batch by batch, each step along the chain moved the phases
    // and stage tasks after it again.
    const std::uint64_t bound = 2 * AliveTasks().size() + 2 * (kChainTasks + 1);
    const std::uint64_t first = PasteChain();
    EXPECT_LE(first, bound);
    undo.Undo();

    struct Case {
        const char* before;
        std::function<void()> step;
    };
    const std::vector<Case> cases = {
        {"an undone paste", [] {}},
        {"an undone edit of a first-stage task",
         [this] {
             stages[0][0]->SetDurationInUnit(4.0, kduDay);
             undo.Undo();
         }},
        {"a task inserted on its own", [this] { Add(Root()); }},
        {"a redone paste",
         [this] {
             PasteChain();
             undo.Undo();
             undo.Redo();
         }},
    };
    for (const Case& c : cases) {
        c.step();
        const std::uint64_t recalcs = PasteChain();
        EXPECT_LE(recalcs, bound) << "after " << c.before;
        undo.Undo();
    }
}

TEST_F(BulkChangeTest, UndoAndRedoPutBackTheBytesOfEveryStateOfBulkChanges) {
    std::vector<Bytes> states = {Dump()};
    const std::vector<std::function<void()>> changes = {
        [this] { stages[0][0]->SetDurationInUnit(3.0, kduDay); },
        [this] {
            PasteChain();
            undo.Undo();
            PasteChain();
        },
        [this] { stages[1][0]->GetChild(0)->GetChild(7)->SetDurationInUnit(5.0, kduDay); },
        [this] {
            CKTUpdateGuard update(*kernel);
            stages[0][0]->SetDurationInUnit(1.0, kduDay);
            stages[0][1]->SetName(L"renamed");
            stages[2][3]->SetStartDate(Week(20, 8));
        },
        [this] { Root()->DeleteChild(4); },
    };
    for (const auto& change : changes) {
        change();
        states.push_back(Dump());
        ASSERT_NE(states.back(), states[states.size() - 2]);
    }
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        undo.Undo();
        EXPECT_EQ(Dump(), states[i - 1]) << "undo back to state " << i - 1;
    }
    EXPECT_FALSE(undo.CanUndo());
    for (std::size_t i = 1; i < states.size(); ++i) {
        undo.Redo();
        EXPECT_EQ(Dump(), states[i]) << "redo to state " << i;
    }
    EXPECT_FALSE(undo.CanRedo());
}

} // namespace
} // namespace kerneltest
