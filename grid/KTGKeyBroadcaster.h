#pragma once
// Key input from a host to its grid: key-down events with a virtual-key code, and characters.

#include "grid/KTGBroadcaster.h"

class IKTGKeyListener : public CKTGListenerT<IKTGKeyListener> {
public:
    // Nonzero when handled.
    virtual int OnKeyDown(unsigned key, int modifiers) = 0;
    virtual int OnChar(unsigned character, int modifiers) = 0;
};

class IKTGKeyBroadcaster : public CKTGBroadcasterT<IKTGKeyListener> {
public:
    enum { kKeyDown, kChar, kCount };
    // The last listener's answer; 0 without listeners.
    int Broadcast(int index, unsigned key, int modifiers);
};
