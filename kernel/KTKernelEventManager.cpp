/*
 * Turns kernel changes into typed events and puts them on two buses. A Fire operation passes its
 * arguments to the local Fire template, which builds the event and calls Post. Post first gives
 * the client bus a copy, if that bus exists and accepts events, then hands the original to the
 * base class. The Fire operations do not ask for a flush, so listeners need not have run when they
 * return. Arguments are forwarded as given, so their order has to match the event's constructor.
 */
#include "kernel/KTKernelEventManager.h"

#include <utility>

namespace {

// Forwarding references let one template serve events without arguments, with plain pointers and
// with vectors that are moved in. It goes through the virtual Post of the bus, which is what
// produces the client copy; calling the base class Post from here would leave the client without
// the event.
template <class T, class... Args> T* Fire(CKTKernelEventManager& bus, Args&&... args) {
    // The downcast is unchecked. It holds because Post answers the very event it was given or
    // null, and null stays null through static_cast. If Post ever answered another event, such as
    // one already queued, the pointer would have the wrong type. The bus owns the event from here
    // on, so callers must not delete the result.
    return static_cast<T*>(bus.Post(std::make_unique<T>(std::forward<Args>(args)...), false));
}

} // namespace

// The answer concerns this bus alone: null says nothing about the client copy, which was posted
// earlier and may be queued even when the original is dropped. The copy is a separate object, so
// changing the returned event afterwards does not change what the client hears.
CEvent<CKTKernelEventEnum>*
CKTKernelEventManager::Post(std::unique_ptr<CEvent<CKTKernelEventEnum>> event, bool flushNow) {
    // The tests run left to right: without a client there is nowhere to copy to, a null event
    // cannot be cloned, and a client that refuses events spares the cost of a copy. Failing them
    // skips only the copy; the event, even a null one, still goes to the base class.
    if (m_client != nullptr && event != nullptr && m_client->IsAcceptingEvents()) {
        // The clone has to come before the move below, which empties the pointer. The copy is also
        // posted before the original because a flush in the base class may run listeners that fire
        // again, and their events would then reach the client ahead of this one. It is posted with
        // false even when flushNow is true, so flushing this bus does not ask the client to
        // deliver.
        m_client->Post(event->Clone(), false);
    }
    // The base class is named explicitly because a plain Post would be this override again and
    // recurse. The caller's flushNow is used only here.
    return CKTKernelEventManagerBase::Post(std::move(event), flushNow);
}

CKTKernelEventUpdateBackPlanning* CKTKernelEventManager::FireUpdateBackPlanning() {
    return Fire<CKTKernelEventUpdateBackPlanning>(*this);
}

CKTKernelEventUpdateHourPerDay* CKTKernelEventManager::FireUpdateHourPerDay() {
    return Fire<CKTKernelEventUpdateHourPerDay>(*this);
}

CKTKernelEventUpdateHourPerWeek* CKTKernelEventManager::FireUpdateHourPerWeek() {
    return Fire<CKTKernelEventUpdateHourPerWeek>(*this);
}

CKTKernelEventUpdateDaysPerMonth* CKTKernelEventManager::FireUpdateDaysPerMonth() {
    return Fire<CKTKernelEventUpdateDaysPerMonth>(*this);
}

CKTKernelEventResourceAdd* CKTKernelEventManager::FireResourceAdd(IKTResource* resource) {
    return Fire<CKTKernelEventResourceAdd>(*this, resource);
}

CKTKernelEventResourceDel* CKTKernelEventManager::FireResourceDel(IKTResource* resource) {
    return Fire<CKTKernelEventResourceDel>(*this, resource);
}

// Posts the general update class itself, unlike links and projects, whose general update classes
// have no Fire operation.
CKTKernelEventResourceUpdate* CKTKernelEventManager::FireResourceUpdate(IKTResource* resource) {
    return Fire<CKTKernelEventResourceUpdate>(*this, resource);
}

CKTKernelEventResourceUpdateStdCost*
CKTKernelEventManager::FireResourceUpdateStdCost(IKTResource* resource) {
    return Fire<CKTKernelEventResourceUpdateStdCost>(*this, resource);
}

