/*
 * Runs one kernel through whole update brackets and checks what comes out when the outer one
 * closes: one undo group, a flush of the kernel bus in as many passes as its listeners cause, then
 * a single batch for the client. Both recording listeners write into one shared log, so it shows
 * the order between the two buses as well as the order within each. An entry is the listener's
 * letter followed by an event number or a batch or flush step. Tests that cancel, throw or run
 * away finish with a fresh bracket, which shows that nothing of the trouble stayed behind.
 */
#include "KernelFixture.h"

#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTDependencyManager.h"
#include "kernel/KTKernelEventManager.h"
#include "kernel/KTKernelProperty.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTProjectManager.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTaskManager.h"
#include "kernel/KTUpdateGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace kerneltest;

namespace {

using Log = std::vector<std::string>;

// The bus tests fire task events beside changes of test objects, which are no tasks: the
// events carry no task, and the kernel's own listeners (the task manager among them) pass
// such events over.
IKTTask* const kNoTask = nullptr;

class KernelTest : public KernelFixture {
protected:
    KernelTest() {
        KernelBus().AddListener(&kernelListener);
        kernel->GetClientEventManager()->AddListener(&clientListener);
    }

    // The kernel is idle, nothing is queued, and a fresh update still works end to end.
    void ExpectUsable() {
        EXPECT_EQ(kernel->GetUpdateNesting(), 0);
        EXPECT_FALSE(kernel->IsFlushing());
        EXPECT_FALSE(undo.IsInGroup());
        EXPECT_FALSE(KernelBus().IsDispatching());
        EXPECT_FALSE(ClientBus().IsDispatching());
        EXPECT_TRUE(KernelBus().GetOpenBatch().empty());
        EXPECT_TRUE(ClientBus().GetOpenBatch().empty());
        // A test may have left a handler that throws or fires again, so both are dropped before
        // the probe runs, and the log is emptied so that it holds the probe's entries alone.
        kernelListener.onEvent = nullptr;
        clientListener.onEvent = nullptr;
        log.clear();
        CTestKernelObject* probe = nullptr;
        {
            // The guard sits in its own block because the flush runs when it is destroyed; the log
            // is complete only after the closing brace.
            CKTUpdateGuard update(*kernel);
            probe = Create(7);
            KernelBus().FireTaskAdd(kNoTask);
        }
        // The whole log is compared, not just the probe's event: anything left queued by the test
        // would show as a further number or batch. The kernel bus ends its flush before the
        // client's begins.
        EXPECT_EQ(log, (Log{"K:FlushBegin", "K:BatchBegin", "K:28", "K:BatchEnd", "K:FlushEnd",
                            "C:FlushBegin", "C:BatchBegin", "C:28", "C:BatchEnd", "C:FlushEnd"}));
        EXPECT_EQ(probe->GetValue(), 7);
        EXPECT_TRUE(undo.CanUndo());
    }

    // Declared ahead of the listeners, which are handed it when they are built: members are
    // constructed in the order of their declaration.
    Log log;
    CRecordingListener kernelListener{"K", log};
    CRecordingListener clientListener{"C", log};
};

} // namespace

