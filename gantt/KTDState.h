#pragma once
// One state of the chart's mouse machine. Points are logical; the base does nothing and shows
// the arrow.

#include "framework/DoubleRect.h"

class CKTDStateManager;

class CKTDState {
public:
    explicit CKTDState(CKTDStateManager* manager) : m_manager(manager) {}
    virtual ~CKTDState() = default;

    virtual void OnEnter() {}
    virtual void OnLeave() {}
    virtual void OnMouseMove(int /*flags*/, const DoublePoint& /*point*/) {}
    virtual void OnLButtonDown(int /*flags*/, const DoublePoint& /*point*/) {}
    virtual void OnLButtonUp(int /*flags*/, const DoublePoint& /*point*/) {}
    virtual void OnRButtonDown(int /*flags*/, const DoublePoint& /*point*/) {}
    virtual void OnRButtonUp(int /*flags*/, const DoublePoint& /*point*/) {}
    virtual void OnLButtonDblClk(int /*flags*/, const DoublePoint& /*point*/) {}
    virtual int GetCursorKind() const { return 0; }

protected:
    CKTDStateManager& Manager() const { return *m_manager; }

private:
    CKTDStateManager* m_manager;
};
