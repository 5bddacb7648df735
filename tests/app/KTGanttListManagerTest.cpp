/*
 * Checks the row model behind the task outline, which keeps for each row its height, whether it is
 * visible and whether its sub-items are shown. Tasks are added and deleted through the kernel
 * inside an update, and the rows follow; collapsing, expanding and height changes go to the row
 * model directly. Results are read from the rows, after undo and redo, from written bytes, from
 * files loaded again, and from the events a listener receives. Rows are looked up anew after a
 * change instead of being held across it.
 */
#include "DocumentFixture.h"

#include "app/KTGanttListListener.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace apptest {
namespace {

// Gives each test a new document with a current project to hang tasks on, plus short ways to add a
// task and find its row.
class KTGanttListManagerTest : public ::testing::Test {
protected:
    KTGanttListManagerTest() {
        document.OnNewDocument();
        project = kernel.GetProjectManager()->GetProjects().GetCurrent();
    }

    // Every call is an update of its own and so one undo step: a single Undo takes back the task
    // added last and leaves the earlier ones.
    CKTTask* Add(CKTTask* parent, const wchar_t* name) {
        CKTUpdateGuard update(kernel);
        return AddTask(kernel, parent, name, 1);
    }
    // Gives null when the task has no row, as after its deletion or after its creation is undone.
    CKTGanttListItem* Row(CKTTask* task) { return rows.FindItem(task->GetTreeItem()); }

