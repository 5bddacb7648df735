/*
 * Carries a task between the kernel and the sheet's data object. SetTargetTask notes the task and
 * its place in the tree, then loads the fields, the candidate predecessors, one row per resource
 * and the incoming links. ApplyToKernel does the reverse inside a single kernel update: fields
 * first, then assignments, then links, collecting link refusals in m_errors to show at the end.
 * The target is held as a pointer together with its id, because the task may vanish while the
 * sheet is open. Edits are found by comparing the data object with the kernel's present values,
 * not with a saved copy.
 */
#include "dialogs/KTTaskDlgController.h"

#include "dialogs/DialogsRes.h"

#include "grid/KTLinkErrorText.h"

#include "app/KTFormatManager.h"
#include "app/KTStrings.h"

#include "framework/FrameworkMessageBox.h"

#include "platform/user/DialogTypes.h"

#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTCalendarManagerMS.h"
#include "kernel/KTCopyPastObjectManager.h"
#include "kernel/KTKernel.h"
#include "kernel/KTLinkManager.h"
#include "kernel/KTResource.h"
#include "kernel/KTResourceManager.h"
#include "kernel/KTTask.h"
#include "kernel/KTTreeItem.h"
#include "kernel/KTTreeItemManager.h"

#include <cmath>
#include <map>
#include <unordered_set>

namespace {

// Serves both as the margin for comparing doubles and as the step back from midnight in
// ApplyFields; in days it is about 0.09 seconds.
constexpr double kTolerance = 1e-6;

} // namespace

CKTTaskDlgController::CKTTaskDlgController(CKTKernel* kernel, CSUUndoManager* undoManager,
                                           IKTFormatManager* formatManager)
    : CKTBaseDlgController_KU(kernel, undoManager), m_formatManager(formatManager) {}

CKTTaskDlgDataObject* CKTTaskDlgController::Data() {
    return static_cast<CKTTaskDlgDataObject*>(GetDataObject());
}

CKTBaseDlgDataObject* CKTTaskDlgController::CreateDataObject() {
    return new CKTTaskDlgDataObject(m_formatManager);
}

bool CKTTaskDlgController::IsTargetInvalid() {
    return !IsKeptAlive(m_target, m_targetId);
}

// Pointer and id change together, since the checks for a vanished task need both.
void CKTTaskDlgController::SetTarget(IKTTask* task) {
    m_target = task;
    m_targetId = task != nullptr ? task->GetId() : -1;
}

void CKTTaskDlgController::SetTargetTask(IKTTask* task) {
    SetTarget(task);
    if (task == nullptr)
        return;
    // The place is noted now because a vanished task can no longer be asked for it. A task without
    // a parent leaves m_parentId unset, and ApplyToKernel then has no place to make it again.
    if (IKTTreeItem* node = task->GetTreeItem(); node != nullptr && node->GetParent() != nullptr) {
        m_parentId = node->GetParent()->GetObject()->GetId();
        m_index = node->GetIndexInParent();
    }
    LoadFromKernel();
    NotifyListeners();
}

