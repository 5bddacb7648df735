#pragma once
// Mouse input from a host to its grid, with the modifier bits and the point in the host's
// client coordinates.

#include "grid/KTGBroadcaster.h"

class IKTGMouseListener : public CKTGListenerT<IKTGMouseListener> {
public:
    virtual int OnLButtonUp(int modifiers, double x, double y) = 0;
    virtual int OnLButtonDown(int modifiers, double x, double y) = 0;
    virtual int OnMouseMove(int modifiers, double x, double y) = 0;
    virtual int OnLButtonDblClk(int modifiers, double x, double y) = 0;
    virtual int OnRButtonUp(int modifiers, double x, double y) = 0;
    virtual int OnRButtonDown(int modifiers, double x, double y) = 0;
    virtual int OnMouseLeave(int modifiers, double x, double y) = 0;
};

class IKTGMouseBroadcaster : public CKTGBroadcasterT<IKTGMouseListener> {
public:
    enum {
        kLButtonUp,
        kLButtonDown,
        kMouseMove,
        kLButtonDblClk,
        kRButtonUp,
        kRButtonDown,
        kMouseLeave,
        kCount
    };
    // The last listener's answer; 0 without listeners.
    int Broadcast(int index, int modifiers, double x, double y);
};
