#pragma once
// What the task grid shows: the project, whether it is shown and valid (the Gantt view's
// commands act only then), and the items of its rows.

#include "gantt/KTGanttGridItems.h"

class CKTGanttGridState {
public:
    IKTProject* project = nullptr;
    bool ready = false;
    CKTGanttGridItems items;
};
