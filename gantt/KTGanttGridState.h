#pragma once
// What the task grid shows: the project, whether it is shown and valid (the Gantt view's
// commands act only then), and the item of every row by its outline item.

#include "gantt/KTGanttGridItem.h"

#include <map>
#include <memory>

class CKTGanttGridState {
public:
    IKTProject* project = nullptr;
    bool ready = false;
    std::map<IKTTreeItem*, std::unique_ptr<CKTGanttGridItem>> items;
};
