#pragma once
// The draw layer's side of the host's mouse input, in client pixels.

#include "gantt/KTDBroadcasterT.h"
#include "platform/base/WinTypes.h"

class IKTDMouseBroadcaster;

class IKTDMouseListener : public CKTDListenerT<IKTDMouseBroadcaster> {
public:
    ~IKTDMouseListener() override;
    virtual void OnMouseMove(int /*flags*/, const POINT* /*point*/) {}
    virtual void OnLButtonDown(int /*flags*/, const POINT* /*point*/) {}
    virtual void OnLButtonUp(int /*flags*/, const POINT* /*point*/) {}
    virtual void OnRButtonDown(int /*flags*/, const POINT* /*point*/) {}
    virtual void OnRButtonUp(int /*flags*/, const POINT* /*point*/) {}
    virtual void OnLButtonDblClk(int /*flags*/, const POINT* /*point*/) {}
};

// The host's side: every call fans out to the listeners in the order they were added.
class IKTDMouseBroadcaster : public CKTDBroadcasterT<IKTDMouseListener> {
public:
    void AddListener(IKTDMouseListener* listener) { AddTo(this, listener); }
    void RemoveListener(IKTDMouseListener* listener) { RemoveFrom(listener); }
    void MouseMove(int flags, const POINT* point) {
        ForEach([&](IKTDMouseListener& l) { l.OnMouseMove(flags, point); });
    }
    void LButtonDown(int flags, const POINT* point) {
        ForEach([&](IKTDMouseListener& l) { l.OnLButtonDown(flags, point); });
    }
    void LButtonUp(int flags, const POINT* point) {
        ForEach([&](IKTDMouseListener& l) { l.OnLButtonUp(flags, point); });
    }
    void RButtonDown(int flags, const POINT* point) {
        ForEach([&](IKTDMouseListener& l) { l.OnRButtonDown(flags, point); });
    }
    void RButtonUp(int flags, const POINT* point) {
        ForEach([&](IKTDMouseListener& l) { l.OnRButtonUp(flags, point); });
    }
    void LButtonDblClk(int flags, const POINT* point) {
        ForEach([&](IKTDMouseListener& l) { l.OnLButtonDblClk(flags, point); });
    }
};

inline IKTDMouseListener::~IKTDMouseListener() {
    LeaveBroadcaster(this);
}
