#pragma once
// The chart's record of one outline item: its bar, its deadline marker and the top of its row
// in scene coordinates. The drawings belong to the scene; the controller deletes them.

#include <memory>

class IKTDDrawing;
class IKTDGanttTask;

class CKTGanttGraphItem {
public:
    struct Layout {
        IKTDDrawing* bar = nullptr;
        // The bar again as a task bar (phases are task bars too), null for a milestone: the
        // completed part is set at every layout, and finding it from the bar is a cast across
        // the drawing classes.
        IKTDGanttTask* taskBar = nullptr;
        IKTDDrawing* deadline = nullptr;
        double rowTop = 0.0;
    };

    virtual ~CKTGanttGraphItem() = default;

    Layout& GetLayout() {
        if (!m_layout)
            m_layout = std::make_unique<Layout>();
        return *m_layout;
    }

private:
    std::unique_ptr<Layout> m_layout;
};
