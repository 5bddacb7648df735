/*
 * Decides whether an event kind falls under a more general one, so that a listener can ask for a
 * whole family. The relation is a fixed switch, separate from the C++ inheritance of the event
 * classes, and the two have to be kept in step by hand.
 */
#include "kernel/KTKernelEventBase.h"

namespace {

// The further kinds each kind counts as; kinds not listed have none.
struct ParentKinds {
    // The nearest parent; second holds the one above it, or kNone.
    CKTKernelEventEnum first;
    CKTKernelEventEnum second;
};

// Serves both as an empty parent slot and, when asked for as the parent, as a match for every
// kind.
constexpr CKTKernelEventEnum kNone = static_cast<CKTKernelEventEnum>(0);

ParentKinds ParentsOf(CKTKernelEventEnum kind) {
    switch (kind) {
    case keResourceUpdate:
        return {keResource, kNone};
    case keResourceUpdateStdCost:
    case keResourceUpdateType:
    case keResourceUpdateCostAccrual:
        // Both levels are spelled out because the lookup does not climb: naming only
        // keResourceUpdate would hide these kinds from listeners to keResource.
        return {keResourceUpdate, keResource};
    case keAssignmentUpdate:
        return {keAssignment, kNone};
    case keAssignmentUpdateTask:
    case keAssignmentUpdateResource:
    case keAssignmentUpdateUse:
        return {keAssignmentUpdate, keAssignment};
    case keLinkUpdateFrom:
    case keLinkUpdateTo:
    case keLinkUpdateLag:
    case keLinkUpdateType:
        return {keLinkUpdate, kNone};
    case keTaskAdd:
    case keTaskDel:
    case keTaskUpdate:
        return {keTask, kNone};
    case keTaskUpdateName:
    case keTaskUpdateNote:
    case keTaskUpdateStartDate:
    case keTaskUpdateFinishDate:
    case keTaskUpdateDuration:
    case keTaskUpdateDesignStartDate:
    case keTaskUpdateDesignFinishDate:
    case keTaskUpdateDesignDuration:
    case keTaskUpdateComplete:
    case keTaskUpdateCost:
    case keTaskUpdateBaseCost:
    case keTaskUpdateSetMiletone:
    case keTaskUpdateResetMiletone:
    case keTaskUpdateDeadline:
        return {keTaskUpdate, keTask};
    case keCalendarMSAdd:
    case keCalendarMSUpdate:
        return {keCalendarMS, kNone};
    case keProjectAdd:
    case keProjectDel:
    case keProjectUpdate:
        return {keProject, kNone};
    case keProjectUpdateStartDate:
    case keProjectUpdateFinishDate:
    case keProjectUpdateName:
    case keProjectUpdateAutor:
    case keProjectUpdateCompany:
        return {keProjectUpdate, keProject};
    case keTreeItemAdd:
    case keTreeItemDel:
    case keTreeItemChangeParent:
    case keTreeItemMoveUp:
    case keTreeItemMoveDown:
    case keTreeItemShiftLeft:
    case keTreeItemShiftRight:
    case keTreeItemChangeTreePos:
    case keTreeItemLinksForDelTreeItems:
    case keTreeItemLinksForAddTreeItems:
        return {keTreeItem, kNone};
    // A kind without a case matches only itself and kNone.
    default:
        return {kNone, kNone};
    }
}

} // namespace

bool KTKernelEventIsKindOf(CKTKernelEventEnum kind, CKTKernelEventEnum parent) {
    if (parent == kNone || parent == kind) {
        return true;
    }
    // keTaskUpdateName asked against keTask gets {keTaskUpdate, keTask} and matches the second;
    // keTask asked against keTaskUpdateName does not match, as the relation runs upwards only.
    const ParentKinds parents = ParentsOf(kind);
    return parent == parents.first || parent == parents.second;
}

bool CKTKernelEventBase::IsKindOf(CKTKernelEventEnum kind) const {
    return KTKernelEventIsKindOf(GetType(), kind);
}
