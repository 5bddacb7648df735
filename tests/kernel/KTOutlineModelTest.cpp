// Random outline operations and date edits on two projects, one of them inserted in the other,
// each as one update the way the user makes them. After every step the model must be settled
// (recalculating any task changes nothing), numbered in pre-order, phases must span their
// children and mirrors must repeat their masters. Then undo to the start and redo to the end
// must show exactly the states recorded on the way.

#include "ProjectFixture.h"

#include "kernel/KTKernelEventManager.h"
#include "kernel/KTUpdateGuard.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace kerneltest;

namespace {

class OutlineModelTest : public ProjectFixture {
protected:
    // The whole run of a seed, up to 120 rounds plus the setup, has to stay undoable; a smaller
    // depth could drop the oldest steps before the test returns to them.
    OutlineModelTest() { undo.SetDepth(1000); }

    std::vector<CKTProject*> AliveProjects() {
        std::vector<CKTProject*> projects;
        for (IteratorT<IKTProject*> it = Projects().GetProjects(); !it.IsDone(); ++it) {
            projects.push_back(dynamic_cast<CKTProject*>(it.GetCurrent()));
        }
        return projects;
    }
    // Every item below the roots, mirrors included.
    std::vector<CKTTreeItem*> Items() {
        std::vector<CKTTreeItem*> items;
        for (CKTProject* each : AliveProjects()) {
            for (auto it = each->GetOutline()->GetItemsOf(nullptr, true, false); !it.IsDone();
                 ++it) {
                items.push_back(it.GetCurrent());
            }
        }
        return items;
    }

    // What a user can see of the model.
    std::string Observe() {
        // Builds one line per project, so that two states can be compared as plain text. Each item
        // shows its task's name, then its level after @, its tree position after # and the
        // schedule in braces. A task with mirrors appears once for each item, so a mirror out of
        // step shows up too.
        std::string seen;
        for (CKTProject* each : AliveProjects()) {
            seen += "[" + Narrow(each->GetName()) + " " + Schedule(each->GetRootTask()) + "]";
            for (auto it = each->GetOutline()->GetItemsOf(nullptr, true, false); !it.IsDone();
                 ++it) {
                CKTTreeItem* item = it.GetCurrent();
                CKTTask* task = item->GetTask();
                seen += " " + Narrow(task->GetName()) + "@" + std::to_string(item->GetLevel()) +
                        "#" + std::to_string(item->GetTreePos()) + "{" + Schedule(task) +
                        (task->IsMilestone() ? " M" : "") + "}";
            }
            seen += "\n";
        }
        return seen;
    }

    // The ASSERT macros leave only this helper, not the test that calls it, so callers that must
    // stop have to ask HasFatalFailure afterwards.
    void CheckInvariants() {
        // Settled: recalculating every task fires nothing.
        {
            CKTUpdateGuard update(*kernel);
            for (CKTTask* task : AliveTasks()) {
                Tasks().RecalcTask(task);
            }
            // The batch has to be inspected while the update is still open, before the cancel
            // below.
            EXPECT_TRUE(KernelBus().GetOpenBatch().empty()) << "not settled";
            // Cancelling keeps the check from adding an undo step. The test compares version
            // numbers after calling this helper, so a committed update here would look like a
            // successful edit.
            update.Cancel();
        }
        for (CKTProject* each : AliveProjects()) {
            int position = 0;
            for (auto it = each->GetOutline()->GetItemsOf(nullptr, true, false); !it.IsDone();
                 ++it) {
                CKTTreeItem* item = it.GetCurrent();
                // Numbers start at 1 in each project and have no gaps; mirrors take a number like
                // any other item.
                ASSERT_EQ(item->GetTreePos(), ++position);
                ASSERT_EQ(item->GetParent()->GetChild(item->GetIndexInParent()), item);
                // For an item that is no mirror this is the item itself, and the comparisons below
                // hold trivially. For a mirror they require the same task, the same number of
                // children and the same child tasks in the same order.
                CKTTreeItem* master = item->GetMasterOrSelf();
                ASSERT_EQ(item->GetTask(), master->GetTask());
                ASSERT_EQ(item->GetChildCount(), master->GetChildCount());
                for (int i = 0; i < item->GetChildCount(); ++i) {
                    ASSERT_EQ(item->GetChild(i)->GetTask(), master->GetChild(i)->GetTask());
                }
                // Mirrors hang directly on a master, so a mirror never has mirrors of its own.
                if (!item->IsMaster()) {
                    ASSERT_EQ(item->GetMirrorCount(), 0);
                }
            }
        }
        for (CKTTask* task : AliveTasks()) {
            if (!task->IsPhase()) {
                continue;
            }
            // The extreme starting values give way to the first child's dates. A phase without
            // children would keep them and fail the checks below.
            double start = 1e300, finish = -1e300, duration = 0;
            for (int i = 0; i < task->GetChildCount(); ++i) {
                start = std::min(start, task->GetChild(i)->GetDesignStartDate());
                finish = std::max(finish, task->GetChild(i)->GetDesignFinishDate());
                // A phase's duration is the sum of its children's durations, not the span of its
                // dates: children of 2 and 3 that overlap still give 5.
                duration += task->GetChild(i)->GetDesignDuration();
            }
            EXPECT_NEAR(task->GetDesignStartDate(), start, kDateTolerance);
            EXPECT_NEAR(task->GetDesignFinishDate(), finish, kDateTolerance);
            EXPECT_NEAR(task->GetDesignDuration(), duration, kDateTolerance);
        }
    }
};

} // namespace

