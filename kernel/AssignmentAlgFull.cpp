#include "kernel/AssignmentAlgFull.h"

#include "kernel/KTTreeItem.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// Where a walk stands before the first and after the last assignment; ids lie between.
constexpr LONG kBeforeFirst = -1;
constexpr LONG kAfterLast = std::numeric_limits<LONG>::max();

} // namespace

CAssignmentAlgByTask::CAssignmentAlgByTask(const CKTAssignmentManager& manager, bool reverse,
                                           const IKTTask* task)
    : m_manager(&manager), m_task(task), m_direction(reverse ? -1 : 1),
      m_position(reverse ? kAfterLast : kBeforeFirst) {
    Step(1);
}

bool CAssignmentAlgByTask::IsDone() const {
    return m_position == kBeforeFirst || m_position == kAfterLast;
}

CKTAssignment* CAssignmentAlgByTask::GetCurrent(CKTAssignment*& current) const {
    current = IsDone() ? nullptr : m_manager->FindAssignmentNaming(m_position, m_task);
    return current;
}

bool CAssignmentAlgByTask::IsEqual(const ClassSide& other) const {
    const auto* walk = dynamic_cast<const CAssignmentAlgByTask*>(&other);
    return walk != nullptr && walk->m_manager == m_manager && walk->m_task == m_task &&
           walk->m_position == m_position;
}

void CAssignmentAlgByTask::Step(int count) {
    const int direction = count * m_direction;
    const std::vector<LONG>* ids = m_manager->GetIndexedIds(m_task);
    CKTAssignment* current = nullptr;
    do {
        if (ids == nullptr) {
            m_position = direction > 0 ? kAfterLast : kBeforeFirst;
        } else if (direction > 0) {
            auto after = std::upper_bound(ids->begin(), ids->end(), m_position);
            m_position = after != ids->end() ? *after : kAfterLast;
        } else {
            auto at = std::lower_bound(ids->begin(), ids->end(), m_position);
            m_position = at != ids->begin() ? *std::prev(at) : kBeforeFirst;
        }
    } while (!IsDone() && GetCurrent(current) == nullptr);
}

bool CAssignmentAlgByResource::Matches(CKTAssignment& assignment) const {
    const IKTResource* resource = assignment.GetResource();
    return m_resource != nullptr && resource == m_resource;
}

bool CAssignmentAlgByProject::Matches(CKTAssignment& assignment) const {
    CKTTask* task = assignment.GetTask();
    if (task == nullptr || m_project == nullptr) {
        return false;
    }
    // A task reaches a project through its own item or, where its project is inserted into
    // the given one, through a mirror.
    IKTTreeItem* item = task->FindTreeItem(m_project);
    return item != nullptr && (m_includeInserted || item == task->GetTreeItem());
}
