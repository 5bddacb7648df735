/*
 * Steps through the assignments of one task, resource or project by id. Step asks the derived
 * walk's GetIds for the manager's ascending ids, moves to the nearest id beyond the current one,
 * and repeats until GetCurrent finds a live assignment that Matches accepts or the ids run out.
 * Only the id reached is carried from step to step, so the list may change in between.
 */
#include "kernel/AssignmentAlgFull.h"

#include "kernel/KTTreeItem.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <typeinfo>

namespace {

// Where a walk stands before the first and after the last assignment; ids lie between.
constexpr LONG kBeforeFirst = -1;
constexpr LONG kAfterLast = std::numeric_limits<LONG>::max();

} // namespace

// A walk starts outside the ids, on the side it comes from, so GetCurrent answers null until a
// first Step, which Create takes.
CAssignmentAlgIndexed::CAssignmentAlgIndexed(const CKTAssignmentManager& manager, bool reverse,
                                             const void* subject)
    : m_manager(&manager), m_subject(subject), m_direction(reverse ? -1 : 1),
      m_position(reverse ? kAfterLast : kBeforeFirst) {}

bool CAssignmentAlgIndexed::IsDone() const {
    return m_position == kBeforeFirst || m_position == kAfterLast;
}

CKTAssignment* CAssignmentAlgIndexed::GetCurrent(CKTAssignment*& current) const {
    // Null does not by itself mean the walk is over: the assignment it stands on may have been
    // deleted or reassigned since the last step.
    current = IsDone() ? nullptr : m_manager->FindLiveAssignment(m_position);
    if (current != nullptr && !Matches(*current)) {
        current = nullptr;
    }
    return current;
}

bool CAssignmentAlgIndexed::IsEqual(const ClassSide& other) const {
    const auto* walk = dynamic_cast<const CAssignmentAlgIndexed*>(&other);
    // The direction is left out, so a forward and a reverse walk standing on the same id can
    // compare equal.
    return walk != nullptr && typeid(*walk) == typeid(*this) && walk->m_manager == m_manager &&
           walk->m_subject == m_subject && walk->m_position == m_position;
}

void CAssignmentAlgIndexed::Step(int count) {
    const int direction = count * m_direction;
    CKTAssignment* current = nullptr;
    do {
        // Asked at every step: the index may have been rebuilt since the last one.
        const std::vector<LONG>* ids = GetIds();
        if (ids == nullptr) {
            m_position = direction > 0 ? kAfterLast : kBeforeFirst;
        } else if (direction > 0) {
            // The current id need not be in the list any more: from 7 in a list of 3 and 9 this
            // finds 9, and the backward branch finds 3.
            auto after = std::upper_bound(ids->begin(), ids->end(), m_position);
            m_position = after != ids->end() ? *after : kAfterLast;
        } else {
            auto at = std::lower_bound(ids->begin(), ids->end(), m_position);
            m_position = at != ids->begin() ? *std::prev(at) : kBeforeFirst;
        }
    } while (!IsDone() && GetCurrent(current) == nullptr);
}

const std::vector<LONG>* CAssignmentAlgByTask::GetIds() const {
    return m_manager->GetIndexedIds(m_task);
}

bool CAssignmentAlgByTask::Matches(const CKTAssignment& assignment) const {
    return m_task != nullptr && assignment.GetTask() == m_task;
}

const std::vector<LONG>* CAssignmentAlgByResource::GetIds() const {
    return m_manager->GetIndexedIds(m_resource);
}

bool CAssignmentAlgByResource::Matches(const CKTAssignment& assignment) const {
    const IKTResource* resource = assignment.GetResource();
    return m_resource != nullptr && resource == m_resource;
}

const std::vector<LONG>* CAssignmentAlgByProject::GetIds() const {
    return m_manager->GetIndexedIds(m_project);
}

bool CAssignmentAlgByProject::Matches(const CKTAssignment& assignment) const {
    CKTTask* task = assignment.GetTask();
    if (task == nullptr || m_project == nullptr) {
        return false;
    }
    // A task reaches a project through its own item or, where its project is inserted into
    // the given one, through a mirror.
    IKTTreeItem* item = task->FindTreeItem(m_project);
    // A mirror differs from the task's own item, so it counts only with m_includeInserted.
    return item != nullptr && (m_includeInserted || item == task->GetTreeItem());
}