CKTKernelEventResourceUpdateType*
CKTKernelEventManager::FireResourceUpdateType(IKTResource* resource) {
    return Fire<CKTKernelEventResourceUpdateType>(*this, resource);
}

CKTKernelEventResourceUpdateCostAccrual*
CKTKernelEventManager::FireResourceUpdateCostAccrual(IKTResource* resource) {
    return Fire<CKTKernelEventResourceUpdateCostAccrual>(*this, resource);
}

CKTKernelEventAssignmentAdd* CKTKernelEventManager::FireAssignmentAdd(IKTAssignment* assignment) {
    return Fire<CKTKernelEventAssignmentAdd>(*this, assignment);
}

// Task, resource and units come from the caller and are not read from the assignment here, so code
// that clears the assignment first has to save them beforehand.
CKTKernelEventAssignmentDel* CKTKernelEventManager::FireAssignmentDel(IKTAssignment* assignment,
                                                                      IKTTask* task,
                                                                      IKTResource* resource,
                                                                      double units) {
    return Fire<CKTKernelEventAssignmentDel>(*this, assignment, task, resource, units);
}

// New comes before old here and in the next two operations, the reverse of the link updates. Both
// are task pointers, so a swap compiles and reports the change backwards: moving from task A to
// task B is (assignment, B, A).
CKTKernelEventAssignmentUpdateTask*
CKTKernelEventManager::FireAssignmentUpdateTask(IKTAssignment* assignment, IKTTask* newTask,
                                                IKTTask* oldTask) {
    return Fire<CKTKernelEventAssignmentUpdateTask>(*this, assignment, newTask, oldTask);
}

CKTKernelEventAssignmentUpdateResource* CKTKernelEventManager::FireAssignmentUpdateResource(
    IKTAssignment* assignment, IKTResource* newResource, IKTResource* oldResource) {
    return Fire<CKTKernelEventAssignmentUpdateResource>(*this, assignment, newResource,
                                                        oldResource);
}

// Raising the units from 0.5 to 1.0 is (assignment, 1.0, 0.5).
CKTKernelEventAssignmentUpdateUse*
CKTKernelEventManager::FireAssignmentUpdateUse(IKTAssignment* assignment, double newUnits,
                                               double oldUnits) {
    return Fire<CKTKernelEventAssignmentUpdateUse>(*this, assignment, newUnits, oldUnits);
}

CKTKernelEventLinkAdd* CKTKernelEventManager::FireLinkAdd(IKTLink* link) {
    return Fire<CKTKernelEventLinkAdd>(*this, link);
}

CKTKernelEventLinkDel* CKTKernelEventManager::FireLinkDel(IKTLink* link, IKTTask* from,
                                                          IKTTask* to) {
    return Fire<CKTKernelEventLinkDel>(*this, link, from, to);
}

// Old comes before new in the link updates: replacing task A by task B is (link, A, B).
CKTKernelEventLinkUpdateFrom*
CKTKernelEventManager::FireLinkUpdateFrom(IKTLink* link, IKTTask* oldFrom, IKTTask* newFrom) {
    return Fire<CKTKernelEventLinkUpdateFrom>(*this, link, oldFrom, newFrom);
}

CKTKernelEventLinkUpdateTo* CKTKernelEventManager::FireLinkUpdateTo(IKTLink* link, IKTTask* oldTo,
                                                                    IKTTask* newTo) {
    return Fire<CKTKernelEventLinkUpdateTo>(*this, link, oldTo, newTo);
}

CKTKernelEventLinkUpdateLag* CKTKernelEventManager::FireLinkUpdateLag(IKTLink* link, double oldLag,
                                                                      double newLag) {
    return Fire<CKTKernelEventLinkUpdateLag>(*this, link, oldLag, newLag);
}

CKTKernelEventLinkUpdateType*
CKTKernelEventManager::FireLinkUpdateType(IKTLink* link, EKTLinkType oldType, EKTLinkType newType) {
    return Fire<CKTKernelEventLinkUpdateType>(*this, link, oldType, newType);
}

CKTKernelEventTaskAdd* CKTKernelEventManager::FireTaskAdd(IKTTask* task) {
    return Fire<CKTKernelEventTaskAdd>(*this, task);
}

CKTKernelEventTaskDel* CKTKernelEventManager::FireTaskDel(IKTTask* task) {
    return Fire<CKTKernelEventTaskDel>(*this, task);
}

