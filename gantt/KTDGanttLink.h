#pragma once
// A link arrow: horizontal and vertical segments leaving the predecessor's bar at its start or
// finish and entering the successor's at its start or finish, with a head on the successor's
// edge. It follows its bars at once when they move or resize and lets go of a bar that is
// deleted. It cannot be moved, resized, captioned or attached, and never takes the mouse.

#include "gantt/KTDConnector.h"
#include "gantt/KTDGanttLinkIface.h"

#include <vector>

class CKTDGanttDrawManager;

class CKTDGanttLink : public CKTDConnector, public IKTDGanttLink {
public:
    enum LinkType {
        kNone = 0,
        kFinishToStart = 1,
        kFinishToFinish = 2,
        kStartToStart = 3,
        kStartToFinish = 4
    };

    CKTDGanttLink(int id, int type, CKTDDrawing* from, CKTDDrawing* to, int value);

    TKTDType GetType() const override { return dtLink; }
    bool IsKindOf(TKTDType kind) const override {
        return kind == dtLink || CKTDConnector::IsKindOf(kind);
    }
    void ChangeBounds(const DoubleRect& /*rect*/) override {}
    void MoveTo(const DoublePoint& /*point*/) override {}
    void MoveBy(const DoublePoint& /*delta*/) override {}
    void PutBounds(const DoubleRect& /*rect*/) override {}
    void OnCreated() override { Disable(); }
    CKTDDrawing* Clone() override;
    int GetCaptionLength() const override { return 0; }
    const wchar_t* GetCaptionText() const override { return nullptr; }
    void SetCaptionText(const wchar_t* /*text*/) override {}
    int GetAttachSide() const override { return kNoSide; }
    bool AcceptsSide(int /*side*/) const override { return false; }
    using CKTDConnector::AttachTo;
    bool AttachTo(CKTDDrawing* /*target*/, int /*side*/) override { return false; }
    bool IsInView(const DoubleRect* clip) override;
    void Paint() override;

    // Only task bars (phases count) and milestones can be ends.
    void SetFrom(CKTDDrawing* from) override;
    void SetTo(CKTDDrawing* to) override;
    // Routes first when needed; copies only when `capacity` holds every point.
    int GetPoints(DoublePoint* out, int capacity);
    std::vector<DoublePoint> CopyPoints();
    void CopyFromLink(const CKTDGanttLink& other);
    CKTDGanttDrawManager* GetGanttDrawManager() const;

    int GetLinkType() const override { return m_type; }
    void SetLinkType(int type) override;
    IKTDDrawing* GetFromDrawing() const override { return GetFrom(); }
    void SetFromDrawing(IKTDDrawing* from) override;
    IKTDDrawing* GetToDrawing() const override { return GetTo(); }
    void SetToDrawing(IKTDDrawing* to) override;
    void SetLink(int type, IKTDDrawing* from, IKTDDrawing* to) override;

    void Route();
    // The head at `tip`, the last segment coming from `previous`.
    void DrawArrow(const DoublePoint& previous, const DoublePoint& tip);

    void OnEvent(const CKTDEvent& event) override;

private:
    void SetEnd(CKTDDrawing*& end, CKTDDrawing* drawing);
    // False only when no route between the ends could reach the rectangle.
    bool MayReach(const DoubleRect& rect) const;
    // Whether all the route shows inside `clip` is one vertical segment reaching past its top
    // and its bottom, at `x`.
    bool PassesThrough(const DoubleRect& clip, double& x) const;

    int m_type;
    std::vector<DoublePoint> m_points;
    bool m_routeDirty = true;
};
