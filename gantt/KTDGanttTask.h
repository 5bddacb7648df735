#pragma once
// A task bar: a body with its completed part from the left edge. Its handle -1 marks and drags
// the completed width (a task bar has no left-edge handle), its handle -2 the finish. It never
// attaches to another drawing.

#include "gantt/KTDGanttDrawing.h"
#include "gantt/KTDGanttTaskIface.h"

class CKTDGanttTask : public CKTDGanttDrawing, public IKTDGanttTask {
public:
    using CKTDGanttDrawing::CKTDGanttDrawing;

    TKTDType GetType() const override { return dtTask; }
    bool IsKindOf(TKTDType kind) const override {
        return kind == dtTask || CKTDGanttDrawing::IsKindOf(kind);
    }
    void OnCreated() override;
    CKTDDrawing* Clone() override;
    int GetAttachSide() const override { return kNoSide; }
    using CKTDGanttDrawing::AttachTo;
    bool AttachTo(CKTDDrawing* /*target*/, int /*side*/) override { return false; }
    void Paint() override;
    double GetLeftHandleX() const override { return Bounds().left + m_complete; }
    void ResizeLeft(double dx) override;
    void ResizeRight(double dx) override;

    double GetComplete() const override { return m_complete; }
    void SetComplete(double width) override;
    // A user's change of the completed width, told to the controller.
    virtual void AddComplete(double dx);

private:
    double m_complete = 0.0;
};
