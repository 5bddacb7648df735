#pragma once
// What an export writes, as its options dialog chose it: every project or one (or, for the
// outline text, one outline item with what is below it), whether the items of inserted
// projects go along, and the outline text's indent for one level.

#include "kernel/KTInterfacesFwd.h"

#include <string>

struct CKTExportChoice {
    // Null for every project in the workspace's order.
    IKTProject* project = nullptr;
    // Used only without a project.
    IKTTreeItem* treeItem = nullptr;
    bool includeSubprojects = true;
    std::wstring indent = L"\t";
};
