#include "reports/KTRAssignmentIndex.h"

#include "kernel/IteratorT.h"
#include "kernel/KTAssignment.h"
#include "kernel/KTAssignmentManager.h"
#include "kernel/KTKernel.h"

namespace reports {

AssignmentsByResource IndexAssignments(CKTKernel* kernel) {
    AssignmentsByResource index;
    for (IteratorT<IKTAssignment*> it = kernel->GetAssignmentManager()->GetAssignments();
         !it.IsDone(); ++it) {
        IKTAssignment* assignment = it.GetCurrent();
        index[assignment->GetResource()].push_back(assignment);
    }
    return index;
}

} // namespace reports
