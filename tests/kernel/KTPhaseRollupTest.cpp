// Phases keep running totals over their children and refold only from the first child that
// changed. Random edits of children (values, places, deletions, a placed project) with undo and
// redo between them must leave every phase where a fold over all of its children puts it (a
// value is only rewritten when it moves by more than the kernel's tolerance).

#include "ProjectFixture.h"

#include "kernel/CompareDoubles.h"
#include "kernel/KTPhaseRollup.h"
#include "kernel/KTUpdateGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>

using namespace kerneltest;

namespace {

class PhaseRollupTest : public ProjectFixture {
protected:
    PhaseRollupTest() { undo.SetDepth(1000); }

    void ExpectPhasesFoldTheirChildren() {
        for (CKTTask* phase : AliveTasks()) {
            if (!phase->IsPhase()) {
                continue;
            }
            SCOPED_TRACE(Narrow(phase->GetName()));
            double start = 0.0, finish = 0.0, duration = 0.0, cost = 0.0, baseCost = 0.0;
            double weighted = 0.0;
            for (int i = 0; i < phase->GetChildCount(); ++i) {
                CKTTask* child = phase->GetChild(i);
                start = i == 0 ? child->GetDesignStartDate()
                               : std::min(start, child->GetDesignStartDate());
                finish = i == 0 ? child->GetDesignFinishDate()
                                : std::max(finish, child->GetDesignFinishDate());
                duration += child->GetDesignDuration();
                cost += child->GetCost();
                baseCost += child->GetBaseCost();
                weighted += child->GetDesignDuration() * child->GetComplete();
            }
            EXPECT_NEAR(phase->GetDesignStartDate(), start, kDateTolerance);
            EXPECT_NEAR(phase->GetDesignFinishDate(), finish, kDateTolerance);
            EXPECT_NEAR(phase->GetDesignDuration(), duration, kDateTolerance);
            EXPECT_NEAR(phase->GetCost(), cost, kDateTolerance);
            EXPECT_NEAR(phase->GetBaseCost(), baseCost, kDateTolerance);
            EXPECT_NEAR(phase->GetComplete(),
                        CompareDoubles(duration, 0.0, 1e-6) <= 0 ? 0.0 : weighted / duration,
                        kDateTolerance);
        }
    }

    // The phase's refreshed totals against a fold over all its children in their order.
    static void ExpectRefreshGivesTheFullFoldToTheLastBit(CKTTask& phase) {
        CKTRollupTotals full;
        for (int i = 0; i < phase.GetChildCount(); ++i) {
            CKTTask* task = phase.GetChild(i);
            const double start = task->GetDesignStartDate();
            const double finish = task->GetDesignFinishDate();
            full.start = full.any ? std::min(full.start, start) : start;
            full.finish = full.any ? std::max(full.finish, finish) : finish;
            full.duration += task->GetDesignDuration();
            full.cost += task->GetCost();
            full.baseCost += task->GetBaseCost();
            full.weighted += task->GetDesignDuration() * task->GetComplete();
            full.any = true;
        }
        const CKTRollupTotals& folded = phase.GetRollup().Refresh(phase);
        EXPECT_EQ(folded.start, full.start);
        EXPECT_EQ(folded.finish, full.finish);
        EXPECT_EQ(folded.duration, full.duration);
        EXPECT_EQ(folded.cost, full.cost);
        EXPECT_EQ(folded.baseCost, full.baseCost);
        EXPECT_EQ(folded.weighted, full.weighted);
    }
};

} // namespace

