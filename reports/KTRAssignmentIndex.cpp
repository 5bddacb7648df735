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
    index.clear();
    for (IteratorT<IKTAssignment*> it = kernel->GetAssignmentManager()->GetAssignments();
         !it.IsDone(); ++it) {
        IKTAssignment* assignment = it.GetCurrent();
        index.emplace_back(assignment->GetTask(), assignment);
    }
    std::stable_sort(index.begin(), index.end(),
                     [](const TaskAssignment& a, const TaskAssignment& b) {
                         return std::less<IKTTask*>()(a.first, b.first);
                     });
}

std::span<const TaskAssignment> AssignmentsOf(const std::vector<TaskAssignment>& index,
                                              IKTTask* task) {
    const auto [first, last] =
        std::equal_range(index.begin(), index.end(), TaskAssignment{task, nullptr},
                         [](const TaskAssignment& a, const TaskAssignment& b) {
                             return std::less<IKTTask*>()(a.first, b.first);
                         });
    return {first, last};
}

} // namespace reports
