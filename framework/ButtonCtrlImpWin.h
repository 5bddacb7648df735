#pragma once
// A button: the check state of check boxes and radio buttons, the pushed state of push
// buttons; 0 without a window.

#include "framework/CtrlImpWin.h"

class CVNButtonCtrlImp : public virtual CVNCtrlImp {
public:
    virtual int SetCheck(int state) = 0;
    virtual int GetCheck() = 0;
};

class CVNButtonCtrlImpWin : public CVNCtrlImpWin, public virtual CVNButtonCtrlImp {
public:
    explicit CVNButtonCtrlImpWin(HWND window) : CVNCtrlImpWin(window) {}
    bool Create(DWORD, DWORD, const RECT&, CWnd*, UINT) override { return false; }
    int SetCheck(int state) override;
    int GetCheck() override;

private:
    bool HasCheckState() const;
};
