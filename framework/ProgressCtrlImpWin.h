#pragma once
// A progress bar: each operation is one message; -1 (0 for the range) without a window.

#include "framework/CtrlImpWin.h"

class CVNProgressCtrlImp : public virtual CVNCtrlImp {
public:
    virtual int SetRange32(int minimum, int maximum) = 0;
    virtual int GetRangeMin() = 0;
    virtual int GetRangeMax() = 0;
    virtual int SetPos(int position) = 0;
    virtual int GetPos() = 0;
    virtual int SetStep(int step) = 0;
    virtual int StepIt() = 0;
};

class CVNProgressCtrlImpWin : public CVNCtrlImpWin, public CVNProgressCtrlImp {
public:
    explicit CVNProgressCtrlImpWin(HWND window) : CVNCtrlImpWin(window) {}
    // Only attaches to a progress bar of a dialog template.
    bool Create(DWORD, DWORD, const RECT&, CWnd*, UINT) override { return false; }
    int SetRange32(int minimum, int maximum) override;
    int GetRangeMin() override;
    int GetRangeMax() override;
    int SetPos(int position) override;
    int GetPos() override;
    int SetStep(int step) override;
    int StepIt() override;

private:
    int Message(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
