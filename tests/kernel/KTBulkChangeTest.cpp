// Changes that reach a whole plan at once: a paste of a long chain of linked tasks, an edit
// that reschedules every later stage. Each task is recalculated a few times however the undo
// history around the change looks, undo and redo put back the very bytes of each state, also
// while the history is cut and branched, and the history keeps what each edit changed rather
// than a copy of every task it moved.

#include "ProjectFixture.h"

#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTTask.h"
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

    // Renames a first-stage task and moves every later stage, in one group.
    void RenameAndMove(double days) {
        CKTUpdateGuard update(*kernel);
        stages[0][2]->SetName(L"Task " + std::to_wstring(days));
        stages[0][0]->SetDurationInUnit(days, kduDay);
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

// Whole-plan edits while the history fills past a small depth, a new edit after undo that drops
// the redo branch, a cancelled whole-plan edit, and a cut of the history made while undone,
// which moves the plan up to the oldest state still kept.
TEST_F(BulkChangeTest, UndoAndRedoStayExactWhileTheHistoryIsCutAndBranched) {
    constexpr int kDepth = 4;
    undo.SetDepth(kDepth);
    std::vector<Bytes> states = {Dump()};
    for (int e = 0; e < 7; ++e) {
        if (e % 3 == 2) {
            RenameAndMove(2.0 + e);
        } else {
            stages[0][0]->SetDurationInUnit(2.0 + e, kduDay);
        }
        states.push_back(Dump());
    }
    // Newest first: what undo can still reach.
    for (int back = 1; back < kDepth; ++back) {
        undo.Undo();
        EXPECT_EQ(Dump(), states[states.size() - 1 - back]) << "undo " << back;
    }
    EXPECT_FALSE(undo.CanUndo());

    // A new edit two steps back: the two undone edits cannot come back.
    undo.Redo();
    const std::size_t branch = states.size() - kDepth + 1;
    EXPECT_EQ(Dump(), states[branch]);
    states.resize(branch + 1);
    stages[1][4]->SetDurationInUnit(6.0, kduDay);
    states.push_back(Dump());
    EXPECT_FALSE(undo.CanRedo());

    // A cancelled edit leaves the plan and its history as they were.
    {
        CKTUpdateGuard update(*kernel);
        stages[0][0]->SetDurationInUnit(9.0, kduDay);
        stages[0][3]->SetName(L"cancelled");
        update.Cancel();
    }
    EXPECT_EQ(Dump(), states.back());
    undo.Undo();
    EXPECT_EQ(Dump(), states[states.size() - 2]);
    undo.Redo();
    EXPECT_EQ(Dump(), states.back());

    // Cut while three steps back: the plan shows the oldest state the shorter history keeps,
    // and redo walks on from there.
    RenameAndMove(1.0);
    states.push_back(Dump());
    undo.Undo();
    undo.Undo();
    undo.Undo();
    undo.SetDepth(2);
    EXPECT_EQ(Dump(), states[states.size() - 2]);
    EXPECT_FALSE(undo.CanUndo());
    while (undo.CanRedo()) {
        undo.Redo();
    }
    EXPECT_EQ(Dump(), states.back());
    undo.Undo();
    EXPECT_EQ(Dump(), states[states.size() - 2]);
}

// What the history keeps for an edit that moves every later stage, counted: the dates each
// moved task changed, not a copy of its record. Once the history is full, each edit gives back
// what the oldest one kept.
TEST_F(BulkChangeTest, AWholePlanEditKeepsTheValuesItChangedNotTheTasksItMoved) {
    auto finishes = [this] {
        std::vector<double> dates;
        for (CKTTask* task : AliveTasks()) {
            dates.push_back(task->GetDesignFinishDate());
        }
        return dates;
    };
    // Two doubles, each task's design start and finish, besides the entry's own 16 bytes.
    constexpr std::size_t kMovedTaskBytes = 16 + 2 * sizeof(double);
    for (int e = 0; e < 40; ++e) {
        const std::vector<double> before = finishes();
        const std::size_t kept = undo.GetHistoryBytes();
        stages[0][0]->SetDurationInUnit(e % 2 == 0 ? 3.0 : 2.0, kduDay);
        const std::vector<double> after = finishes();
        std::size_t moved = 0;
        for (std::size_t t = 0; t < before.size(); ++t) {
            moved += before[t] != after[t] ? 1 : 0;
        }
        // The edit reaches three tasks of the second stage, nine of the third, all of the rest.
        ASSERT_GE(moved, static_cast<std::size_t>((kStages - 3) * kTasksPerStage));
        if (e + 1 < undo.GetDepth()) {
            const std::size_t grown = undo.GetHistoryBytes() - kept;
            // A few phases change their durations too; blocks are filled one after the other.
            EXPECT_LE(grown, moved * (kMovedTaskBytes + 8) + 1024) << "edit " << e;
        } else {
            EXPECT_LE(undo.GetHistoryBytes(), kept + 1024) << "edit " << e;
        }
    }
}

// The plan saved and opened in a workspace of its own, where the first edit after the open finds
// nothing a recalculation keeps made yet but what the open left: whether each task is a phase,
// the dependency order. The edit, its undo and a task becoming a phase come out as they do in
// the plan that was saved, to the byte.
TEST_F(BulkChangeTest, AnEditFirstAfterOpeningComesOutAsInThePlanItWasSavedFrom) {
    const Bytes saved = Dump();
    const LONG firstId = stages[0][0]->GetId();
    const LONG leafId = stages[3][5]->GetId();
    auto edit = [&](CKTKernel& in) {
        auto* first = static_cast<CKTTask*>(in.GetObjectManager()->FindRegistered(firstId));
        ASSERT_NE(first, nullptr);
        CKTUpdateGuard update(in);
        first->SetDurationInUnit(3.0, kduDay);
    };
    auto makePhase = [&](CKTKernel& in) {
        auto* leaf = static_cast<CKTTask*>(in.GetObjectManager()->FindRegistered(leafId));
        ASSERT_NE(leaf, nullptr);
        ASSERT_FALSE(leaf->IsPhase());
        in.GetTaskManager()->InsertChild(leaf, 0);
        EXPECT_TRUE(leaf->IsPhase());
    };
    edit(*kernel);
    const Bytes edited = Dump();
    makePhase(*kernel);
    const Bytes withPhase = Dump();

    CSUUndoManager openedUndo(30);
    CTestDefValues openedValues;
    openedUndo.BeginGroup();
    CKTKernel opened(openedUndo);
    opened.SetDocDefValues(&openedValues);
    RegisterTestClass(*opened.GetObjectManager(), kTestClass);
    RegisterTestClass(*opened.GetObjectManager(), kOtherTestClass);
    openedUndo.EndGroup();
    openedUndo.DiscardHistory();
    CKTKernelMemoryStream read(saved, IKTKernelStreamBase::kModeFile);
    opened.GetObjectManager()->ReadAll(read);
    auto dump = [&opened] {
        CKTKernelMemoryStream stream;
        opened.GetObjectManager()->WriteAll(stream);
        return stream.GetBytes();
    };
    ASSERT_EQ(dump(), saved);
    for (IteratorT<IKTTask*> it = opened.GetTaskManager()->GetTasks(false); !it.IsDone(); ++it) {
        auto* task = dynamic_cast<CKTTask*>(it.GetCurrent());
        EXPECT_EQ(task->IsPhase(), task->GetChildCount() > 0) << "task " << task->GetId();
    }
    edit(opened);
    EXPECT_EQ(dump(), edited);
    makePhase(opened);
    EXPECT_EQ(dump(), withPhase);
    openedUndo.Undo();
    EXPECT_EQ(dump(), edited);
    openedUndo.Undo();
    EXPECT_EQ(dump(), saved);
}

} // namespace
} // namespace kerneltest