    // The document has to be declared before the two references taken from it, because members are
    // initialized in declaration order. The references are bound before the constructor body calls
    // OnNewDocument, so they rely on that call keeping the same kernel and row manager.
    CKTDocumentCore document;
    CKTKernel& kernel = *document.GetKernel();
    CKTGanttListManager& rows = *document.GetGanttListManager();
    IKTProject* project = nullptr;
};

TEST_F(KTGanttListManagerTest, NewRowsAreShownExpandedAndTwentyHigh) {
    CKTTask* task = Add(RootTask(project), L"A");
    ASSERT_NE(Row(task), nullptr);
    EXPECT_TRUE(Row(task)->visible);
    EXPECT_TRUE(Row(task)->subItemsVisible);
    EXPECT_EQ(Row(task)->height, 20.0);
    // A difference of 1e-7 is within the tolerance and leaves the height alone; the half unit
    // below is a real change.
    rows.SetItemHeight(task->GetTreeItem(), 20.0000001);
    EXPECT_EQ(Row(task)->height, 20.0);
    rows.SetItemHeight(task->GetTreeItem(), 20.5);
    EXPECT_EQ(Row(task)->height, 20.5);
    EXPECT_TRUE(rows.AreSubItemsVisible(RootTask(project)->GetTreeItem()->GetParent()));
}

TEST_F(KTGanttListManagerTest, AddingUnderACollapsedPhaseExpandsEveryCollapsedAncestor) {
    CKTTask* top = Add(RootTask(project), L"Top");
    CKTTask* middle = Add(top, L"Middle");
    CKTTask* leaf = Add(middle, L"Leaf");
    // Both levels are collapsed, so opening just the direct parent of the new task would still
    // leave it hidden under the top phase.
    rows.SetSubItemsVisible(middle->GetTreeItem(), false);
    rows.SetSubItemsVisible(top->GetTreeItem(), false);
    EXPECT_FALSE(Row(middle)->visible);
    EXPECT_FALSE(Row(leaf)->visible);
    CKTTask* added = Add(middle, L"Added");
    EXPECT_TRUE(Row(top)->subItemsVisible);
    EXPECT_TRUE(Row(middle)->subItemsVisible);
    // This row was hidden by its collapsed ancestors alone, so it comes back with them.
    EXPECT_TRUE(Row(leaf)->visible);
    EXPECT_TRUE(Row(added)->visible);
}

TEST_F(KTGanttListManagerTest, DeepOutlinesCollapseExpandAndRevealWhole) {
    // A chain of phases, each the only child of the one before, added in one update so that
    // every row waits to be revealed at once.
    constexpr int kDepth = 2000;
    std::vector<CKTTask*> chain;
    {
        CKTUpdateGuard update(kernel);
        CKTTask* parent = RootTask(project);
        // Each new task becomes the parent of the next, so the last one is visible just when all
        // 1999 phases above it are expanded.
        for (int level = 0; level < kDepth; ++level) {
            parent = AddTask(kernel, parent, L"Level", 1);
            chain.push_back(parent);
        }
    }
    EXPECT_TRUE(Row(chain.back())->visible);
    // Collapsing the first phase has to reach all 1999 rows below it, and expanding it has to
    // bring them back, since the phases in between kept their own expanded state.
    rows.SetSubItemsVisible(chain.front()->GetTreeItem(), false);
    EXPECT_FALSE(Row(chain[1])->visible);
    EXPECT_FALSE(Row(chain.back())->visible);
    rows.SetSubItemsVisible(chain.front()->GetTreeItem(), true);
    EXPECT_TRUE(Row(chain.back())->visible);
}

TEST_F(KTGanttListManagerTest, UndoneDeletionBringsTheRowBackWithItsLastValues) {
    CKTTask* task = Add(RootTask(project), L"A");
    // This differs from the default of 20, so a restored row can be told from a newly made one.
    rows.SetItemHeight(task->GetTreeItem(), 31.0);
    {
        CKTUpdateGuard update(kernel);
        kernel.GetTaskManager()->DeleteChild(RootTask(project), 0);
    }
    // Taken while the task is deleted. The larger size after the undo shows that a deleted row is
    // left out of the output and written again once it is back.
    const Bytes withoutRow = ItemBytes(rows);
    document.GetUndoManager()->Undo();
    ASSERT_NE(Row(task), nullptr);
    EXPECT_EQ(Row(task)->height, 31.0);
    EXPECT_TRUE(Row(task)->visible);
    EXPECT_GT(ItemBytes(rows).size(), withoutRow.size());
}

// Views ask for rows mostly in the order of their entries, and a search starts next to the
// entry found last: rows asked for forwards, backwards, and after a deletion took away the
// entry found last each answer their own entry, and a deleted row none.
TEST_F(KTGanttListManagerTest, RowsAreFoundInAnyOrderAroundADeletion) {
    std::vector<CKTTask*> tasks;
    for (int i = 0; i < 6; ++i) {
        tasks.push_back(Add(RootTask(project), L"T"));
        // The heights 21 to 26 serve as labels: a lookup that answered with a neighbour's entry
        // would show the wrong number.
        rows.SetItemHeight(tasks.back()->GetTreeItem(), 21.0 + i);
    }
    const auto heightOf = [&](CKTTask* task) { return Row(task)->height; };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(heightOf(tasks[i]), 21.0 + i);
    }
    for (int i = 5; i >= 0; --i) {
        EXPECT_EQ(heightOf(tasks[i]), 21.0 + i);
    }
    // Ends the lookups beside index 3, the entry that is deleted next.
    EXPECT_EQ(heightOf(tasks[2]), 23.0);
    // The node is fetched before the deletion, and afterwards the pointer serves purely as a key
    // for the lookup.
    CKTTreeItem* deleted = tasks[3]->GetTreeItem();
    {
        CKTUpdateGuard update(kernel);
        kernel.GetTaskManager()->DeleteChild(RootTask(project), 3);
    }
    EXPECT_EQ(rows.FindItem(deleted), nullptr);
    EXPECT_EQ(heightOf(tasks[4]), 25.0);
    EXPECT_EQ(heightOf(tasks[5]), 26.0);
    EXPECT_EQ(heightOf(tasks[0]), 21.0);
}

// Rows hidden when they were deleted come back hidden under phases expanded since, and lie far
// apart among the rows: each is found and shown.
TEST_F(KTGanttListManagerTest, RowsThatReappearFarApartAreShownUnderExpandedPhases) {
    CKTTask* first = Add(RootTask(project), L"First");
    CKTTask* second = Add(RootTask(project), L"Second");
    std::vector<CKTTask*> children;
    for (CKTTask* phase : {first, second}) {
        for (int i = 0; i < 10; ++i) {
            children.push_back(Add(phase, L"Child"));
        }
    }
    // The order of steps matters: the last child of each phase must be hidden at the moment it is
    // deleted, and the phases must be expanded while it is gone. An undo that restored the old
    // values alone would then leave both children hidden under open phases.
    rows.SetSubItemsVisible(first->GetTreeItem(), false);
    rows.SetSubItemsVisible(second->GetTreeItem(), false);
    {
        // One update covers both deletions, so one Undo brings both children back. Collapsing and
        // expanding add no undo steps of their own, otherwise that Undo would revert an expansion
        // instead.
        CKTUpdateGuard update(kernel);
        kernel.GetTaskManager()->DeleteChild(second, 9);
        kernel.GetTaskManager()->DeleteChild(first, 9);
    }
    rows.SetSubItemsVisible(first->GetTreeItem(), true);
    rows.SetSubItemsVisible(second->GetTreeItem(), true);
    document.GetUndoManager()->Undo();
    for (CKTTask* child : children) {
        ASSERT_NE(Row(child), nullptr);
        EXPECT_TRUE(Row(child)->visible);
    }
}

