#pragma once
// What the chart controller shows: the project, whether it is valid, the record of each
// outline item, the arrow of each link, and which item's caption shows each assignment.

#include "gantt/KTGanttGraphController.h"
#include "gantt/KTGanttGraphItem.h"

#include "kernel/IteratorT.h"
#include "kernel/KTProject.h"
#include "kernel/KTTreeItemManager.h"

#include <map>
#include <memory>

class CKTGanttChartState {
public:
    IKTProject* project = nullptr;
    bool ready = false;
    std::map<IKTTreeItem*, std::unique_ptr<CKTGanttGraphItem>> items;
    std::map<IKTLink*, IKTDGanttLink*> links;
    std::map<IKTAssignment*, IKTTreeItem*> assignments;
};

// The project's root and then every item below it in outline order, mirrors included.
template <class Visit> void CKTGanttGraphController::ForEachItem(Visit visit) const {
    if (!IsReady() || m_state->project->GetTreeItemManager() == nullptr)
        return;
    IKTTreeItemManager* items = m_state->project->GetTreeItemManager();
    IKTTreeItem* root = items->GetRoot();
    if (root == nullptr)
        return;
    visit(root);
    for (auto it = items->GetItems(root, true); !it.IsDone(); ++it)
        visit(it.GetCurrent());
}
