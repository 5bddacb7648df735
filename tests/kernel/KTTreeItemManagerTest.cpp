/*
 * Tests the outline of a project: the tree of items that tasks hang on, their numbering in
 * pre-order, and the mirrors that stand for one project's outline inside another. Most tests build
 * an outline from a short text, edit it through items, tasks or the manager, and compare a
 * one-line picture of names, levels and numbers before and after undo. The fixture's recorded
 * events show what listeners were told, and the undo version shows whether a refused operation
 * left a trace. The last two tests replace fixed expectations with random edits, checked against a
 * count made by walking the outline. Edits that belong together stand in an update guard, whose
 * scope has to close before pictures and events are compared.
 */
#include "ProjectFixture.h"

#include "kernel/KTKernelEventTreeItem.h"
#include "kernel/KTUpdateGuard.h"
#include "kernel/SUUndoManagerListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

using namespace kerneltest;

namespace {

// The helpers read two things that change as a test runs: the task map the test fills from Build,
// and the events the base fixture has heard. A test clears the events just before the step it
// wants to observe, otherwise the building of the outline would be counted too.
class OutlineTest : public ProjectFixture {
protected:
    // at() throws for a name the map doesn't hold, so a misspelt name fails here, where operator[]
    // would quietly add a null task.
    CKTTreeItem* Item(const std::string& name) { return tasks.at(name)->GetTreeItem(); }
    // Without an argument this is the outline of the test's own project.
    CKTTreeItemManager& Outline(CKTProject* of = nullptr) {
        return *(of != nullptr ? of : project)->GetOutline();
    }
    // The names an outline walk visits.
    static std::string Walk(IteratorT<IKTTreeItem*> it) {
        // The iterator is taken by value, so a caller's iterator stays where it is. A walk that is
        // already done gives an empty string.
        std::string names;
        for (; !it.IsDone(); ++it) {
            names += (names.empty() ? "" : " ") + Narrow(it.GetCurrent()->GetObject()->GetName());
        }
        return names;
    }
    // The names of the tree events heard, "kind:name".
    std::vector<std::string> TreeEvents() {
        // Names are looked up when this is called, not when the event was sent: an item renamed
        // since shows its new name. The items heard must still have their objects, as a deleted
        // item answers null for its object.
        std::vector<std::string> seen;
        for (const auto& event : heard.events) {
            const auto* item = dynamic_cast<const CKTKernelEventTreeItem*>(event.get());
            // Changes of number are left out here because one edit can send many of them; the
            // expected lists then hold just the structural events, in the order they were sent.
            if (item != nullptr && item->GetTreeItem() != nullptr &&
                event->GetType() != keTreeItemChangeTreePos) {
                seen.push_back(std::to_string(event->GetType()) + ":" +
                               Narrow(item->GetTreeItem()->GetObject()->GetName()));
            }
        }
        return seen;
    }

    // The items of the project's outline below its root, in pre-order.
    std::vector<CKTTreeItem*> PreOrder() {
        std::vector<CKTTreeItem*> items;
        for (auto it = Outline().GetItemsOf(nullptr, true, false); !it.IsDone(); ++it) {
            items.push_back(it.GetCurrent());
        }
        return items;
    }
    // The changed numbers heard for items of the project's outline, "id:previous number".
    std::vector<std::string> AnnouncedNumbers() {
        std::vector<std::string> announced;
        for (const auto& event : heard.events) {
            // The cast picks out the numbering events; for the other kinds it gives null and the
            // event is skipped.
            const auto* change =
                dynamic_cast<const CKTKernelEventTreeItemChangeTreePos*>(event.get());
            auto* item =
                change != nullptr ? dynamic_cast<CKTTreeItem*>(change->GetTreeItem()) : nullptr;
            // An edit in an inserted project renumbers that project's own outline as well as the
            // places where it is mirrored. Comparing the manager keeps the master items' events
            // out of the list.
            if (item != nullptr && item->GetManager() == &Outline()) {
                announced.push_back(std::to_string(item->GetId()) + ":" +
                                    std::to_string(change->GetPrevTreePos()));
            }
        }
        return announced;
    }

    // Filled by each test from what Build returns for the main project, and keyed by the names in
    // the plan text. Entries aren't removed when a task is deleted.
    std::map<std::string, CKTTask*> tasks;
};

} // namespace

TEST_F(OutlineTest, LevelsIndexesAndAncestry) {
    // Leading dashes give the depth: A and B are at the top, A1 is under A, and A11 is under A1.
    tasks = Build(Root(), "A -A1 --A11 B");
    CKTTreeItem* root = Outline().GetRootItem();
    // The root stands outside the count: level -1 and number 0, so that top-level items have level
    // 0 and the first of them has number 1.
    EXPECT_EQ(root->GetLevel(), -1);
    EXPECT_EQ(root->GetIndexInParent(), -1);
    EXPECT_EQ(root->GetTreePos(), 0);
    EXPECT_EQ(Item("A")->GetLevel(), 0);
    EXPECT_EQ(Item("A11")->GetLevel(), 2);
    EXPECT_EQ(Item("B")->GetIndexInParent(), 1);
    EXPECT_TRUE(Item("A11")->IsDescendantOf(root));
    EXPECT_TRUE(Item("A11")->IsDescendantOf(Item("A")));
    // An item is not its own descendant. MoveItem has to refuse an item's own place separately
    // from its subtree, which a later test checks.
    EXPECT_FALSE(Item("A11")->IsDescendantOf(Item("A11")));
    EXPECT_FALSE(Item("A")->IsDescendantOf(Item("A11")));
    EXPECT_FALSE(Item("B")->IsDescendantOf(Item("A")));
    EXPECT_FALSE(Item("B")->IsDescendantOf(nullptr));
    // The root has two children, so -1 and 2 lie just outside the range on either side; both give
    // null.
    EXPECT_EQ(root->GetChild(-1), nullptr);
    EXPECT_EQ(root->GetChild(2), nullptr);
    EXPECT_EQ(root->GetMirror(0), nullptr);
    EXPECT_EQ(Item("A")->GetTreeItemManager(), &Outline());
    // Each entry reads name@level#number: A11@2#3 is at level 2 and third in pre-order. Levels and
    // numbers are thus checked together in the tests that follow.
    EXPECT_EQ(Picture(), "A@0#1 A1@1#2 A11@2#3 B@0#4");
}

