#pragma once
// The chart's record of one outline item: its bar, its deadline marker and the top of its row
// in scene coordinates. The drawings belong to the scene; the controller deletes them. The
// chart state holds the records side by side in outline order, each at its item's outline
// position: every shown item gets one as soon as its row is placed, and a large chart's build
// then costs no allocation and no search a row.

#include "kernel/KTInterfacesFwd.h"

#include <cstddef>
#include <cstdint>

class CKTDDrawing;
class IKTDDrawing;
class IKTDGanttTask;

class CKTGanttGraphItem {
public:
    struct Layout {
        IKTDDrawing* bar = nullptr;
        // The bar again as the draw layer's drawing, and as a task bar (phases are task bars
        // too; null for a milestone): links join drawings and the completed part is set at
        // every layout, and finding either from the bar is a cast across the drawing classes.
        CKTDDrawing* barDrawing = nullptr;
        IKTDGanttTask* taskBar = nullptr;
        IKTDDrawing* deadline = nullptr;
        double rowTop = 0.0;
        // Where the row ends, and whether it is shown: both set with its top.
        double rowBottom = 0.0;
        bool rowShown = false;
        // The row's place among the shown rows, while it is shown.
        std::size_t shownRow = 0;
        // The pass of dropping drawings far from the screen that found an arrow joining the
        // row kept, which keeps the row's bar too.
        std::uint32_t joinedInPass = 0;
    };

    explicit CKTGanttGraphItem(IKTTreeItem* item) : m_item(item) {}

    // The outline item the record is of.
    IKTTreeItem* GetItem() const { return m_item; }
    Layout& GetLayout() { return m_layout; }
    const Layout& GetLayout() const { return m_layout; }

private:
    IKTTreeItem* m_item;
    Layout m_layout;
};
