#include "reports/KTRAssignmentIndex.h"

#include "kernel/IteratorT.h"
#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernel.h"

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

} // namespace reports