// Each operation starts from the same outline; undo takes it back, numbers included.
TEST_F(OutlineTest, IndentOutdentAndMovesKeepOrRearrangeThePreOrderAsSpecified) {
    tasks = Build(Root(), "A B C -C1 -C2 D");
    const std::string start = Picture();
    ASSERT_EQ(start, "A@0#1 B@0#2 C@0#3 C1@1#4 C2@1#5 D@0#6");
    // One row per operation. As a worked case, outdenting C1 from C@0#3 C1@1#4 C2@1#5 puts C1
    // beside C at level 0, and C2, which followed it, becomes its child and stays at level 1. The
    // order A B C C1 C2 D is untouched, so the numbers stay the same; moving B up, by contrast,
    // exchanges numbers 1 and 2.
    struct Case {
        const char* what;
        std::function<void(CKTTreeItem*)> act;
        const char* item;
        const char* picture; // null: nothing changes
        std::vector<std::string> events;
    } cases[] = {
        {"indent makes the last child of the previous sibling",
         [](CKTTreeItem* i) { i->ShiftRight(); },
         "B",
         "A@0#1 B@1#2 C@0#3 C1@1#4 C2@1#5 D@0#6",
         {"66:B", "70:B"}},
        {"indent takes the subtree along",
         [](CKTTreeItem* i) { i->ShiftRight(); },
         "C",
         "A@0#1 B@0#2 C@1#3 C1@2#4 C2@2#5 D@0#6",
         {"66:C", "70:C"}},
        {"indent of a first child does nothing",
         [](CKTTreeItem* i) { i->ShiftRight(); },
         "C1",
         nullptr,
         {}},
        {"indent of the first item does nothing",
         [](CKTTreeItem* i) { i->ShiftRight(); },
         "A",
         nullptr,
         {}},
        {"outdent adopts the following siblings",
         [](CKTTreeItem* i) { i->ShiftLeft(); },
         "C1",
         "A@0#1 B@0#2 C@0#3 C1@0#4 C2@1#5 D@0#6",
         {"66:C1", "66:C2", "69:C1"}},
        {"outdent of a last child places it after its parent",
         [](CKTTreeItem* i) { i->ShiftLeft(); },
         "C2",
         "A@0#1 B@0#2 C@0#3 C1@1#4 C2@0#5 D@0#6",
         {"66:C2", "69:C2"}},
        {"outdent of a top-level item does nothing",
         [](CKTTreeItem* i) { i->ShiftLeft(); },
         "B",
         nullptr,
         {}},
        {"move up swaps with the previous sibling",
         [](CKTTreeItem* i) { i->MoveUp(); },
         "B",
         "B@0#1 A@0#2 C@0#3 C1@1#4 C2@1#5 D@0#6",
         {"67:B", "68:A"}},
        {"move down takes the subtree along",
         [](CKTTreeItem* i) { i->MoveDown(); },
         "C",
         "A@0#1 B@0#2 D@0#3 C@0#4 C1@1#5 C2@1#6",
         {"68:C", "67:D"}},
        {"move up of a first child does nothing",
         [](CKTTreeItem* i) { i->MoveUp(); },
         "C1",
         nullptr,
         {}},
        {"move down of a last item does nothing",
         [](CKTTreeItem* i) { i->MoveDown(); },
         "D",
         nullptr,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also drops the events of the undo that ended the previous row.
        heard.Clear();
        const int current = undo.GetCurrentVersion();
        c.act(Item(c.item));
        EXPECT_EQ(TreeEvents(), c.events);
        // An operation that doesn't apply must be silent: same picture, no new undo version, and
        // no event of any kind, which is stricter than the filtered list above.
        if (c.picture == nullptr) {
            EXPECT_EQ(Picture(), start);
            EXPECT_EQ(undo.GetCurrentVersion(), current);
            EXPECT_TRUE(heard.events.empty());
            continue;
        }
        EXPECT_EQ(Picture(), c.picture);
        // A single undo has to be enough, even where the operation touched several items, as when
        // C1 is outdented and adopts C2.
        undo.Undo();
        EXPECT_EQ(Picture(), start);
    }
}

TEST_F(OutlineTest, RenumberingAnnouncesOnlyTheNumbersThatChange) {
    tasks = Build(Root(), "A B C");
    heard.Clear();
    CKTTask* inserted = Add(Root(), 1);
    // The name comes after the insertion, but the loop below reads names from the items later on,
    // so the event sent for the still unnamed item shows up as X.
    inserted->SetName(L"X");
    EXPECT_EQ(Picture(), "A@0#1 X@0#2 B@0#3 C@0#4");
    std::vector<std::string> changes;
    for (const auto& event : heard.events) {
        if (event->GetType() == keTreeItemChangeTreePos) {
            const auto& change = static_cast<const CKTKernelEventTreeItemChangeTreePos&>(*event);
            changes.push_back(Narrow(change.GetTreeItem()->GetObject()->GetName()) + ":" +
                              std::to_string(change.GetPrevTreePos()));
        }
    }
    // -1 is the previous number of an item that had none. A stays at 1 and is not announced; B
    // goes from 2 to 3 and C from 3 to 4, each with its old number in the event.
    EXPECT_EQ(changes, (std::vector<std::string>{"X:-1", "B:2", "C:3"}));

    // A change that adds, moves or deletes no item renumbers nothing.
    heard.Clear();
    tasks["A"]->SetDuration(1.0, kduDay);
    EXPECT_EQ(heard.Count(keTreeItemChangeTreePos), 0);

    // Deleting A at index 0 closes the gap: X, B and C go from 2, 3 and 4 to 1, 2 and 3.
    tasks["A"]->GetTreeItem()->GetParent()->DeleteChild(0);
    EXPECT_EQ(Picture(), "X@0#1 B@0#2 C@0#3");
}

TEST_F(OutlineTest, WalksVisitPreOrderAndLeaveOutWhatTheyAreAskedTo) {
    tasks = Build(Root(), "A -A1 -A2 B");
    CKTProject* other = Projects().CreateProject();
    other->SetName(L"Q");
    Build(Root(other), "Q1 -Q11");
    // B now has a child, the mirror of the other project's root, and so counts as a phase. Because
    // of that the task-only walks below leave B out, even when they don't enter the inserted
    // project.
    tasks["B"]->InsertProject(0, other);
    CKTTreeItemManager& outline = Outline();

    // The second argument decides whether inserted projects are walked. With false, the mirror Q
    // is left out along with everything below it.
    EXPECT_EQ(Walk(outline.GetItems(nullptr, true)), "A A1 A2 B Q Q1 Q11");
    EXPECT_EQ(Walk(outline.GetItems(nullptr, false)), "A A1 A2 B");
    // Task-only walks leave the phases out but go below them.
    EXPECT_EQ(Walk(outline.GetTaskItems(nullptr, true)), "A1 A2 Q11");
    EXPECT_EQ(Walk(outline.GetTaskItems(nullptr, false)), "A1 A2");
    // A walk from an item covers what is below it and not the item itself, so the leaf A2 gives an
    // empty walk.
    EXPECT_EQ(Walk(outline.GetItems(Item("A"), true)), "A1 A2");
    EXPECT_EQ(Walk(outline.GetItems(Item("A2"), true)), "");
    // The reverse walks give nothing even though the outline has items; they are done from the
    // start.
    EXPECT_TRUE(outline.GetItemsReverse(nullptr, true).IsDone());
    EXPECT_TRUE(outline.GetTaskItemsReverse(nullptr, true).IsDone());

    // A copy walks on its own; two walks at the same place are equal.
    IteratorT<IKTTreeItem*> walk = outline.GetItems(nullptr, false);
    // The copy is taken at A. Moving the first walk on to A1 must leave the copy at A; once the
    // copy has moved on as well, both stand at A1 and compare equal.
    IteratorT<IKTTreeItem*> copy = walk;
    ++walk;
    EXPECT_EQ(Narrow(copy.GetCurrent()->GetObject()->GetName()), "A");
    ++copy;
    EXPECT_TRUE(walk.GetAlgorithm()->IsEqual(*copy.GetAlgorithm()));
}

TEST_F(OutlineTest, ProjectItemsAreTheRootsAndTheirMirrors) {
    tasks = Build(Root(), "T U");
    CKTProject* other = Projects().CreateProject();
    Build(Root(other), "Q1");
    tasks["T"]->InsertProject(0, other);
    // Inserting a project puts a mirror of its root item under the task, and the mirrors of the
    // project's own items below that.
    CKTTreeItem* mirror = Item("T")->GetChild(0);
    EXPECT_TRUE(Outline().GetRootItem()->IsProjectItem());
    EXPECT_TRUE(other->GetRootItem()->IsProjectItem());
    EXPECT_TRUE(mirror->IsProjectItem());
    EXPECT_EQ(mirror->GetProject(), other);
    EXPECT_FALSE(Item("T")->IsProjectItem());
    // The mirror of the project's root counts as a project item, while the mirror of an ordinary
    // task inside it does not.
    EXPECT_FALSE(mirror->GetChild(0)->IsProjectItem());
    EXPECT_EQ(Item("T")->GetProject(), nullptr);
    EXPECT_TRUE(other->IsProjectItem());
    // The project's list of tree items holds the places where it is inserted, not its own root, so
    // one insertion gives a count of 1.
    EXPECT_EQ(other->GetTreeItemCount(), 1);
    EXPECT_EQ(other->GetTreeItemAt(0), mirror);
    EXPECT_EQ(other->GetTreeItemAt(1), nullptr);
}

// The master's outline is edited; every place it is inserted follows, and undo takes each
// step back everywhere.
TEST_F(OutlineTest, MirrorsFollowTheirMasterThroughInsertDeleteAndUndo) {
    tasks = Build(Root(), "T");
    CKTProject* other = Projects().CreateProject();
    other->SetName(L"Q");
    std::map<std::string, CKTTask*> q = Build(Root(other), "Q1 Q2");
    const std::string alone = Picture();

    IKTTask* summary = tasks["T"]->InsertProject(0, other);
    // The answer is the summary task of the inserted project itself, not a copy made for the place
    // of insertion.
    EXPECT_EQ(summary, Root(other));
    EXPECT_EQ(Picture(), "T@0#1 Q@1#2 Q1@2#3 Q2@2#4");
    EXPECT_TRUE(tasks["T"]->IsPhase());
    EXPECT_EQ(Schedule(tasks["T"]), Schedule(Root(other)));

    // This takes two undo steps, one for the task and one for its name, as the way back at the end
    // of the test shows.
    AddNamed(Root(other), L"Q3");
    EXPECT_EQ(Picture(), "T@0#1 Q@1#2 Q1@2#3 Q2@2#4 Q3@2#5");

    q["Q1"]->SetDuration(3.0 / 3, kduDay);
    EXPECT_EQ(Schedule(tasks["T"]), "2024-01-08 08:00 - 2024-01-10 17:00 / 2400 min");

    // The deletion is made in the master's outline, where Q1 is #1; the mirror under T, where Q1
    // was #3, has to lose it in the same step.
    Root(other)->DeleteChild(0);
    EXPECT_EQ(Picture(), "T@0#1 Q@1#2 Q2@2#3 Q3@2#4");
    EXPECT_EQ(Picture(other), "Q2@0#1 Q3@0#2");

    // A child asked of a mirror is made in the master and mirrored; the answer is the
    // mirror's own.
    CKTTreeItem* q2Mirror = Item("T")->GetChild(0)->GetChild(0);
    CKTTreeItem* made = nullptr;
    {
        // Creating the item, its task and the name all fall into one update, so one undo takes
        // them back together.
        CKTUpdateGuard update(*kernel);
        // Q2 has no children, so index 5 lies past the end and the new item becomes the first
        // child.
        made = Outline().InsertChild(q2Mirror, 5);
        // The task is made for the master's item, not for the mirror returned above; the mirror
        // then shows it through its master.
        kernel->GetTaskManager()->CreateTask(q["Q2"]->GetTreeItem()->GetChild(0))->SetName(L"N");
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetParent(), q2Mirror);
    EXPECT_EQ(made->GetMaster(), q["Q2"]->GetTreeItem()->GetChild(0));
    EXPECT_EQ(Picture(), "T@0#1 Q@1#2 Q2@2#3 N@3#4 Q3@2#5");

    // Back through the new child, the deletion, the duration, the name, the new child and the
    // insertion.
    for (const char* expected :
         {"T@0#1 Q@1#2 Q2@2#3 Q3@2#4", "T@0#1 Q@1#2 Q1@2#3 Q2@2#4 Q3@2#5",
          "T@0#1 Q@1#2 Q1@2#3 Q2@2#4 Q3@2#5", "T@0#1 Q@1#2 Q1@2#3 Q2@2#4 Task 6@2#5",
          "T@0#1 Q@1#2 Q1@2#3 Q2@2#4"}) {
        // The second and third pictures are the same because undoing the duration changes no item.
        // The fourth shows Q3 under its default name Task 6, since only its renaming has been
        // taken back by then.
        undo.Undo();
        EXPECT_EQ(Picture(), expected);
    }
    // The sixth undo removes the insertion: T is a plain task again and the other project stands
    // nowhere.
    undo.Undo();
    EXPECT_EQ(Picture(), alone);
    EXPECT_FALSE(tasks["T"]->IsPhase());
    EXPECT_EQ(other->GetTreeItemCount(), 0);
}

// The walks over a subtree (mirroring one, deleting one) go through an explicit stack: a
// chain deeper than any call stack holds is mirrored, deleted and brought back whole.
TEST_F(OutlineTest, DeepOutlinesAreMirroredDeletedAndRestoredWhole) {
    constexpr int kDepth = 5000;
    tasks = Build(Root(), "T");
    CKTProject* other = Projects().CreateProject();
    {
        // One update for the whole chain spares an update for each of the 5000 tasks.
        CKTUpdateGuard update(*kernel);
        CKTTask* parent = Root(other);
        for (int level = 0; level < kDepth; ++level) {
            parent = Add(parent);
        }
    }
    // Follows first children in a loop rather than by recursion, so that the check itself doesn't
    // need a deep call stack.
    auto depthBelow = [](CKTTreeItem* item) {
        int depth = 0;
        for (; item->GetChildCount() > 0; item = item->GetChild(0)) {
            ++depth;
        }
        return depth;
    };
    tasks["T"]->InsertProject(0, other);
    // The extra level is the mirror of the project's root, which stands between T and the 5000
    // mirrored tasks.
    EXPECT_EQ(depthBelow(Item("T")), kDepth + 1);
    Tasks().DeleteChild(tasks["T"], 0);
    EXPECT_EQ(Item("T")->GetChildCount(), 0);
    // The first undo brings the deleted mirrors back; the second takes out the insertion. The
    // chain in the other project must be untouched by both, as the last line checks.
    undo.Undo();
    EXPECT_EQ(depthBelow(Item("T")), kDepth + 1);
    undo.Undo();
    EXPECT_EQ(depthBelow(Item("T")), 0);
    EXPECT_EQ(depthBelow(Root(other)->GetTreeItem()), kDepth);
}

TEST_F(OutlineTest, OutlineChangesInAnInsertedProjectReachEveryPlaceItStands) {
    tasks = Build(Root(), "T U");
    CKTProject* other = Projects().CreateProject();
    other->SetName(L"Q");
    std::map<std::string, CKTTask*> q = Build(Root(other), "Q1 Q2 Q3");
    tasks["T"]->InsertProject(0, other);
    // The task manager refuses a second copy in one project; the outline itself can hold one.
    {
        CKTUpdateGuard update(*kernel);
        // Goes straight to the item, past the check made in the task manager, so that one master
        // has two mirrors in the same outline and each edit has to reach both.
        Item("U")->InsertMirror(0, other->GetRootItem());
    }
    const std::string twice = "T@0#1 Q@1#2 Q1@2#3 Q2@2#4 Q3@2#5 U@0#6 Q@1#7 Q1@2#8 Q2@2#9 Q3@2#10";
    ASSERT_EQ(Picture(), twice);

    q["Q2"]->GetTreeItem()->ShiftRight();
    EXPECT_EQ(Picture(), "T@0#1 Q@1#2 Q1@2#3 Q2@3#4 Q3@2#5 U@0#6 Q@1#7 Q1@2#8 Q2@3#9 Q3@2#10");
    q["Q3"]->GetTreeItem()->MoveUp();
    EXPECT_EQ(Picture(), "T@0#1 Q@1#2 Q3@2#3 Q1@2#4 Q2@3#5 U@0#6 Q@1#7 Q3@2#8 Q1@2#9 Q2@3#10");
    // Outdenting through the mirror is outdenting the master.
    CKTTreeItem* q2InU = Item("U")->GetChild(0)->GetChild(1)->GetChild(0);
    q2InU->ShiftLeft();
    EXPECT_EQ(Picture(other), "Q3@0#1 Q1@0#2 Q2@0#3");
    EXPECT_EQ(Picture(), "T@0#1 Q@1#2 Q3@2#3 Q1@2#4 Q2@2#5 U@0#6 Q@1#7 Q3@2#8 Q1@2#9 Q2@2#10");

    // Nothing inside an inserted project can be outdented out of it, nor can anything be
    // indented into it.
    CKTTask* added = AddNamed(tasks["T"], L"V");
    const std::string before = Picture();
    const int current = undo.GetCurrentVersion();
    // Q3 is at the top level of its own project; one level further out would be T, which belongs
    // to another outline.
    Item("T")->GetChild(0)->GetChild(0)->ShiftLeft();
    added->GetTreeItem()->ShiftRight();
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(undo.GetCurrentVersion(), current);

    // Five steps: the name of V, V itself, the outdent, the move up and the indent. The two
    // refused operations add none, otherwise the outline wouldn't get back to this picture.
    for (int step = 0; step < 5; ++step) {
        undo.Undo();
    }
    EXPECT_EQ(Picture(), twice);
}

TEST_F(OutlineTest, IndentingAnInsertedProjectMovesItsMirrorWhole) {
    tasks = Build(Root(), "T U");
    CKTProject* other = Projects().CreateProject();
    other->SetName(L"Q");
    Build(Root(other), "Q1 -Q11");
    tasks["U"]->InsertProject(0, other);
    CKTTreeItem* placed = Item("U")->GetChild(0);
    // A first child can't move up, so this changes nothing; the picture only confirms the starting
    // point.
    placed->MoveUp();
    EXPECT_EQ(Picture(), "T@0#1 U@0#2 Q@1#3 Q1@2#4 Q11@3#5");

    // Taken out under U and placed again after it, then back, with its whole subtree.
    placed->ShiftLeft();
    // Outdenting an inserted project doesn't move the mirror item: the old one dies and another is
    // made at the new place. A pointer held across the operation is therefore of no more use, and
    // the item is fetched afresh by its index below.
    EXPECT_TRUE(placed->IsDead());
    ASSERT_EQ(Picture(), "T@0#1 U@0#2 Q@0#3 Q1@1#4 Q11@2#5");
    Outline().GetRootItem()->GetChild(2)->ShiftRight();
    EXPECT_EQ(Picture(), "T@0#1 U@0#2 Q@1#3 Q1@2#4 Q11@3#5");
    // Still one place: the old mirror has been taken off the project's list, not just hidden from
    // the outline.
    EXPECT_EQ(other->GetTreeItemCount(), 1);
    EXPECT_TRUE(tasks["U"]->IsPhase());
    undo.Undo();
    EXPECT_EQ(Picture(), "T@0#1 U@0#2 Q@0#3 Q1@1#4 Q11@2#5");
    EXPECT_FALSE(tasks["U"]->IsPhase());
}

TEST_F(OutlineTest, MovesThatWouldBreakTheOutlineAreRefused) {
    tasks = Build(Root(), "A -A1 --A11 B");
    CKTProject* other = Projects().CreateProject();
    std::map<std::string, CKTTask*> q = Build(Root(other), "Q1");
    const std::string before = Picture();
    const int current = undo.GetCurrentVersion();
    CKTTreeItemManager& outline = Outline();
    {
        // The guard closes without any change made inside it, and the version compared below shows
        // that such an update leaves no undo step.
        CKTUpdateGuard update(*kernel);
        // The refused moves in turn: under its own descendant, under itself, into the outline of
        // another project, the root item, a null item and a null parent.
        EXPECT_EQ(outline.MoveItem(Item("A"), Item("A11"), 0), nullptr);
        EXPECT_EQ(outline.MoveItem(Item("A"), Item("A"), 0), nullptr);
        EXPECT_EQ(outline.MoveItem(Item("A1"), q["Q1"]->GetTreeItem(), 0), nullptr);
        EXPECT_EQ(outline.MoveItem(outline.GetRootItem(), Item("B"), 0), nullptr);
        EXPECT_EQ(outline.MoveItem(nullptr, Item("B"), 0), nullptr);
        EXPECT_EQ(outline.MoveItem(Item("B"), nullptr, 0), nullptr);
    }
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(undo.GetCurrentVersion(), current);

    // A move to another parent of the same outline places the item and renumbers.
    {
        CKTUpdateGuard update(*kernel);
        // In the same outline the item itself is moved and returned, so pointers to it stay good,
        // unlike with the mirror of a project.
        EXPECT_EQ(outline.MoveItem(Item("A11"), Item("B"), 0), Item("A11"));
    }
    EXPECT_EQ(Picture(), "A@0#1 A1@1#2 B@0#3 A11@1#4");
    // Being a phase follows from having children: B gains its first child and A1 loses its last.
    EXPECT_TRUE(tasks["B"]->IsPhase());
    EXPECT_FALSE(tasks["A1"]->IsPhase());
}

TEST_F(OutlineTest, ProjectsCannotBePlacedInsideThemselves) {
    tasks = Build(Root(), "T");
    CKTProject* q = Projects().CreateProject();
    CKTProject* r = Projects().CreateProject();
    std::map<std::string, CKTTask*> inQ = Build(Root(q), "Q1");
    std::map<std::string, CKTTask*> inR = Build(Root(r), "R1");
    ASSERT_NE(inQ["Q1"]->InsertProject(0, project), nullptr); // Q holds P
    ASSERT_NE(inR["R1"]->InsertProject(0, q), nullptr);       // R holds Q and so P
    const std::string before = Picture() + "|" + Picture(q) + "|" + Picture(r);
    const int current = undo.GetCurrentVersion();
    heard.Clear();

    // Each of these would put P inside itself: directly at T and at the root, through Q, which
    // holds P, and through R, which holds Q. The last two refusals are for a null project and a
    // null parent task.
    EXPECT_EQ(tasks["T"]->InsertProject(0, project), nullptr);
    EXPECT_EQ(Root()->InsertProject(0, project), nullptr);
    EXPECT_EQ(tasks["T"]->InsertProject(0, q), nullptr);
    EXPECT_EQ(tasks["T"]->InsertProject(0, r), nullptr);
    EXPECT_EQ(tasks["T"]->InsertProject(0, nullptr), nullptr);
    EXPECT_EQ(Tasks().InsertProject(nullptr, 0, q), nullptr);

    EXPECT_EQ(Picture() + "|" + Picture(q) + "|" + Picture(r), before);
    EXPECT_EQ(undo.GetCurrentVersion(), current);
    EXPECT_TRUE(heard.events.empty());

    // The other way round is fine, and a project may stand in two places.
    CKTProject* s = Projects().CreateProject();
    // An index below zero is accepted as well, not refused.
    EXPECT_NE(tasks["T"]->InsertProject(-4, s), nullptr);
    // The task manager refuses a second copy in R (R holds Q's copy of P); the outline can.
    EXPECT_EQ(inR["R1"]->InsertProject(99, s), nullptr);
    {
        CKTUpdateGuard update(*kernel);
        EXPECT_NE(inR["R1"]->GetTreeItem()->InsertMirror(99, s->GetRootItem()), nullptr);
    }
    // In P, in Q's copy of P, in R's copy of that, and in R itself.
    EXPECT_EQ(s->GetTreeItemCount(), 4);
}

TEST_F(OutlineTest, MirrorBindingKeepsOneMasterPerMirror) {
    tasks = Build(Root(), "T");
    CKTProject* other = Projects().CreateProject();
    Build(Root(other), "Q1");
    tasks["T"]->InsertProject(0, other);
    CKTTreeItem* root = other->GetRootItem();
    CKTTreeItem* mirror = Item("T")->GetChild(0);
    // The binding calls below work on bare items, so they run inside an update that is cancelled
    // at the end rather than kept.
    CKTUpdateGuard update(*kernel);
    CKTTreeItemManager::ObjectSet added;
    // Index 9 is past the end; the item lands after the one existing child, at index 1. With no
    // master given it starts out as a master of its own.
    CKTTreeItem* loose = Outline().CreateChild(Item("T"), 9, nullptr, added);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetIndexInParent(), 1);

    // Binding to a mirror binds to its master, and shows the master's task.
    loose->SetMaster(mirror);
    // Binding never makes a chain: a mirror given as master is replaced by that mirror's own
    // master, so one step always leads to the real item.
    EXPECT_EQ(loose->GetMaster(), root);
    EXPECT_EQ(loose->GetTask(), Root(other));
    EXPECT_EQ(root->GetMirrorCount(), 2);
    // The item is already in the list, and adding it again must not count it twice.
    root->AddMirror(loose);
    EXPECT_EQ(root->GetMirrorCount(), 2);
    // A master cannot become a mirror, of itself or anything else.
    root->SetMaster(mirror);
    EXPECT_TRUE(root->IsMaster());
    EXPECT_EQ(root->GetMirrorCount(), 2);
    loose->SetMaster(nullptr);
    EXPECT_TRUE(loose->IsMaster());
    EXPECT_EQ(root->GetMirrorCount(), 1);
    // Takes back the loose item, which has no task of its own after its master was cleared.
    update.Cancel();
}

