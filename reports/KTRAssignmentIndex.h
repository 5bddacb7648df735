#pragma once
// Every assignment of the workspace grouped by resource, each group in the assignment
// manager's order, taken in one pass: the reports look up many resources, and asking the
// kernel resource by resource walks every assignment each time.

#include <unordered_map>
#include <vector>

class CKTKernel;
class IKTAssignment;
class IKTResource;

namespace reports {

using AssignmentsByResource = std::unordered_map<IKTResource*, std::vector<IKTAssignment*>>;

AssignmentsByResource IndexAssignments(CKTKernel* kernel);

} // namespace reports
