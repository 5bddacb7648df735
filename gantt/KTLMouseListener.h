#pragma once
// Mouse input on the ruler: six operations, each (flags, logical point) → 0 unless answered;
// the fourth is the double click. The host's broadcaster calls operation k + 1 of every
// listener for event index k, in the order they joined.

#include "framework/DoubleRect.h"

#include <algorithm>
#include <vector>

class IKTLMouseListener {
public:
    virtual ~IKTLMouseListener() = default;
    virtual int OnMouseMove(int /*flags*/, const DoublePoint& /*point*/) { return 0; }
    virtual int OnButtonDown(int /*flags*/, const DoublePoint& /*point*/) { return 0; }
    virtual int OnButtonUp(int /*flags*/, const DoublePoint& /*point*/) { return 0; }
    virtual int OnDoubleClick(int /*flags*/, const DoublePoint& /*point*/) { return 0; }
    virtual int OnRightButtonDown(int /*flags*/, const DoublePoint& /*point*/) { return 0; }
    virtual int OnRightButtonUp(int /*flags*/, const DoublePoint& /*point*/) { return 0; }
};

class IKTLMouseBroadcaster {
public:
    static constexpr int kDoubleClick = 3;

    virtual ~IKTLMouseBroadcaster() = default;

    void AddRulerMouseListener(IKTLMouseListener* listener) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
            m_listeners.push_back(listener);
    }
    void RemoveRulerMouseListener(IKTLMouseListener* listener) {
        m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener),
                          m_listeners.end());
    }
    bool HasRulerMouseListener(IKTLMouseListener* listener) const {
        return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
    }
    void BroadcastRulerMouse(int index, int flags, const DoublePoint& point) {
        using Call = int (IKTLMouseListener::*)(int, const DoublePoint&);
        static const Call calls[] = {
            &IKTLMouseListener::OnMouseMove,       &IKTLMouseListener::OnButtonDown,
            &IKTLMouseListener::OnButtonUp,        &IKTLMouseListener::OnDoubleClick,
            &IKTLMouseListener::OnRightButtonDown, &IKTLMouseListener::OnRightButtonUp};
        if (index < 0 || index > 5)
            return;
        // A listener may leave while it answers (a dialog closing the view).
        const std::vector<IKTLMouseListener*> listeners = m_listeners;
        for (IKTLMouseListener* listener : listeners)
            (listener->*calls[index])(flags, point);
    }

private:
    std::vector<IKTLMouseListener*> m_listeners;
};
