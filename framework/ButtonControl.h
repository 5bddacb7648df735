#pragma once
// A push button, check box or radio button of a dialog template.

#include "framework/Control.h"

class CVNButtonCtrlImp;

class CVNButtonControl : public CVNControl {
public:
    CVNCtrlImp* Attach(HWND window) override;
    // The check state of check boxes and radio buttons, the pushed state of push buttons.
    virtual void SetCheck(int state);
    virtual int GetCheck();
    CVNButtonCtrlImp* GetButtonImp() const;
};
