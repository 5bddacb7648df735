#pragma once
// An up-down control: position and range as 32-bit values.

#include "framework/CtrlImpWin.h"

class CVNSpinButtonCtrlImp : public virtual CVNCtrlImp {
public:
    virtual int GetPos() = 0;
    virtual int GetRange(int* minimum, int* maximum) = 0;
    virtual int SetPos(int position) = 0;
    virtual int SetRange(int minimum, int maximum) = 0;
};

class CVNSpinButtonCtrlImpWin : public CVNCtrlImpWin, public virtual CVNSpinButtonCtrlImp {
public:
    explicit CVNSpinButtonCtrlImpWin(HWND window) : CVNCtrlImpWin(window) {}
    // An up-down child window with the control id.
    bool Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
    virtual void SetBuddy(CVNCtrlImp* buddy);
    int GetPos() override;
    int GetRange(int* minimum, int* maximum) override;
    int SetPos(int position) override;
    int SetRange(int minimum, int maximum) override;
};
