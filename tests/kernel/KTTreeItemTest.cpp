// Undo and redo put an item's list of children back whole, and tell the outline which children
// now stand elsewhere among their siblings. They compare the two lists only between the children
// the change left alone at either end, as the change recorded them.

#include "ProjectFixture.h"

#include "kernel/KTUpdateGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace kerneltest;

namespace {

class TreeItemTest : public ProjectFixture {
protected:
    TreeItemTest() { undo.SetDepth(1000); }

    using Children = std::vector<CKTTreeItem*>;

    // Every living item's children, by item.
    std::map<CKTTreeItem*, Children> Lists() {
        std::map<CKTTreeItem*, Children> lists;
        for (CKTTask* task : AliveTasks()) {
            CKTTreeItem* item = task->GetTreeItem();
            Children& children = lists[item];
            for (int i = 0; i < item->GetChildCount(); ++i) {
                children.push_back(item->GetChild(i));
            }
        }
        return lists;
    }

    // The children that stand in both lists between the children alike at the front and at the
    // back of the two, compared whole.
    static void AddPlacedBetween(const Children& before, const Children& after,
                                 std::set<CKTTreeItem*>& placed) {
        const std::size_t shorter = std::min(before.size(), after.size());
        std::size_t same = 0;
        while (same < shorter && before[same] == after[same]) {
            ++same;
        }
        std::size_t end = 0;
        while (end < shorter - same &&
               before[before.size() - 1 - end] == after[after.size() - 1 - end]) {
            ++end;
        }
        const std::set<CKTTreeItem*> left(before.begin() + static_cast<std::ptrdiff_t>(same),
                                          before.end() - static_cast<std::ptrdiff_t>(end));
        for (std::size_t i = same; i < after.size() - end; ++i) {
            if (left.count(after[i]) != 0) {
                placed.insert(after[i]);
            }
        }
    }
};

} // namespace

// A long top level and a phase, changed by insertions, deletions, moves among siblings, indents
// and outdents, several in one update at times, and undone and redone in runs: after each undo
// or redo step the children reported as placed elsewhere are those a comparison of every list
// before and after the step finds, and every item is numbered in pre-order.
TEST_F(TreeItemTest, UndoAndRedoReportTheChildrenPlacedElsewhereAsAWholeComparisonFindsThem) {
    std::string outline = "p -p1 -p2 -p3";
    for (int i = 0; i < 60; ++i) {
        outline += " t" + std::to_string(i);
    }
    Build(Root(), outline);
    std::mt19937 random(9041);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int kind = pick(8);
        if (kind >= 6) {
            for (int steps = 1 + pick(2); steps > 0; --steps) {
                kind == 6 ? undo.Undo() : undo.Redo();
            }
            if (!(kind == 6 ? undo.CanUndo() : undo.CanRedo())) {
                continue;
            }
            const std::map<CKTTreeItem*, Children> stepBefore = Lists();
            kind == 6 ? undo.Undo() : undo.Redo();
            const std::map<CKTTreeItem*, Children> after = Lists();
            std::set<CKTTreeItem*> expected;
            static const Children kNone;
            for (const auto& [item, children] : after) {
                auto known = stepBefore.find(item);
                AddPlacedBetween(known != stepBefore.end() ? known->second : kNone, children,
                                 expected);
            }
            std::set<CKTTreeItem*> reported;
            for (IKTTreeItem* item : project->GetOutline()->GetItemsPlacedByRestore()) {
                reported.insert(dynamic_cast<CKTTreeItem*>(item));
            }
            ASSERT_EQ(reported, expected);
        } else {
            CKTUpdateGuard update(*kernel);
            for (int changes = 1 + pick(3); changes > 0; --changes) {
                std::vector<CKTTask*> tasks = AliveTasks();
                CKTTask* task =
                    tasks[static_cast<std::size_t>(pick(static_cast<int>(tasks.size())))];
                CKTTreeItem* item = task->GetTreeItem();
                const bool below = item->GetParent() != nullptr;
                switch (below ? kind : 0) {
                case 0: {
                    CKTTask* parent = below ? item->GetParent()->GetTask() : task;
                    Add(parent, pick(parent->GetChildCount() + 1));
                    break;
                }
                case 1:
                    if (tasks.size() > 30) {
                        Tasks().DeleteTask(task);
                    }
                    break;
                case 2:
                    item->MoveUp();
                    break;
                case 3:
                    item->MoveDown();
                    break;
                case 4:
                    item->ShiftRight();
                    break;
                default:
                    item->ShiftLeft();
                    break;
                }
            }
        }
        int number = 1;
        for (auto it = project->GetOutline()->GetItemsOf(nullptr, true, false); !it.IsDone();
             ++it) {
            ASSERT_EQ(it.GetCurrent()->GetTreePos(), number++);
        }
    }
}
