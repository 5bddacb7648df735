#pragma once
// An edit box, attached to one of a dialog template or created.

#include "framework/Control.h"

class CVNEditControl : public CVNControl {
public:
    CVNCtrlImp* Attach(HWND window) override;
    // False, changing nothing, when an implementation is already held.
    bool Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    virtual void SetSel(int start, int end);
};
