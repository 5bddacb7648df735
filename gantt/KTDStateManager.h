#pragma once
// The chart's mouse machine: 0 nothing under the mouse, 1 over a drawing or handle (the hot
// zone), 2 holding the button on it, 3 dragging its live feedback copy. It listens to the hot
// zone's drawing and falls back to 0 when that drawing is deleted. One drag happens at a time,
// so the press point is kept here for every state.

#include "framework/DoubleRect.h"
#include "gantt/KTDEvents.h"
#include "kernel/EventListener.h"

#include <map>
#include <memory>

class CKTDActiveZone;
class CKTDDrawManager;
class CKTDState;

class CKTDStateManager : public CEventListener<TKTDEvent> {
public:
    enum StateNumber { kNothing = 0, kMouseOn = 1, kHolding = 2, kWYSIWYG = 3 };

    explicit CKTDStateManager(CKTDDrawManager* drawManager);
    ~CKTDStateManager() override;

    CKTDState* GetState();
    int GetStateNumber() const { return m_current; }
    // Leaves the current state and enters the new one; nothing when it is current.
    void SetState(int number);
    CKTDActiveZone* GetHotZone() const { return m_hot; }
    void SetHotZone(CKTDActiveZone* zone);
    CKTDDrawManager* GetDrawManager() const { return m_drawManager; }
    const DoublePoint& GetPressPoint() const { return m_press; }
    void SetPressPoint(const DoublePoint& point) { m_press = point; }

    void OnEvent(const CKTDEvent& event) override;

private:
    CKTDState* StateOf(int number);

    std::map<int, std::unique_ptr<CKTDState>> m_states;
    CKTDDrawManager* m_drawManager;
    CKTDActiveZone* m_hot = nullptr;
    int m_current = kNothing;
    DoublePoint m_press;
};