TEST_F(OutlineTest, OperationsOnDeletedItemsDoNothing) {
    tasks = Build(Root(), "A B -B1 C");
    CKTTreeItem* gone = Item("B");
    CKTTreeItem* goneChild = Item("B1");
    Root()->DeleteChild(1);
    ASSERT_TRUE(gone->IsDead());
    const std::string before = Picture();
    const int current = undo.GetCurrentVersion();
    heard.Clear();
    // Deleting B took B1 with it. Both pointers can still be used for calls, but they answer as
    // empty items: no object, project, parent or children.
    for (CKTTreeItem* item : {gone, goneChild}) {
        item->ShiftRight();
        item->ShiftLeft();
        item->MoveUp();
        item->MoveDown();
        item->DeleteChild(0);
        item->Delete();
        EXPECT_EQ(item->InsertChild(0), nullptr);
        EXPECT_EQ(item->GetObject(), nullptr);
        EXPECT_EQ(item->GetProject(), nullptr);
        EXPECT_EQ(item->GetParent(), nullptr);
        EXPECT_EQ(item->GetChildCount(), 0);
    }
    {
        CKTUpdateGuard update(*kernel);
        // A dead item is refused both as the item to move and as the new parent.
        EXPECT_EQ(Outline().MoveItem(gone, Item("C"), 0), nullptr);
        EXPECT_EQ(Outline().MoveItem(Item("C"), gone, 0), nullptr);
    }
    EXPECT_EQ(Picture(), before);
    EXPECT_EQ(undo.GetCurrentVersion(), current);
    EXPECT_TRUE(heard.events.empty());
}