TEST_F(PhaseRollupTest, RandomChildEditsKeepEveryPhaseEqualToAFullFold) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed * 7919);
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        CKTProject* placed = Projects().CreateProject();
        Build(Root(placed), "q1 q2 -q21 -q22");
        Build(Root(), "a -a1 -a2 -a3 b -b1 --b11 --b12 -b2 c");
        for (int round = 0; round < 150; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            std::vector<CKTTask*> tasks = AliveTasks();
            CKTTask* task = tasks[pick(static_cast<int>(tasks.size()))];
            CKTTreeItem* item = task->GetTreeItem();
            const bool below = item != nullptr && item->GetParent() != nullptr;
            switch (pick(11)) {
            case 0:
                Add(task, pick(task->GetChildCount() + 1));
                break;
            case 1:
                if (below) {
                    item->GetParent()->GetTask()->DeleteChild(item->GetIndexInParent());
                }
                break;
            case 2:
                if (below) {
                    pick(2) == 0 ? item->MoveUp() : item->MoveDown();
                }
                break;
            case 3:
                if (below) {
                    pick(2) == 0 ? item->ShiftRight() : item->ShiftLeft();
                }
                break;
            case 4:
                task->SetDurationInUnit(1 + pick(9), kduDay);
                break;
            case 5:
                task->SetStartDate(Week(pick(10), pick(24)));
                break;
            case 6:
                task->SetBaseCost(0.1 * pick(1000));
                break;
            case 7:
                task->SetComplete(0.01 * pick(101));
                break;
            case 8:
                task->InsertProject(pick(3), placed);
                break;
            case 9: {
                // Several changes in one update, one of them taken back by a cancelled group.
                CKTUpdateGuard update(*kernel);
                task->SetDurationInUnit(1 + pick(9), kduDay);
                {
                    CKTUpdateGuard cancelled(*kernel);
                    Add(task, 0);
                    cancelled.Cancel();
                }
                break;
            }
            case 10:
                pick(2) == 0 ? undo.Undo() : undo.Redo();
                break;
            }
            ExpectPhasesFoldTheirChildren();
            if (HasFailure()) {
                return;
            }
        }
        while (undo.CanUndo()) {
            undo.Undo();
        }
        ExpectPhasesFoldTheirChildren();
    }
}

// A long phase: children inserted and deleted in its middle, one at a time and many in one
// update, the changes undone and redone, and after each a child further on edited, so that the
// next fold starts from values the phase kept across the change.
TEST_F(PhaseRollupTest, ChildrenInsertedAndDeletedInTheMiddleOfALongPhaseFoldAsAFullPass) {
    std::string outline = "p";
    for (int i = 0; i < 40; ++i) {
        outline += " -c" + std::to_string(i);
    }
    CKTTask* phase = Build(Root(), outline)["p"];
    const int built = undo.GetCurrentVersion();
    int edits = 0;
    const auto editFurtherOn = [&] {
        phase->GetChild(phase->GetChildCount() - 3)->SetDurationInUnit(1 + edits++ % 7, kduDay);
    };
    // Undo and redo steps are not followed by an edit, which would drop what could be redone:
    // the fold after the last of them reads what they put back.
    struct Step {
        const char* name;
        std::function<void()> change;
        bool edit;
    };
    const Step steps[] = {
        {"delete one", [&] { phase->DeleteChild(17); }, true},
        {"insert one", [&] { Add(phase, 9)->SetDurationInUnit(4, kduDay); }, true},
        {"delete and insert in one update",
         [&] {
             CKTUpdateGuard update(*kernel);
             phase->DeleteChild(20);
             Add(phase, 12)->SetDurationInUnit(6, kduDay);
             phase->DeleteChild(3);
         },
         true},
        {"delete many in one update",
         [&] {
             CKTUpdateGuard update(*kernel);
             for (int i = 0; i < 12; ++i) {
                 phase->DeleteChild(15);
             }
         },
         true},
        {"undo three",
         [&] {
             undo.Undo();
             undo.Undo();
             undo.Undo();
         },
         false},
        {"redo one", [&] { undo.Redo(); }, true},
        {"undo to the phase as built",
         [&] {
             while (undo.GetCurrentVersion() > built) {
                 undo.Undo();
             }
         },
         false},
        {"redo two",
         [&] {
             undo.Redo();
             undo.Redo();
         },
         true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        if (step.edit) {
            editFurtherOn();
        }
        ExpectPhasesFoldTheirChildren();
    }
}

// The totals a phase folds stay those of a fold over all its children to the last bit, when a
// refold stops early where its running totals meet the ones kept: in a long phase whose sums
// depend on the order of addition, children moved within the phase's ends and beyond them, their
// durations, costs and completion changed, several in one update, and undone and redone.
TEST_F(PhaseRollupTest, RefoldsStoppingEarlyGiveTheFullFoldToTheLastBit) {
    std::string outline = "p";
    for (int i = 0; i < 150; ++i) {
        outline += " -c" + std::to_string(i);
    }
    CKTTask* phase = Build(Root(), outline)["p"];
    std::mt19937 random(4049);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto child = [&] { return phase->GetChild(pick(phase->GetChildCount())); };
    for (int i = 0; i < phase->GetChildCount(); ++i) {
        CKTTask* task = phase->GetChild(i);
        task->SetStartDate(Week(1 + pick(3), pick(24)));
        task->SetBaseCost(0.1 * (1 + pick(997)));
        task->SetComplete(0.01 * pick(101));
    }
    const std::function<void()> changes[] = {
        [&] { child()->SetStartDate(Week(1 + pick(3), pick(24))); },
        [&] { child()->SetStartDate(Week(pick(2) == 0 ? 0 : 5, pick(24))); },
        [&] { child()->SetDurationInUnit(1 + pick(9), kduDay); },
        [&] { child()->SetBaseCost(0.1 * (1 + pick(997))); },
        [&] { child()->SetComplete(0.01 * pick(101)); },
        [&] {
            // A child moved, and one after it lengthened, in one update.
            CKTUpdateGuard update(*kernel);
            const int first = pick(phase->GetChildCount() / 2);
            phase->GetChild(first)->SetStartDate(Week(1 + pick(3), pick(24)));
            phase->GetChild(first + 20 + pick(phase->GetChildCount() / 2 - 20))
                ->SetDurationInUnit(1 + pick(9), kduDay);
        },
        [&] { undo.Undo(); },
        [&] { undo.Redo(); },
    };
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        changes[pick(static_cast<int>(std::size(changes)))]();
        ExpectRefreshGivesTheFullFoldToTheLastBit(*phase);
        if (HasFailure()) {
            return;
        }
    }
}

