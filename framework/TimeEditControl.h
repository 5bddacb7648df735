#pragma once
// A time of day typed into an edit box of a dialog template.

#include "framework/Control.h"

class CVNTimeEditCtrlImp;

class CVNTimeEditControl : public CVNControl {
public:
    CVNCtrlImp* Attach(HWND window) override;
    // A fraction of a day; 0.0 without an implementation.
    virtual double GetTime();
    virtual void SetTime(double value);
    virtual bool ValidateText();
    virtual bool HasTime();
    virtual void Clear();
};