// Deleting the first of many tasks numbers every item after it anew; undoing and redoing it
// puts back the records that change made and reports those alone, not every item whose number
// moved, and the numbers are right again.
TEST_F(OutlineTest, UndoOfAChangeAtTheTopReportsWhatItPutBackNotEveryNumberThatMoved) {
    struct Reported : ISUUndoManagerListener {
        using ISUUndoManagerListener::ISUUndoManagerListener;
        // Undo and redo go through the same count, which starts from zero on each call, so a test
        // reads the figure for the latest step alone.
        void OnUndo(const SUChangeList& changes) override { Count(changes); }
        void OnRedo(const SUChangeList& changes) override { Count(changes); }
        void Count(const SUChangeList& changes) {
            items = 0;
            for (const auto& [kind, object] : changes) {
                // The change list holds objects of several kinds; the cast counts those that are
                // outline items.
                items += dynamic_cast<CKTTreeItem*>(object) != nullptr ? 1 : 0;
            }
        }
        int items = -1;
    } reported(&undo);
    std::string names;
    for (int i = 0; i < 300; ++i) {
        names += "T" + std::to_string(i) + " ";
    }
    tasks = Build(Root(), names);
    const std::string whole = Picture();
    Tasks().DeleteTask(tasks["T0"]);
    // T299 is the 300th of 300 tasks, so it goes from number 300 to 299, as do the other 298 below
    // T0 by one each. The limit of 5 reported items lies far under that, so a list of all
    // renumbered items would fail.
    EXPECT_EQ(Item("T299")->GetTreePos(), 299);
    undo.Undo();
    EXPECT_LT(reported.items, 5);
    EXPECT_EQ(Picture(), whole);
    EXPECT_EQ(Item("T299")->GetTreePos(), 300);
    undo.Redo();
    EXPECT_LT(reported.items, 5);
    EXPECT_EQ(Item("T299")->GetTreePos(), 299);
}