// Copies of the row map share it until one changes: a row added after an undo must not reach
// the version the undo went back to, and a row deleted from the middle leaves its neighbours.
TEST_F(KTGanttListManagerTest, RowsFollowUndoWhereverTheyLie) {
    CKTTask* first = Add(RootTask(project), L"A");
    CKTTask* second = Add(RootTask(project), L"B");
    CSUUndoManager& undo = *document.GetUndoManager();
    undo.Undo();
    EXPECT_EQ(Row(second), nullptr);
    // Adding after an undo starts a new branch of the history: the later Redo brings back C, and B
    // stays gone.
    CKTTask* third = Add(RootTask(project), L"C");
    ASSERT_NE(Row(third), nullptr);
    undo.Undo();
    EXPECT_EQ(Row(third), nullptr);
    ASSERT_NE(Row(first), nullptr);
    undo.Redo();
    ASSERT_NE(Row(third), nullptr);

    // The rows are now A, C and D, so index 1 below is C, with a neighbour on each side.
    CKTTask* last = Add(RootTask(project), L"D");
    {
        CKTUpdateGuard update(kernel);
        kernel.GetTaskManager()->DeleteChild(RootTask(project), 1);
    }
    EXPECT_EQ(Row(third), nullptr);
    EXPECT_NE(Row(first), nullptr);
    EXPECT_NE(Row(last), nullptr);
    undo.Undo();
    EXPECT_NE(Row(first), nullptr);
    EXPECT_NE(Row(third), nullptr);
    EXPECT_NE(Row(last), nullptr);
}

// A file's rows reach their nodes in whatever order the file lists them, also where the
// reading buffer ends in the middle of a row (more rows than one buffer holds).
TEST_F(KTGanttListManagerTest, RowsLoadInAnyOrder) {
    constexpr std::size_t kRows = 700;
    // Heights run from 10 to 59 and repeat every 50 rows. All lie in the range that loading
    // accepts, so none is replaced by the default.
    auto heightOf = [](std::size_t i) { return 10.0 + static_cast<double>(i % 50); };
    std::vector<CKTTask*> tasks;
    {
        CKTUpdateGuard update(kernel);
        for (std::size_t i = 0; i < kRows; ++i) {
            tasks.push_back(AddTask(kernel, RootTask(project), L"T", 1));
        }
    }
    for (std::size_t i = 0; i < kRows; ++i) {
        rows.SetItemHeight(tasks[i]->GetTreeItem(), heightOf(i));
        // Marks every seventh row as collapsed. These tasks have no children, so the flag changes
        // nothing else, but it shows whether each entry reached its own node.
        if (i % 7 == 0) {
            rows.SetSubItemsVisible(tasks[i]->GetTreeItem(), false);
        }
    }
    Bytes file = SaveToBytes(document);
    // The rows' block, found by its bytes, with its entries in reverse order.
    const Bytes block = ItemBytes(rows);
    const auto at = std::search(file.begin(), file.end(), block.begin(), block.end());
    ASSERT_NE(at, file.end());
    // The block is 4 leading bytes followed by entries of equal size, so dividing the rest gives
    // their number. It may exceed the number of tasks, as other nodes can have rows too.
    const std::size_t count = (block.size() - 4) / CKTGanttListManager::kEntryBytes;
    ASSERT_GE(count, tasks.size());
    // Swaps entry i with its counterpart from the end and leaves the 4 leading bytes alone. With
    // 701 entries the last swap is 349 with 351, and 350 stays in the middle. Swapping in place
    // keeps the size, so the rest of the file still lies where it did.
    for (std::size_t i = 0; i < count / 2; ++i) {
        std::swap_ranges(
            at + 4 + static_cast<std::ptrdiff_t>(i * CKTGanttListManager::kEntryBytes),
            at + 4 + static_cast<std::ptrdiff_t>((i + 1) * CKTGanttListManager::kEntryBytes),
            at + 4 +
                static_cast<std::ptrdiff_t>((count - 1 - i) * CKTGanttListManager::kEntryBytes));
    }
    CKTDocumentCore reopened;
    Archive archive(file.data(), file.size(), Archive::kLoading);
    reopened.Serialize(archive);
    IKTProject* again = reopened.GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
    CKTGanttListManager& loaded = *reopened.GetGanttListManager();
    // The reopened document has tree nodes of its own, so the rows are matched by child index and
    // not through the old task pointers.
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        CKTGanttListItem* row =
            loaded.FindItem(RootTask(again)->GetTreeItem()->GetChild(static_cast<int>(i)));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->height, heightOf(i)) << i;
        EXPECT_EQ(row->subItemsVisible, i % 7 != 0) << i;
    }
}

