#pragma once
// The assignments of the workspace, or of one project, grouped by resource, each group in the
// assignment manager's order, taken in one pass: the reports look up many resources.

#include "kernel/IteratorT.h"

#include <unordered_map>
#include <vector>

class CKTKernel;
class IKTAssignment;
class IKTResource;

namespace reports {

using AssignmentsByResource = std::unordered_map<IKTResource*, std::vector<IKTAssignment*>>;

AssignmentsByResource IndexAssignments(CKTKernel* kernel);
// Those a walk yields.
AssignmentsByResource IndexAssignments(IteratorT<IKTAssignment*> assignments);

} // namespace reports