void CKTTaskDlgController::LoadFromKernel() {
    // The pointer is only compared here, not followed: it must still be the object its id leads to
    // before anything is read through it.
    if (Find<IKTTask>(m_targetId) != m_target || m_target == nullptr)
        return;
    CKTTaskDlgDataObject& data = *Data();
    data.SetStartPage(m_startPage);
    data.SetPhase(m_target->IsPhase());
    // The duration is loaded in the task's own unit, so ApplyFields can compare number and unit
    // directly.
    const EKTDurationUnit unit = m_target->GetDurationUnit();
    data.SetBaseCost(m_target->GetBaseCost());
    data.SetDuration(m_target->GetDesignDurationInUnit(unit));
    data.SetDurationUnit(unit);
    data.SetFinish(m_target->GetDesignFinishDate());
    data.SetStart(m_target->GetDesignStartDate());
    data.SetComplete(m_target->GetComplete());
    data.SetCost(m_target->GetCost());
    data.SetDeadline(m_target->HasDeadline() ? m_target->GetDeadline()
                                             : m_target->GetDesignFinishDate());
    data.SetHasDeadline(m_target->HasDeadline());
    data.SetMilestone(m_target->IsMilestone());
    data.SetName(m_target->GetName());
    data.SetNote(m_target->GetNote());
    // The Add methods append, so a second load without this would double the rows.
    data.RemoveAllLinks();
    data.RemoveAllAssignments();
    data.DeleteAllTasks();
    LoadCandidates(data);

    CKTKernel* kernel = GetKernel();
    // Indexed by resource id so that the loop below can give every resource a row and look up
    // whether it is assigned; assignments without a resource are left out.
    std::map<LONG, IKTAssignment*> assigned;
    for (auto it = kernel->GetAssignmentManager()->GetAssignmentsByTask(m_target); !it.IsDone();
         ++it) {
        IKTAssignment* assignment = it.GetCurrent();
        if (assignment->GetResource() != nullptr)
            assigned[assignment->GetResource()->GetId()] = assignment;
    }
    // An unassigned resource still gets a row, with 0 units, so it can be ticked in the sheet.
    for (auto it = kernel->GetResourceManager()->GetResources(); !it.IsDone(); ++it) {
        IKTResource* resource = it.GetCurrent();
        const auto found = assigned.find(resource->GetId());
        const int type = static_cast<int>(resource->GetType());
        data.AddResourceAssignment(
            static_cast<int>(resource->GetId()), found != assigned.end(), resource->GetName(),
            found != assigned.end() ? found->second->GetUse() : 0.0, type,
            m_formatManager != nullptr ? m_formatManager->FormatResourceType(type)
                                       : std::wstring());
    }
    for (auto it = kernel->GetLinkManager()->GetLinksTo(m_target); !it.IsDone(); ++it) {
        IKTLink* link = it.GetCurrent();
        data.AddLink(static_cast<int>(link->GetFrom()->GetId()), link->GetType(),
                     link->GetLagInUnit(), link->GetLagUnit(), static_cast<int>(link->GetId()));
        // AddLink takes no name, so it is set on the row just appended, which is the last one.
        data.GetLinks().back()->SetPredecessorName(link->GetFrom()->GetName());
    }
}

// Every task of the outlines the target stands in, but the target itself, its ancestors and
// its descendants in each, once each.
void CKTTaskDlgController::LoadCandidates(CKTTaskDlgDataObject& data) {
    IKTTreeItem* node = m_target->GetTreeItem();
    if (node == nullptr)
        return;
    // A task may stand in several places through mirrors; each standing has its own outline,
    // ancestors and descendants to consider.
    std::vector<IKTTreeItem*> standings{node};
    for (int mirror = 0; mirror < node->GetMirrorCount(); ++mirror)
        standings.push_back(node->GetMirror(mirror));
    std::unordered_set<IKTTask*> seen;
    std::vector<IKTTask*> collected;
    for (IKTTreeItem* standing : standings) {
        IKTTreeItemManager* outline = standing->GetTreeItemManager();
        if (outline == nullptr)
            continue;
        for (auto it = outline->GetItems(nullptr, true); !it.IsDone(); ++it) {
            IKTTreeItem* item = it.GetCurrent();
            // A task linked to its own ancestor or descendant is not offered, so both directions
            // are tested.
            if (item == standing || item->IsDescendantOf(standing) ||
                standing->IsDescendantOf(item))
                continue;
            IKTTask* task = item->GetObject();
            // The set keeps a task met through several items, or in an outline walked twice, from
            // being listed more than once.
            if (task != nullptr && task != m_target && seen.insert(task).second)
                collected.push_back(task);
        }
    }
    for (IKTTask* task : collected)
        data.AddTask(static_cast<int>(task->GetId()), task->GetName());
    data.SortTasks();
}

void CKTTaskDlgController::ApplyToKernel() {
    CKTTaskDlgDataObject& data = *Data();
    m_errors.clear();
    CKTKernel* kernel = GetKernel();
    // Everything up to EndUpdateWithinDates forms one update, so the dates are judged for the
    // change as a whole. No path may leave between the two calls.
    kernel->BeginUpdate();
    // A vanished target comes back at its old place, under a parent still there.
    if (IKTTask* parent = Find<IKTTask>(m_parentId); IsTargetInvalid() && KTIsAlive(parent))
        SetTarget(parent->InsertChild(m_index));
    // Tested again because the target may still be missing when its parent is gone too; then
    // nothing is applied, but the update is still closed below.
    if (!IsTargetInvalid()) {
        ApplyFields(data);
        ApplyAssignments(data);
        ApplyLinks(data);
    }
    // A duration, date or lag whose schedule would run past the supported dates takes the
    // whole change back: the task stays as it was, and that is the one thing said.
    if (const EKTDateOverrun overrun = kernel->EndUpdateWithinDates();
        overrun != EKTDateOverrun::NoOverrun)
        m_errors = {ktstr::DateOverrunText(overrun)};
    // Shown only once the update is closed, as a message box runs its own message loop and would
    // otherwise do so in the middle of a half-applied change.
    for (const std::wstring& error : m_errors)
        FrameworkMessageBox(error.c_str(), MB_OK, nullptr, nullptr);
}

