#pragma once
// The draw layer's events. Inner events pass between zones and drawings: a zone's bounds
// changed, a drawing is being deleted. Outer events tell the host's controller, through the
// draw manager's bus, what the user did: a drawing moved or resized, a bar's completed part
// changed.

#include "gantt/KTDTypes.h"
#include "kernel/Event.h"

#include <memory>

class CKTDActiveZone;
class CKTDDrawing;
class IKTDDrawing;

using CKTDEvent = CEvent<TKTDEvent>;

template <class TEvent, TKTDEvent Kind, TKTDEvent... Bases> class CKTDEventT : public CKTDEvent {
public:
    TKTDEvent GetType() const override { return Kind; }
    bool IsKindOf(TKTDEvent kind) const override {
        return kind == deAny || kind == Kind || ((kind == Bases) || ...);
    }
    std::unique_ptr<CKTDEvent> Clone() const override {
        return std::make_unique<TEvent>(static_cast<const TEvent&>(*this));
    }
};

class CKTDIEChangeBound : public CKTDEventT<CKTDIEChangeBound, deChangeBound> {
public:
    CKTDIEChangeBound(CKTDActiveZone* zone, double dx, double dy, double dw, double dh)
        : zone(zone), dx(dx), dy(dy), dw(dw), dh(dh) {}
    CKTDActiveZone* zone;
    double dx, dy, dw, dh;
};

class CKTDIEDeleteDrawing : public CKTDEventT<CKTDIEDeleteDrawing, deDeleteDrawing> {
public:
    explicit CKTDIEDeleteDrawing(CKTDDrawing* drawing) : drawing(drawing) {}
    CKTDDrawing* drawing;
};

class CKTDChangeBoundEvent : public CKTDEventT<CKTDChangeBoundEvent, deChangeBoundOuter, deOuter> {
public:
    CKTDChangeBoundEvent(IKTDDrawing* drawing, double dx, double dy, double dw, double dh)
        : drawing(drawing), dx(dx), dy(dy), dw(dw), dh(dh) {}
    IKTDDrawing* drawing;
    double dx, dy, dw, dh;
};

class CKTDChangeCompleteEvent
    : public CKTDEventT<CKTDChangeCompleteEvent, deChangeComplete, deOuter> {
public:
    CKTDChangeCompleteEvent(IKTDDrawing* drawing, double dw) : drawing(drawing), dw(dw) {}
    IKTDDrawing* drawing;
    double dw;
};