// As in the other task updates, only the task is handed over: the kind tells what changed, and
// neither the old nor the new value is passed.
CKTKernelEventTaskUpdateName* CKTKernelEventManager::FireTaskUpdateName(IKTTask* task) {
    return Fire<CKTKernelEventTaskUpdateName>(*this, task);
}

CKTKernelEventTaskUpdateNote* CKTKernelEventManager::FireTaskUpdateNote(IKTTask* task) {
    return Fire<CKTKernelEventTaskUpdateNote>(*this, task);
}

CKTKernelEventTaskUpdateStartDate* CKTKernelEventManager::FireTaskUpdateStartDate(IKTTask* task) {
    return Fire<CKTKernelEventTaskUpdateStartDate>(*this, task);
}

CKTKernelEventTaskUpdateFinishDate* CKTKernelEventManager::FireTaskUpdateFinishDate(IKTTask* task) {
    return Fire<CKTKernelEventTaskUpdateFinishDate>(*this, task);
}

CKTKernelEventTaskUpdateDuration* CKTKernelEventManager::FireTaskUpdateDuration(IKTTask* task) {
    return Fire<CKTKernelEventTaskUpdateDuration>(*this, task);
}

CKTKernelEventTaskUpdateDesignStartDate*
CKTKernelEventManager::FireTaskUpdateDesignStartDate(IKTTask* task) {
    return Fire<CKTKernelEventTaskUpdateDesignStartDate>(*this, task);
}

CKTKernelEventTaskUpdateDesignFinishDate*
CKTKernelEventManager::FireTaskUpdateDesignFinishDate(IKTTask* task) {
    return Fire<CKTKernelEventTaskUpdateDesignFinishDate>(*this, task);
}

CKTKernelEventTaskUpdateDesignDuration*
CKTKernelEventManager::FireTaskUpdateDesignDuration(IKTTask* task) {
    return Fire<CKTKernelEventTaskUpdateDesignDuration>(*this, task);
}

CKTKernelEventTaskUpdateComplete* CKTKernelEventManager::FireTaskUpdateComplete(IKTTask* task) {
    return Fire<CKTKernelEventTaskUpdateComplete>(*this, task);
}

CKTKernelEventTaskUpdateCost* CKTKernelEventManager::FireTaskUpdateCost(IKTTask* task) {
    return Fire<CKTKernelEventTaskUpdateCost>(*this, task);
}

CKTKernelEventTaskUpdateBaseCost* CKTKernelEventManager::FireTaskUpdateBaseCost(IKTTask* task) {
    return Fire<CKTKernelEventTaskUpdateBaseCost>(*this, task);
}

// Set and reset are separate kinds without a flag argument, so the caller picks the operation that
// matches the new state.
CKTKernelEventTaskUpdateSetMiletone*
CKTKernelEventManager::FireTaskUpdateSetMiletone(IKTTask* task) {
    return Fire<CKTKernelEventTaskUpdateSetMiletone>(*this, task);
}

CKTKernelEventTaskUpdateResetMiletone*
CKTKernelEventManager::FireTaskUpdateResetMiletone(IKTTask* task) {
    return Fire<CKTKernelEventTaskUpdateResetMiletone>(*this, task);
}

CKTKernelEventTaskUpdateDeadline* CKTKernelEventManager::FireTaskUpdateDeadline(IKTTask* task) {
    return Fire<CKTKernelEventTaskUpdateDeadline>(*this, task);
}

CKTKernelEventCalendarMSAdd* CKTKernelEventManager::FireCalendarMSAdd(IKTCalendarMS* calendar) {
    return Fire<CKTKernelEventCalendarMSAdd>(*this, calendar);
}

CKTKernelEventCalendarMSUpdate*
CKTKernelEventManager::FireCalendarMSUpdate(IKTCalendarMS* calendar) {
    return Fire<CKTKernelEventCalendarMSUpdate>(*this, calendar);
}

CKTKernelEventProjectAdd* CKTKernelEventManager::FireProjectAdd(IKTProject* project) {
    return Fire<CKTKernelEventProjectAdd>(*this, project);
}

