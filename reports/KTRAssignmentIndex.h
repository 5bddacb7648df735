#pragma once
// The assignments of the workspace, or of one project, grouped by resource or by task, each
// group in the assignment manager's order, taken in one pass: the reports look up many
// resources and tasks, and a walk of its own for each costs more than the lookup.

#include "kernel/IteratorT.h"

#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

class CKTKernel;
class IKTAssignment;
class IKTResource;
class IKTTask;

namespace reports {

using AssignmentsByResource = std::unordered_map<IKTResource*, std::vector<IKTAssignment*>>;
// An assignment beside its task.
using TaskAssignment = std::pair<IKTTask*, IKTAssignment*>;

AssignmentsByResource IndexAssignments(CKTKernel* kernel);
// Those a walk yields.
AssignmentsByResource IndexAssignments(IteratorT<IKTAssignment*> assignments);
// Every assignment beside its task, ordered by task (by address, for lookups) and each task's
// in the manager's order, in place of what the list held: a list kept between runs keeps its
// memory. One list is cheaper to make than a group per task.
void IndexAssignmentsByTask(CKTKernel* kernel, std::vector<TaskAssignment>& index);
// The task's part of such a list.
std::span<const TaskAssignment> AssignmentsOf(const std::vector<TaskAssignment>& index,
                                              IKTTask* task);

} // namespace reports
