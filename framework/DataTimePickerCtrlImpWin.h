#pragma once
// A date-time picker of a dialog template, its date as the system's double date value and its
// format (0 long date, 1 short date, 2 time) as the window style.

#include "framework/CtrlImpWin.h"

class CVNDataTimePickerCtrlImp : public virtual CVNCtrlImp {
public:
    virtual double GetTime() = 0;
    virtual int SetTime(double date) = 0;
    virtual int GetFormat() = 0;
    virtual void SetFormat(int format) = 0;
};

class CVNDataTimePickerCtrlImpWin : public CVNCtrlImpWin, public virtual CVNDataTimePickerCtrlImp {
public:
    static constexpr int kLongDate = 0;
    static constexpr int kShortDate = 1;
    static constexpr int kTime = 2;

    explicit CVNDataTimePickerCtrlImpWin(HWND window) : CVNCtrlImpWin(window) {}
    // The picker comes from a dialog template: no window is made.
    bool Create(DWORD, DWORD, const RECT&, CWnd*, UINT) override { return true; }
    // 0.0 without a window or without a date.
    double GetTime() override;
    // To the second; milliseconds and the weekday are sent as 0.
    int SetTime(double date) override;
    int GetFormat() override;
    // Without a repaint.
    void SetFormat(int format) override;
};
