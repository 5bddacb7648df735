#pragma once
// A scroll bar control, attached to one of a dialog template or created.

#include "framework/Control.h"

class CVNScrollBarControl : public CVNControl {
public:
    CVNCtrlImp* Attach(HWND window) override;
    // False, changing nothing, when an implementation is already held.
    bool Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    virtual void SetRangeMin(int minimum);
    virtual void SetRangeMax(int maximum);
    // Answers the previous position.
    virtual int SetPos(int position);
};
