/*
 * Exercises how resources are assigned to tasks, from creation through changes, deletion and
 * streaming, against a real kernel and undo history. Each test starts from a fresh fixture whose
 * recording listener on the kernel bus logs flush marks and event kinds as text, so a test can
 * tell a silent refusal from a change. Changes go through the manager or an assignment's setters,
 * then the walks, the log and the undo versions are compared with what should follow. Tests that
 * look at events clear the log just before the step they measure, because set-up steps log too.
 * The random test takes the walk over the whole list as its yardstick for the filtered walks.
 */
#include "ProjectFixture.h"

#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernelMemoryStream.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTUpdateGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace kerneltest;

namespace {

// NaN compares unequal to every number, itself included, so a plain comparison with the present
// units would take it for a change. The tests expect it to be refused, both as an argument and on
// a stream.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

using Assignments = std::vector<IKTAssignment*>;

// Takes the iterator by value, so a walk kept in a case table is not used up by listing it. A walk
// that is done from the start gives an empty vector.
Assignments List(IteratorT<IKTAssignment*> it) {
    Assignments assignments;
    for (; !it.IsDone(); ++it) {
        assignments.push_back(it.GetCurrent());
    }
    return assignments;
}

// Two tasks and two resources in one project; the kernel bus is recorded.
class AssignmentManagerTest : public ProjectFixture {
protected:
    // First is made before Second, and the deletion test counts on that when it removes child 0 of
    // the root. The listener joins last, so events delivered while the tasks and resources are
    // made do not reach the log.
    AssignmentManagerTest() {
        first = AddNamed(Root(), L"First");
        second = AddNamed(Root(), L"Second");
        ann = kernel->GetResourceManager()->CreateResource(false);
        bo = kernel->GetResourceManager()->CreateResource(false);
        KernelBus().AddListener(&kernelListener);
    }

    CKTAssignmentManager& Manager() { return *kernel->GetAssignmentManager(); }
    // Compares whole entries, so the text of one kind never counts as part of a longer one.
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(log.begin(), log.end(), entry));
    }
    // Builds the entry the listener logs for an event: its name, a colon and the number of the
    // kind. The "K" here must stay the same as the name given to kernelListener, or every count by
    // kind would be 0.
    static std::string Kind(CKTKernelEventEnum kind) { return "K:" + std::to_string(kind); }

    CKTTask* first = nullptr;
    CKTTask* second = nullptr;
    CKTResource* ann = nullptr;
    CKTResource* bo = nullptr;
    // Declared before the listener, which writes into it: members are built in this order and
    // destroyed in reverse, so the log outlives its writer.
    std::vector<std::string> log;
    CRecordingListener kernelListener{"K", log};
};

} // namespace

// Listeners hear of a new assignment when the bracket closes, so they see it complete; the
// pair is assigned once, whatever units a second Assign brings.
TEST_F(AssignmentManagerTest, AssignAnnouncesACompleteAssignmentOncePerPair) {
    IKTAssignment* heard = nullptr;
    IKTTask* heardTask = nullptr;
    IKTResource* heardResource = nullptr;
    double heardUnits = 0;
    kernelListener.onEvent = [&](const CEvent<CKTKernelEventEnum>& event) {
        if (const auto* add = dynamic_cast<const CKTKernelEventAssignmentAdd*>(&event)) {
            heard = add->GetAssignment();
            // Read inside the callback on purpose. Reading after Assign returns would only show
            // the final state, not that the assignment was already complete when the listener
            // heard of it.
            heardTask = heard->GetTask();
            heardResource = heard->GetResource();
            heardUnits = heard->GetUse();
        }
    };
    CKTAssignment* assignment = Manager().Assign(ann, first, 50);
    ASSERT_NE(assignment, nullptr);
    EXPECT_EQ(heard, assignment);
    EXPECT_EQ(heardTask, first);
    EXPECT_EQ(heardResource, ann);
    EXPECT_EQ(heardUnits, 50);
    // The later calls assign other pairs, which would run the callback again and replace what was
    // heard.
    kernelListener.onEvent = nullptr;
    EXPECT_EQ(assignment->GetClassId(), kt_cid_assignment);

    log.clear();
    EXPECT_EQ(Manager().Assign(ann, first, 80), assignment);
    EXPECT_EQ(assignment->GetUse(), 50);
    EXPECT_TRUE(log.empty());
    // Sharing only the resource or only the task is not the same pair, so these two calls make new
    // assignments: 1 + 2 = 3 in the list.
    EXPECT_NE(Manager().Assign(ann, second, 80), assignment);
    EXPECT_NE(Manager().Assign(bo, first, 80), assignment);
    EXPECT_EQ(List(Manager().GetAssignments()).size(), 3U);
}

