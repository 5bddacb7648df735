/*
 * Turns the host's numeric scroll-bar codes into calls on the listeners. Each direction has a
 * table of member function pointers indexed by the code, and Notify makes the chosen call on the
 * listeners, handing the position on unchanged. The listener's own methods do nothing, so a
 * subclass overrides just those it needs. A listener leaves its broadcaster when it is destroyed.
 */
#pragma once
// The draw layer's side of the host's scroll bars.

#include "gantt/KTDBroadcasterT.h"

// Declared ahead because the listener's base names the broadcaster, while the broadcaster's base
// names the listener.
class IKTDScrollBroadcaster;

class IKTDScrollListener : public CKTDListenerT<IKTDScrollBroadcaster> {
public:
    // Defined at the end, once the broadcaster is a complete type.
    ~IKTDScrollListener() override;
    virtual void OnHorzLineLeft(int /*position*/) {}
    virtual void OnHorzLineRight(int /*position*/) {}
    virtual void OnHorzPageLeft(int /*position*/) {}
    virtual void OnHorzPageRight(int /*position*/) {}
    virtual void OnHorzThumbTrack(int /*position*/) {}
    virtual void OnVertLineUp(int /*position*/) {}
    virtual void OnVertLineDown(int /*position*/) {}
    virtual void OnVertPageUp(int /*position*/) {}
    virtual void OnVertPageDown(int /*position*/) {}
    virtual void OnVertThumbTrack(int /*position*/) {}
};

// The host's side: scroll-bar codes 0 line back, 1 line forward, 2 page back, 3 page forward,
// 5 thumb track; any other code reaches nobody.
class IKTDScrollBroadcaster : public CKTDBroadcasterT<IKTDScrollListener> {
public:
    void AddListener(IKTDScrollListener* listener) { AddTo(this, listener); }
    void RemoveListener(IKTDScrollListener* listener) { RemoveFrom(listener); }
    void NotifyHorz(int code, int position) {
        using Call = void (IKTDScrollListener::*)(int);
        // The order is the code's order, and the null entry keeps the place of code 4: code 3
        // gives OnHorzPageRight and code 5 OnHorzThumbTrack.
        static constexpr Call kCalls[] = {&IKTDScrollListener::OnHorzLineLeft,
                                          &IKTDScrollListener::OnHorzLineRight,
                                          &IKTDScrollListener::OnHorzPageLeft,
                                          &IKTDScrollListener::OnHorzPageRight,
                                          nullptr,
                                          &IKTDScrollListener::OnHorzThumbTrack};
        Notify(kCalls, code, position);
    }
    void NotifyVert(int code, int position) {
        using Call = void (IKTDScrollListener::*)(int);
        // Must keep the same six places as the horizontal table: code 2 gives OnVertPageUp.
        static constexpr Call kCalls[] = {&IKTDScrollListener::OnVertLineUp,
                                          &IKTDScrollListener::OnVertLineDown,
                                          &IKTDScrollListener::OnVertPageUp,
                                          &IKTDScrollListener::OnVertPageDown,
                                          nullptr,
                                          &IKTDScrollListener::OnVertThumbTrack};
        Notify(kCalls, code, position);
    }

private:
    template <class Calls> void Notify(const Calls& calls, int code, int position) {
        // The range is tested before the table is indexed. The limit of 5 is the last index of
        // both tables, so a new entry means changing both tables and this test.
        if (code < 0 || code > 5 || calls[code] == nullptr) {
            return;
        }
        const auto call = calls[code];
        // A call through a pointer to a virtual method still runs the subclass's override, though
        // the table names the base methods.
        ForEach([&](IKTDScrollListener& l) { (l.*call)(position); });
    }
};

inline IKTDScrollListener::~IKTDScrollListener() {
    LeaveBroadcaster(this);
}
