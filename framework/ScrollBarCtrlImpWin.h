#pragma once
// A scroll bar control, which also answers the scroll operations of a scrollable window with
// its own position and range.

#include "framework/CtrlImpWin.h"

#include "platform/afx/ScrollBar.h"

class CVNScrollBarCtrlImp : public virtual CVNCtrlImp {
public:
    virtual int GetRangeMin() = 0;
    virtual int GetRangeMax() = 0;
    virtual int GetPos() = 0;
    virtual void SetRangeMin(int minimum) = 0;
    virtual void SetRangeMax(int maximum) = 0;
    // Answers the previous position.
    virtual int SetPos(int position) = 0;
};

class CVNScrollBarCtrlImpWin : public CVNCtrlImpWin, public virtual CVNScrollBarCtrlImp {
public:
    explicit CVNScrollBarCtrlImpWin(HWND window) : CVNCtrlImpWin(window) {}
    bool Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    int GetScrollPos(bool vertical) override;
    void ScrollTo(bool vertical, int position) override;
    int GetScrollInfo(bool vertical, int* minimum, int* maximum, int* position) override;
    int GetRangeMin() override;
    int GetRangeMax() override;
    int GetPos() override;
    void SetRangeMin(int minimum) override;
    void SetRangeMax(int maximum) override;
    int SetPos(int position) override;

private:
    // Makes a new scroll bar window (and destroys it with the object).
    CScrollBar m_scrollBar;
};