// Random outline changes, several of them in one update at times, and undo and redo of them,
// on a plan holding a placed project: after each step every item is numbered in pre-order, and
// the numbers announced are exactly those an update changed, each with its previous number, in
// pre-order; undo and redo announce none.
TEST_F(OutlineTest, NumberingFromTheFirstChangeAnnouncesWhatChangedInPreOrder) {
    tasks = Build(Root(), "A -A1 -A2 --A21 B -B1 C D -D1 -D2 E");
    CKTProject* placed = Projects().CreateProject();
    Build(Root(placed), "X -X1 Y");
    ASSERT_NE(Tasks().InsertProject(tasks["D"], 1, placed), nullptr);
    // The generator has a fixed seed, so a failing step can be reached again by running the test
    // once more.
    std::mt19937 random(7);
    auto pick = [&random](const std::vector<CKTTreeItem*>& items) {
        // The list must not be empty: size() - 1 is unsigned and would wrap to a huge upper bound.
        return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
    };
    for (int step = 0; step < 120; ++step) {
        // The numbers before the step, by item. An item not in the map was made during the step,
        // and its previous number is expected to be -1.
        std::map<CKTTreeItem*, LONG> before;
        for (CKTTreeItem* item : PreOrder()) {
            before[item] = item->GetTreePos();
        }
        heard.Clear();
        const int restore = std::uniform_int_distribution<int>(0, 5)(random);
        // When the draw asks for undo or redo but there is nothing to take back or repeat, the
        // step makes changes instead.
        const bool restored = (restore == 0 && undo.CanUndo()) || (restore == 1 && undo.CanRedo());
        if (restored && restore == 0) {
            undo.Undo();
        } else if (restored) {
            undo.Redo();
        } else {
            CKTUpdateGuard update(*kernel);
            const int changes = std::uniform_int_distribution<int>(1, 3)(random);
            for (int c = 0; c < changes; ++c) {
                // Walked anew for each change, since the one before may have deleted items or made
                // others.
                const std::vector<CKTTreeItem*> items = PreOrder();
                // A pick inside the placed project is traded for its master, so the edit is made
                // in the project it belongs to and comes back to this outline through the mirror.
                CKTTreeItem* item = pick(items)->GetMasterOrSelf();
                switch (std::uniform_int_distribution<int>(0, 6)(random)) {
                case 0:
                    Add(item->GetTask(), std::uniform_int_distribution<int>(0, 2)(random));
                    break;
                case 1:
                    Add(item->GetTask());
                    break;
                case 2:
                    // Deletes only while more than 12 items stand, to keep the outline from
                    // running dry; it starts with 15, eleven tasks and four mirrors.
                    if (items.size() > 12) {
                        Tasks().DeleteTask(item->GetTask());
                    }
                    break;
                case 3:
                    item->ShiftRight();
                    break;
                case 4:
                    item->ShiftLeft();
                    break;
                case 5:
                    item->MoveUp();
                    break;
                default:
                    item->MoveDown();
                    break;
                }
            }
        }
        const std::vector<CKTTreeItem*> items = PreOrder();
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < items.size(); ++i) {
            ASSERT_EQ(items[i]->GetTreePos(), static_cast<LONG>(i + 1)) << "step " << step;
            auto known = before.find(items[i]);
            const LONG previous = known != before.end() ? known->second : -1;
            // An item that had number 4 and now has 5 is expected as its id and ":4". The list
            // grows in pre-order, so comparing it checks the order of the announcements too. After
            // undo or redo it stays empty.
            if (!restored && previous != items[i]->GetTreePos()) {
                expected.push_back(std::to_string(items[i]->GetId()) + ":" +
                                   std::to_string(previous));
            }
        }
        ASSERT_EQ(AnnouncedNumbers(), expected) << "step " << step;
    }
}

