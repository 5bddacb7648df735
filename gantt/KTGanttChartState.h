#pragma once
// What the chart controller shows: the project, whether it is valid, the record of each
// outline item, the arrow of each link, which item's caption shows each assignment, and the
// shown rows and the links' spans that find what an area of the scene needs.

#include "gantt/KTGanttGraphController.h"
#include "gantt/KTGanttGraphItem.h"
#include "gantt/KTGanttGraphSpans.h"

#include "kernel/KTProject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class CKTGanttChartState {
public:
    IKTProject* project = nullptr;
    bool ready = false;
    // Every outline item's record in outline order, as the rows were last placed: an item's
    // record is found at its outline position (IKTTreeItem::GetTreePos).
    std::vector<CKTGanttGraphItem> items;
    // The arrow of a link, with the band of rows it spans and the places of its ends' records
    // among `items` as last found: taken again once the rows or the links have changed since
    // (`spansMade` below).
    struct Arrow {
        IKTDGanttLink* drawing = nullptr;
        std::uint64_t spansMade = 0;
        bool shown = false;
        double top = 0.0;
        double bottom = 0.0;
        std::size_t from = SIZE_MAX;
        std::size_t to = SIZE_MAX;
    };
    std::unordered_map<IKTLink*, Arrow> links;
    // Counts the passes of dropping drawings far from the screen.
    std::uint32_t dropPasses = 0;
    std::map<IKTAssignment*, IKTTreeItem*> assignments;
    // The shown rows from top to bottom, as they were last placed.
    struct Row {
        double top;
        double bottom;
        IKTTreeItem* item;
    };
    std::vector<Row> rows;
    // Each link between shown rows with the shown rows of its ends; made when first needed
    // and then kept in step with the rows and the links.
    CKTGanttGraphSpans spans;
    // Counts the changes of the rows or the links, after which an arrow's band and the places
    // of its ends' records are taken again.
    std::uint64_t spansMade = 1;
    void DropSpans() {
        spans.SetAside();
        ++spansMade;
    }
    bool keepsAll = true;
};
