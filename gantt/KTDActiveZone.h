#pragma once
// A rectangle of the scene that can be hit and moved and that reports its own moves on its own
// event bus. Its bus keeps what is sent while it delivers and repeats until nothing is left.
// The quiet setters (PutBounds, PutPosition, Offset) only store; the loud ones (ChangeBounds,
// MoveTo, MoveBy) also send the bounds change while the zone is enabled.

#include "framework/DoubleRect.h"
#include "gantt/KTDEvents.h"
#include "gantt/KTDObject.h"
#include "kernel/EventManager.h"

class CKTDDrawing;

class CKTDActiveZone : public CKTDObject, public CEventManager<TKTDEvent> {
public:
    CKTDActiveZone(CKTDObject* parent, int id, int value);

    TKTDType GetType() const override { return dtActiveZone; }
    bool IsKindOf(TKTDType kind) const override { return kind == dtActiveZone || kind == dtObject; }

    // The enabled flag and the bounds, without any event.
    virtual void CopyFrom(const CKTDActiveZone& zone);
    virtual void ChangeBounds(const DoubleRect& rect);
    virtual void MoveTo(const DoublePoint& point);
    virtual void MoveBy(const DoublePoint& delta);
    virtual int GetId() const { return m_id; }
    virtual int GetValue() const { return m_value; }
    virtual CKTDDrawing* GetDrawing() const;
    virtual bool IsEnabled() const { return m_enabled; }
    virtual void SetEnabled(bool enabled) { m_enabled = enabled; }
    virtual void Enable() { SetEnabled(true); }
    virtual void Disable() { SetEnabled(false); }
    virtual DoubleRect& GetBounds(DoubleRect& out) const;
    virtual void PutBounds(const DoubleRect& rect);
    virtual void PutPosition(const DoublePoint& point);
    virtual void Offset(const DoublePoint& delta);
    virtual void BringToFront();
    virtual void SendToBack();
    virtual CKTDActiveZone* HitTest(const DoublePoint& point);

    const DoubleRect& Bounds() const { return m_bounds; }

protected:
    // Sends on this zone's bus, flushing at once unless the bus is delivering: an event raised
    // within a delivery goes out in that delivery. Nothing is posted while no one who reacts
    // listens: a fresh drawing is heard only by its draw manager, which reacts to nothing, and
    // a chart of many bars would otherwise flush its bus at each bar's first placing.
    void SendOwn(std::unique_ptr<CKTDEvent> event);
    // Whether a listener other than the draw manager's is on the bus, or a batch is open.
    bool IsHeard() const;
    void StoreBounds(const DoubleRect& rect);
    // Tells the draw manager above that what its scene covers may have changed.
    void NotifyGeometry() const;

private:
    int m_id;
    int m_value;
    bool m_enabled = true;
    DoubleRect m_bounds{0, 0, 10, 10};
};