TEST_F(KernelTest, NestedBracketsMakeOneGroupAndOneFlushAtTheOuterEnd) {
    const int newestBefore = undo.GetNewestVersion();
    CTestKernelObject* first = nullptr;
    kernel->BeginUpdate();
    {
        // The second bracket, opened by a guard inside a plain BeginUpdate. Its end takes the
        // nesting from 2 to 1, so the event fired inside must still be unheard below.
        CKTUpdateGuard inner(*kernel);
        first = static_cast<CTestKernelObject*>(Objects().GetObject(kTestClass));
        first->SetValue(1);
        KernelBus().FireTaskAdd(kNoTask);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(kernel->GetUpdateNesting(), 1);
    CTestKernelObject* second = Create(2);
    kernel->EndUpdate();

    EXPECT_EQ(std::count(log.begin(), log.end(), "K:FlushBegin"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "C:FlushBegin"), 1);
    // Exactly one version more for two objects made at different depths; the single undo that
    // follows must therefore kill both.
    EXPECT_EQ(undo.GetNewestVersion(), newestBefore + 1);
    undo.Undo();
    EXPECT_TRUE(first->IsDead());
    EXPECT_TRUE(second->IsDead());
}

TEST_F(KernelTest, KernelListenersHearEachPassBeforeTheClientHearsEverythingOnce) {
    // The kernel listener answers the first event with another one, as a manager recalculating
    // a task would: it reaches kernel listeners in the next pass and the client in its one
    // batch, after what caused it.
    kernelListener.onEvent = [this](const CEvent<CKTKernelEventEnum>& event) {
        // Only the add event is answered. The date event this makes (41) gets no answer, so the
        // second pass queues nothing and the kernel bus comes to rest after two passes.
        if (event.GetType() == keTaskAdd) {
            KernelBus().FireTaskUpdateDesignStartDate(
                static_cast<const CKTKernelEventTask&>(event).GetTask());
        }
    };
    {
        CKTUpdateGuard update(*kernel);
        Create();
        KernelBus().FireTaskAdd(kNoTask);
        Create();
        KernelBus().FireTaskUpdateName(kNoTask);
    }
    EXPECT_EQ(log, (Log{"K:FlushBegin", "K:BatchBegin", "K:28", "K:36", "K:BatchEnd",
                        "K:BatchBegin", "K:41", "K:BatchEnd", "K:FlushEnd", "C:FlushBegin",
                        "C:BatchBegin", "C:28", "C:36", "C:41", "C:BatchEnd", "C:FlushEnd"}));
}

TEST_F(KernelTest, EventsFiredWhileTheClientHearsNeverReachTheClientAndWaitOnTheKernelBus) {
    CTestKernelObject* object = Create(1);
    clientListener.onEvent = [this, object](const CEvent<CKTKernelEventEnum>& event) {
        if (event.GetType() == keTaskAdd) {
            // Its brackets are ignored: the change joins the closing group.
            CKTUpdateGuard update(*kernel);
            object->SetValue(5);
            KernelBus().FireTaskUpdateNote(kNoTask);
        }
    };
    // Taken after the object was made, so that the difference counts only the group of the bracket
    // below.
    const int newestBefore = undo.GetNewestVersion();
    {
        CKTUpdateGuard update(*kernel);
        KernelBus().FireTaskAdd(kNoTask);
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "C:37"), 0);
    EXPECT_EQ(undo.GetNewestVersion(), newestBefore + 1);
    EXPECT_EQ(object->GetValue(), 5);
    ASSERT_EQ(KernelBus().GetOpenBatch().size(), 1u);

    clientListener.onEvent = nullptr;
    log.clear();
    { CKTUpdateGuard update(*kernel); }
    // Even an empty bracket flushes what was waiting: the kernel listeners hear the note event
    // (37) now, while the client is still not told of it.
    EXPECT_EQ(std::count(log.begin(), log.end(), "K:37"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "C:37"), 0);
}

TEST_F(KernelTest, ChangesMadeByKernelListenersJoinTheClosingGroup) {
    CTestKernelObject* source = Create(1);
    CTestKernelObject* derived = Create(10);
    // Runs while the outer bracket is being flushed. It fires no event of its own, so one pass is
    // enough, and its guard must not open a second undo group.
    kernelListener.onEvent = [&](const CEvent<CKTKernelEventEnum>&) {
        CKTUpdateGuard update(*kernel);
        derived->SetValue(*source->GetValue() * 10);
    };
    {
        CKTUpdateGuard update(*kernel);
        source->SetValue(2);
        KernelBus().FireTaskUpdateDuration(kNoTask);
    }
    // The source went from 1 to 2, so the listener stored 2 * 10 = 20. One undo then takes back
    // both values, which it could not if the derived change had a group of its own.
    EXPECT_EQ(derived->GetValue(), 20);
    undo.Undo();
    EXPECT_EQ(source->GetValue(), 1);
    EXPECT_EQ(derived->GetValue(), 10);
}

