#pragma once
// A trackbar: each operation is one message or two; 0 without a window.

#include "framework/CtrlImpWin.h"

class CVNSliderCtrlImp : public virtual CVNCtrlImp {
public:
    // The slider is not redrawn.
    virtual int SetRange(int minimum, int maximum) = 0;
    virtual int GetRangeMin() = 0;
    virtual int GetRangeMax() = 0;
    virtual int SetPos(int position) = 0;
    virtual int GetPos() = 0;
};

class CVNSliderCtrlImpWin : public CVNCtrlImpWin, public CVNSliderCtrlImp {
public:
    explicit CVNSliderCtrlImpWin(HWND window) : CVNCtrlImpWin(window) {}
    bool Create(DWORD, DWORD, const RECT&, CWnd*, UINT) override { return false; }
    int SetRange(int minimum, int maximum) override;
    int GetRangeMin() override;
    int GetRangeMax() override;
    int SetPos(int position) override;
    int GetPos() override;

private:
    int Message(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