TEST_F(KTGanttListManagerTest, StoredHeightsARowCannotBeShownAtLoadAsTheDefault) {
    // Each pair is the height set and the height expected after loading. The accepted range
    // includes both its ends, 6 and 10000; 5.9, 10001 and the value that is no number fall back to
    // 20.
    const std::vector<std::pair<double, double>> cases = {
        {0.0, 20.0},        {5.9, 20.0},     {6.0, 6.0},    {33.0, 33.0},
        {10000.0, 10000.0}, {10001.0, 20.0}, {1e300, 20.0}, {std::nan(""), 20.0}};
    std::vector<CKTTask*> tasks;
    for (const auto& [stored, loaded] : cases) {
        tasks.push_back(Add(RootTask(project), L"T"));
        rows.SetItemHeight(tasks.back()->GetTreeItem(), stored);
    }
    Bytes file = SaveToBytes(document);
    CKTDocumentCore reopened;
    Archive archive(file.data(), file.size(), Archive::kLoading);
    reopened.Serialize(archive);
    IKTProject* again = reopened.GetKernel()->GetProjectManager()->GetProjects().GetCurrent();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The tasks were added in the order of the cases, so child i belongs to case i.
        IKTTreeItem* item = RootTask(again)->GetTreeItem()->GetChild(static_cast<int>(i));
        ASSERT_NE(reopened.GetGanttListManager()->FindItem(item), nullptr);
        EXPECT_EQ(reopened.GetGanttListManager()->FindItem(item)->height, cases[i].second)
            << "stored " << cases[i].first;
    }
}

// Keeps what the row model tells it: one line per event, "kind:name", and the batches.
class CRowListener : public CKTGanttListListener {
public:
    void OnBeginHook() override { ++batches; }
    void OnItemVisible(IKTTreeItem* item, CKTGanttListItem* /*row*/) override {
        // The event is kept before the hook runs, so the list stays in delivery order even when
        // the hook changes rows.
        Keep(1, item);
        if (onVisible) {
            onVisible(item);
        }
    }
    void OnVisibleSubItems(IKTTreeItem* item, CKTGanttListItem* /*row*/) override { Keep(2, item); }
    void OnItemHeight(IKTTreeItem* item, CKTGanttListItem* /*row*/) override { Keep(3, item); }

    int batches = 0;
    std::vector<std::string> events;
    // Empty unless a test sets it; it lets a test change rows in the middle of a delivery.
    std::function<void(IKTTreeItem*)> onVisible;

private:
    void Keep(int kind, IKTTreeItem* item) {
        events.push_back(std::to_string(kind) + ":" + Narrow(item->GetObject()->GetName()));
    }
};

class KTGanttListEventsTest : public KTGanttListManagerTest {
protected:
    // The listener belongs to the derived fixture, so it is destroyed before the document and its
    // row manager.
    KTGanttListEventsTest() { rows.AttachListener(&listener); }

    CRowListener listener;
};

TEST_F(KTGanttListEventsTest, CollapsingTellsTheNodeAndEachRowThatChanged) {
    CKTTask* phase = Add(RootTask(project), L"Phase");
    Add(phase, L"A");
    CKTTask* b = Add(phase, L"B");
    Add(b, L"C");
    // Hides C in advance. The events of this step are cleared below, so the list holds just what
    // collapsing the phase causes.
    rows.SetSubItemsVisible(b->GetTreeItem(), false);
    listener.events.clear();
    listener.batches = 0;
    // The collapsed node is told first, then the rows that changed, in outline order, all in one
    // batch.
    rows.SetSubItemsVisible(phase->GetTreeItem(), false);
    // C is hidden already under the collapsed B.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"2:Phase", "1:A", "1:B"}));
    EXPECT_EQ(listener.batches, 1);
    listener.events.clear();
    // The phase is collapsed already, so the repeated call has nothing to tell.
    rows.SetSubItemsVisible(phase->GetTreeItem(), false);
    EXPECT_TRUE(listener.events.empty());
    EXPECT_EQ(listener.GetGanttListManager(), &rows);
}

