/*
 * Holds the completed width of a task bar, paints it over the body and changes it as the bar is
 * dragged. ResizeLeft leaves the bar's edge alone and goes through AddComplete, which stores the
 * width with SetComplete and reports the change. ResizeRight resizes the bar first and then trims
 * a completed part that no longer fits.
 */
#include "gantt/KTDGanttTask.h"

#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTDGanttTaskStyle.h"
#include "gantt/KTDUpdateScope.h"

void CKTDGanttTask::OnCreated() {
    ShowHandles(1);
}

CKTDDrawing* CKTDGanttTask::Clone() {
    return CloneWith<CKTDGanttTask>([this](CKTDGanttDrawManager& manager) {
        CKTDGanttTask* copy = manager.CreateTask(0, GetValue());
        if (copy != nullptr) {
            copy->m_complete = m_complete;
        }
        return copy;
    });
}

void CKTDGanttTask::SetComplete(double width) {
    const double w = Bounds().Width();
    // For a bar 100 wide, -5 becomes 0 and 130 becomes 100.
    const double clamped = width < 0 ? 0.0 : width > w ? w : width;
    if (clamped == m_complete) {
        return;
    }
    m_complete = clamped;
    if (CKTDActiveZone* handle = FindHandle(kLeftHandle); handle != nullptr && GetStyle()) {
        const double size = GetStyle()->GetHandleSize();
        const DoubleRect& b = Bounds();
        // Centres the handle on the completed edge: a bar at 10 with 40 completed and a handle
        // size of 6 puts it from 47 to 53.
        const double left = b.left + m_complete - size * 0.5;
        handle->PutBounds({left, b.top, left + size, b.bottom});
    }
    InvalidateBounds();
}

void CKTDGanttTask::AddComplete(double dx) {
    if (dx == 0) {
        return;
    }
    CKTDUpdateScope update(GetDrawManager());
    const double old = m_complete;
    SetComplete(old + dx);
    const CKTDDrawManager* manager = GetDrawManager();
    if (manager != nullptr && !manager->IsWYSIWYGActive()) {
        // Sends the change that took effect after clamping, not the one asked for: at 90 of 100, a
        // dx of 30 reports 10.
        SendOuter(std::make_unique<CKTDChangeCompleteEvent>(this, m_complete - old));
    }
}

void CKTDGanttTask::ResizeLeft(double dx) {
    AddComplete(dx);
}

void CKTDGanttTask::ResizeRight(double dx) {
    CKTDUpdateScope update(GetDrawManager());
    CKTDGanttDrawing::ResizeRight(dx);
    // Read after the base resize, so it is the new width: with 80 completed and the bar now 60
    // wide, AddComplete gets -20.
    const double w = Bounds().Width();
    if (m_complete > w) {
        AddComplete(w - m_complete);
    }
}

void CKTDGanttTask::Paint() {
    const auto* style = dynamic_cast<const CKTDGanttTaskStyle*>(GetStyle());
    CKTDDrawManager* manager = GetDrawManager();
    if (style == nullptr || manager == nullptr) {
        return;
    }
    const DoubleRect& b = Bounds();
    if (m_complete < b.Width()) {
        manager->DrawRectangle(b, GetPen(), &style->GetFillBrush());
    }
    if (m_complete > 0) {
        manager->DrawRectangle({b.left, b.top, b.left + m_complete, b.bottom}, GetPen(),
                               &style->GetCompletionBrush());
    }
}