void CKTTaskDlgController::ApplyFields(CKTTaskDlgDataObject& data) {
    // Compared with what was loaded: the scheduled duration in its unit, the dates by day.
    const EKTDurationUnit unit = m_target->GetDurationUnit();
    // The three flags are worked out before any setter runs, so a date that moves because the
    // duration was set isn't taken for an edit by the user.
    const bool durationChanged =
        std::fabs(data.GetDuration() - m_target->GetDesignDurationInUnit(unit)) > kTolerance ||
        data.GetDurationUnit() != unit;
    // Only the day counts: a start of 45000.375 against a sheet value of 45000.0 is no change, and
    // the task keeps its time of day.
    const bool startChanged = std::fabs(std::floor(data.GetStart()) -
                                        std::floor(m_target->GetDesignStartDate())) > kTolerance;
    const bool finishChanged = std::fabs(std::floor(data.GetFinish()) -
                                         std::floor(m_target->GetDesignFinishDate())) > kTolerance;
    m_target->SetName(data.GetName());
    m_target->SetNote(data.GetNote());
    m_target->SetBaseCost(data.GetBaseCost());
    // A phase takes only its name, note and base cost from the sheet; its duration, dates,
    // progress and flags are left alone.
    if (data.IsPhase())
        return;
    if (durationChanged)
        m_target->SetDurationInUnit(data.GetDuration(), data.GetDurationUnit());
    if (startChanged)
        m_target->SetStartDate(std::floor(data.GetStart()));
    // The chosen day is meant to its end: 45000 is stored as 45000.999999, just short of midnight,
    // so its floor is still 45000 when the sheet loads it again.
    if (finishChanged)
        m_target->SetFinishDate(std::floor(data.GetFinish()) + 1.0 - kTolerance);
    m_target->SetComplete(data.GetComplete());
    // Without a deadline the sheet shows the finish in its place: storing that would change
    // a task nobody edited.
    if (data.HasDeadline() || m_target->HasDeadline())
        m_target->SetDeadline(std::floor(data.GetDeadline()));
    m_target->SetMilestone(data.IsMilestone());
    // Set after the date, so the sheet's flag has the last word whatever SetDeadline does to it.
    m_target->SetHasDeadline(data.HasDeadline());
}

void CKTTaskDlgController::ApplyAssignments(CKTTaskDlgDataObject& data) {
    CKTKernel* kernel = GetKernel();
    IKTAssignmentManager* assignments = kernel->GetAssignmentManager();
    // The kernel's present assignments by resource id, against which each row is judged: ticked
    // and absent is assigned, ticked and present is updated, unticked and present is removed, and
    // unticked and absent needs nothing.
    std::map<LONG, IKTAssignment*> current;
    for (auto it = assignments->GetAssignmentsByTask(m_target); !it.IsDone(); ++it) {
        IKTAssignment* assignment = it.GetCurrent();
        if (assignment->GetResource() != nullptr)
            current[assignment->GetResource()->GetId()] = assignment;
    }
    for (const auto& item : data.GetAssignments()) {
        auto* resource =
            dynamic_cast<IKTResource*>(kernel->GetObjectManager()->FindById(item->GetResourceId()));
        // A resource deleted while the sheet was open is skipped; its row is only a copy.
        if (resource == nullptr || !KTIsAlive(resource))
            continue;
        const auto found = current.find(item->GetResourceId());
        if (item->IsAssigned() && found == current.end()) {
            assignments->Assign(resource, m_target, item->GetUnits());
        } else if (item->IsAssigned()) {
            found->second->SetResource(resource);
            found->second->SetTask(m_target);
            found->second->SetUse(item->GetUnits());
        } else if (found != current.end()) {
            assignments->Unassign(resource, m_target);
        }
    }
}

