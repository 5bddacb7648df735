#pragma once
// What the chart controller shows: the project, whether it is valid, the record of each
// outline item, the arrow of each link, which item's caption shows each assignment, and the
// shown rows and the links' spans that find what an area of the scene needs.

#include "gantt/KTGanttGraphController.h"
#include "gantt/KTGanttGraphItem.h"

#include "kernel/KTProject.h"

#include <map>
#include <memory>
#include <vector>

class CKTGanttChartState {
public:
    IKTProject* project = nullptr;
    bool ready = false;
    // Every outline item's record in outline order, as the rows were last placed: an item's
    // record is found at its outline position (IKTTreeItem::GetTreePos).
    std::vector<CKTGanttGraphItem> items;
    std::map<IKTLink*, IKTDGanttLink*> links;
    std::map<IKTAssignment*, IKTTreeItem*> assignments;
    // The shown rows from top to bottom, as they were last placed.
    struct Row {
        double top;
        double bottom;
        IKTTreeItem* item;
    };
    std::vector<Row> rows;
    // Each link between shown rows with the rows' band from its upper end to its lower one;
    // made again when first needed after the rows or the links changed.
    struct LinkSpan {
        double top;
        double bottom;
        IKTLink* link;
    };
    std::vector<LinkSpan> spans;
    bool spansValid = false;
    bool keepsAll = true;
};