// Undo and redo put records back one object at a time, so a child's change may be heard before
// its phase holds it again, and a child's place as the phase last saw it goes stale as siblings
// come and go. A long phase whose sums depend on the order of addition, with children deleted,
// inserted, moved to the next phase and back, and changed, alone and together in one update, and
// undone and redone in runs: after each step its fold equals one over all its children to the
// last bit.
TEST_F(PhaseRollupTest, ChildrenChangedWhileTheirPlacesMoveFoldAsAFullPassAfterUndoAndRedo) {
    std::string outline = "p";
    for (int i = 0; i < 120; ++i) {
        outline += " -c" + std::to_string(i);
    }
    outline += " q -d0";
    std::map<std::string, CKTTask*> built = Build(Root(), outline);
    CKTTask* phase = built["p"];
    std::mt19937 random(7717);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto child = [&] { return phase->GetChild(pick(phase->GetChildCount())); };
    auto changeValues = [&](CKTTask* task) {
        task->SetStartDate(Week(1 + pick(3), pick(24)));
        task->SetBaseCost(0.1 * (1 + pick(997)));
        task->SetComplete(0.01 * pick(101));
    };
    for (int i = 0; i < phase->GetChildCount(); ++i) {
        changeValues(phase->GetChild(i));
    }
    const std::function<void()> changes[] = {
        [&] { changeValues(child()); },
        [&] { phase->DeleteChild(pick(phase->GetChildCount())); },
        [&] { changeValues(Add(phase, pick(phase->GetChildCount() + 1))); },
        [&] {
            // The last child outdented out of the phase, or the next phase's first child
            // indented back in: a child changes its parent.
            if (pick(2) == 0) {
                phase->GetChild(phase->GetChildCount() - 1)->GetTreeItem()->ShiftLeft();
            } else if (CKTTreeItem* next = built["q"]->GetTreeItem()->GetChild(0)) {
                built["q"]->GetTreeItem()->MoveUp();
                next->ShiftRight();
            }
        },
        [&] {
            // A child deleted before others that change, and one inserted, in one update.
            CKTUpdateGuard update(*kernel);
            phase->DeleteChild(pick(phase->GetChildCount() / 2));
            changeValues(child());
            changeValues(Add(phase, pick(phase->GetChildCount() + 1)));
            changeValues(child());
        },
        [&] {
            for (int steps = 1 + pick(3); steps > 0; --steps) {
                undo.Undo();
            }
        },
        [&] {
            for (int steps = 1 + pick(3); steps > 0; --steps) {
                undo.Redo();
            }
        },
    };
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        changes[pick(static_cast<int>(std::size(changes)))]();
        ExpectRefreshGivesTheFullFoldToTheLastBit(*phase);
        if (HasFailure()) {
            return;
        }
    }
}