// Arguments that are not live kernel resources and tasks, and units that are not a number,
// give null and change nothing.
TEST_F(AssignmentManagerTest, AssignRefusesWhatItCannotAssign) {
    // A deleted resource is still a non-null pointer, so a null check alone would let it through;
    // Assign has to notice that it is no longer alive.
    CKTResource* gone = kernel->GetResourceManager()->CreateResource(false);
    kernel->GetResourceManager()->DeleteResource(gone);
    // Taken after the set-up above, whose creation and deletion are undo steps of their own.
    const int newest = undo.GetNewestVersion();
    log.clear();
    EXPECT_EQ(Manager().Assign(nullptr, first, 50), nullptr);
    EXPECT_EQ(Manager().Assign(ann, nullptr, 50), nullptr);
    EXPECT_EQ(Manager().Assign(gone, first, 50), nullptr);
    EXPECT_EQ(Manager().Assign(ann, first, kNaN), nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(undo.GetNewestVersion(), newest);
    EXPECT_TRUE(Manager().GetAssignments().IsDone());
}

// Unassigning announces what the assignment joined and is undone in one step; a pair without
// an assignment opens no bracket.
TEST_F(AssignmentManagerTest, UnassignAnnouncesWhatWasJoinedAndUndoBringsItBack) {
    CKTAssignment* assignment = Manager().Assign(ann, first, 50);
    const CKTKernelEventAssignmentDel* heard = nullptr;
    std::unique_ptr<CEvent<CKTKernelEventEnum>> copy;
    kernelListener.onEvent = [&](const CEvent<CKTKernelEventEnum>& event) {
        if (event.GetType() == keAssignmentDel) {
            // The event belongs to the bus and is gone once the flush ends, so the checks below
            // need a copy of their own. The type test above makes the cast in the next line valid.
            copy = event.Clone();
            heard = static_cast<const CKTKernelEventAssignmentDel*>(copy.get());
        }
    };
    Manager().Unassign(ann, first);
    ASSERT_NE(heard, nullptr);
    // The assignment is dead by the time these run, so the task, resource and units are taken from
    // the event and not from the assignment.
    EXPECT_EQ(heard->GetAssignment(), assignment);
    EXPECT_EQ(heard->GetTask(), first);
    EXPECT_EQ(heard->GetResource(), ann);
    EXPECT_EQ(heard->GetUnits(), 50);
    EXPECT_TRUE(assignment->IsDead());
    EXPECT_TRUE(Manager().GetAssignments().IsDone());

    log.clear();
    // A pair already unassigned, a pair never assigned and a null resource. Not even a FlushBegin
    // may be logged, and because none of them adds an undo step, the single Undo below still
    // reaches the real deletion.
    Manager().Unassign(ann, first);
    Manager().Unassign(bo, second);
    Manager().Unassign(nullptr, first);
    EXPECT_TRUE(log.empty());

    undo.Undo();
    EXPECT_EQ(List(Manager().GetAssignments()), Assignments{assignment});
    EXPECT_EQ(assignment->GetUse(), 50);
}

// Each setter brackets itself, fires its kind with the new value first, and is one undo step.
TEST_F(AssignmentManagerTest, SettersFireNewAndOldValuesAndUndoRestoresTheRecord) {
    CKTAssignment* assignment = Manager().Assign(ann, first, 50);
    struct Case {
        const char* what;
        std::function<void(CKTAssignment&)> change;
        CKTKernelEventEnum kind;
        std::function<bool(const CEvent<CKTKernelEventEnum>&)> payload;
    } cases[] = {
        {"units", [](CKTAssignment& a) { a.SetUse(75); }, keAssignmentUpdateUse,
         [](const CEvent<CKTKernelEventEnum>& e) {
             const auto& use = static_cast<const CKTKernelEventAssignmentUpdateUse&>(e);
             return use.GetNewUnits() == 75 && use.GetOldUnits() == 50;
         }},
        {"resource", [&](CKTAssignment& a) { a.SetResource(bo); }, keAssignmentUpdateResource,
         [&](const CEvent<CKTKernelEventEnum>& e) {
             const auto& res = static_cast<const CKTKernelEventAssignmentUpdateResource&>(e);
             return res.GetNewResource() == bo && res.GetOldResource() == ann;
         }},
        {"task", [&](CKTAssignment& a) { a.SetTask(second); }, keAssignmentUpdateTask,
         [&](const CEvent<CKTKernelEventEnum>& e) {
             const auto& task = static_cast<const CKTKernelEventAssignmentUpdateTask&>(e);
             return task.GetNewTask() == second && task.GetOldTask() == first;
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from the same record, ann on first at 50 units, which is why the
        // payload checks can name fixed old values.
        const CKTAssignmentProp before = assignment->GetRecord();
        bool payloadRight = false;
        kernelListener.onEvent = [&](const CEvent<CKTKernelEventEnum>& event) {
            if (event.GetType() == c.kind) {
                payloadRight = c.payload(event);
            }
        };
        log.clear();
        c.change(*assignment);
        const CKTAssignmentProp after = assignment->GetRecord();
        EXPECT_FALSE(after == before) << c.what;
        EXPECT_EQ(Count(Kind(c.kind)), 1) << c.what;
        EXPECT_TRUE(payloadRight) << c.what;
        undo.Undo();
        EXPECT_TRUE(assignment->GetRecord() == before) << c.what;
        undo.Redo();
        EXPECT_TRUE(assignment->GetRecord() == after) << c.what;
        // Leaves the change undone for the next case. Without it the task case would start with bo
        // as the resource, and the unchanged values tried after the loop would be real changes.
        undo.Undo();
    }

    // Unchanged and refused values: no bracket at all.
    const int newest = undo.GetNewestVersion();
    log.clear();
    assignment->SetUse(50);
    assignment->SetUse(kNaN);
    assignment->SetResource(ann);
    assignment->SetResource(nullptr);
    assignment->SetTask(first);
    assignment->SetTask(nullptr);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(undo.GetNewestVersion(), newest);
}

// Filtered walks visit only their task's or resource's assignments, in list order either way.
TEST_F(AssignmentManagerTest, WalksByTaskAndResourceFollowTheListOrder) {
    // The assignment on second sits between the two on first, so a walk by first has to skip the
    // middle entry and still keep the order: entries 1 and 3 forwards, 3 and 1 backwards.
    CKTAssignment* annFirst = Manager().Assign(ann, first, 10);
    CKTAssignment* boSecond = Manager().Assign(bo, second, 20);
    CKTAssignment* boFirst = Manager().Assign(bo, first, 30);
    CKTResource* idle = kernel->GetResourceManager()->CreateResource(false);
    struct Case {
        const char* what;
        IteratorT<IKTAssignment*> walk;
        Assignments expected;
    } cases[] = {
        {"all", Manager().GetAssignments(), {annFirst, boSecond, boFirst}},
        {"all reversed", Manager().GetAssignmentsReverse(), {boFirst, boSecond, annFirst}},
        {"first", Manager().GetAssignmentsByTask(first), {annFirst, boFirst}},
        {"first reversed", Manager().GetAssignmentsByTaskReverse(first), {boFirst, annFirst}},
        {"second", Manager().GetAssignmentsByTask(second), {boSecond}},
        {"root", Manager().GetAssignmentsByTask(Root()), {}},
        {"no task", Manager().GetAssignmentsByTask(nullptr), {}},
        {"bo", Manager().GetAssignmentsByResource(bo), {boSecond, boFirst}},
        {"bo reversed", Manager().GetAssignmentsByResourceReverse(bo), {boFirst, boSecond}},
        {"idle", Manager().GetAssignmentsByResource(idle), {}},
        {"idle reversed", Manager().GetAssignmentsByResourceReverse(idle), {}},
    };
    for (Case& c : cases) {
        EXPECT_EQ(List(c.walk), c.expected) << c.what;
    }
    // Both bo and first have two assignments, so matching only one side of the pair could return
    // the wrong one.
    EXPECT_EQ(Manager().FindAssignment(bo, first), boFirst);
    EXPECT_EQ(Manager().FindAssignment(idle, first), nullptr);
}

// The walk by task reads an index that is only ever added to: an assignment moved to another
// task, deleted, or brought back by undo and redo is found exactly where it stands now.
TEST_F(AssignmentManagerTest, WalkByTaskFollowsMovesDeletionsUndoAndRedo) {
    CKTAssignment* annFirst = Manager().Assign(ann, first, 10);
    CKTAssignment* boFirst = Manager().Assign(bo, first, 20);
    auto check = [&](const char* step, const Assignments& onFirst, const Assignments& onSecond) {
        EXPECT_EQ(List(Manager().GetAssignmentsByTask(first)), onFirst) << step;
        EXPECT_EQ(List(Manager().GetAssignmentsByTask(second)), onSecond) << step;
        Assignments reversed(onSecond.rbegin(), onSecond.rend());
        EXPECT_EQ(List(Manager().GetAssignmentsByTaskReverse(second)), reversed) << step;
    };
    // Annfirst now has an entry under both tasks in the index, so the walk by first must leave out
    // the old one.
    annFirst->SetTask(second);
    check("moved", {boFirst}, {annFirst});
    Manager().Unassign(bo, first);
    check("deleted", {}, {annFirst});
    undo.Undo();
    check("deletion undone", {boFirst}, {annFirst});
    undo.Undo();
    // Annfirst comes back ahead of boFirst although it returned later: the order is that of the
    // manager's list, not that of arrival at the task.
    check("move undone", {annFirst, boFirst}, {});
    undo.Redo();
    check("move redone", {boFirst}, {annFirst});
}

// The walks by task, resource and project read indexes the manager keeps beside its list. Random
// assignments, moves, deletions of tasks and resources, placed projects, cancelled groups, undo
// and redo: after every step each walk, either way, yields exactly what filtering the whole
// list yields.
TEST_F(AssignmentManagerTest, IndexedWalksAgreeWithTheListThroughRandomChanges) {
    // Four seeds of 120 rounds make 480 rounds with about one change each, so a depth of 1000 lets
    // a run of undos go far back.
    undo.SetDepth(1000);
    CKTResourceManager& resourceManager = *kernel->GetResourceManager();
    CKTProject* placed = Projects().CreateProject();
    Build(Root(placed), "p1 p2 -p21");
    Build(Root(), "a -a1 -a2 b c");
    // Undo never goes back past the set-up, so the two projects stay.
    undo.DiscardHistory();
    const std::vector<CKTProject*> projects = {project, placed};
    // The resources alive now; one whose creation was undone and forgotten is freed.
    auto aliveResources = [&] {
        std::vector<CKTResource*> alive;
        for (IteratorT<IKTResource*> it = resourceManager.GetResources(); !it.IsDone(); ++it) {
            alive.push_back(dynamic_cast<CKTResource*>(it.GetCurrent()));
        }
        return alive;
    };
    auto check = [&](const char* what, IteratorT<IKTAssignment*> walk,
                     IteratorT<IKTAssignment*> reverse,
                     const std::function<bool(IKTAssignment*)>& wanted) {
        // The expected answer is worked out from the full list at each call, so the check needs no
        // model of what the random steps did. It does rest on GetAssignments itself being right,
        // which other tests cover with fixed lists.
        Assignments expected;
        for (IKTAssignment* assignment : List(Manager().GetAssignments())) {
            if (wanted(assignment)) {
                expected.push_back(assignment);
            }
        }
        EXPECT_EQ(List(std::move(walk)), expected) << what;
        std::reverse(expected.begin(), expected.end());
        EXPECT_EQ(List(std::move(reverse)), expected) << what << " reversed";
    };
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed * 104729);
        // Takes the raw engine output modulo n, because the standard fixes what mt19937 yields but
        // not what its distributions yield; a failing seed and round can thus be replayed
        // elsewhere. Here n must not be 0, hence the empty checks before picking a resource or an
        // assignment.
        auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
        for (int round = 0; round < 120; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            const std::vector<CKTTask*> tasks = AliveTasks();
            CKTTask* task = tasks[pick(tasks.size())];
            const std::vector<CKTResource*> resources = aliveResources();
            CKTResource* resource = resources.empty() ? nullptr : resources[pick(resources.size())];
            const Assignments all = List(Manager().GetAssignments());
            auto* some =
                all.empty() ? nullptr : dynamic_cast<CKTAssignment*>(all[pick(all.size())]);
            CKTTreeItem* item = task->GetTreeItem();
            // Two of the ten values assign (0 and 1) and two reach the default (8 and 9), so
            // assigning and stepping through history each come up in about a fifth of the rounds.
            switch (pick(10)) {
            case 0:
            case 1:
                // Units run from 0 to 190 in tens. The resource may be null when none is alive,
                // which Assign refuses without a change.
                Manager().Assign(resource, task, 10.0 * static_cast<double>(pick(20)));
                break;
            case 2:
                if (some != nullptr) {
                    pick(2) == 0 ? some->SetTask(task) : some->SetResource(resource);
                }
                break;
            case 3:
                if (some != nullptr) {
                    Manager().DeleteAssignment(some);
                }
                break;
            case 4:
                // A root has no parent and cannot be deleted this way, so it gets a child instead.
                // This also keeps the list of live tasks from running empty, which the pick above
                // needs.
                if (item != nullptr && item->GetParent() != nullptr) {
                    item->GetParent()->GetTask()->DeleteChild(item->GetIndexInParent());
                } else {
                    Add(task, 0);
                }
                break;
            case 5:
                // One draw in three deletes and the rest create, so resources do not die out. With
                // none alive the round creates one whatever was drawn.
                if (pick(3) == 0 && resource != nullptr) {
                    resourceManager.DeleteResource(resource);
                } else {
                    resourceManager.CreateResource(false);
                }
                break;
            case 6:
                // The result is left unchecked: the task may belong to the placed project itself,
                // and the walks must agree with the list whether or not the project goes in.
                task->InsertProject(0, placed);
                break;
            case 7: {
                // Changes in one update, some taken back by a cancelled group.
                CKTUpdateGuard update(*kernel);
                Manager().Assign(resource, task, 5);
                {
                    CKTUpdateGuard cancelled(*kernel);
                    Manager().Assign(resource, Add(task, 0), 7);
                    if (some != nullptr) {
                        some->SetResource(resource);
                    }
                    // Takes back the new task, its assignment at 7 units and the change to some.
                    // The assignment at 5 units was made in the outer update and is not part of
                    // this group.
                    cancelled.Cancel();
                }
                break;
            }
            default:
                pick(2) == 0 ? undo.Undo() : undo.Redo();
                break;
            }
            for (CKTTask* t : AliveTasks()) {
                check("task", Manager().GetAssignmentsByTask(t),
                      Manager().GetAssignmentsByTaskReverse(t),
                      [t](IKTAssignment* a) { return a->GetTask() == t; });
            }
            for (CKTResource* r : aliveResources()) {
                check("resource", Manager().GetAssignmentsByResource(r),
                      Manager().GetAssignmentsByResourceReverse(r),
                      [r](IKTAssignment* a) { return a->GetResource() == r; });
            }
            for (CKTProject* p : projects) {
                for (bool inserted : {false, true}) {
                    check(inserted ? "project with inserted" : "project",
                          Manager().GetAssignmentsByProject(p, inserted),
                          Manager().GetAssignmentsByProjectReverse(p, inserted),
                          [p, inserted](IKTAssignment* a) {
                              // A task belongs to p when it has a tree item there. If that is the
                              // task's own item, it counts in both modes; if it is another one, a
                              // mirror, it counts only when inserted projects are asked for.
                              auto* t = dynamic_cast<CKTTask*>(a->GetTask());
                              CKTTreeItem* found = t != nullptr ? t->FindTreeItem(p) : nullptr;
                              return found != nullptr && (inserted || found == t->GetTreeItem());
                          });
                }
            }
            // Stops at the first bad round, since a broken index would fail again in the rounds
            // after it and bury the seed and round that matter.
            if (HasFailure()) {
                return;
            }
        }
    }
}

// Deleting a task or a resource deletes its assignments while the kernel bus is flushed, so one
// undo step restores them all with their units.
TEST_F(AssignmentManagerTest, DeletingATaskOrResourceDeletesItsAssignmentsInTheSameStep) {
    CKTAssignment* annFirst = Manager().Assign(ann, first, 10);
    CKTAssignment* boFirst = Manager().Assign(bo, first, 30);
    CKTAssignment* annSecond = Manager().Assign(ann, second, 20);
    struct Case {
        const char* what;
        std::function<void()> remove;
        Assignments left;
    } cases[] = {
        {"task", [&] { Root()->DeleteChild(0); }, {annSecond}},
        {"resource", [&] { kernel->GetResourceManager()->DeleteResource(ann); }, {boFirst}},
    };
    for (const Case& c : cases) {
        // Read anew for each case, because the Undo at the end of the previous one moves the
        // current version back.
        const int current = undo.GetCurrentVersion();
        log.clear();
        c.remove();
        EXPECT_EQ(List(Manager().GetAssignments()), c.left) << c.what;
        // Each case hits two of the three assignments: deleting first takes annFirst and boFirst,
        // deleting ann takes annFirst and annSecond. Both deletions must arrive within one flush
        // and one version.
        EXPECT_EQ(Count(Kind(keAssignmentDel)), 2) << c.what;
        EXPECT_EQ(Count("K:FlushBegin"), 1) << c.what;
        EXPECT_EQ(undo.GetCurrentVersion(), current + 1) << c.what;

        undo.Undo();
        EXPECT_EQ(List(Manager().GetAssignments()), (Assignments{annFirst, boFirst, annSecond}))
            << c.what;
        EXPECT_EQ(annFirst->GetUse(), 10) << c.what;
        EXPECT_EQ(boFirst->GetUse(), 30) << c.what;
    }
}

// A project placed under a task of another project shows its tasks there through mirrors: the
// walk by project counts them only when asked to.
TEST_F(AssignmentManagerTest, WalkByProjectCountsInsertedProjectsOnlyWhenAsked) {
    CKTProject* inserted = Projects().CreateProject();
    CKTTask* insertedTask = AddNamed(Root(inserted), L"Inserted");
    // Without the placement the project would have no mirrors and the walks below would test
    // nothing, so the test stops here if it fails.
    ASSERT_NE(first->InsertProject(0, inserted), nullptr);
    CKTAssignment* own = Manager().Assign(ann, second, 10);
    CKTAssignment* viaMirror = Manager().Assign(ann, insertedTask, 20);

    EXPECT_EQ(List(Manager().GetAssignmentsByProject(project, false)), Assignments{own});
    EXPECT_EQ(List(Manager().GetAssignmentsByProject(project, true)),
              (Assignments{own, viaMirror}));
    EXPECT_EQ(List(Manager().GetAssignmentsByProjectReverse(project, true)),
              (Assignments{viaMirror, own}));
    // The same assignment is an ordinary one for the project that owns the task, so it shows up
    // there without asking for inserted projects.
    EXPECT_EQ(List(Manager().GetAssignmentsByProject(inserted, false)), Assignments{viaMirror});
    EXPECT_TRUE(Manager().GetAssignmentsByProject(nullptr, true).IsDone());
}

// Task, resource and units on the wire; read back during a load, the references resolve.
TEST_F(AssignmentManagerTest, AssignmentRecordIsWrittenAndReadFieldByField) {
    CKTAssignment* assignment = Manager().Assign(ann, first, 62.5);
    CKTKernelMemoryStream written;
    assignment->Write(written);
    CKTKernelMemoryStream expected;
    // Fixes the order of the fields: task id, resource id, then units. Changing it would make
    // existing streams unreadable.
    expected.WriteLong(first->GetId());
    expected.WriteLong(ann->GetId());
    expected.WriteDouble(62.5);
    EXPECT_EQ(written.GetBytes(), expected.GetBytes());

    CKTUpdateGuard update(*kernel);
    // The record holds ids, so the pointers are looked at only after EndLoad has reported that the
    // references resolved.
    Objects().BeginLoad();
    auto* read = static_cast<CKTAssignment*>(Objects().GetObject(kt_cid_assignment));
    read->Read(written);
    EXPECT_TRUE(Objects().EndLoad());
    // As a load does once every reference is resolved.
    EXPECT_TRUE(read->EndRead(written));
    EXPECT_FALSE(written.IsFailed());
    EXPECT_TRUE(written.IsAtEnd());
    EXPECT_TRUE(read->GetRecord() == assignment->GetRecord());
    EXPECT_EQ(read->GetTask(), first);
    EXPECT_EQ(read->GetResource(), ann);
    // Reading does not go through Assign, so the rule of one assignment per pair is not applied:
    // both now join ann and first, and the walk gives them in list order.
    EXPECT_EQ(List(Manager().GetAssignmentsByTask(first)), (Assignments{assignment, read}));

    // A record cut short, or with units that are not a number, fails and changes nothing.
    const CKTAssignmentProp before = read->GetRecord();
    const std::vector<std::uint8_t>& bytes = expected.GetBytes();
    // Tries every length from 0 to one byte short of the full record. The longer cuts still hold
    // both ids complete, so this also shows that a field read before the failure is not kept.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        CKTKernelMemoryStream cut({bytes.begin(), bytes.begin() + static_cast<long>(length)},
                                  IKTKernelStreamBase::kModeFile);
        read->Read(cut);
        EXPECT_TRUE(cut.IsFailed()) << length;
        EXPECT_TRUE(read->GetRecord() == before) << length;
    }
    CKTKernelMemoryStream notANumber;
    // Second and bo differ from the present task and resource, so a record taken over in part,
    // before the units are found bad, would show in the comparison below.
    notANumber.WriteLong(second->GetId());
    notANumber.WriteLong(bo->GetId());
    notANumber.WriteDouble(kNaN);
    read->Read(notANumber);
    EXPECT_TRUE(notANumber.IsFailed());
    EXPECT_TRUE(read->GetRecord() == before);
}

