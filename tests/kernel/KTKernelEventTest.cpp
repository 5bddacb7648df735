/*
 * Checks the event kinds of the kernel, the data each fired event carries and the way a kernel bus
 * passes copies to a client bus. One part compares the kind test with an independently written
 * table of parents, for every pair of kinds. Another runs a list of cases, each pairing a Fire
 * call with a payload check that is applied first to the queued event and then to its copy. The
 * remaining tests cover copies of link lists and a listener that fires again while the client bus
 * is flushing.
 */
#include "kernel/KTKernelEventManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <type_traits>
#include <vector>

namespace {

// Makes a distinct, non-null pointer from a small number: 1 gives address 16, 2 gives 32. No
// object lives there, so the result may be stored, passed on and compared, but must not be
// dereferenced. The cases therefore hold only while the events do nothing more with these
// pointers.
template <class T> T* Fake(std::uintptr_t n) {
    return reinterpret_cast<T*>(n * 16);
}

using Kinds = std::set<int>;

// The kinds each kind also counts as, written out from the family table; every kind not
// listed counts only as itself (and 0).
const std::vector<std::pair<int, Kinds>> kParents = {
    {keResourceUpdate, {keResource}},
    {keResourceUpdateStdCost, {keResourceUpdate, keResource}},
    {keResourceUpdateType, {keResourceUpdate, keResource}},
    {keResourceUpdateCostAccrual, {keResourceUpdate, keResource}},
    {keAssignmentUpdate, {keAssignment}},
    {keAssignmentUpdateTask, {keAssignmentUpdate, keAssignment}},
    {keAssignmentUpdateResource, {keAssignmentUpdate, keAssignment}},
    {keAssignmentUpdateUse, {keAssignmentUpdate, keAssignment}},
    {keLinkUpdateFrom, {keLinkUpdate}},
    {keLinkUpdateTo, {keLinkUpdate}},
    {keLinkUpdateLag, {keLinkUpdate}},
    {keLinkUpdateType, {keLinkUpdate}},
    {keTaskAdd, {keTask}},
    {keTaskDel, {keTask}},
    {keTaskUpdate, {keTask}},
    {keCalendarMSAdd, {keCalendarMS}},
    {keCalendarMSUpdate, {keCalendarMS}},
    {keProjectAdd, {keProject}},
    {keProjectDel, {keProject}},
    {keProjectUpdate, {keProject}},
    {keProjectUpdateStartDate, {keProjectUpdate, keProject}},
    {keProjectUpdateFinishDate, {keProjectUpdate, keProject}},
    {keProjectUpdateName, {keProjectUpdate, keProject}},
    {keProjectUpdateAutor, {keProjectUpdate, keProject}},
    {keProjectUpdateCompany, {keProjectUpdate, keProject}},
};

// Builds the full set of kinds that a kind counts as, starting with 0 and the kind itself. For
// keResourceUpdateType the table adds keResourceUpdate and keResource, giving four entries;
// keResourceAdd is in neither the ranges nor the table and keeps two.
Kinds ExpectedKinds(int kind) {
    Kinds kinds = {0, kind};
    // These two range checks rely on the order of the enum: a new task update kind must lie
    // between these bounds, or it will be expected to count only as itself.
    if (kind >= keTaskUpdateName && kind <= keTaskUpdateDeadline) {
        kinds.insert({keTaskUpdate, keTask});
    }
    // The family kind keTreeItem is the only parent here, since tree items have no separate update
    // level between the family and the single events.
    if (kind >= keTreeItemAdd && kind <= keTreeItemLinksForAddTreeItems) {
        kinds.insert(keTreeItem);
    }
    // The table lists all ancestors of a kind, not just the nearest one, so a single pass is
    // enough and no parent has to be looked up in turn.
    for (const auto& [member, parents] : kParents) {
        if (member == kind) {
            kinds.insert(parents.begin(), parents.end());
        }
    }
    return kinds;
}

// One Fire operation: what it fires, and a check of the payload that must hold for the event
// and for its copy on the client bus.
struct FireCase {
    // The kind the fired event and its copy must both report; it is also what the test collects to
    // count the different kinds covered.
    int kind;
    // Returns the event the bus has queued, as a plain pointer that the caller must not delete.
    std::function<CKTKernelEventBase*(CKTKernelEventManager&)> fire;
    // Takes the common base type so that the same check can run on the original and on the
    // client's copy.
    std::function<bool(const CEvent<CKTKernelEventEnum>&)> payload;
};

// The cast is to a reference, so an event of the wrong class throws std::bad_cast instead of
// giving null. A payload check thus tests the class of the event as well as its values.
template <class E> const E& As(const CEvent<CKTKernelEventEnum>& event) {
    return dynamic_cast<const E&>(event);
}

// Lists one case for each Fire operation. Old and new values, and the two ends of a link, are
// given different arguments, so an event that swaps them fails its check. A new Fire operation
// needs a case here and a higher expected number of kinds in the test that runs the list.
std::vector<FireCase> AllFireCases() {
    // Each fake has its own number, so no two of these pointers compare equal, even across types.
    auto* task = Fake<IKTTask>(1);
    auto* task2 = Fake<IKTTask>(2);
    auto* res = Fake<IKTResource>(3);
    auto* res2 = Fake<IKTResource>(4);
    auto* asg = Fake<IKTAssignment>(5);
    auto* link = Fake<IKTLink>(6);
    auto* cal = Fake<IKTCalendarMS>(7);
    auto* prj = Fake<IKTProject>(8);
    auto* item = Fake<IKTTreeItem>(9);
    auto* item2 = Fake<IKTTreeItem>(10);
    auto* obj = Fake<IKTObject>(11);
    // For events fired without an argument, where the kind is all there is to check.
    const auto none = [](const CEvent<CKTKernelEventEnum>&) { return true; };
    // Casts to the family class, so one check serves the add, delete and update events of tasks
    // alike.
    const auto isTask = [task](const CEvent<CKTKernelEventEnum>& e) {
        return As<CKTKernelEventTask>(e).GetTask() == task;
    };
    const auto isRes = [res](const CEvent<CKTKernelEventEnum>& e) {
        return As<CKTKernelEventResource>(e).GetResource() == res;
    };
    const auto isPrj = [prj](const CEvent<CKTKernelEventEnum>& e) {
        return As<CKTKernelEventProject>(e).GetProject() == prj;
    };
    // Serves the tree item events that carry nothing but the item; those with more data have their
    // own check below.
    const auto isItem = [item](const CEvent<CKTKernelEventEnum>& e) {
        return As<CKTKernelEventTreeItem>(e).GetTreeItem() == item;
    };
    using M = CKTKernelEventManager;
    // The lambdas capture the pointers by value, so the cases stay usable after this function has
    // returned.
    std::vector<FireCase> cases = {
        {keUpdateBackPlanning, [](M& m) { return m.FireUpdateBackPlanning(); }, none},
        {keUpdateHourPerDay, [](M& m) { return m.FireUpdateHourPerDay(); }, none},
        {keUpdateHourPerWeek, [](M& m) { return m.FireUpdateHourPerWeek(); }, none},
        {keUpdateDaysPerMonth, [](M& m) { return m.FireUpdateDaysPerMonth(); }, none},
        {keResourceAdd, [=](M& m) { return m.FireResourceAdd(res); }, isRes},
        {keResourceDel, [=](M& m) { return m.FireResourceDel(res); }, isRes},
        {keResourceUpdate, [=](M& m) { return m.FireResourceUpdate(res); }, isRes},
        {keResourceUpdateStdCost, [=](M& m) { return m.FireResourceUpdateStdCost(res); }, isRes},
        {keResourceUpdateType, [=](M& m) { return m.FireResourceUpdateType(res); }, isRes},
        {keResourceUpdateCostAccrual, [=](M& m) { return m.FireResourceUpdateCostAccrual(res); },
         isRes},
        {keAssignmentAdd, [=](M& m) { return m.FireAssignmentAdd(asg); },
         [=](const CEvent<CKTKernelEventEnum>& e) {
             return As<CKTKernelEventAssignment>(e).GetAssignment() == asg;
         }},
        {keAssignmentDel, [=](M& m) { return m.FireAssignmentDel(asg, task, res, 150.0); },
         [=](const CEvent<CKTKernelEventEnum>& e) {
             const auto& d = As<CKTKernelEventAssignmentDel>(e);
             // The deleted assignment's task, resource and units travel in the event itself, so
             // all four arguments are compared.
             return d.GetAssignment() == asg && d.GetTask() == task && d.GetResource() == res &&
                    d.GetUnits() == 150.0;
         }},
        {keAssignmentUpdateTask, [=](M& m) { return m.FireAssignmentUpdateTask(asg, task2, task); },
         [=](const CEvent<CKTKernelEventEnum>& e) {
             const auto& d = As<CKTKernelEventAssignmentUpdateTask>(e);
             // The assignment updates take the new value before the old one: task2 is passed first
             // and must come back as the new task.
             return d.GetNewTask() == task2 && d.GetOldTask() == task;
         }},
        {keAssignmentUpdateResource,
         [=](M& m) { return m.FireAssignmentUpdateResource(asg, res2, res); },
         [=](const CEvent<CKTKernelEventEnum>& e) {
             const auto& d = As<CKTKernelEventAssignmentUpdateResource>(e);
             return d.GetNewResource() == res2 && d.GetOldResource() == res;
         }},
        {keAssignmentUpdateUse, [=](M& m) { return m.FireAssignmentUpdateUse(asg, 50.0, 100.0); },
         [=](const CEvent<CKTKernelEventEnum>& e) {
             const auto& d = As<CKTKernelEventAssignmentUpdateUse>(e);
             // New before old again: the call says units went from 100 to 50.
             return d.GetNewUnits() == 50.0 && d.GetOldUnits() == 100.0;
         }},
        {keLinkAdd, [=](M& m) { return m.FireLinkAdd(link); },
         [=](const CEvent<CKTKernelEventEnum>& e) {
             return As<CKTKernelEventLink>(e).GetLink() == link;
         }},
        {keLinkDel, [=](M& m) { return m.FireLinkDel(link, task, task2); },
         [=](const CEvent<CKTKernelEventEnum>& e) {
             const auto& d = As<CKTKernelEventLinkDel>(e);
             // The event records both ends of the link next to the link pointer, in the order
             // from, to.
             return d.GetLink() == link && d.GetFrom() == task && d.GetTo() == task2;
         }},
        {keLinkUpdateFrom, [=](M& m) { return m.FireLinkUpdateFrom(link, task, task2); },
         [=](const CEvent<CKTKernelEventEnum>& e) {
             const auto& d = As<CKTKernelEventLinkUpdateFrom>(e);
             // Link updates take the old value first, the reverse of the assignment updates above.
             // Mixing up the two orders compiles without complaint, since both arguments have the
             // same type.
             return d.GetOldFrom() == task && d.GetNewFrom() == task2;
         }},
        {keLinkUpdateTo, [=](M& m) { return m.FireLinkUpdateTo(link, task, task2); },
         [=](const CEvent<CKTKernelEventEnum>& e) {
             const auto& d = As<CKTKernelEventLinkUpdateTo>(e);
             return d.GetOldTo() == task && d.GetNewTo() == task2;
         }},
        {keLinkUpdateLag, [=](M& m) { return m.FireLinkUpdateLag(link, 0.5, -2.0); },
         [=](const CEvent<CKTKernelEventEnum>& e) {
             const auto& d = As<CKTKernelEventLinkUpdateLag>(e);
             // A fraction and a negative number show that a lag keeps both its sign and its
             // decimals; both values are exact in binary, so comparing with == is sound.
             return d.GetOldLag() == 0.5 && d.GetNewLag() == -2.0;
         }},
        {keLinkUpdateType,
         [=](M& m) {
             // The two numbers only need to differ; the check reads back the same numbers, so
             // their meaning as link types plays no part.
             return m.FireLinkUpdateType(link, static_cast<EKTLinkType>(2),
                                         static_cast<EKTLinkType>(7));
         },
         [=](const CEvent<CKTKernelEventEnum>& e) {
             const auto& d = As<CKTKernelEventLinkUpdateType>(e);
             return d.GetOldType() == 2 && d.GetNewType() == 7;
         }},
        {keTaskAdd, [=](M& m) { return m.FireTaskAdd(task); }, isTask},
        {keTaskDel, [=](M& m) { return m.FireTaskDel(task); }, isTask},
        {keTaskUpdateName, [=](M& m) { return m.FireTaskUpdateName(task); }, isTask},
        {keTaskUpdateNote, [=](M& m) { return m.FireTaskUpdateNote(task); }, isTask},
        {keTaskUpdateStartDate, [=](M& m) { return m.FireTaskUpdateStartDate(task); }, isTask},
        {keTaskUpdateFinishDate, [=](M& m) { return m.FireTaskUpdateFinishDate(task); }, isTask},
        {keTaskUpdateDuration, [=](M& m) { return m.FireTaskUpdateDuration(task); }, isTask},
        {keTaskUpdateDesignStartDate, [=](M& m) { return m.FireTaskUpdateDesignStartDate(task); },
         isTask},
        {keTaskUpdateDesignFinishDate, [=](M& m) { return m.FireTaskUpdateDesignFinishDate(task); },
         isTask},
        {keTaskUpdateDesignDuration, [=](M& m) { return m.FireTaskUpdateDesignDuration(task); },
         isTask},
        {keTaskUpdateComplete, [=](M& m) { return m.FireTaskUpdateComplete(task); }, isTask},
        {keTaskUpdateCost, [=](M& m) { return m.FireTaskUpdateCost(task); }, isTask},
        {keTaskUpdateBaseCost, [=](M& m) { return m.FireTaskUpdateBaseCost(task); }, isTask},
        {keTaskUpdateSetMiletone, [=](M& m) { return m.FireTaskUpdateSetMiletone(task); }, isTask},
        {keTaskUpdateResetMiletone, [=](M& m) { return m.FireTaskUpdateResetMiletone(task); },
         isTask},
        {keTaskUpdateDeadline, [=](M& m) { return m.FireTaskUpdateDeadline(task); }, isTask},
        {keCalendarMSAdd, [=](M& m) { return m.FireCalendarMSAdd(cal); },
         [=](const CEvent<CKTKernelEventEnum>& e) {
             return As<CKTKernelEventCalendarMS>(e).GetCalendar() == cal;
         }},
        {keCalendarMSUpdate, [=](M& m) { return m.FireCalendarMSUpdate(cal); },
         [=](const CEvent<CKTKernelEventEnum>& e) {
             return As<CKTKernelEventCalendarMS>(e).GetCalendar() == cal;
         }},
        {keProjectAdd, [=](M& m) { return m.FireProjectAdd(prj); }, isPrj},
        {keProjectDel, [=](M& m) { return m.FireProjectDel(prj, 57); },
         [=](const CEvent<CKTKernelEventEnum>& e) {
             // The id is passed separately from the pointer, so the event can report it without
             // asking the project; here the pointer is a fake that could not be asked.
             return As<CKTKernelEventProjectDel>(e).GetProject() == prj &&
                    As<CKTKernelEventProjectDel>(e).GetProjectId() == 57;
         }},
        {keProjectUpdateStartDate, [=](M& m) { return m.FireProjectUpdateStartDate(prj); }, isPrj},
        {keProjectUpdateFinishDate, [=](M& m) { return m.FireProjectUpdateFinishDate(prj); },
         isPrj},
        {keProjectUpdateName, [=](M& m) { return m.FireProjectUpdateName(prj); }, isPrj},
        {keProjectUpdateAutor, [=](M& m) { return m.FireProjectUpdateAutor(prj); }, isPrj},
        {keProjectUpdateCompany, [=](M& m) { return m.FireProjectUpdateCompany(prj); }, isPrj},
        {keTreeItemAdd, [=](M& m) { return m.FireTreeItemAdd(item); }, isItem},
        {keTreeItemDel, [=](M& m) { return m.FireTreeItemDel(item, obj, item2); },
         [=](const CEvent<CKTKernelEventEnum>& e) {
             const auto& d = As<CKTKernelEventTreeItemDel>(e);
             return d.GetTreeItem() == item && d.GetObject() == obj && d.GetParent() == item2;
         }},
        {keTreeItemChangeParent,
         [=](M& m) { return m.FireTreeItemChangeParent(item, item2, nullptr); },
         [=](const CEvent<CKTKernelEventEnum>& e) {
             const auto& d = As<CKTKernelEventTreeItemChangeParent>(e);
             // The old parent comes first in the call. A null new parent is a legal value and must
             // come through as null.
             return d.GetOldParent() == item2 && d.GetNewParent() == nullptr;
         }},
        {keTreeItemMoveUp, [=](M& m) { return m.FireTreeItemMoveUp(item); }, isItem},
        {keTreeItemMoveDown, [=](M& m) { return m.FireTreeItemMoveDown(item); }, isItem},
        {keTreeItemShiftLeft, [=](M& m) { return m.FireTreeItemShiftLeft(item); }, isItem},
        {keTreeItemShiftRight, [=](M& m) { return m.FireTreeItemShiftRight(item); }, isItem},
        {keTreeItemChangeTreePos, [=](M& m) { return m.FireTreeItemChangeTreePos(item, 12); },
         [=](const CEvent<CKTKernelEventEnum>& e) {
             // The number passed is the position before the move, not the one the item has now.
             return As<CKTKernelEventTreeItemChangeTreePos>(e).GetPrevTreePos() == 12;
         }},
        {keTreeItemLinksForDelTreeItems,
         [](M& m) {
             return m.FireTreeItemLinksForDelTreeItems({4, 8, 15});
         },
         [](const CEvent<CKTKernelEventEnum>& e) {
             const auto& d = As<CKTKernelEventTreeItemLinksForDelTreeItems>(e);
             // The two link list events concern no single tree item, so their item is null and the
             // ids, in the order given, are the whole payload.
             return d.GetTreeItem() == nullptr && d.GetLinkIds() == std::vector<LONG>{4, 8, 15};
         }},
        {keTreeItemLinksForAddTreeItems,
         [](M& m) {
             return m.FireTreeItemLinksForAddTreeItems({16, 23});
         },
         [](const CEvent<CKTKernelEventEnum>& e) {
             const auto& d = As<CKTKernelEventTreeItemLinksForAddTreeItems>(e);
             return d.GetTreeItem() == nullptr && d.GetLinkIds() == std::vector<LONG>{16, 23};
         }},
    };
    return cases;
}

} // namespace