TEST_F(KTGanttListEventsTest, HeightsChangeBeyondTheTolerance) {
    CKTTask* task = Add(RootTask(project), L"A");
    rows.SetItemHeight(task->GetTreeItem(), 20.0 + 1e-7);
    EXPECT_TRUE(listener.events.empty());
    rows.SetItemHeight(task->GetTreeItem(), 20.5);
    EXPECT_EQ(listener.events, std::vector<std::string>{"3:A"});
}

TEST_F(KTGanttListEventsTest, AChangeWhileDeliveringTakesEffectWithoutASecondDelivery) {
    CKTTask* phase = Add(RootTask(project), L"Phase");
    CKTTask* a = Add(phase, L"A");
    // Changes a height while the visibility event of the same row is being delivered. The new
    // height must hold at once, yet no "3:A" event follows and the batch count stays at 1.
    listener.onVisible = [this](IKTTreeItem* item) { rows.SetItemHeight(item, 40.0); };
    rows.SetSubItemsVisible(phase->GetTreeItem(), false);
    EXPECT_EQ(Row(a)->height, 40.0);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"2:Phase", "1:A"}));
    EXPECT_EQ(listener.batches, 1);
    listener.onVisible = nullptr;
    // A change after the delivery starts a batch of its own, which shows that the earlier one left
    // nothing blocked.
    rows.SetItemHeight(a->GetTreeItem(), 41.0);
    EXPECT_EQ(listener.batches, 2);
}

TEST_F(KTGanttListEventsTest, RowsRevealedForTheKernelAndUndoAreNotTold) {
    CKTTask* phase = Add(RootTask(project), L"Phase");
    Add(phase, L"A");
    rows.SetSubItemsVisible(phase->GetTreeItem(), false);
    listener.events.clear();
    // Adding below a collapsed phase opens it, but this change comes from the kernel, so the
    // listener is told nothing.
    CKTTask* added = Add(phase, L"Added");
    EXPECT_TRUE(Row(added)->visible);
    EXPECT_TRUE(Row(phase)->subItemsVisible);
    // Collapses the phase again so that the Redo below has something to reveal. This step does
    // tell the listener, hence the second clear.
    rows.SetSubItemsVisible(phase->GetTreeItem(), false);
    listener.events.clear();
    // Undo removes the added task and Redo brings it back, which leaves the phase expanded, still
    // without any event.
    document.GetUndoManager()->Undo();
    document.GetUndoManager()->Redo();
    EXPECT_TRUE(Row(phase)->subItemsVisible);
    EXPECT_TRUE(listener.events.empty());
    // Nothing the reveal posted is left over for the next command.
    rows.SetItemHeight(added->GetTreeItem(), 30.0);
    EXPECT_EQ(listener.events, std::vector<std::string>{"3:Added"});
}

TEST_F(KTGanttListEventsTest, HideAllKeepsTopLevelRowsAndShowAllIsOneBatch) {
    CKTTask* phase = Add(RootTask(project), L"Phase");
    CKTTask* inner = Add(phase, L"Inner");
    CKTTask* leaf = Add(inner, L"Leaf");
    CKTTask* single = Add(RootTask(project), L"Single");
    IKTTreeItem* root = RootTask(project)->GetTreeItem();
    // Everything below the root is collapsed, while the root stays open. Phase and Single
    // therefore remain visible, and Inner is both hidden and collapsed itself.
    rows.SetOutlineSubItemsVisible(root, false);
    EXPECT_TRUE(Row(phase)->visible);
    EXPECT_TRUE(Row(single)->visible);
    EXPECT_FALSE(Row(phase)->subItemsVisible);
    EXPECT_FALSE(Row(inner)->visible);
    EXPECT_FALSE(Row(inner)->subItemsVisible);
    EXPECT_FALSE(Row(leaf)->visible);
    EXPECT_TRUE(rows.AreSubItemsVisible(root));
    // One batch covers the whole outline however many rows changed, and adding the four tasks
    // before it started none.
    EXPECT_EQ(listener.batches, 1);
    listener.events.clear();
    rows.SetOutlineSubItemsVisible(root, true);
    EXPECT_EQ(listener.batches, 2);
    EXPECT_TRUE(Row(leaf)->visible);
    // Inner has to be expanded too: opening the phase alone would show Inner but leave Leaf
    // hidden.
    EXPECT_TRUE(Row(inner)->subItemsVisible);
    EXPECT_EQ(listener.events.front(), "2:Phase");
}

} // namespace
} // namespace apptest