// The manager's record is empty; a version 1 stream carries a list that is read and dropped.
TEST_F(AssignmentManagerTest, ManagerRecordIsEmptyAndOldListsAreDropped) {
    CKTKernelMemoryStream written;
    Manager().Write(written);
    EXPECT_TRUE(written.GetBytes().empty());
    CKTKernelMemoryStream old;
    // A count of 2 and then two values; the stream being at its end afterwards shows that the
    // count was followed.
    old.WriteLong(2);
    old.WriteLong(7);
    old.WriteLong(8);
    // Has to come before Read, since the version decides whether a list is expected at all.
    old.SetVersion(1);
    Manager().Read(old);
    EXPECT_FALSE(old.IsFailed());
    EXPECT_TRUE(old.IsAtEnd());
}

// What an assignment costs its task: a worker per rate unit of the task's duration, a material
// in all; nothing for other types.
TEST_F(AssignmentManagerTest, CostRateFollowsTheResourceType) {
    struct Case {
        EKTResourceType type;
        double rate;
        double units;
        double costRate;
    } cases[] = {
        {krtWorker, 200, 50, 100},
        {krtMaterial, 3, 10, 30},
        {static_cast<EKTResourceType>(4), 3, 10, 0},
    };
    CKTAssignment* assignment = Manager().Assign(ann, first, 0);
    for (const Case& c : cases) {
        // Type and rate are set after the assignment was made, so GetCostRate must follow the
        // resource as it is now. Worker units are a percentage: 200 * 50 / 100 = 100. Material
        // units are a plain quantity: 3 * 10 = 30. The type cast from 4 is neither, so the same 3
        // and 10 give 0.
        ann->SetType(c.type);
        ann->SetStdRate(c.rate);
        assignment->SetUse(c.units);
        EXPECT_DOUBLE_EQ(assignment->GetCostRate(), c.costRate) << c.type;
    }
}