TEST_F(OutlineModelTest, RandomEditsUndoToTheStartAndRedoToTheEndShowEveryRecordedState) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A fixed seed makes the generator repeat the same sequence, so the seed and round named
        // in a failure lead back to the same edits.
        std::mt19937 random(seed * 104729);
        // Yields 0 to n - 1. n must be above zero, which is why an empty item list is handled
        // separately below.
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        int serial = 0;

        CKTProject* q = Projects().CreateProject();
        q->SetName(L"Q" + std::to_wstring(seed));
        Build(Root(q), "q1 q2 -q21");
        Build(Root(), "p1 -p11 p2");

        // State 0 is taken after the setup, so the comparisons never reach back into the building
        // of the projects.
        std::vector<std::string> history = {Observe()};
        for (int round = 0; round < 120; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            std::vector<CKTTreeItem*> items = Items();
            std::vector<CKTTask*> tasks = AliveTasks();
            CKTTreeItem* item =
                items.empty() ? nullptr : items[pick(static_cast<int>(items.size()))];
            CKTTask* task = tasks[pick(static_cast<int>(tasks.size()))];
            // Remembered so that an edit that was refused or changed nothing can be told from one
            // that made a new version.
            const int current = undo.GetCurrentVersion();
            switch (pick(12)) {
            case 0:
            case 1: {
                // Joins adding and naming into one undo step; two steps would put the history out
                // of line with the undo loop.
                CKTUpdateGuard update(*kernel);
                // The position deliberately runs past both ends: with 3 children it lies between
                // -2 and 5. A null answer is accepted and uses up no serial number.
                if (CKTTask* added = Add(task, pick(task->GetChildCount() + 5) - 2)) {
                    added->SetName(L"n" + std::to_wstring(++serial));
                }
                break;
            }
            case 2:
                if (item != nullptr && item->GetParent() != nullptr) {
                    item->GetParent()->GetTask()->DeleteChild(item->GetIndexInParent());
                }
                break;
            case 3:
                if (item != nullptr) {
                    item->ShiftRight();
                }
                break;
            case 4:
                if (item != nullptr) {
                    item->ShiftLeft();
                }
                break;
            case 5:
                if (item != nullptr) {
                    item->MoveUp();
                }
                break;
            case 6:
                if (item != nullptr) {
                    item->MoveDown();
                }
                break;
            case 7:
                task->SetStartDate(Week(pick(14), pick(24), 30 * pick(2)));
                break;
            case 8:
                task->SetFinishDate(Week(pick(14), pick(24)));
                break;
            case 9:
                // Durations run from 0 to 29, so zero is tried as well.
                task->SetDurationInUnit(pick(30), static_cast<EKTDurationUnit>(pick(4)));
                break;
            case 10:
                task->SetMilestone(pick(2) == 0);
                break;
            case 11:
                // The task may belong to the very project being inserted, so insertions that would
                // nest a project in itself come up too.
                task->InsertProject(pick(3), pick(2) == 0 ? q : project);
                break;
            }
            CheckInvariants();
            if (HasFatalFailure()) {
                return;
            }
            // One new version adds exactly one state, which lets each undo below match one entry.
            // Without a new version, nothing visible may have changed.
            if (undo.GetCurrentVersion() != current) {
                history.push_back(Observe());
            } else {
                ASSERT_EQ(Observe(), history.back());
            }
        }

        // Undoing from state k must show state k - 1. Stopping at k = 0 also keeps the unsigned
        // counter from wrapping.
        for (std::size_t k = history.size() - 1; k > 0; --k) {
            undo.Undo();
            ASSERT_EQ(Observe(), history[k - 1]) << "undo to state " << k - 1;
        }
        for (std::size_t k = 1; k < history.size(); ++k) {
            undo.Redo();
            ASSERT_EQ(Observe(), history[k]) << "redo to state " << k;
        }
        // Comparing text covers only what is visible; this confirms that the redone model is also
        // settled and consistent.
        CheckInvariants();
        // The next seed starts from the state before this one.
        while (undo.CanUndo()) {
            undo.Undo();
        }
    }
}
