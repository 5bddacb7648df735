#pragma once
// The draw layer's side of the host's painting: the screen, the print surface and the legend.

#include "framework/DoubleRect.h"
#include "gantt/KTDBroadcasterT.h"
#include "platform/base/WinTypes.h"

#include <algorithm>

class IKTDDrawBroadcaster;

class IKTDDrawListener : public CKTDListenerT<IKTDDrawBroadcaster> {
public:
    ~IKTDDrawListener() override;
    // The area to repaint in client pixels; null: everything.
    virtual int Paint(const RECT* /*clip*/) { return 0; }
    virtual void PaintTo(const DoubleRect& /*target*/, const DoubleRect& /*source*/) {}
    virtual void DrawLegend(const DoubleRect& /*area*/) {}
    virtual DoublePoint& GetLegendSize(DoublePoint& size) { return size; }
};

// The host's side: every call fans out to the listeners in the order they were added.
class IKTDDrawBroadcaster : public CKTDBroadcasterT<IKTDDrawListener> {
public:
    void AddListener(IKTDDrawListener* listener) { AddTo(this, listener); }
    void RemoveListener(IKTDDrawListener* listener) { RemoveFrom(listener); }
    void Paint(const RECT* clip) {
        ForEach([clip](IKTDDrawListener& l) { l.Paint(clip); });
    }
    void PaintTo(const DoubleRect& target, const DoubleRect& source) {
        ForEach([&](IKTDDrawListener& l) { l.PaintTo(target, source); });
    }
    void DrawLegend(const DoubleRect& area) {
        ForEach([&](IKTDDrawListener& l) { l.DrawLegend(area); });
    }
    // The largest width and the largest height any listener reports.
    DoublePoint& GetLegendSize(DoublePoint& size) {
        size = {0, 0};
        ForEach([&size](IKTDDrawListener& l) {
            DoublePoint own{0, 0};
            l.GetLegendSize(own);
            size = {std::max(size.x, own.x), std::max(size.y, own.y)};
        });
        return size;
    }
};

inline IKTDDrawListener::~IKTDDrawListener() {
    LeaveBroadcaster(this);
}
