/*
 * Announces kernel changes through typed calls and mirrors them to a second bus. The Fire
 * operations all end in Post, so an event posted directly is mirrored in the same way. The client
 * has to be set before the first change it should hear, because earlier events are not copied over
 * later. Code that wants to save the work of an announcement can ask IsHeardByClients first.
 * Returned pointers belong to the bus, since Post takes ownership, and callers must not delete
 * them.
 */
#pragma once
// The kernel bus. The kernel's managers listen here; it keeps what its listeners fire while it
// dispatches and delivers that in further passes, and it copies every event onto the client
// bus. One Fire operation per event kind that is ever created: each allocates the event, posts
// it without flushing (delivery waits for the outermost update to close) and answers it, or
// null when the bus dropped it.

#include "kernel/KTInterfacesFwd.h"
#include "kernel/KTKernelEventAssignment.h"
#include "kernel/KTKernelEventCalendarMS.h"
#include "kernel/KTKernelEventLink.h"
#include "kernel/KTKernelEventManagerBase.h"
#include "kernel/KTKernelEventProject.h"
#include "kernel/KTKernelEventResource.h"
#include "kernel/KTKernelEventSettings.h"
#include "kernel/KTKernelEventTask.h"
#include "kernel/KTKernelEventTreeItem.h"
#include "platform/base/WinTypes.h"

#include <memory>
#include <vector>

// The queue and the listeners come from the base class; the client pointer is the only state
// added, and the override of Post is where it takes effect.
class CKTKernelEventManager : public CKTKernelEventManagerBase {
public:
    // The bus that receives a copy of every event posted here; null for none. Not owned.
    void SetClientEventManager(CKTKernelEventManagerBase* client) { m_client = client; }
    CKTKernelEventManagerBase* GetClientEventManager() const { return m_client; }
    // Whether a listener of the client bus hears events of the kind.
    bool IsHeardByClients(CKTKernelEventEnum kind) const {
        // Without a client the null check answers false. True means that a listener hears the
        // kind, not that a copy would go through, since Post also asks whether the client accepts
        // events. Listeners of this bus are not counted, so false does not mean that nobody hears
        // the event.
        return m_client != nullptr && m_client->HasListenerHearing(kind);
    }

    // Being virtual, it makes the client copy even for a caller that knows this bus only by its
    // base class. flushNow applies to this bus only, and the answer points to the original, not to
    // the copy.
    CEvent<CKTKernelEventEnum>* Post(std::unique_ptr<CEvent<CKTKernelEventEnum>> event,
                                     bool flushNow) override;

