#pragma once
// A progress bar of a dialog template.

#include "framework/Control.h"

class CVNProgressCtrlImp;

class CVNProgressControl : public CVNControl {
public:
    CVNCtrlImp* Attach(HWND window) override;
    virtual void SetRange(int minimum, int maximum);
    // The largest 32-bit value without an implementation.
    virtual int GetRangeMax();
    virtual int SetPos(int position);
    virtual int GetPos();
    virtual int SetStep(int step);
    virtual int StepIt();
};
