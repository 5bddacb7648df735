#include "gantt/KTDGanttDrawing.h"

#include "gantt/KTDGanttDrawManager.h"
#include "gantt/KTDStyle.h"
#include "gantt/KTDTextDrawing.h"

void CKTDGanttDrawing::ChangeBounds(const DoubleRect& rect) {
    const DoubleRect& now = Bounds();
    CKTDDrawing::ChangeBounds({rect.left, now.top, rect.right, now.bottom});
}

void CKTDGanttDrawing::MoveTo(const DoublePoint& point) {
    CKTDDrawing::MoveTo({point.x, Bounds().top});
}

void CKTDGanttDrawing::MoveBy(const DoublePoint& delta) {
    CKTDDrawing::MoveBy({delta.x, 0});
}

void CKTDGanttDrawing::SetCaptionText(const wchar_t* text) {
    CKTDDrawing* caption = FindById(kCaptionId);
    if (caption == nullptr) {
        CKTDDrawManager* manager = GetDrawManager();
        caption = manager != nullptr ? manager->CreateTextBox(kCaptionId, 2) : nullptr;
        if (caption == nullptr) {
            return;
        }
        caption->Disable();
        caption->AttachTo(this, GetStyle() != nullptr ? GetStyle()->GetCaptionSide() : kBelow);
        ToBack(caption);
    }
    caption->SetCaptionText(text);
}

CKTDGanttDrawManager* CKTDGanttDrawing::GetGanttDrawManager() const {
    return dynamic_cast<CKTDGanttDrawManager*>(GetDrawManager());
}