// The family classes of resources, assignments and links are never created; every other
// family and update class is.
static_assert(std::is_abstract_v<CKTKernelEventResource>);
static_assert(std::is_abstract_v<CKTKernelEventAssignment>);
static_assert(std::is_abstract_v<CKTKernelEventLink>);
static_assert(!std::is_abstract_v<CKTKernelEventTask>);
static_assert(!std::is_abstract_v<CKTKernelEventCalendarMS>);
static_assert(!std::is_abstract_v<CKTKernelEventProject>);
static_assert(!std::is_abstract_v<CKTKernelEventTreeItem>);
static_assert(!std::is_abstract_v<CKTKernelEventAssignmentUpdate>);
static_assert(!std::is_abstract_v<CKTKernelEventLinkUpdate>);
// Code that casts to the update class relies on this inheritance; if it is lost, the build stops
// here.
static_assert(std::is_base_of_v<CKTKernelEventTaskUpdate, CKTKernelEventTaskUpdateDeadline>);
static_assert(std::is_base_of_v<CKTKernelEventLinkUpdate, CKTKernelEventLinkUpdateLag>);

// Compares the kind test with the expected sets for every pair, so wrong matches are found as well
// as missing ones. For keLinkUpdateLag only 0, keLinkUpdate and the kind itself may match.
TEST(KTKernelEvent, KindTestFollowsTheFamilyTable) {
    // Starts at 1 because 0 is not a kind to test but the root that each kind counts as; the inner
    // loop does include 0.
    for (int kind = 1; kind <= keTreeItemLinksForAddTreeItems; ++kind) {
        const Kinds expected = ExpectedKinds(kind);
        for (int other = 0; other <= keTreeItemLinksForAddTreeItems; ++other) {
            EXPECT_EQ(KTKernelEventIsKindOf(static_cast<CKTKernelEventEnum>(kind),
                                            static_cast<CKTKernelEventEnum>(other)),
                      expected.count(other) != 0)
                << kind << " as " << other;
        }
    }
}