TEST_F(KernelTest, CancelAfterACreateLeavesNoTrace) {
    CTestKernelObject* existing = Create(1);
    const int newest = undo.GetNewestVersion();
    const int current = undo.GetCurrentVersion();
    log.clear();

    LONG id = -1;
    {
        CKTUpdateGuard update(*kernel);
        CTestKernelObject* created = Create(5);
        // The id is noted while the object exists, because the pointer must not be used once the
        // next update has removed the object.
        id = created->GetId();
        existing->SetValue(9);
        KernelBus().FireTaskAdd(kNoTask);
        // Cancelling takes effect at once, not at the end of the block: the created object is
        // already dead while the guard still stands. The guard's end must then flush nothing.
        update.Cancel();
        EXPECT_TRUE(created->IsDead());
    }

    EXPECT_TRUE(log.empty());
    EXPECT_EQ(existing->GetValue(), 1);
    EXPECT_EQ(undo.GetNewestVersion(), newest);
    EXPECT_EQ(undo.GetCurrentVersion(), current);
    // The next update's start removes the cancelled creation for good.
    ExpectUsable();
    EXPECT_EQ(Objects().FindById(id), nullptr);
}

TEST_F(KernelTest, ACallerThatThrowsThroughNestedGuardsLeavesTheKernelUsable) {
    CTestKernelObject* object = Create(1);
    log.clear();
    // The exception leaves through both guards, the inner destroyed before the outer. Neither may
    // treat this as a normal end: the value must return to 1 and the queued cost event must reach
    // no listener.
    auto failingChange = [&] {
        CKTUpdateGuard outer(*kernel);
        object->SetValue(2);
        CKTUpdateGuard inner(*kernel);
        KernelBus().FireTaskUpdateCost(kNoTask);
        throw std::runtime_error("half-made change");
    };

    EXPECT_THROW(failingChange(), std::runtime_error);

    EXPECT_TRUE(log.empty());
    EXPECT_EQ(object->GetValue(), 1);
    ExpectUsable();
}