CKTKernelEventProjectDel* CKTKernelEventManager::FireProjectDel(IKTProject* project,
                                                                LONG projectId) {
    return Fire<CKTKernelEventProjectDel>(*this, project, projectId);
}

CKTKernelEventProjectUpdateStartDate*
CKTKernelEventManager::FireProjectUpdateStartDate(IKTProject* project) {
    return Fire<CKTKernelEventProjectUpdateStartDate>(*this, project);
}

CKTKernelEventProjectUpdateFinishDate*
CKTKernelEventManager::FireProjectUpdateFinishDate(IKTProject* project) {
    return Fire<CKTKernelEventProjectUpdateFinishDate>(*this, project);
}

CKTKernelEventProjectUpdateName* CKTKernelEventManager::FireProjectUpdateName(IKTProject* project) {
    return Fire<CKTKernelEventProjectUpdateName>(*this, project);
}

CKTKernelEventProjectUpdateAutor*
CKTKernelEventManager::FireProjectUpdateAutor(IKTProject* project) {
    return Fire<CKTKernelEventProjectUpdateAutor>(*this, project);
}

CKTKernelEventProjectUpdateCompany*
CKTKernelEventManager::FireProjectUpdateCompany(IKTProject* project) {
    return Fire<CKTKernelEventProjectUpdateCompany>(*this, project);
}

CKTKernelEventTreeItemAdd* CKTKernelEventManager::FireTreeItemAdd(IKTTreeItem* item) {
    return Fire<CKTKernelEventTreeItemAdd>(*this, item);
}

// The object and the parent are not fetched from the item here; a caller that detaches the item
// first has to read them before doing so.
CKTKernelEventTreeItemDel*
CKTKernelEventManager::FireTreeItemDel(IKTTreeItem* item, IKTObject* object, IKTTreeItem* parent) {
    return Fire<CKTKernelEventTreeItemDel>(*this, item, object, parent);
}

// Old parent first, then new, as with links and unlike assignments.
CKTKernelEventTreeItemChangeParent*
CKTKernelEventManager::FireTreeItemChangeParent(IKTTreeItem* item, IKTTreeItem* oldParent,
                                                IKTTreeItem* newParent) {
    return Fire<CKTKernelEventTreeItemChangeParent>(*this, item, oldParent, newParent);
}

CKTKernelEventTreeItemMoveUp* CKTKernelEventManager::FireTreeItemMoveUp(IKTTreeItem* item) {
    return Fire<CKTKernelEventTreeItemMoveUp>(*this, item);
}

CKTKernelEventTreeItemMoveDown* CKTKernelEventManager::FireTreeItemMoveDown(IKTTreeItem* item) {
    return Fire<CKTKernelEventTreeItemMoveDown>(*this, item);
}

CKTKernelEventTreeItemShiftLeft* CKTKernelEventManager::FireTreeItemShiftLeft(IKTTreeItem* item) {
    return Fire<CKTKernelEventTreeItemShiftLeft>(*this, item);
}

CKTKernelEventTreeItemShiftRight* CKTKernelEventManager::FireTreeItemShiftRight(IKTTreeItem* item) {
    return Fire<CKTKernelEventTreeItemShiftRight>(*this, item);
}

// Only the previous position is passed, so it has to be saved before the item gets its new one.
CKTKernelEventTreeItemChangeTreePos*
CKTKernelEventManager::FireTreeItemChangeTreePos(IKTTreeItem* item, LONG prevTreePos) {
    return Fire<CKTKernelEventTreeItemChangeTreePos>(*this, item, prevTreePos);
}

CKTKernelEventTreeItemLinksForDelTreeItems*
CKTKernelEventManager::FireTreeItemLinksForDelTreeItems(std::vector<LONG> linkIds) {
    // The parameter is taken by value, so the move empties only this call's own vector; a caller
    // that passes a temporary avoids copying the ids.
    return Fire<CKTKernelEventTreeItemLinksForDelTreeItems>(*this, std::move(linkIds));
}

CKTKernelEventTreeItemLinksForAddTreeItems*
CKTKernelEventManager::FireTreeItemLinksForAddTreeItems(std::vector<LONG> linkIds) {
    return Fire<CKTKernelEventTreeItemLinksForAddTreeItems>(*this, std::move(linkIds));
}
