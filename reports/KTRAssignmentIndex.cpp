/*
 * Groups assignments for lookup in two ways: a hash map from each resource to its assignments,
 * filled in one walk, and a flat list of task and assignment pairs sorted by task address.
 * IndexAssignmentsByTask builds the list and AssignmentsOf searches it by bisection, which holds
 * only while both compare task pointers the same way.
 */
#include "reports/KTRAssignmentIndex.h"

#include "kernel/IteratorT.h"
#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernel.h"

#include <algorithm>
#include <functional>

namespace reports {

AssignmentsByResource IndexAssignments(CKTKernel* kernel) {
    return IndexAssignments(kernel->GetAssignmentManager()->GetAssignments());
}

AssignmentsByResource IndexAssignments(IteratorT<IKTAssignment*> assignments) {
    AssignmentsByResource index;
    for (; !assignments.IsDone(); ++assignments) {
        IKTAssignment* assignment = assignments.GetCurrent();
        index[assignment->GetResource()].push_back(assignment);
    }
    return index;
}

void IndexAssignmentsByTask(CKTKernel* kernel, std::vector<TaskAssignment>& index) {
    // The walk already brings each assignment in; its record lies elsewhere on the heap, so the
    // tasks are read in a second pass with the records a few assignments ahead asked for.
    constexpr std::size_t kRecordAhead = 8;
    index.clear();
    for (IteratorT<IKTAssignment*> it = kernel->GetAssignmentManager()->GetAssignments();
         !it.IsDone(); ++it) {
        index.emplace_back(nullptr, it.GetCurrent());
    }
    for (std::size_t i = 0; i < index.size(); ++i) {
        // The test keeps the look-ahead inside the list: with 20 entries, i = 11 prefetches entry
        // 19 and the last eight rounds prefetch nothing.
        if (i + kRecordAhead < index.size()) {
            static_cast<CKTAssignment*>(index[i + kRecordAhead].second)->PrefetchRecord();
        }
        index[i].first = index[i].second->GetTask();
    }
    // The sort must be stable to keep each task's assignments in the manager's order.
    std::stable_sort(index.begin(), index.end(),
                     [](const TaskAssignment& a, const TaskAssignment& b) {
                         return std::less<IKTTask*>()(a.first, b.first);
                     });
}

std::span<const TaskAssignment> AssignmentsOf(const std::vector<TaskAssignment>& index,
                                              IKTTask* task) {
    // The comparison ignores the assignment, so the key carries null there. A task without
    // assignments gives an empty span; the span points into the list and ends with its next
    // change.
    const auto [first, last] =
        std::equal_range(index.begin(), index.end(), TaskAssignment{task, nullptr},
                         [](const TaskAssignment& a, const TaskAssignment& b) {
                             return std::less<IKTTask*>()(a.first, b.first);
                         });
    return {first, last};
}

} // namespace reports
