#pragma once
// Scrolling between a grid and its host: the host shows the scroll bars and moves window
// pixels; the grid moves its positions when the host reports scroll-bar input.

#include "grid/KTGBroadcaster.h"

#include "framework/DoubleRect.h"

class IKTGScrollListener : public CKTGListenerT<IKTGScrollListener> {
public:
    // Each takes one value (ignored by the line and page operations) and answers 0.
    virtual int LineLeft(int) = 0;
    virtual int LineRight(int) = 0;
    virtual int PageLeft(int) = 0;
    virtual int PageRight(int) = 0;
    virtual int ThumbHorz(int position) = 0;
    virtual int LineUp(int) = 0;
    virtual int LineDown(int) = 0;
    virtual int PageUp(int) = 0;
    virtual int PageDown(int) = 0;
    virtual int ThumbVert(int position) = 0;
    virtual int ScrollHorzBy(int delta) = 0;
    virtual int ScrollVertBy(int delta) = 0;
};

class IKTGScrollBroadcaster : public CKTGBroadcasterT<IKTGScrollListener> {
public:
    // Indices of Broadcast, in the listener's order.
    enum {
        kLineLeft,
        kLineRight,
        kPageLeft,
        kPageRight,
        kThumbHorz,
        kLineUp,
        kLineDown,
        kPageUp,
        kPageDown,
        kThumbVert,
        kScrollHorzBy,
        kScrollVertBy,
        kCount
    };
    virtual void SetVertScroll(int minimum, int maximum, int position) = 0;
    virtual void SetHorzScroll(int minimum, int maximum, int position) = 0;
    virtual void ScrollWindow(double dx, double dy, const DoubleRect& rect) = 0;

    void Broadcast(int index, int value);
};