namespace {

// Who hears the changed numbers while the outline changes at random.
enum class Hearing { Nobody, Always, NowAndThen };

// Takes over the outline helpers and adds the parameter, which decides in which steps the event
// listener is attached.
class OutlineNumberingTest : public OutlineTest, public testing::WithParamInterface<Hearing> {};

} // namespace

// Random outline changes on a plan of phases, several of them in different places in one update
// at times, subtrees deleted and moved, undo and redo of up to three steps at once. After each
// step every item's number is its place in a count in pre-order, asked for at once or only some
// steps later, and whenever a listener hears changed numbers they are announced exactly as they
// changed, with the numbers the items had before.
TEST_P(OutlineNumberingTest, NumbersAreThoseOfACountInPreOrderHeardOrNot) {
    // The fixture's listener is attached from the start; it is taken off here so that each step
    // can decide for itself.
    kernel->GetClientEventManager()->RemoveListener(&heard);
    std::string plan;
    for (int phase = 0; phase < 8; ++phase) {
        plan += "P" + std::to_string(phase) + " ";
        for (int task = 0; task < 6; ++task) {
            plan += "-P" + std::to_string(phase) + "T" + std::to_string(task) + " ";
        }
        // The two dashes put this item under the last task of the phase, giving three levels. Each
        // phase has 8 items, so the plan has 64, and the placed project adds 4 mirrors.
        plan += "--P" + std::to_string(phase) + "S ";
    }
    tasks = Build(Root(), plan);
    CKTProject* placed = Projects().CreateProject();
    Build(Root(placed), "X -X1 Y");
    ASSERT_NE(Tasks().InsertProject(tasks["P5"], 2, placed), nullptr);
    // Without this, the undo steps below could go back past the building of the plan and take out
    // the placed project.
    undo.DiscardHistory();
    // Each parameter has its own sequence, with seeds 11, 12 and 13.
    std::mt19937 random(static_cast<unsigned>(GetParam()) + 11);
    // The upper bound is included: upTo(2) gives 0, 1 or 2.
    auto upTo = [&random](int most) { return std::uniform_int_distribution<int>(0, most)(random); };
    // The order after the previous step. An item's place in this list is the number it had, known
    // without calling GetTreePos, so the test can leave numbers unasked for several steps and
    // still know what they were.
    std::vector<CKTTreeItem*> counted = PreOrder();
    for (int step = 0; step < 400; ++step) {
        const bool hearing =
            GetParam() == Hearing::Always || (GetParam() == Hearing::NowAndThen && upTo(2) == 0);
        if (hearing) {
            kernel->GetClientEventManager()->AddListener(&heard);
        }
        heard.Clear();
        const int action = upTo(7);
        const bool restored = (action == 0 && undo.CanUndo()) || (action == 1 && undo.CanRedo());
        // One to three steps back or forward. The first is known to be possible; the later ones
        // are checked again because the history may run out.
        for (int times = upTo(2); restored && times >= 0; --times) {
            if (action == 0 && undo.CanUndo()) {
                undo.Undo();
            } else if (action == 1 && undo.CanRedo()) {
                undo.Redo();
            }
        }
        if (!restored) {
            CKTUpdateGuard update(*kernel);
            // Between one and four changes in the same update.
            for (int c = upTo(3); c >= 0; --c) {
                const std::vector<CKTTreeItem*> items = PreOrder();
                CKTTreeItem* item =
                    items[static_cast<std::size_t>(upTo(static_cast<int>(items.size()) - 1))]
                        ->GetMasterOrSelf();
                CKTTreeItem* other =
                    items[static_cast<std::size_t>(upTo(static_cast<int>(items.size()) - 1))]
                        ->GetMasterOrSelf();
                switch (upTo(7)) {
                case 0:
                    Add(item->GetTask(), upTo(item->GetChildCount()));
                    break;
                case 1:
                    // Adds a first child that gets a child of its own at once, so a new item
                    // becomes a parent within the update that made it.
                    Add(Add(item->GetTask(), 0));
                    break;
                case 2:
                    if (items.size() > 40) {
                        Tasks().DeleteTask(item->GetTask());
                    }
                    break;
                case 3:
                    item->ShiftRight();
                    break;
                case 4:
                    item->ShiftLeft();
                    break;
                case 5:
                    if (upTo(1) == 0) {
                        item->MoveUp();
                    } else {
                        item->MoveDown();
                    }
                    break;
                default:
                    // The two picks are independent, so the target may be the item itself,
                    // something below it or an item of the placed project's own outline. Such
                    // moves are refused with null and change nothing, so the result isn't looked
                    // at.
                    Outline().MoveItem(item, other, upTo(other->GetChildCount()));
                    break;
                }
            }
        }
        if (hearing) {
            kernel->GetClientEventManager()->RemoveListener(&heard);
        }
        const std::vector<CKTTreeItem*> items = PreOrder();
        if (hearing) {
            std::map<CKTTreeItem*, LONG> before;
            for (std::size_t i = 0; i < counted.size(); ++i) {
                // With listeners attached only now and then, the previous number is still the one
                // from the step before, even if nobody heard or asked for it then.
                before[counted[i]] = static_cast<LONG>(i + 1);
            }
            std::vector<std::string> expected;
            // After undo or redo the loop doesn't run, so the expected list is empty: restored
            // numbers are not announced.
            for (std::size_t i = 0; i < items.size() && !restored; ++i) {
                auto known = before.find(items[i]);
                const LONG previous = known != before.end() ? known->second : -1;
                if (previous != static_cast<LONG>(i + 1)) {
                    expected.push_back(std::to_string(items[i]->GetId()) + ":" +
                                       std::to_string(previous));
                }
            }
            // Compared before any number is asked for below, so the announcements can't owe
            // anything to those calls.
            ASSERT_EQ(AnnouncedNumbers(), expected) << "step " << step;
        }
        counted = items;
        // Every number now and then; otherwise a few, so that most wait through several changes.
        const bool all = upTo(5) == 0;
        // About one step in six asks for all numbers; the others ask for three picked at random,
        // which may repeat.
        for (int i = 0; i < (all ? static_cast<int>(items.size()) : 3); ++i) {
            const std::size_t at =
                all ? static_cast<std::size_t>(i)
                    : static_cast<std::size_t>(upTo(static_cast<int>(items.size()) - 1));
            ASSERT_EQ(items[at]->GetTreePos(), static_cast<LONG>(at + 1)) << "step " << step;
        }
    }
    // At the end every number is asked for, including those that the last steps left unread.
    for (std::size_t i = 0; i < counted.size(); ++i) {
        ASSERT_EQ(counted[i]->GetTreePos(), static_cast<LONG>(i + 1));
    }
}

INSTANTIATE_TEST_SUITE_P(, OutlineNumberingTest,
                         testing::Values(Hearing::Nobody, Hearing::Always, Hearing::NowAndThen));
