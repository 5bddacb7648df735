#pragma once
// The chart's record of one outline item: its bar, its deadline marker and the top of its row
// in scene coordinates. The drawings belong to the scene; the controller deletes them. The
// record is kept within the item: every shown item gets one as soon as its row is placed, and
// a separate block per row only added an allocation to a large chart's build.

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
    };

    virtual ~CKTGanttGraphItem() = default;

    Layout& GetLayout() { return m_layout; }
    const Layout& GetLayout() const { return m_layout; }

private:
    Layout m_layout;
};