// Spells out the irregular answers by hand, without the table: adding a task counts as keTask, but
// adding a resource or deleting an assignment does not count as its family, and a link update does
// not count as keLink.
TEST(KTKernelEvent, FamilyMembershipEdgeCases) {
    struct Case {
        CKTKernelEventEnum kind, asKind;
        bool expected;
    } cases[] = {{keResourceAdd, keResource, false},         {keLinkUpdateLag, keLinkUpdate, true},
                 {keLinkUpdateLag, keLink, false},           {keTaskAdd, keTask, true},
                 {keTaskUpdateCost, keTask, true},           {keAssignmentDel, keAssignment, false},
                 {keAssignmentUpdateUse, keAssignment, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(KTKernelEventIsKindOf(c.kind, c.asKind), c.expected) << c.kind;
    }
}

TEST(KTKernelEvent, EveryFireOperationQueuesItsKindAndCopiesItToTheClientBus) {
    const std::vector<FireCase> cases = AllFireCases();
    Kinds fired;
    for (const FireCase& c : cases) {
        // Both buses are new for each case, so a batch of one holds just this event. The client is
        // declared first and therefore destroyed last, after the bus that points to it.
        CKTKernelEventManagerBase client;
        CKTKernelEventManager bus;
        bus.SetClientEventManager(&client);

        CKTKernelEventBase* event = c.fire(bus);

        // Stops the test at a null result, as the lines below dereference the event.
        ASSERT_NE(event, nullptr) << c.kind;
        fired.insert(c.kind);
        EXPECT_EQ(event->GetType(), c.kind);
        EXPECT_TRUE(event->IsKindOf(static_cast<CKTKernelEventEnum>(0)));
        EXPECT_TRUE(c.payload(*event)) << c.kind;
        // Must hold before front() is called, which is undefined on an empty batch.
        ASSERT_EQ(bus.GetOpenBatch().size(), 1u);
        // The returned pointer is the queued object itself, and the batch owns it.
        EXPECT_EQ(bus.GetOpenBatch().front().get(), event);
        ASSERT_EQ(client.GetOpenBatch().size(), 1u) << c.kind;
        const CEvent<CKTKernelEventEnum>& copy = *client.GetOpenBatch().front();
        // The client must get an object of its own, not a second pointer to the one owned by the
        // kernel bus.
        EXPECT_NE(&copy, event);
        EXPECT_EQ(copy.GetType(), c.kind);
        // Because the check casts to the concrete class, a copy cut down to a base class would
        // fail here even with the right kind.
        EXPECT_TRUE(c.payload(copy)) << c.kind;
    }
    // One Fire operation per kind that is ever created.
    EXPECT_EQ(fired.size(), 56u);
}

TEST(KTKernelEvent, CopyOfALinkListOwnsItsOwnList) {
    CKTKernelEventTreeItemLinksForDelTreeItems original({1, 2, 3});
    auto copy = original.Clone();
    const auto& list = dynamic_cast<CKTKernelEventTreeItemLinksForDelTreeItems&>(*copy);
    EXPECT_EQ(list.GetLinkIds(), original.GetLinkIds());
    // Equal contents at different addresses prove a deep copy. The list must not be empty for
    // this, since two empty vectors may both return null from data().
    EXPECT_NE(list.GetLinkIds().data(), original.GetLinkIds().data());
}

TEST(KTKernelEvent, KernelBusCopiesNothingWhileTheClientBusDrops) {
    CKTKernelEventManagerBase client;
    CKTKernelEventManager bus;
    bus.SetClientEventManager(&client);
    struct Firing : CKTKernelEventListenerBase {
        CKTKernelEventManager* bus = nullptr;
        void OnEvent(const CEvent<CKTKernelEventEnum>&) override {
            // Runs in the middle of the client's flush, so the kernel bus is asked to queue an
            // event while its client is still delivering.
            bus->FireTaskDel(Fake<IKTTask>(1));
        }
    } firing;
    firing.bus = &bus;
    client.AddListener(&firing);
    // Queues the event on the kernel bus and its copy on the client, which gives the flush below
    // something to deliver.
    bus.FireTaskAdd(Fake<IKTTask>(1));

    client.Flush();

    // The second event left no copy behind on the client; a copy made during the flush could set
    // off the listener again at the next one.
    EXPECT_TRUE(client.GetOpenBatch().empty());
    // The kernel bus still queued the second event, and it keeps the first because only the client
    // was flushed.
    ASSERT_EQ(bus.GetOpenBatch().size(), 2u);
    EXPECT_EQ(bus.GetOpenBatch().back()->GetType(), keTaskDel);
}