EKTLinkError CKTTaskDlgController::UpdateLink(IKTLink& link, IKTTask* from,
                                              const CKTDataObjectItem_L& item) {
    IKTTask* oldFrom = link.GetFrom();
    IKTTask* oldTo = link.GetTo();
    const EKTLinkType oldType = link.GetType();
    // Each end and the type can be refused, and the first refusal stops the rest from being tried.
    EKTLinkError error = link.SetFrom(from);
    if (error == NoError)
        error = link.SetTo(m_target);
    if (error == NoError)
        error = link.SetType(item.GetType());
    if (error != NoError) {
        // Put back in the reverse order of the changes. The lag needs no restoring, as it is set
        // only after the other three were accepted.
        link.SetType(oldType);
        link.SetTo(oldTo);
        link.SetFrom(oldFrom);
        return error;
    }
    link.SetLagInUnit(item.GetLag(), item.GetLagUnit());
    return NoError;
}

// Links are matched by their id: those no item names go first, then the named ones change in
// place, then the new ones are made.
void CKTTaskDlgController::ApplyLinks(CKTTaskDlgDataObject& data) {
    CKTKernel* kernel = GetKernel();
    IKTLinkManager* links = kernel->GetLinkManager();
    std::map<int, IKTLink*> existing;
    for (auto it = links->GetLinksTo(m_target); !it.IsDone(); ++it)
        existing[static_cast<int>(it.GetCurrent()->GetId())] = it.GetCurrent();
    // Starts as a copy of the existing links and loses each one a row still names; what remains
    // was removed in the sheet.
    std::map<int, IKTLink*> unnamed = existing;
    for (const auto& item : data.GetLinks())
        unnamed.erase(item->GetLinkId());
    // Deleting first keeps a removed link from clashing with a changed or new one between the same
    // tasks. The pointers left in existing are then stale, but no row carries their ids, so the
    // lookups below don't reach them.
    for (const auto& [id, link] : unnamed)
        links->DeleteLink(link->GetFrom(), link->GetTo(), link->GetType());

    // Gives null when the id leads to no task or to one no longer alive; both loops below skip
    // such a row without an error text.
    auto predecessorOf = [kernel](const CKTDataObjectItem_L& item) {
        auto* task =
            dynamic_cast<IKTTask*>(kernel->GetObjectManager()->FindById(item.GetPredecessorId()));
        return task != nullptr && KTIsAlive(task) ? task : nullptr;
    };
    for (const auto& item : data.GetLinks()) {
        const auto found = existing.find(item->GetLinkId());
        IKTTask* from = predecessorOf(*item);
        if (found == existing.end() || from == nullptr)
            continue;
        // A refused change is recorded and the loop goes on, so one bad link doesn't hold back the
        // others.
        if (const EKTLinkError error = UpdateLink(*found->second, from, *item); error != NoError)
            m_errors.push_back(BuildLinkErrorText(false, from, m_target, item->GetType(), error));
    }
    for (const auto& item : data.GetLinks()) {
        IKTTask* from = predecessorOf(*item);
        // A row whose id was not among the links at the start is new; the others were dealt with
        // in the loop above.
        if (existing.count(item->GetLinkId()) != 0 || from == nullptr)
            continue;
        // AddLink is given the lag converted by the calendar along with the unit, whereas
        // UpdateLink passes the row's own number in that unit.
        const double lagDays =
            kernel->GetCalendarManager()->DurationFromUnit(item->GetLag(), item->GetLagUnit());
        const EKTLinkError error =
            links->AddLink(from, m_target, item->GetType(), lagDays, item->GetLagUnit());
        if (error != NoError)
            m_errors.push_back(BuildLinkErrorText(true, from, m_target, item->GetType(), error));
    }
}

std::wstring CKTTaskDlgController::BuildLinkErrorText(bool create, IKTTask* from, IKTTask* to,
                                                      EKTLinkType type, EKTLinkError error) const {
    // The leading :: is needed, as the member of the same name hides the free function. Missing
    // tasks or a missing format manager give empty texts instead of a failure.
    return ::BuildLinkErrorText(
        create, from != nullptr ? from->GetName() : std::wstring(),
        to != nullptr ? to->GetName() : std::wstring(),
        m_formatManager != nullptr ? m_formatManager->FormatLinkType(type) : std::wstring(), error);
}