    // The four settings operations pass no value, so a listener has to read the setting itself;
    // fire them once the new value is in place.
    CKTKernelEventUpdateBackPlanning* FireUpdateBackPlanning();
    CKTKernelEventUpdateHourPerDay* FireUpdateHourPerDay();
    CKTKernelEventUpdateHourPerWeek* FireUpdateHourPerWeek();
    CKTKernelEventUpdateDaysPerMonth* FireUpdateDaysPerMonth();
    CKTKernelEventResourceAdd* FireResourceAdd(IKTResource* resource);
    CKTKernelEventResourceDel* FireResourceDel(IKTResource* resource);
    CKTKernelEventResourceUpdate* FireResourceUpdate(IKTResource* resource);
    CKTKernelEventResourceUpdateStdCost* FireResourceUpdateStdCost(IKTResource* resource);
    CKTKernelEventResourceUpdateType* FireResourceUpdateType(IKTResource* resource);
    CKTKernelEventResourceUpdateCostAccrual* FireResourceUpdateCostAccrual(IKTResource* resource);
    CKTKernelEventAssignmentAdd* FireAssignmentAdd(IKTAssignment* assignment);
    CKTKernelEventAssignmentDel* FireAssignmentDel(IKTAssignment* assignment, IKTTask* task,
                                                   IKTResource* resource, double units);
    // The new task precedes the old one; the argument names are the only guard, as both have the
    // same type.
    CKTKernelEventAssignmentUpdateTask*
    FireAssignmentUpdateTask(IKTAssignment* assignment, IKTTask* newTask, IKTTask* oldTask);
    CKTKernelEventAssignmentUpdateResource* FireAssignmentUpdateResource(IKTAssignment* assignment,
                                                                         IKTResource* newResource,
                                                                         IKTResource* oldResource);
    CKTKernelEventAssignmentUpdateUse* FireAssignmentUpdateUse(IKTAssignment* assignment,
                                                               double newUnits, double oldUnits);
    CKTKernelEventLinkAdd* FireLinkAdd(IKTLink* link);
    CKTKernelEventLinkDel* FireLinkDel(IKTLink* link, IKTTask* from, IKTTask* to);
    CKTKernelEventLinkUpdateFrom* FireLinkUpdateFrom(IKTLink* link, IKTTask* oldFrom,
                                                     IKTTask* newFrom);
    CKTKernelEventLinkUpdateTo* FireLinkUpdateTo(IKTLink* link, IKTTask* oldTo, IKTTask* newTo);
    CKTKernelEventLinkUpdateLag* FireLinkUpdateLag(IKTLink* link, double oldLag, double newLag);
    CKTKernelEventLinkUpdateType* FireLinkUpdateType(IKTLink* link, EKTLinkType oldType,
                                                     EKTLinkType newType);
    CKTKernelEventTaskAdd* FireTaskAdd(IKTTask* task);
    CKTKernelEventTaskDel* FireTaskDel(IKTTask* task);
    CKTKernelEventTaskUpdateName* FireTaskUpdateName(IKTTask* task);
    CKTKernelEventTaskUpdateNote* FireTaskUpdateNote(IKTTask* task);
    CKTKernelEventTaskUpdateStartDate* FireTaskUpdateStartDate(IKTTask* task);
    CKTKernelEventTaskUpdateFinishDate* FireTaskUpdateFinishDate(IKTTask* task);
    CKTKernelEventTaskUpdateDuration* FireTaskUpdateDuration(IKTTask* task);
    CKTKernelEventTaskUpdateDesignStartDate* FireTaskUpdateDesignStartDate(IKTTask* task);
    CKTKernelEventTaskUpdateDesignFinishDate* FireTaskUpdateDesignFinishDate(IKTTask* task);
    CKTKernelEventTaskUpdateDesignDuration* FireTaskUpdateDesignDuration(IKTTask* task);
    CKTKernelEventTaskUpdateComplete* FireTaskUpdateComplete(IKTTask* task);
    CKTKernelEventTaskUpdateCost* FireTaskUpdateCost(IKTTask* task);
    CKTKernelEventTaskUpdateBaseCost* FireTaskUpdateBaseCost(IKTTask* task);
    CKTKernelEventTaskUpdateSetMiletone* FireTaskUpdateSetMiletone(IKTTask* task);
    CKTKernelEventTaskUpdateResetMiletone* FireTaskUpdateResetMiletone(IKTTask* task);
    CKTKernelEventTaskUpdateDeadline* FireTaskUpdateDeadline(IKTTask* task);
    CKTKernelEventCalendarMSAdd* FireCalendarMSAdd(IKTCalendarMS* calendar);
    CKTKernelEventCalendarMSUpdate* FireCalendarMSUpdate(IKTCalendarMS* calendar);
    CKTKernelEventProjectAdd* FireProjectAdd(IKTProject* project);
    // The id is a separate argument, so it must be obtained while the project can still supply it.
    CKTKernelEventProjectDel* FireProjectDel(IKTProject* project, LONG projectId);
    CKTKernelEventProjectUpdateStartDate* FireProjectUpdateStartDate(IKTProject* project);
    CKTKernelEventProjectUpdateFinishDate* FireProjectUpdateFinishDate(IKTProject* project);
    CKTKernelEventProjectUpdateName* FireProjectUpdateName(IKTProject* project);
    CKTKernelEventProjectUpdateAutor* FireProjectUpdateAutor(IKTProject* project);
    CKTKernelEventProjectUpdateCompany* FireProjectUpdateCompany(IKTProject* project);
    CKTKernelEventTreeItemAdd* FireTreeItemAdd(IKTTreeItem* item);
    CKTKernelEventTreeItemDel* FireTreeItemDel(IKTTreeItem* item, IKTObject* object,
                                               IKTTreeItem* parent);
    CKTKernelEventTreeItemChangeParent*
    FireTreeItemChangeParent(IKTTreeItem* item, IKTTreeItem* oldParent, IKTTreeItem* newParent);
    CKTKernelEventTreeItemMoveUp* FireTreeItemMoveUp(IKTTreeItem* item);
    CKTKernelEventTreeItemMoveDown* FireTreeItemMoveDown(IKTTreeItem* item);
    CKTKernelEventTreeItemShiftLeft* FireTreeItemShiftLeft(IKTTreeItem* item);
    CKTKernelEventTreeItemShiftRight* FireTreeItemShiftRight(IKTTreeItem* item);
    CKTKernelEventTreeItemChangeTreePos* FireTreeItemChangeTreePos(IKTTreeItem* item,
                                                                   LONG prevTreePos);
    // Takes ids and not link pointers, so the list itself cannot dangle when the links are
    // destroyed.
    CKTKernelEventTreeItemLinksForDelTreeItems*
    FireTreeItemLinksForDelTreeItems(std::vector<LONG> linkIds);
    CKTKernelEventTreeItemLinksForAddTreeItems*
    FireTreeItemLinksForAddTreeItems(std::vector<LONG> linkIds);

private:
    // Whoever sets the client must keep it alive until it is replaced or set to null, since Post
    // and IsHeardByClients dereference it. It must not lead back to this bus: as its own client,
    // this bus would clone and post to itself again and again before the base class is ever
    // reached.
    CKTKernelEventManagerBase* m_client = nullptr;
};
