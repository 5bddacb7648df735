#pragma once
// The checks a freshly read workspace must pass before it is accepted: every outline is a tree
// whose items each belong to exactly one outline, with parents, children, masters and mirrors
// naming each other both ways; every project and its outline name each other; every task has
// its own item showing it and is listed once by the task manager; no project is placed,
// directly or through others, inside itself; every link joins two live tasks that share a
// project, exists once for its ends and type and is listed once; and no task depends on itself
// through the outline and the links. Reaching an item in its outline's walk also gives
// it that outline as its manager.

#include <vector>

class CKTObject;

// `objects`: every object alive in the workspace.
bool KTCheckLoadedModel(const std::vector<CKTObject*>& objects);
