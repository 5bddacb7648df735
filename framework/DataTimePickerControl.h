#pragma once
// A date-time picker of a dialog template.

#include "framework/Control.h"

class CVNDataTimePickerCtrlImp;

class CVNDataTimePickerControl : public CVNControl {
public:
    CVNCtrlImp* Attach(HWND window) override;
    // A date value; 0.0 without an implementation.
    virtual double GetTime();
    virtual void SetTime(double date);
};