// A listener that throws during the flush: the kernel is idle again before the exception
// reaches the caller. A kernel listener's failure withdraws the change (nobody outside heard
// of it); a client listener's failure keeps it (the model is complete).
TEST_F(KernelTest, AListenerThatThrowsDuringTheFlushLeavesTheKernelUsable) {
    // The value goes from 1 to 2 inside the bracket, so valueAfter tells the outcomes apart: 1
    // means the change was withdrawn, 2 that it was kept.
    struct Case {
        const char* who;
        bool kernelSide;
        int valueAfter;
    } cases[] = {{"kernel listener", true, 1}, {"client listener", false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        CTestKernelObject* object = Create(1);
        CRecordingListener& thrower = c.kernelSide ? kernelListener : clientListener;
        thrower.onEvent = [](const CEvent<CKTKernelEventEnum>&) {
            throw std::runtime_error("listener failed");
        };
        auto change = [&] {
            CKTUpdateGuard update(*kernel);
            object->SetValue(2);
            KernelBus().FireTaskUpdateComplete(kNoTask);
        };

        EXPECT_THROW(change(), std::runtime_error);

        EXPECT_EQ(object->GetValue(), c.valueAfter);
        // Also clears the throwing handler, so the second case starts with the kernel listener
        // behaving again and its failure can come only from the client side.
        ExpectUsable();
    }
}

// Calls without an open bracket must not be counted. If they were, the nesting would fall below
// zero and the next real bracket would open at the wrong depth.
TEST_F(KernelTest, UnbalancedEndAndCancelAreIgnored) {
    kernel->EndUpdate();
    kernel->CancelUpdate();
    kernel->EndUpdate();
    EXPECT_EQ(kernel->GetUpdateNesting(), 0);
    ExpectUsable();
}

TEST_F(KernelTest, KernelBusStopsAfterTaskCountPlusTenPasses) {
    // Lets test objects be made under the task class id, so that they count as tasks in the pass
    // limit without any real task being set up.
    RegisterTestClass(Objects(), kt_cid_task);
    for (int i = 0; i < 3; ++i) {
        Create(0, kt_cid_task);
    }
    // Three tasks plus ten gives 13.
    EXPECT_EQ(kernel->GetKernelPassLimit(), 13);
    // A listener that never settles: every event it hears makes another.
    kernelListener.onEvent = [this](const CEvent<CKTKernelEventEnum>&) {
        KernelBus().FireUpdateBackPlanning();
    };
    log.clear();
    {
        CKTUpdateGuard update(*kernel);
        KernelBus().FireUpdateBackPlanning();
    }
    // Each pass is one batch, so the batch starts count the passes. The event fired in the last
    // pass must be discarded, as the check that follows wants an empty queue.
    EXPECT_EQ(std::count(log.begin(), log.end(), "K:BatchBegin"), 13);
    ExpectUsable();
}

TEST_F(KernelTest, DefaultValuesAreEmptyUntilTheDocumentSetsThem) {
    CKTDefValues* values = kernel->GetDefValues();
    ASSERT_NE(values, nullptr);
    // Each call uses up a number, so asking twice gives two names. Project names count separately
    // and still begin at 1.
    EXPECT_EQ(values->GetDefaultTaskName(), L"Task 1");
    EXPECT_EQ(values->GetDefaultTaskName(), L"Task 2");
    EXPECT_EQ(values->GetDefaultProjectName(), L"Project 1");
    EXPECT_EQ(values->GetDefaultStartDate(), 45299.0);

    // The object fetched above is not fetched again: without the document's values the same object
    // must answer with empty names and a date of zero.
    kernel->SetDocDefValues(nullptr);
    EXPECT_EQ(values->GetDefaultTaskName(), L"");
    EXPECT_EQ(values->GetDefaultResourceName(), L"");
    EXPECT_EQ(values->GetDefaultStartDate(), 0.0);
}

TEST_F(KernelTest, ConstructionCannotBeUndoneAndAbsentManagersAreNull) {
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_NE(kernel->GetObjectManager(), nullptr);
    EXPECT_NE(kernel->GetKernelEventManager(), nullptr);
    EXPECT_EQ(kernel->GetClientEventManager(), &ClientBus());
    EXPECT_EQ(kernel->GetUndoManager(), &undo);
    // For the test class GetObject makes a new object, but for a manager's class id it must answer
    // the very manager that the kernel hands out.
    EXPECT_EQ(kernel->GetAssignmentManager(), Objects().GetObject(kt_cid_assignment_manager));
    EXPECT_EQ(kernel->GetResourceManager(), Objects().GetObject(kt_cid_resource_manager));
    EXPECT_EQ(static_cast<CKTObject*>(kernel->GetProjectManager()),
              Objects().GetObject(kt_cid_project_manager));
    EXPECT_EQ(static_cast<CKTObject*>(kernel->GetLinkManager()),
              Objects().GetObject(kt_cid_link_manager));
    EXPECT_EQ(static_cast<CKTObject*>(kernel->GetDependencyManager()),
              Objects().GetObject(kt_cid_dependency_manager));
    EXPECT_EQ(kernel->GetCalendarManager(), Objects().GetObject(kt_cid_calendar_manager));
    EXPECT_EQ(static_cast<CKTObject*>(kernel->GetTaskManager()),
              Objects().GetObject(kt_cid_task_manager));
    EXPECT_EQ(kernel->GetKernelProperty(), Objects().GetObject(kt_cid_kernel_property));
    // The kernel bus keeps what is fired while it dispatches and repeats; the client bus
    // drops and runs once.
    EXPECT_FALSE(KernelBus().GetDropWhileDispatching());
    EXPECT_TRUE(KernelBus().GetRepeat());
    EXPECT_TRUE(ClientBus().GetDropWhileDispatching());
    EXPECT_FALSE(ClientBus().GetRepeat());
}

TEST_F(KernelTest, DeletedObjectsRefuseChangesUntilUndoBringsThemBack) {
    CTestKernelObject* object = Create(3);
    Delete(object);
    // Kept to show below that marking a deleted object again does not move its deletion to a later
    // version.
    const int deletedIn = object->GetDeletedVersion();

    EXPECT_EQ(object->GetValue(), std::nullopt);
    {
        CKTUpdateGuard update(*kernel);
        EXPECT_FALSE(object->SetValue(4));
        object->MarkDeleted();
    }
    EXPECT_EQ(object->GetDeletedVersion(), deletedIn);
    // A deleted object stays findable by its id, and the same instance comes back with the undo.
    EXPECT_EQ(Objects().FindById(object->GetId()), object);

    // A single undo reaches the deletion, so the bracket in which both changes were refused left
    // no undo step of its own.
    undo.Undo();
    EXPECT_EQ(object->GetValue(), 3);
}
